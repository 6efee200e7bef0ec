// The hash under which maps file their keys: CRC-32 (reflected polynomial
// 0xEDB88320) started at 0xFFFFFFFF with no final inversion.
#include "engine/core/value_hash.h"

#include <array>
#include <cstring>

namespace kv {

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

inline uint32_t CrcBytes(uint32_t crc, const unsigned char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) crc = (crc >> 8) ^ kCrcTable[(crc ^ p[i]) & 0xFF];
  return crc;
}

inline uint32_t HashDouble(double d) {
  unsigned char bytes[8];
  std::memcpy(bytes, &d, 8);
  return CrcBytes(0xFFFFFFFFu, bytes, 8);
}

}  // namespace

uint32_t Value_Hash(const RValue* v) {
  switch (KindOf(v)) {
    case KIND_NUMBER:
      return HashDouble(v->real);
    case KIND_STRING: {
      uint32_t crc = 0xFFFFFFFFu;
      if (v->str && v->str->text) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(v->str->text);
        while (*p) crc = (crc >> 8) ^ kCrcTable[(crc ^ *p++) & 0xFF];
      }
      return crc;
    }
    case KIND_ARRAY:
    case KIND_PTR:
    case KIND_VEC3:
    case KIND_OBJECT:
    case KIND_VEC4:
    case KIND_VEC44:
    case KIND_ACCESSOR: {
      unsigned char bytes[8];
      std::memcpy(bytes, &v->i64, 8);
      return CrcBytes(0xFFFFFFFFu, bytes, 8);
    }
    case KIND_UNDEFINED:
    case KIND_UNSET:
      return 0;
    case KIND_INT32:
      return HashDouble(static_cast<double>(v->i32));
    case KIND_INT64:
      return HashDouble(static_cast<double>(v->i64));
    case KIND_BOOL:
      return HashDouble(v->real);
    default:
      // null, iterator and unknown kinds: the hash of 0.0, without raising
      // the conversion error a real conversion would.
      return HashDouble(0.0);
  }
}

}  // namespace kv
