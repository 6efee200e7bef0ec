#include "engine/graphics/matrix_array.h"

#include <algorithm>

namespace kv {

void Array_MakeFromMatrix(RValue& result, const Matrix44& m) {
  double v[16];
  for (int i = 0; i < 16; ++i) v[i] = m.m[i];
  Array_MakeFromReals(result, v, 16);
}

Matrix44 Array_ToMatrix(const RValue* v, int n) {
  Matrix44 m;
  for (int i = 0; i < std::min(n, 16); ++i) m.m[i] = static_cast<float>(Array_RealAt(v, i));
  return m;
}

}  // namespace kv
