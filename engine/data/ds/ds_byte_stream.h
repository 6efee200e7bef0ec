// A small growable byte stream for the text form of the data structures:
// the hexadecimal image of the bytes written, and reading back from such an
// image. Integers and values go through the helpers of value_stream.h.
// Reads past the end yield nothing (the helpers then give zeros).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/buffer_interface.h"

namespace kv {

class DsByteStream final : public IByteStream {
 public:
  int32_t WriteBytes(const void* src, int32_t length) override;
  int32_t ReadBytes(void* dst, int32_t length) override;
  int64_t BytesLeft() const override { return static_cast<int64_t>(data_.size() - position_); }

  // Two upper-case digits per byte written so far (offsets 0 .. position-1).
  std::string ToHex() const;
  // Replaces the content with the bytes of a hexadecimal text (either case);
  // position 0. Only the leading run of whole digit pairs counts; a text
  // with an odd length loses its last character.
  void FromHex(const char* text);

  size_t Position() const { return position_; }
  const std::vector<uint8_t>& Data() const { return data_; }

 private:
  std::vector<uint8_t> data_;
  size_t position_ = 0;
};

}  // namespace kv
