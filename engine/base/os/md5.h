// MD5 message digest (RFC 1321). Used for the machine-id digest and the
// validation digest of the usage report, and by secure map files.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

class Md5 {
 public:
  Md5();
  void Update(const void* data, size_t length);
  void Update(std::string_view text) { Update(text.data(), text.size()); }
  std::array<uint8_t, 16> Finish();  // the object must be reset before reuse
  void Reset();

 private:
  void Block(const uint8_t* block);
  uint32_t state_[4];
  uint64_t length_ = 0;  // bytes
  uint8_t buffer_[64];
};

std::array<uint8_t, 16> Md5_Digest(std::string_view data);
// 32 lower-case hex digits.
std::string Md5_Hex(std::string_view data);
std::string HexBytes(const uint8_t* bytes, size_t length);  // "%02x" per byte

}  // namespace kv
