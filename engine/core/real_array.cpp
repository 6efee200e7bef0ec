#include "engine/core/real_array.h"

#include <algorithm>

namespace kv {

void Array_MakeFromReals(RValue& result, const double* values, int count) {
  FreeValue(&result);
  result.arr = CreateArrayRecord(&result);
  result.flags = 0;
  result.kind = KIND_ARRAY;
  for (int i = count - 1; i >= 0; --i) {  // the last first, so the row is sized once
    RValue v;
    MakeReal(&v, values[i]);
    ArraySetElement(&result, &v, i);
  }
}

bool Array_IsArray(const RValue* v) { return v != nullptr && KindOf(v) == KIND_ARRAY; }

int Array_Length(const RValue* v) {
  if (!Array_IsArray(v)) return -1;
  const int rows = ArrayRowCount(v);
  if (rows == 0) return 0;
  if (rows > 1) return -1;
  return std::max(0, ArrayRowLength(v, 0));
}

double Array_RealAt(const RValue* v, int i) {
  if (!Array_IsArray(v)) return 0;
  const RValue* e = ArrayElementIfPresent(v, i);
  if (e == nullptr) return 0;
  return KindOf(e) == KIND_NUMBER ? e->real : ValueToReal(e);
}

}  // namespace kv
