// Wrapping integer arithmetic shared by the operators of compiled code and
// the interpreter: no undefined behaviour on overflow, and defined results
// where the hardware would trap (a zero divisor gives 0, the most negative
// value divided by -1 wraps, its remainder by -1 is 0).
#pragma once
#include <cstdint>

namespace kv {

inline int32_t Wrap32(uint32_t x) { return static_cast<int32_t>(x); }
inline int64_t Wrap64(uint64_t x) { return static_cast<int64_t>(x); }
inline int32_t Add32(int32_t a, int32_t b) { return Wrap32(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t Sub32(int32_t a, int32_t b) { return Wrap32(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int32_t Mul32(int32_t a, int32_t b) { return Wrap32(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
inline int32_t Neg32(int32_t a) { return Wrap32(0u - static_cast<uint32_t>(a)); }
inline int64_t Add64(int64_t a, int64_t b) { return Wrap64(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
inline int64_t Sub64(int64_t a, int64_t b) { return Wrap64(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
inline int64_t Mul64(int64_t a, int64_t b) { return Wrap64(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }
inline int64_t Neg64(int64_t a) { return Wrap64(0u - static_cast<uint64_t>(a)); }

inline int32_t Div32(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return Neg32(a);
  return a / b;
}
inline int64_t Div64(int64_t a, int64_t b) {
  if (b == 0) return 0;
  if (b == -1) return Neg64(a);
  return a / b;
}
inline int32_t Rem32(int32_t a, int32_t b) { return (b == 0 || b == -1) ? 0 : a % b; }
inline int64_t Rem64(int64_t a, int64_t b) { return (b == 0 || b == -1) ? 0 : a % b; }

}  // namespace kv
