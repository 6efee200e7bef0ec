// The Math object.
#include "engine/objects/js_math.h"

#include <bit>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/builtin_result.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_object.h"
#include "engine/objects/type_conversions.h"

namespace kv {

namespace {

// The number of an argument; false after the TypeError (status 1) or with
// an exception unwinding (status 2).
bool NumberOf(RValue* arg, double* out) {
  RValue n;
  MakeUnset(&n);
  const int status = JsToNumber(&n, arg);
  if (status == 1) JS_ThrowTypeError("NoMessage");
  if (status != 0) return false;
  *out = KindOf(&n) == KIND_NUMBER ? n.real : JsNaN();
  return true;
}


template <double (*F)(double)>
KV_BUILTIN(Unary) {
  Result_Real(result, JsNaN());
  double x;
  if (argc < 1 || !NumberOf(&args[0], &x)) return;
  result.real = F(x);
}

double Abs(double x) { return std::fabs(x); }
double Acos(double x) { return std::acos(x); }
double Asin(double x) { return std::asin(x); }
double Atan(double x) { return std::atan(x); }
double Ceil(double x) { return std::ceil(x); }
double Cos(double x) { return std::cos(x); }
double Exp(double x) { return std::exp(x); }
double Floor(double x) { return std::floor(x); }
double Log(double x) { return std::log(x); }
double Sin(double x) { return std::sin(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Tan(double x) { return std::tan(x); }
// Nearest integer with ties to even, as a signed 32-bit integer; NaN and
// values outside the range give -2147483648.
double Round(double x) {
  const double r = std::nearbyint(x);  // the default rounding mode: ties to even
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return -2147483648.0;
  return static_cast<double>(static_cast<int32_t>(r));
}

KV_BUILTIN(Atan2) {
  Result_Real(result, JsNaN());
  double y, x;
  if (argc < 2 || !NumberOf(&args[0], &y) || !NumberOf(&args[1], &x)) return;
  result.real = std::atan2(y, x);
}

template <bool kMax>
KV_BUILTIN(Extreme) {
  double running = kMax ? -INFINITY : INFINITY;
  Result_Real(result, running);
  for (int i = 0; i < argc; ++i) {
    double v;
    if (!NumberOf(&args[i], &v)) return;
    if (std::isnan(running)) continue;
    if (std::isnan(v)) {
      running = v;
    } else if (kMax ? v > running : v < running) {
      running = v;
    }
  }
  result.real = running;
}

bool Integral(double y, bool* odd) {
  if (!(y >= -2147483648.0 && y <= 2147483647.0)) return false;
  const int32_t t = static_cast<int32_t>(y);
  if (static_cast<double>(t) != y) return false;
  *odd = (t & 1) != 0;
  return true;
}

double Pow(double x, double y) {
  bool odd = false;
  const bool integral = Integral(y, &odd);
  const bool integralOdd = integral && odd;
  if (std::isnan(y)) return JsNaN();
  if (y == 0) return 1;
  if (std::isnan(x)) return JsNaN();
  if (std::isinf(y)) {
    const double ax = std::fabs(x);
    if (ax > 1) return y > 0 ? INFINITY : 0.0;
    if (ax == 1) return JsNaN();
    return y > 0 ? 0.0 : INFINITY;
  }
  if (x == INFINITY) return y > 0 ? INFINITY : 0.0;
  if (x == -INFINITY) {
    if (y > 0) return integralOdd ? -INFINITY : INFINITY;
    return integralOdd ? -0.0 : 0.0;
  }
  if (x == 0 && JS_SignBitClear(x)) return y > 0 ? 0.0 : INFINITY;
  if (x == 0) {
    if (y > 0) return integralOdd ? -0.0 : 0.0;
    return integralOdd ? -INFINITY : INFINITY;
  }
  if (x > 0) return std::pow(x, y);
  return integral ? std::pow(x, y) : JsNaN();
}

KV_BUILTIN(PowRoutine) {
  Result_Real(result, JsNaN());
  double y, x;
  if (argc < 2 || !NumberOf(&args[1], &y) || !NumberOf(&args[0], &x)) return;
  result.real = Pow(x, y);
}

KV_BUILTIN(Random) {
  Result_Real(result, static_cast<double>(RandomNext()) / 4294967296.0);
}

}  // namespace

bool JS_SignBitClear(double d) { return (std::bit_cast<uint64_t>(d) >> 63) == 0; }

void JS_SetUpMath() {
  JsRuntimeState& rt = JsRuntime();
  RValue value;
  TWObjectBase* math = Object_NewPlain(&value);
  math->className = "Math";
  const struct {
    const char* name;
    double value;
  } constants[] = {
      {"E", 2.718281828459045}, {"LN10", 2.302585092994046}, {"LN2", 0.6931471805599453},
      {"LOG2E", 1.4426950408889634}, {"LOG10E", 0.4342944819032518}, {"PI", 3.141592653589793},
      {"SQRT1_2", 0.7071067811865476}, {"SQRT2", 1.4142135623730951},
  };
  for (const auto& c : constants) math->AddRealProperty(c.name, c.value, 0);
  const struct {
    const char* name;
    BuiltinRoutine routine;
  } functions[] = {
      {"abs", Unary<Abs>}, {"acos", Unary<Acos>}, {"asin", Unary<Asin>}, {"atan", Unary<Atan>},
      {"atan2", Atan2}, {"ceil", Unary<Ceil>}, {"cos", Unary<Cos>}, {"exp", Unary<Exp>},
      {"floor", Unary<Floor>}, {"log", Unary<Log>}, {"max", Extreme<true>}, {"min", Extreme<false>},
      {"pow", PowRoutine}, {"random", Random}, {"round", Unary<Round>}, {"sin", Unary<Sin>},
      {"sqrt", Unary<Sqrt>}, {"tan", Unary<Tan>},
  };
  for (const auto& f : functions) {
    RValue fn;
    JS_MakeFunction(&fn, f.routine, 0, false);
    math->AddValueProperty(f.name, &fn, 0);
  }
  if (rt.global != nullptr) rt.global->AddObjectProperty("Math", math, 0);
}

}  // namespace kv
