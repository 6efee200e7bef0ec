// Digests, base64 and zlib compression of buffer ranges.
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/core/base64.h"
#include "engine/core/console.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_math.h"
#include "engine/data/buffer/digest.h"
#include "engine/base/os/md5.h"

namespace kv {

namespace {

// Feeds the digest range of a buffer to `feed` in runs straight from its
// memory. Wrap buffers start at the offset reduced modulo the size and go
// round the end as often as the size asks; others clamp to the buffer.
template <typename Feed>
void ForEachDigestRun(const uint8_t* data, int32_t bufferSize, bool wraps, int32_t offset, int32_t size,
                      Feed feed) {
  if (data == nullptr || bufferSize <= 0) return;
  int64_t n = size < 0 ? bufferSize : size;
  if (wraps) {
    int64_t at = PosMod(offset, bufferSize);
    while (n > 0) {
      const int64_t run = std::min<int64_t>(n, bufferSize - at);
      feed(data + at, static_cast<size_t>(run));
      n -= run;
      at = 0;
    }
    return;
  }
  const int64_t from = std::clamp<int64_t>(offset, 0, bufferSize - 1);
  n = std::min<int64_t>(n, bufferSize - from);
  if (n > 0) feed(data + from, static_cast<size_t>(n));
}

}  // namespace

void Buffer::MD5(RValue* out, int32_t offset, int32_t size) const {
  if (data_ == nullptr || size_ <= 0) return;  // no bytes: the result stays unset
  Md5 md5;
  ForEachDigestRun(data_, size_, IsWrap(), offset, size,
                   [&md5](const uint8_t* p, size_t n) { md5.Update(p, n); });
  const std::array<uint8_t, 16> digest = md5.Finish();
  AssignString(out, HexBytes(digest.data(), digest.size()).c_str());
}

void Buffer::SHA1(RValue* out, int32_t offset, int32_t size) const {
  SHA1Context context;
  SHA1_Reset(&context);
  ForEachDigestRun(data_, size_, IsWrap(), offset, size,
                   [&context](const uint8_t* p, size_t n) { SHA1_Input(&context, p, n); });
  SHA1_Result(&context);
  AssignString(out, SHA1_Hex(&context).c_str());
}

void Buffer::Base64Encode(RValue* out, int32_t offset, int32_t size) const {
  const std::vector<uint8_t> bytes = CopyRange(offset, size);
  AssignString(out, Base64_EncodeToString(bytes.data(), bytes.size()).c_str());
}

int Buffer::Base64Decode(const char* text, int32_t destinationOffset, int32_t size) {
  if (text == nullptr) return 0;
  const size_t length = std::strlen(text);
  const size_t capacity = Base64_DecodeCapacity(length);
  if (capacity > static_cast<size_t>(kBufferMaxSize)) return 0;
  std::vector<uint8_t> block(capacity, 0);
  Base64_Decode(text, block.size(), block.data(), false);
  WriteFrom(block.data(), static_cast<int32_t>(block.size()), 0, size, destinationOffset);
  return 1;
}

std::optional<std::vector<uint8_t>> Buffer::Compress(int32_t offset, int32_t size) const {
  const std::vector<uint8_t> input = CopyRange(offset, size);
  if (input.empty()) return std::nullopt;
  const uLong n = static_cast<uLong>(input.size());
  // Room for any input: the customary n + n/100 + 12, or zlib's own bound
  // when that is larger (tiny inputs).
  uLongf capacity = std::max<uLong>(n / 100 + n + 12, compressBound(n));
  std::vector<uint8_t> out(capacity);
  if (compress(out.data(), &capacity, input.data(), n) != Z_OK) return std::nullopt;
  out.resize(capacity);
  return out;
}

std::optional<std::vector<uint8_t>> Buffer::Decompress() const {
  if (data_ == nullptr || usedSize_ <= 0) return std::nullopt;
  z_stream zs{};
  int ret = inflateInit(&zs);
  if (ret != Z_OK) {
    DebugConsole().Output("inflateInit failed with error:{0}\n");
    return std::nullopt;
  }
  const size_t step = std::max<size_t>(2 * static_cast<size_t>(usedSize_), 8192);
  std::vector<uint8_t> out(step);
  zs.next_in = data_;
  zs.avail_in = static_cast<uInt>(usedSize_);
  size_t produced = 0;
  for (;;) {
    zs.next_out = out.data() + produced;
    zs.avail_out = static_cast<uInt>(out.size() - produced);
    ret = inflate(&zs, Z_NO_FLUSH);
    produced = out.size() - zs.avail_out;
    if (ret == Z_STREAM_END) break;
    if (ret != Z_OK) {
      DebugConsole().Output("inflate failed with error:{0}\n");
      break;
    }
    if (zs.avail_out == 0) {
      // A result a buffer could not hold ends the inflation.
      if (out.size() + step > static_cast<size_t>(kBufferMaxSize)) {
        DebugConsole().Output("inflate failed with error:{0}\n");
        break;
      }
      out.resize(out.size() + step);
    }
  }
  inflateEnd(&zs);
  if (ret != Z_STREAM_END) return std::nullopt;
  out.resize(produced);
  return out;
}

}  // namespace kv
