#include "engine/data/buffer/memory_stream.h"

#include <algorithm>
#include <cstring>

#include "engine/core/memory.h"
#include "engine/base/file_io.h"

namespace kv {

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Letters of either case give 10..15 (bit 0x40 adds 9 to the low nibble).
int DigitValue(char c) { return (c & 0x0F) + ((c & 0x40) ? 9 : 0); }

}  // namespace

CStream::CStream(int32_t capacity) {
  if (capacity > 0) {
    data_ = static_cast<uint8_t*>(KV_ALLOC_CLEAR(static_cast<size_t>(capacity)));
    size_ = capacity;
    owned_ = true;
  }
}

CStream::~CStream() { Free(); }

void CStream_Delete(CStream* stream) { delete stream; }

void CStream::Attach(void* data, int32_t size) {
  Free();
  data_ = static_cast<uint8_t*>(data);
  size_ = data_ != nullptr ? std::max(size, 0) : 0;
  position_ = 0;
  owned_ = false;
  attached_ = data_ != nullptr;
}

void CStream::Free() {
  if (data_ != nullptr && OwnsBlock()) KV_FREE(data_);
  data_ = nullptr;
  size_ = 0;
  owned_ = false;
  attached_ = false;
}

int32_t CStream::Seek(int32_t offset, int32_t origin) {
  switch (origin & 0xFFFF) {
    case 0: position_ = offset; break;
    case 1: position_ = static_cast<int32_t>(static_cast<int64_t>(position_) + offset); break;
    case 2: position_ = static_cast<int32_t>(static_cast<int64_t>(size_) + offset); break;
    default: break;
  }
  return position_;
}

int64_t CStream::BytesLeft() const { return std::max<int64_t>(0, static_cast<int64_t>(size_) - position_); }

bool CStream::GrowFor(int64_t length) {
  const int64_t pos = std::max<int32_t>(position_, 0);
  if (static_cast<int64_t>(size_) - pos >= length) return true;
  int64_t target = 2 * static_cast<int64_t>(size_);
  if (target <= pos + length) target = pos + length;
  if (target > INT32_MAX) target = pos + length;
  if (target > INT32_MAX) return false;
  uint8_t* block;
  if (OwnsBlock()) {
    block = static_cast<uint8_t*>(KV_REALLOC(data_, static_cast<size_t>(target)));
    if (block == nullptr) return false;
  } else {
    // A view of someone else's memory gets a block of its own.
    block = static_cast<uint8_t*>(KV_ALLOC(static_cast<size_t>(target)));
    if (data_ != nullptr && size_ > 0) std::memcpy(block, data_, static_cast<size_t>(size_));
    attached_ = false;
  }
  std::memset(block + size_, 0, static_cast<size_t>(target - size_));
  data_ = block;
  size_ = static_cast<int32_t>(target);
  owned_ = true;
  return true;
}

int32_t CStream::Read(void* dst, int32_t length) {
  if (dst == nullptr || position_ < 0) return 0;
  const int64_t n = std::min<int64_t>(length, BytesLeft());
  if (n <= 0) return 0;
  std::memcpy(dst, data_ + position_, static_cast<size_t>(n));
  position_ += static_cast<int32_t>(n);
  return static_cast<int32_t>(n);
}

int32_t CStream::Write(const void* src, int32_t length) {
  if (src == nullptr || length <= 0) return 0;
  if (position_ < 0) position_ = 0;
  if (!GrowFor(length)) return 0;
  std::memmove(data_ + position_, src, static_cast<size_t>(length));
  position_ += length;
  return length;
}

void CStream::WriteInt32(int32_t n) { Write(&n, 4); }
void CStream::WriteInt64(int64_t n) { Write(&n, 8); }
void CStream::WriteReal(double d) { Write(&d, 8); }

void CStream::WriteString(const char* text) {
  const size_t n = text != nullptr ? std::strlen(text) : 0;
  const int32_t length = n > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(n);
  WriteInt32(length);
  if (length > 0) Write(text, length);
}

void CStream::ReadFixed(void* out, int32_t width) {
  std::memset(out, 0, static_cast<size_t>(width));
  if (position_ < 0 || position_ >= size_) return;
  Read(out, width);
}

