// Matrices as script arrays of 16 reals, for the matrix, 3D and shader
// built-ins (the array helpers themselves are in engine/core/real_array.h).
#pragma once
#include <vector>

#include "engine/core/real_array.h"
#include "engine/core/value.h"
#include "engine/graphics/gr_transform.h"

namespace kv {

void Array_MakeFromMatrix(RValue& result, const Matrix44& m);
// The first n elements rounded to float into a matrix (n <= 16; the rest
// of the matrix is the identity's).
Matrix44 Array_ToMatrix(const RValue* v, int n = 16);

}  // namespace kv
