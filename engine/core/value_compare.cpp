// The three-way comparison behind every equality, ordering and switch test
// of script code and the data structures, and the two tolerances.
#include "engine/core/value_compare.h"

#include <cmath>

namespace kv {

namespace {

constexpr double kStartDsPrecision = 1e-08;
constexpr double kStartMathEpsilon = 1e-10;
double g_dsPrecision = kStartDsPrecision;

template <typename T>
inline int32_t IntegerCompare(T a, T b) {
  return a < b ? -1 : (a == b ? 0 : 1);
}

inline int32_t ToleranceResult(double d, double epsilon) {
  if (epsilon >= std::fabs(d)) return 0;
  return d < 0 ? -1 : 1;  // NaN lands here as 1
}

// Single precision: both sides rounded to float, their difference rounded
// to float.
inline int32_t FloatCompare(float a, float b, double epsilon) {
  float d = a - b;
  return ToleranceResult(static_cast<double>(d), epsilon);
}

int32_t TextCompare(const RefString* a, const RefString* b) {
  if (!a || !b) return 1;
  if (a == b) return 0;  // one record: the same text (maps compare shared keys this way)
  const char* ta = a->text;
  const char* tb = b->text;
  if (ta && tb) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(ta);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(tb);
    while (*p && *p == *q) {
      ++p;
      ++q;
    }
    if (*p == *q) return 0;
    return *p < *q ? -1 : 1;
  }
  const char* present = ta ? ta : tb;
  return (!present || *present == '\0') ? 0 : 1;
}

// Pair code: both kinds below 16 fit one byte; anything else is "other".
constexpr uint32_t Pair(uint32_t a, uint32_t b) { return (a << 4) | b; }

}  // namespace

double detail::g_mathEpsilon = kStartMathEpsilon;
void SetMathEpsilon(double epsilon) { detail::g_mathEpsilon = epsilon; }
double DsPrecision() { return g_dsPrecision; }
void Ds_SetPrecision(double x) { g_dsPrecision = std::fabs(x); }
void Compare_ResetPrecisions() {
  g_dsPrecision = kStartDsPrecision;
  detail::g_mathEpsilon = kStartMathEpsilon;
}

int32_t CompareValues(const RValue* a, const RValue* b, double epsilon) {
  uint32_t ka = KindOf(a);
  uint32_t kb = KindOf(b);
  if ((ka | kb) == KIND_NUMBER) return ToleranceResult(a->real - b->real, epsilon);  // the common case
  if (ka < 16 && kb < 16) {
    switch (Pair(ka, kb)) {
      case Pair(KIND_NUMBER, KIND_NUMBER):
      case Pair(KIND_NUMBER, KIND_BOOL):
      case Pair(KIND_BOOL, KIND_NUMBER):
      case Pair(KIND_BOOL, KIND_BOOL):
        return ToleranceResult(a->real - b->real, epsilon);
      case Pair(KIND_NUMBER, KIND_INT32):
        return FloatCompare(static_cast<float>(a->real), static_cast<float>(b->i32), epsilon);
      case Pair(KIND_INT32, KIND_NUMBER):
        return FloatCompare(static_cast<float>(a->i32), static_cast<float>(b->real), epsilon);
      case Pair(KIND_NUMBER, KIND_INT64):
        return IntegerCompare(TruncateToInt64(a->real), b->i64);
      case Pair(KIND_INT64, KIND_NUMBER):
        return IntegerCompare(a->i64, TruncateToInt64(b->real));
      case Pair(KIND_BOOL, KIND_INT32):
        return IntegerCompare(TruncateToInt32(a->real), b->i32);
      case Pair(KIND_INT32, KIND_BOOL):
        return IntegerCompare(a->i32, TruncateToInt32(b->real));
      case Pair(KIND_BOOL, KIND_INT64):
        return IntegerCompare(TruncateToInt64(a->real), b->i64);
      case Pair(KIND_INT64, KIND_BOOL):
        return IntegerCompare(a->i64, TruncateToInt64(b->real));
      case Pair(KIND_INT32, KIND_INT32):
        return IntegerCompare(a->i32, b->i32);
      case Pair(KIND_INT32, KIND_INT64):
        return IntegerCompare(static_cast<int64_t>(a->i32), b->i64);
      case Pair(KIND_INT64, KIND_INT32):
        return IntegerCompare(a->i64, static_cast<int64_t>(b->i32));
      case Pair(KIND_INT64, KIND_INT64):
        return IntegerCompare(a->i64, b->i64);
      case Pair(KIND_STRING, KIND_STRING):
        return TextCompare(a->str, b->str);
      case Pair(KIND_ARRAY, KIND_ARRAY):
        return (a->arr && a->arr == b->arr) ? 0 : 1;
      case Pair(KIND_PTR, KIND_PTR): {
        uintptr_t pa = reinterpret_cast<uintptr_t>(a->ptr);
        uintptr_t pb = reinterpret_cast<uintptr_t>(b->ptr);
        if (pa == pb) return 0;
        return pa < pb ? 1 : -1;
      }
      case Pair(KIND_UNDEFINED, KIND_UNDEFINED):
        return 0;
      default:
        break;
    }
  }
  return ka == KIND_NUMBER ? -1 : 1;
}

}  // namespace kv
