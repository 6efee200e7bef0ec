// Script arrays of reals as built-ins read and make them: one-dimensional
// arrays (one row).
#pragma once
#include "engine/core/value.h"

namespace kv {

// A new one-dimensional array of `count` reals as the result (its old value
// is released).
void Array_MakeFromReals(RValue& result, const double* values, int count);
bool Array_IsArray(const RValue* v);
// Elements of a one-row array (0 for an empty array); -1 when the value is
// not an array or has more than one row.
int Array_Length(const RValue* v);
// Element i as a real (ValueToReal for other kinds; 0 when missing).
double Array_RealAt(const RValue* v, int i);

}  // namespace kv