int32_t CStream::ReadInt32() {
  int32_t n;
  ReadFixed(&n, 4);
  return n;
}

int64_t CStream::ReadInt64() {
  int64_t n;
  ReadFixed(&n, 8);
  return n;
}

double CStream::ReadReal() {
  double d;
  ReadFixed(&d, 8);
  return d;
}

char* CStream::ReadString() {
  int32_t length = 0;
  if (BytesLeft() >= 4) length = ReadInt32();
  if (length <= 0) return nullptr;
  // Never allocate more than the stream could still deliver.
  const int64_t take = std::min<int64_t>(length, BytesLeft());
  char* text = static_cast<char*>(Code_MemAlloc(static_cast<size_t>(take) + 1, __FILE__, __LINE__));
  std::memset(text, 0, static_cast<size_t>(take) + 1);
  Read(text, static_cast<int32_t>(take));
  return text;
}

char* CStream::ToHex() const {
  static const char kDigits[] = "0123456789ABCDEF";
  if (position_ <= 0) return nullptr;
  const int32_t n = std::min(position_, size_);
  char* out = static_cast<char*>(Code_MemAlloc(2 * static_cast<size_t>(position_) + 1, __FILE__, __LINE__));
  for (int32_t i = 0; i < position_; ++i) {
    const uint8_t b = i < n ? data_[i] : 0;
    out[2 * i] = kDigits[b >> 4];
    out[2 * i + 1] = kDigits[b & 0x0F];
  }
  out[2 * static_cast<size_t>(position_)] = '\0';
  return out;
}

void CStream::FromHex(const char* text) {
  if (text == nullptr || text[0] == '\0') return;
  const size_t n = std::strlen(text);
  size_t pairs = 0;
  for (size_t i = 0; i + 1 < n; i += 2) {
    if (IsHexDigit(text[i]) && IsHexDigit(text[i + 1])) ++pairs;
  }
  if (pairs > static_cast<size_t>(INT32_MAX)) pairs = INT32_MAX;
  Free();
  position_ = 0;
  if (pairs == 0) return;
  data_ = static_cast<uint8_t*>(KV_ALLOC_CLEAR(pairs));
  size_ = static_cast<int32_t>(pairs);
  owned_ = true;
  for (size_t k = 0; k < pairs; ++k) {
    data_[k] = static_cast<uint8_t>(16 * DigitValue(text[2 * k]) + DigitValue(text[2 * k + 1]));
  }
}

int64_t CStream::CopyFrom(CStream* src, int64_t length, bool view) {
  if (src == nullptr) return 0;
  if (length == 0) {
    src->position_ = 0;
    Write(src->data_, src->size_);
    src->position_ = src->size_;
    return src->size_;
  }
  const int64_t available = src->BytesLeft();
  const int64_t take = std::clamp<int64_t>(length, 0, available);
  if (view) {
    Free();
    external_ = true;
    data_ = take > 0 ? src->data_ + src->position_ : nullptr;
    size_ = static_cast<int32_t>(take);
    position_ = size_;
  } else if (take > 0) {
    Write(src->data_ + src->position_, static_cast<int32_t>(take));
  }
  src->position_ += static_cast<int32_t>(take);
  return take;
}

void CStream::LoadFile(const char* name, int32_t skip) {
  Free();
  if (name == nullptr) return;
  std::optional<FileBytes> bytes;
  if (LoadSave_SaveFileExists(name)) {
    bytes = LoadSave_ReadSaveFile(name);
  } else if (LoadSave_BundleFileExists(name)) {
    bytes = LoadSave_ReadBundleFile(name);
  }
  if (!bytes) return;
  const int64_t from = std::max(skip, 0);
  const int64_t n = static_cast<int64_t>(bytes->size()) - from;
  if (n <= 0 || n > INT32_MAX) return;
  data_ = static_cast<uint8_t*>(KV_ALLOC(static_cast<size_t>(n)));
  std::memcpy(data_, bytes->data() + from, static_cast<size_t>(n));
  size_ = static_cast<int32_t>(n);
  owned_ = true;
}

}  // namespace kv
