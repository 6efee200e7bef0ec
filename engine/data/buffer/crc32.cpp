#include <zlib.h>

#include <cstring>

#include "engine/data/buffer/digest.h"

namespace kv {

// zlib's crc32 inverts the register on entry and on exit; undoing both gives
// the bare register update.
uint32_t CRC32_Update(const void* data, size_t length, uint32_t crc) {
  uLong reg = ~crc & 0xFFFFFFFFu;
  const Bytef* p = static_cast<const Bytef*>(data);
  while (length > 0) {
    const uInt run = length > 0x40000000u ? 0x40000000u : static_cast<uInt>(length);
    reg = crc32(reg, p, run);
    p += run;
    length -= run;
  }
  return ~static_cast<uint32_t>(reg);
}

uint32_t CRC32_Hash(const void* data, size_t length) {
  if (data == nullptr) return 0xFFFFFFFFu;
  return CRC32_Update(data, length, 0xFFFFFFFFu);
}

uint32_t CRC32_HashText(const char* text) {
  if (text == nullptr) return 0xFFFFFFFFu;
  return CRC32_Hash(text, std::strlen(text));
}

void CRC32_InitTable() { (void)get_crc_table(); }

}  // namespace kv
