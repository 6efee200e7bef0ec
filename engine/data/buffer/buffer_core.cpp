// The buffer object: construction, the cursor and wrap phase, seeking and
// resizing.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "engine/core/memory.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_math.h"

namespace kv {

namespace {

std::atomic<uint64_t> g_nextSerial{1};

uint8_t* RoundUp(uint8_t* p, int32_t alignment) {
  const uintptr_t a = static_cast<uintptr_t>(alignment);
  return reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + a - 1) & ~(a - 1));
}

}  // namespace

int32_t Buffer_TypeSize(int type) {
  switch (type) {
    case BUFFER_U8:
    case BUFFER_S8:
    case BUFFER_BOOL: return 1;
    case BUFFER_U16:
    case BUFFER_S16:
    case BUFFER_F16: return 2;
    case BUFFER_U32:
    case BUFFER_S32:
    case BUFFER_F32: return 4;
    case BUFFER_F64:
    case BUFFER_U64: return 8;
    default: return 0;
  }
}

int32_t Buffer_NormaliseAlignment(int32_t requested) {
  const int32_t low = requested & 0x1FF;
  int32_t a = 1;
  while (a < low) a <<= 1;
  return a;
}

Buffer::Buffer(int32_t size, uint32_t type, int32_t alignment)
    : alignment_(Buffer_NormaliseAlignment(alignment)), type_(type), serial_(g_nextSerial++) {
  size_ = static_cast<int32_t>(std::clamp<int64_t>(size, 0, kBufferMaxSize));
  allocated_ = static_cast<int64_t>(size_) + alignment_;
  raw_ = static_cast<uint8_t*>(KV_ALLOC_CLEAR(static_cast<size_t>(allocated_)));
  data_ = RoundUp(raw_, alignment_);
  usedSize_ = size_;
}

Buffer::Buffer(uint8_t* data, int32_t size, uint32_t type, int32_t alignment, bool owns)
    : raw_(data),
      data_(data),
      alignment_(Buffer_NormaliseAlignment(alignment)),
      type_(type),
      ownsMemory_(owns),
      serial_(g_nextSerial++) {
  size_ = data != nullptr ? std::max(size, 0) : 0;
  allocated_ = size_;
  usedSize_ = size_;
}

Buffer::Buffer(EmptyTag) : serial_(g_nextSerial++) {}

Buffer::~Buffer() {
  if (ownsMemory_ && raw_ != nullptr) KV_FREE(raw_);
}

int64_t Buffer::BytesLeft() const { return std::max<int64_t>(0, static_cast<int64_t>(size_) - cursor_); }

std::string Buffer::InUseMessage() const {
  char text[96];
  std::snprintf(text, sizeof text, "Cannot resize buffer, it's in use by %d others", users_);
  return text;
}

void Buffer::AddWraps(int64_t wraps) {
  if (wraps <= 0) return;
  const int64_t a = alignment_;
  wrapPhase_ = static_cast<int32_t>((wrapPhase_ + (wraps % a) * (size_ % a)) % a);
}

void Buffer::SetCursorAfter(int64_t end) {
  if (IsWrap() && end >= size_ && size_ > 0) {
    AddWraps(end / size_);
    end %= size_;
  }
  cursor_ = ClampToInt32(end);
}

void Buffer::AlignCursor() {
  if (alignment_ == 1 && (!IsWrap() || cursor_ < size_)) return;
  const int64_t a = alignment_;
  const int64_t logical = static_cast<int64_t>(cursor_) + wrapPhase_;
  int64_t c = ((logical + a - 1) & ~(a - 1)) - wrapPhase_;
  if (IsWrap() && size_ > 0 && c >= size_) {
    const int64_t wraps = c / size_;
    c -= wraps * size_;
    AddWraps(wraps);
  }
  cursor_ = ClampToInt32(c);
}

