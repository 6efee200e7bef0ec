// Small integer helpers of the buffer code.
#pragma once
#include <algorithm>
#include <cstdint>

namespace kv::buffer_math {

// x modulo m in 0 .. m-1 (m > 0), for negative x too.
inline int64_t PosMod(int64_t x, int64_t m) {
  const int64_t r = x % m;
  return r < 0 ? r + m : r;
}

inline int32_t ClampToInt32(int64_t x) { return static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)); }

}  // namespace kv::buffer_math

namespace kv {
using buffer_math::ClampToInt32;
using buffer_math::PosMod;
}  // namespace kv
