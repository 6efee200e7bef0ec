// Copies between buffers and memory, and the untyped block operations.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_math.h"

namespace kv {

namespace {

// Copies n bytes in runs that restart at 0 on whichever side reaches its end
// (when that side wraps). After each run `usedSize` (when given) rises to the
// destination position, never above dstLength. Returns the final destination
// position (wrapped).
int64_t CopyRuns(uint8_t* dst, int64_t dstLength, int64_t d, bool dstWraps, const uint8_t* src, int64_t srcLength,
                 int64_t s, bool srcWraps, int64_t n, int32_t* usedSize) {
  while (n > 0) {
    int64_t run = n;
    if (srcWraps) run = std::min(run, srcLength - s);
    if (dstWraps) run = std::min(run, dstLength - d);
    std::memmove(dst + d, src + s, static_cast<size_t>(run));
    n -= run;
    s += run;
    d += run;
    if (usedSize != nullptr) *usedSize = static_cast<int32_t>(std::min(std::max<int64_t>(*usedSize, d), dstLength));
    if (srcWraps && s == srcLength) s = 0;
    if (dstWraps && d == dstLength) d = 0;
  }
  return d;
}

// The source side of a copy: start offset and the number of bytes.
void PlanSource(int32_t sourceLength, int32_t sourceOffset, int32_t size, bool sourceWraps, int64_t* s,
                int64_t* n) {
  *n = size < 0 ? sourceLength : size;
  if (sourceWraps) {
    *s = PosMod(sourceOffset, sourceLength);
  } else {
    *s = std::clamp<int64_t>(sourceOffset, 0, sourceLength - 1);
    *n = std::min<int64_t>(*n, sourceLength - *s);
  }
}

// The destination side of a copy into memory that does not grow. False when
// nothing can be copied.
bool PlanFixedDestination(int64_t destinationLength, int32_t destinationOffset, bool destinationWraps, int64_t* d,
                          int64_t* n) {
  if (destinationLength <= 0) return false;
  if (destinationWraps) {
    *d = PosMod(destinationOffset, destinationLength);
    return true;
  }
  *d = std::max(destinationOffset, 0);
  if (*d >= destinationLength) return false;
  *n = std::min(*n, destinationLength - *d);
  return true;
}

}  // namespace

int32_t Buffer_CopyMemory(Buffer* destination, const uint8_t* source, int32_t sourceLength, int32_t sourceOffset,
                          int32_t size, int32_t destinationOffset, bool mayGrow, bool destinationWraps,
                          bool sourceWraps) {
  if (destination == nullptr || source == nullptr || sourceLength <= 0) return -1;
  int64_t s = 0;
  int64_t n = 0;
  PlanSource(sourceLength, sourceOffset, size, sourceWraps, &s, &n);
  // Bytes taken from the destination's own block are copied out first, so
  // that growth (which moves the block) and overlapping runs cannot spoil them.
  std::vector<uint8_t> own;
  const uint8_t* block = destination->raw_;
  if (block != nullptr && source >= block && source < block + destination->allocated_) {
    own.assign(source, source + sourceLength);
    source = own.data();
  }
  int64_t d = 0;
  bool wraps = false;
  bool placed = false;
  if (mayGrow) {
    d = std::max(destinationOffset, 0);
    placed = d + n <= destination->size_ || destination->SetSizeExactly(d + n);
  }
  if (!placed) {
    if (!PlanFixedDestination(destination->size_, destinationOffset, destinationWraps, &d, &n)) return -1;
    wraps = destinationWraps;
  }
  return ClampToInt32(CopyRuns(destination->data_, destination->size_, d, wraps, source, sourceLength, s,
                               sourceWraps, n, &destination->usedSize_));
}

int32_t Buffer_CopyToMemory(uint8_t* destination, int32_t destinationLength, const uint8_t* source,
                            int32_t sourceLength, int32_t sourceOffset, int32_t size, int32_t destinationOffset,
                            bool destinationWraps, bool sourceWraps) {
  if (destination == nullptr || destinationLength <= 0 || source == nullptr || sourceLength <= 0) return -1;
  int64_t s = 0;
  int64_t n = 0;
  PlanSource(sourceLength, sourceOffset, size, sourceWraps, &s, &n);
  int64_t d = 0;
  if (!PlanFixedDestination(destinationLength, destinationOffset, destinationWraps, &d, &n)) return -1;
  return ClampToInt32(CopyRuns(destination, destinationLength, d, destinationWraps, source, sourceLength, s,
                               sourceWraps, n, nullptr));
}

int32_t Buffer::CopyTo(int32_t sourceOffset, int32_t size, Buffer* destination, int32_t destinationOffset) {
  if (destination == nullptr || data_ == nullptr) return -1;
  return Buffer_CopyMemory(destination, data_, size_, sourceOffset, size, destinationOffset,
                           destination->IsGrow() || destination->size_ == 0, destination->IsWrap(), IsWrap());
}

int Buffer::WriteFrom(const void* data, int32_t length, int32_t sourceOffset, int32_t size,
                      int32_t destinationOffset) {
  if (data == nullptr) return 0;
  Buffer_CopyMemory(this, static_cast<const uint8_t*>(data), length, sourceOffset, size, destinationOffset,
                    IsGrow() || size_ == 0, IsWrap(), false);
  return 1;
}

std::vector<uint8_t> Buffer::CopyRange(int32_t offset, int32_t size) const {
  if (data_ == nullptr || size_ <= 0) return {};
  const int64_t from = std::clamp<int64_t>(offset, 0, size_ - 1);
  int64_t n = size < 0 ? size_ : size;
  n = std::min<int64_t>(n, size_ - from);
  return std::vector<uint8_t>(data_ + from, data_ + from + n);
}

int64_t Buffer::WriteBlock(const void* data, int64_t elementSize, int64_t count) {
  if (data == nullptr || elementSize <= 0 || count <= 0) return 0;
  if (elementSize > kBufferMaxSize || count > kBufferMaxSize / elementSize + 1) return 0;
  int64_t n = elementSize * count;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  if (IsGrow()) {
    if (cursor_ < 0) cursor_ = 0;
    SetSizeExactly(std::max<int64_t>(size_, static_cast<int64_t>(cursor_) + n));
  }
  if (IsWrap()) {
    if (size_ <= 0) return 0;
    AddWraps(cursor_ / size_);
    const int64_t at = cursor_ % size_;
    PutBytes(at, bytes, n);
    AddWraps((at + n) / size_);
    cursor_ = static_cast<int32_t>((at + n) % size_);
    NoteUsed(std::min<int64_t>(at + n, size_));
    return n;
  }
  if (cursor_ < 0 || cursor_ >= size_) return 0;
  n = std::min<int64_t>(n, size_ - cursor_);
  PutBytes(cursor_, bytes, n);
  cursor_ += static_cast<int32_t>(n);
  NoteUsed(cursor_);
  return n;
}

int64_t Buffer::ReadBlock(void* out, int64_t elementSize, int64_t count) {
  if (out == nullptr || elementSize <= 0 || count <= 0) return 0;
  if (elementSize > kBufferMaxSize || count > kBufferMaxSize / elementSize + 1) return 0;
  int64_t n = elementSize * count;
  uint8_t* bytes = static_cast<uint8_t*>(out);
  if (IsWrap()) {
    if (size_ <= 0) return 0;
    AddWraps(cursor_ / size_);
    const int64_t at = cursor_ % size_;
    GetBytes(at, bytes, n);
    AddWraps((at + n) / size_);
    cursor_ = static_cast<int32_t>((at + n) % size_);
    return n;
  }
  if (cursor_ < 0 || cursor_ >= size_) return 0;
  n = std::min<int64_t>(n, size_ - cursor_);
  GetBytes(cursor_, bytes, n);
  cursor_ += static_cast<int32_t>(n);
  return n;
}

void Buffer::WriteString(const char* text) {
  RValue v;
  MakeString(&v, text != nullptr ? text : "\x04");
  Write(BUFFER_STRING, &v);
  FreeValue(&v);
}

std::optional<std::string> Buffer::ReadString() {
  RValue v;
  MakeUndefined(&v);
  Read(BUFFER_STRING, &v);
  std::optional<std::string> result;
  if (KindOf(&v) == KIND_STRING) {
    const char* text = StringValueText(&v);
    result = text != nullptr ? text : "";
  }
  FreeValue(&v);
  return result;
}

}  // namespace kv
