// The one three-way comparison of script values and the two tolerances it
// is called with.
#pragma once
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

// -1 when a orders before b, 0 when equal, 1 when a orders after b or the
// pair has no order. Pure: reads only its arguments; any thread.
// Callers: a < b is result < 0; a > b is > 0; a <= b is < 1; a >= b is >= 0;
// a == b is == 0.
int32_t CompareValues(const RValue* a, const RValue* b, double epsilon);

// The comparison epsilon of compiled code and the math built-ins: 1e-10
// until set. SetMathEpsilon stores the value as given (math_set_epsilon
// does the range checks).
namespace detail {
extern double g_mathEpsilon;
}
inline double MathEpsilon() { return detail::g_mathEpsilon; }
void SetMathEpsilon(double epsilon);

// The data-structure epsilon: 1e-08 until set; Ds_SetPrecision stores the
// absolute value of its argument.
double DsPrecision();
void Ds_SetPrecision(double x);

// Both tolerances back to their start values (engine reset).
void Compare_ResetPrecisions();

}  // namespace kv
