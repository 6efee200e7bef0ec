// Script arrays as the matrix, 3D and shader built-ins read and make them:
// one-dimensional arrays of reals.
#pragma once
#include <vector>

#include "engine/core/value.h"
#include "engine/graphics/gr_transform.h"

namespace kv {

// A new one-dimensional array of `count` reals as the result.
void Array_MakeFromReals(RValue& result, const double* values, int count);
void Array_MakeFromMatrix(RValue& result, const Matrix44& m);
bool Array_IsArray(const RValue* v);
// Elements of a one-row array (0 for an empty array); -1 when the value is
// not an array or has more than one row.
int Array_Length(const RValue* v);
// Element i as a real (ValueToReal for other kinds; 0 when missing).
double Array_RealAt(const RValue* v, int i);
// The first n elements rounded to float into a matrix (n <= 16; the rest
// of the matrix is the identity's).
Matrix44 Array_ToMatrix(const RValue* v, int n = 16);

}  // namespace kv
