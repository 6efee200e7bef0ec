#include "engine/data/ds/ds_byte_stream.h"

#include <cstring>

namespace kv {

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Letters of either case give 10..15 (bit 0x40 adds 9 to the low nibble).
int DigitValue(char c) { return (c & 0x0F) + ((c & 0x40) ? 9 : 0); }

}  // namespace

int32_t DsByteStream::WriteBytes(const void* src, int32_t length) {
  if (src == nullptr || length <= 0) return 0;
  const size_t end = position_ + static_cast<size_t>(length);
  if (end > data_.size()) data_.resize(end);
  std::memcpy(data_.data() + position_, src, static_cast<size_t>(length));
  position_ = end;
  return length;
}

int32_t DsByteStream::ReadBytes(void* dst, int32_t length) {
  if (dst == nullptr || length <= 0) return 0;
  const int64_t left = BytesLeft();
  const int32_t n = length < left ? length : static_cast<int32_t>(left);
  if (n <= 0) return 0;
  std::memcpy(dst, data_.data() + position_, static_cast<size_t>(n));
  position_ += static_cast<size_t>(n);
  return n;
}

std::string DsByteStream::ToHex() const {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.resize(position_ * 2);
  for (size_t i = 0; i < position_; ++i) {
    out[2 * i] = kDigits[data_[i] >> 4];
    out[2 * i + 1] = kDigits[data_[i] & 0x0F];
  }
  return out;
}

void DsByteStream::FromHex(const char* text) {
  data_.clear();
  position_ = 0;
  if (text == nullptr) return;
  const size_t n = std::strlen(text);
  size_t pairs = 0;
  for (size_t i = 0; i + 1 < n; i += 2) {
    if (IsHexDigit(text[i]) && IsHexDigit(text[i + 1])) ++pairs;
  }
  data_.resize(pairs);
  for (size_t k = 0; k < pairs; ++k) {
    data_[k] = static_cast<uint8_t>(16 * DigitValue(text[2 * k]) + DigitValue(text[2 * k + 1]));
  }
}

}  // namespace kv
