// Rounding, powers, logarithms, aggregates and the comparison epsilon.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/value_compare.h"
#include "engine/data/script/math_builtins.h"
#include "engine/data/script/math_routines.h"
#include "engine/data/script/script_util.h"

namespace kv {

namespace {

constexpr double kPiAsFloat = 3.1415927410125732;  // pi rounded to single precision
constexpr double kTinyEpsilon = 0.00000000001;      // what math_set_epsilon(0) stores

// The index of the argument whose real value is smallest (or largest); the
// first of equal values wins. `valueOf(i)` reads argument i.
template <typename ValueOf, typename Better>
int PickArgument(int count, ValueOf valueOf, Better better) {
  int best = 0;
  double bestValue = valueOf(0);
  for (int i = 1; i < count; ++i) {
    const double v = valueOf(i);
    if (better(v, bestValue)) {
      best = i;
      bestValue = v;
    }
  }
  return best;
}

// The direct-entry form over an array of argument pointers.
template <typename Better>
RValue* PickInto(RValue* result, int32_t count, RValue** args, Better better) {
  if (count < 1 || args == nullptr) {
    FreeValue(result);
    MakeReal(result, 0.0);
    return result;
  }
  const int best = PickArgument(count, [args](int i) { return ArgToReal(args[i], 0); }, better);
  AssignValue(result, args[best]);
  return result;
}

inline bool Less(double a, double b) { return a < b; }
inline bool Greater(double a, double b) { return a > b; }

// The routine form.
template <typename Better>
void PickRoutine(RValue& result, int argc, RValue* args, Better better) {
  if (argc <= 0) {
    Result_Real(result, 0.0);
    return;
  }
  const int best = PickArgument(argc, [args](int i) { return ArgToReal(args, i); }, better);
  AssignValue(&result, &args[best]);
}

}  // namespace

double Math_Abs(double x) { return std::fabs(x); }

double Math_Sign(double x) {
  if (x > 0) return 1.0;
  if (x == 0) return 0.0;
  return -1.0;
}

double Math_Cos(double x) {
  const double c = std::cos(x);
  return std::fabs(c) < 0.00001 ? 0.0 : c;
}

double Math_DegToRad(double x) { return x * kPiAsFloat / 180.0; }

double Math_Round(double x) {
  // Halves go to the even neighbour whatever the floating-point rounding
  // mode. Values beyond the 64-bit integer range are integers already.
  if (!(std::fabs(x) < 9223372036854775808.0)) return x;
  const double f = std::floor(x);
  const double diff = x - f;
  double r = f;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0.0)) r = f + 1.0;
  return static_cast<double>(static_cast<long long>(r));  // no negative zero
}

RValue* Math_Min(RValue* result, int32_t count, RValue** args) { return PickInto(result, count, args, Less); }
RValue* Math_Max(RValue* result, int32_t count, RValue** args) { return PickInto(result, count, args, Greater); }

namespace math_routines {

KV_BUILTIN(Abs) {
  Result_Real(result, std::fabs(ArgToReal(args, 0)));
}

KV_BUILTIN(Round) {
  Result_Real(result, Math_Round(ArgToReal(args, 0)));
}

KV_BUILTIN(Floor) {
  Result_Real(result, std::floor(ArgToReal(args, 0)));
}

KV_BUILTIN(Ceil) {
  Result_Real(result, std::ceil(ArgToReal(args, 0)));
}

KV_BUILTIN(Sign) {
  Result_Real(result, Math_Sign(ArgToReal(args, 0)));
}

KV_BUILTIN(Frac) {
  const double x = ArgToReal(args, 0);
  Result_Real(result, x - std::trunc(x));
}

KV_BUILTIN(Sqrt) {
  const double x = ArgToReal(args, 0);
  if (x < 0) {
    ReportNonFatal("Cannot apply sqrt to negative number.");
    Result_Real(result, 0.0);
    return;
  }
  Result_Real(result, std::sqrt(x));
}

KV_BUILTIN(Sqr) {
  const double x = ArgToReal(args, 0);
  Result_Real(result, x * x);
}

KV_BUILTIN(Exp) {
  Result_Real(result, std::exp(ArgToReal(args, 0)));
}

KV_BUILTIN(Ln) {
  Result_Real(result, std::log(ArgToReal(args, 0)));
}

KV_BUILTIN(Log2) {
  Result_Real(result, std::log(ArgToReal(args, 0)) / std::log(2.0));
}

KV_BUILTIN(Log10) {
  Result_Real(result, std::log10(ArgToReal(args, 0)));
}

KV_BUILTIN(Power) {
  const double x = ArgToReal(args, 0);
  const double n = ArgToReal(args, 1);
  Result_Real(result, std::pow(x, n));
}

KV_BUILTIN(LogN) {
  const double n = ArgToReal(args, 0);
  const double x = ArgToReal(args, 1);
  Result_Real(result, std::log(x) / std::log(n));
}

KV_BUILTIN(DegToRad) {
  Result_Real(result, Math_DegToRad(ArgToReal(args, 0)));
}

KV_BUILTIN(RadToDeg) {
  Result_Real(result, ArgToReal(args, 0) * 180.0 / kPiAsFloat);
}

KV_BUILTIN(Min) { PickRoutine(result, argc, args, Less); }
KV_BUILTIN(Max) { PickRoutine(result, argc, args, Greater); }

KV_BUILTIN(Mean) {
  if (argc <= 0) {
    Result_Real(result, 0.0);
    return;
  }
  double sum = 0;
  for (int i = 0; i < argc; ++i) sum += ArgToReal(args, i);
  Result_Real(result, sum / argc);
}

KV_BUILTIN(Median) {
  if (argc <= 0) {
    Result_Real(result, 0.0);
    return;
  }
  std::vector<double> values(static_cast<size_t>(argc));
  for (int i = 0; i < argc; ++i) values[static_cast<size_t>(i)] = ArgToReal(args, i);
  const auto middle = values.begin() + argc / 2;
  std::nth_element(values.begin(), middle, values.end());
  Result_Real(result, *middle);
}

KV_BUILTIN(Clamp) {
  const double x = ArgToReal(args, 0);
  const double lo = ArgToReal(args, 1);
  const double hi = ArgToReal(args, 2);
  Result_Real(result, std::min(std::max(x, lo), hi));
}

KV_BUILTIN(Lerp) {
  const double a = ArgToReal(args, 0);
  const double b = ArgToReal(args, 1);
  const double t = ArgToReal(args, 2);
  Result_Real(result, a + t * (b - a));
}

KV_BUILTIN(MathSetEpsilon) {
  const double e = ArgToReal(args, 0);
  if (!(e >= 0 && e < 1)) return;
  SetMathEpsilon(e == 0 ? kTinyEpsilon : e);
}

KV_BUILTIN(MathGetEpsilon) { Result_Real(result, MathEpsilon()); }

}  // namespace math_routines

}  // namespace kv
