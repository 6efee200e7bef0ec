// The arithmetic operators that compiled game code calls on values, the
// increment/decrement and truth helpers, and the comparison epsilon.
//
// Compound assignments change `lhs` in place and return it. Binary
// operators copy-construct their result into `result`, which is treated as
// uninitialised storage (its old content is not released); the operands
// are never changed.
#pragma once
#include "engine/core/value.h"
#include "engine/core/value_compare.h"  // CompareValues, MathEpsilon, SetMathEpsilon

namespace kv {

// Compound assignments.
RValue* AddAssign(RValue* lhs, const RValue* rhs);  // +=
RValue* SubAssign(RValue* lhs, const RValue* rhs);  // -=
RValue* MulAssign(RValue* lhs, const RValue* rhs);  // *=
RValue* DivAssign(RValue* lhs, const RValue* rhs);  // /=

// Addition.
RValue* AddValueValue(RValue* result, const RValue* lhs, const RValue* rhs);
RValue* AddRealValue(RValue* result, double lhs, const RValue* rhs);
RValue* AddIntValue(RValue* result, int lhs, const RValue* rhs);
RValue* AddFloatValue(RValue* result, float lhs, const RValue* rhs);
RValue* AddValueReal(RValue* result, const RValue* lhs, double rhs);
RValue* AddValueInt(RValue* result, const RValue* lhs, int rhs);
RValue* AddValueFloat(RValue* result, const RValue* lhs, float rhs);

// Subtraction.
RValue* SubValueValue(RValue* result, const RValue* lhs, const RValue* rhs);
RValue* SubValueInt(RValue* result, const RValue* lhs, int rhs);
RValue* SubValueReal(RValue* result, const RValue* lhs, double rhs);
RValue* SubIntValue(RValue* result, int lhs, const RValue* rhs);
RValue* SubRealValue(RValue* result, double lhs, const RValue* rhs);

// Multiplication.
RValue* MulValueValue(RValue* result, const RValue* lhs, const RValue* rhs);
RValue* MulValueInt(RValue* result, const RValue* lhs, int rhs);
RValue* MulValueReal(RValue* result, const RValue* lhs, double rhs);
RValue* MulIntValue(RValue* result, int lhs, const RValue* rhs);
RValue* MulRealValue(RValue* result, double lhs, const RValue* rhs);

// Division.
RValue* DivValueValue(RValue* result, const RValue* lhs, const RValue* rhs);
RValue* DivValueReal(RValue* result, const RValue* lhs, double rhs);
RValue* DivRealValue(RValue* result, double lhs, const RValue* rhs);

// A new string (count 1) holding a's text followed by b's; a null text
// counts as empty. Shared by += on strings and the interpreter's add.
RefString* ConcatText(const char* a, const char* b);

// Raises "invalid type for %s lhs=%s (type=%d), rhs=%s (type=%d)".
void RaiseOperatorTypeError(const char* op, const RValue* lhs, const RValue* rhs);

// ++ and -- in place: the kind is kept, int32 and int64 wrap; other kinds
// raise the "+=" / "-=" operator type error.
void IncrementValue(RValue* v);
void DecrementValue(RValue* v);

// Truth tests of compiled code: a number is true above 0.5 (NaN is false);
// the integer test truncates to int32 and asks for at least 1.
inline bool ValueIsTrue(double d) { return d > 0.5; }
bool ValueIsTrue(const RValue* v);
bool ValueIsTrueInt(double d);
bool ValueIsTrueInt(const RValue* v);

// Equality of a value with a number, through CompareValues and the math
// epsilon.
bool ValueEqualsNumber(const RValue* v, double d);

}  // namespace kv
