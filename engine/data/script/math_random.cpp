// The random built-ins and their direct entries, all drawing from the one
// engine generator (engine/core/random.h).
#include <chrono>
#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/random.h"
#include "engine/data/script/math_builtins.h"
#include "engine/data/script/math_routines.h"
#include "engine/data/script/script_util.h"

namespace kv {

namespace {

// Wrapping 64-bit arithmetic (the spans of the integer draws may overflow).
inline int64_t WrapAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
inline int64_t WrapSub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

// A draw in 0..n or n..0, both ends included.
int64_t InclusiveDraw(int64_t n) { return RandomInt64(n >= 0 ? WrapAdd(n, 1) : WrapSub(n, 1)); }

// A draw between a and b, both ends included.
int64_t InclusiveRangeDraw(int64_t a, int64_t b) {
  if (a < b) return WrapAdd(a, RandomInt64(WrapAdd(WrapSub(b, a), 1)));
  return WrapAdd(b, RandomInt64(WrapAdd(WrapSub(a, b), 1)));
}

// The clock reading behind `randomize`: microseconds of the monotonic clock
// plus the wall-clock reading taken at the first call.
uint64_t ClockReading() {
  using namespace std::chrono;
  static const uint64_t start = static_cast<uint64_t>(
      duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
  const uint64_t now = static_cast<uint64_t>(
      duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
  return now + start;
}

}  // namespace

double Math_Random(double x) { return RandomReal(1.0) * x; }

double Math_RandomRange(double a, double b) {
  const double lo = b > a ? a : b;
  const double hi = b > a ? b : a;
  return RandomReal(1.0) * (hi - lo) + lo;
}

int64_t Math_IRandom(int32_t n) { return InclusiveDraw(n); }

int32_t Math_IRandomRange(int32_t a, int32_t b) {
  // The span is 32-bit and wraps as the engine's integers do.
  const uint32_t ua = static_cast<uint32_t>(a);
  const uint32_t ub = static_cast<uint32_t>(b);
  const uint32_t base = a < b ? ua : ub;
  const int32_t span = static_cast<int32_t>((a < b ? ub - ua : ua - ub) + 1u);
  return static_cast<int32_t>(base + static_cast<uint32_t>(RandomInt64(span)));
}

RValue* Math_Choose(RValue* result, int32_t count, RValue** args) {
  if (count < 1 || args == nullptr) {
    FreeValue(result);
    MakeReal(result, 0.0);
    return result;
  }
  AssignValue(result, args[RandomInt(count)]);
  return result;
}

uint32_t Math_ClockSeed(uint64_t clock) {
  const uint32_t lo = static_cast<uint32_t>(clock);
  const uint32_t hi = static_cast<uint32_t>(clock >> 32);
  return (hi + lo) ^ static_cast<uint32_t>((clock >> 16) & 0xFFFFu) ^ (lo << 16);
}

uint32_t Math_Randomize() {
  const uint32_t seed = Math_ClockSeed(ClockReading());
  RandomSetSeed(static_cast<int>(seed));
  return seed;
}

namespace math_routines {

KV_BUILTIN(Random) {
  const double x = ArgToReal(args, 0);
  Result_Real(result, Math_Random(x));
}

KV_BUILTIN(RandomRange) {
  const double a = ArgToReal(args, 0);
  const double b = ArgToReal(args, 1);
  Result_Real(result, Math_RandomRange(a, b));
}

KV_BUILTIN(IRandom) {
  const int64_t n = ArgToInt64(args, 0);
  Result_Real(result, static_cast<double>(InclusiveDraw(n)));
}

KV_BUILTIN(IRandomRange) {
  const int64_t a = ArgToInt64(args, 0);
  const int64_t b = ArgToInt64(args, 1);
  Result_Real(result, static_cast<double>(InclusiveRangeDraw(a, b)));
}

KV_BUILTIN(RandomUseOldVersion) {
  RandomSetOldMode(ArgToInt32(args, 0) > 0);
  Result_Real(result, 0.0);
}

KV_BUILTIN(RandomSetSeedRoutine) {
  RandomSetSeed(static_cast<int>(ArgToUInt32(args, 0)));
  Result_Real(result, 0.0);
}

KV_BUILTIN(RandomGetSeedRoutine) {
  Result_Real(result, static_cast<double>(static_cast<uint32_t>(RandomGetSeed())));
}

KV_BUILTIN(Randomize) {
  Result_Real(result, static_cast<double>(Math_Randomize()));
}

KV_BUILTIN(Choose) {
  if (argc <= 0) {
    Result_Real(result, 0.0);
    return;
  }
  AssignValue(&result, &args[RandomInt(argc)]);
}

}  // namespace math_routines

}  // namespace kv
