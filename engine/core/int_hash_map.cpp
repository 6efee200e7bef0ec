#include "engine/core/int_hash_map.h"

namespace kv {

uint32_t IntHashMapHash(int32_t key) {
  const uint32_t h = (static_cast<uint32_t>(key) + 1u) & 0x7FFFFFFFu;
  return h != 0 ? h : 0x80000000u;
}

}  // namespace kv