int32_t Buffer::Seek(int base, int32_t offset) {
  switch (base) {
    case BUFFER_SEEK_START:
      cursor_ = std::max(offset, 0);
      wrapPhase_ = 0;
      break;
    case BUFFER_SEEK_END:
      cursor_ = size_ - std::min(size_, std::max(offset, 0));
      wrapPhase_ = 0;
      break;
    case BUFFER_SEEK_RELATIVE: {
      int64_t c = static_cast<int64_t>(cursor_) + offset;
      if (IsWrap()) {
        if (size_ <= 0) {
          c = 0;
        } else if (c < 0) {
          // Each pass back adds the size and takes it off the phase.
          const int64_t steps = (-c + size_ - 1) / size_;
          c += steps * size_;
          const int64_t a = alignment_;
          const int64_t back = (a - size_ % a) % a;
          wrapPhase_ = static_cast<int32_t>((wrapPhase_ + (steps % a) * back) % a);
        } else if (c >= size_) {
          const int64_t steps = c / size_;
          c -= steps * size_;
          AddWraps(steps);
        }
      } else if (c < 0) {
        c = 0;
      }
      cursor_ = ClampToInt32(c);
      break;
    }
    default: break;
  }
  return cursor_;
}

int32_t Buffer::Resize(int32_t newSize) {
  if (newSize < 0 || newSize > kBufferMaxSize || InUse()) return usedSize_;
  const int64_t allocated = static_cast<int64_t>(newSize) + alignment_;
  uint8_t* raw = static_cast<uint8_t*>(KV_ALLOC_CLEAR(static_cast<size_t>(allocated)));
  uint8_t* data = RoundUp(raw, alignment_);
  const int32_t keep = std::min(size_, newSize);
  if (data_ != nullptr && keep > 0) std::memcpy(data, data_, static_cast<size_t>(keep));
  if (ownsMemory_ && raw_ != nullptr) KV_FREE(raw_);
  raw_ = raw;
  allocated_ = allocated;
  data_ = data;
  ownsMemory_ = true;
  size_ = newSize;
  if (cursor_ >= newSize) {
    cursor_ = 0;
    wrapPhase_ = 0;
  }
  usedSize_ = std::min(std::max(usedSize_, cursor_), newSize);
  return usedSize_;
}

bool Buffer::SetSizeExactly(int64_t newSize) {
  if (newSize == size_) return true;
  if (newSize < 0 || newSize > kBufferMaxSize || InUse()) return false;
  Resize(static_cast<int32_t>(newSize));
  return size_ == newSize;
}

bool Buffer::GrowToFit(int64_t end) {
  if (end <= size_) return true;
  if (end > kBufferMaxSize || InUse()) return false;
  // Doubling starts from 1 so that an empty grow buffer grows too.
  int64_t n = std::max<int64_t>(size_, 1);
  while (n < end) n *= 2;
  return SetSizeExactly(std::min<int64_t>(n, kBufferMaxSize));
}

// A null `bytes` stores zeros.
int64_t Buffer::PutBytes(int64_t at, const uint8_t* bytes, int64_t length) {
  if (!IsWrap()) {
    if (length > 0 && bytes != nullptr) std::memcpy(data_ + at, bytes, static_cast<size_t>(length));
    if (length > 0 && bytes == nullptr) std::memset(data_ + at, 0, static_cast<size_t>(length));
    return at + length;
  }
  while (length > 0) {
    const int64_t run = std::min(length, static_cast<int64_t>(size_) - at);
    if (bytes != nullptr) {
      std::memcpy(data_ + at, bytes, static_cast<size_t>(run));
      bytes += run;
    } else {
      std::memset(data_ + at, 0, static_cast<size_t>(run));
    }
    length -= run;
    at += run;
    if (at == size_) at = 0;
  }
  return at;
}

void Buffer::GetBytes(int64_t at, uint8_t* bytes, int64_t length) const {
  if (!IsWrap()) {
    std::memcpy(bytes, data_ + at, static_cast<size_t>(length));
    return;
  }
  while (length > 0) {
    const int64_t run = std::min(length, static_cast<int64_t>(size_) - at);
    std::memcpy(bytes, data_ + at, static_cast<size_t>(run));
    bytes += run;
    length -= run;
    at += run;
    if (at == size_) at = 0;
  }
}

void Buffer::NoteUsed(int64_t end) {
  usedSize_ = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(usedSize_, end), size_));
}

}  // namespace kv
