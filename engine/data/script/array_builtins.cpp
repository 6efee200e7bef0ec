// The array built-ins. An argument is an array when its kind word is exactly
// 2, and has a body when its array record exists. Indexes are row * 32000 +
// column.
//
// The routines get borrowed bit copies of their arguments, so a write goes
// into the array record the argument refers to, in place: a copy made for
// the write would be unreachable (and leak), and the caller's variable could
// not be pointed at it.
#include <algorithm>
#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error.h"
#include "engine/core/value_compare.h"
#include "engine/data/script/math_routines.h"
#include "engine/data/script/script_util.h"

namespace kv::math_routines {

namespace {

inline bool IsArrayArg(const RValue* v) { return v->kind == KIND_ARRAY; }
inline bool HasBody(const RValue* v) { return IsArrayArg(v) && v->arr != nullptr; }

// row * 32000 + column in 64-bit arithmetic.
inline int64_t CombinedIndex(int32_t row, int32_t column) {
  return int64_t{row} * kArrayColumnsPerRow + column;
}
inline bool FitsIndex(int64_t index) { return index >= INT32_MIN && index <= INT32_MAX; }

// The element at `index` of an array (any kind word of kind 2) with a
// body, or null.
const RValue* ElementAt(const RValue* array, int64_t index) {
  if (KindOf(array) != KIND_ARRAY || array->arr == nullptr || !FitsIndex(index)) return nullptr;
  return ArrayElementIfPresent(array, static_cast<int32_t>(index));
}

// Writes a copy of `value` at `index` into the record `array` refers to
// (which must exist), growing it as needed. Negative rows or columns write
// nothing.
void WriteInPlace(RValue* array, const RValue* value, int64_t index) {
  if (!FitsIndex(index)) return;
  RefArray* record = array->arr;
  RValue* owner = record->owner;
  record->owner = array;  // the write then happens in this record, not in a copy
  ArraySetElement(array, value, static_cast<int32_t>(index));
  record->owner = owner;
}

// The checks of array_set and array_set_2D: true when the write may go on.
bool CheckSetArgs(const RValue* args, int argc, int expected, const char* name) {
  if (!IsArrayArg(&args[0])) {
    RaiseRuntimeError("%s :: argument 0 is not an array", name);
    return false;
  }
  if (argc != expected || args[0].arr == nullptr) {
    RaiseRuntimeError("%s :: takes %d arguments", name, expected);
    return false;
  }
  return true;
}

void CopyOrUndefined(RValue& result, const RValue* element) {
  if (element != nullptr) {
    AssignValue(&result, element);
  } else {
    ClearValue(&result);
  }
}

}  // namespace

KV_BUILTIN(ArrayLength1D) {
  const RValue* a = &args[0];
  Result_Real(result, HasBody(a) && a->arr->rowCount > 0 ? a->arr->rows[0].length : 0);
}

KV_BUILTIN(ArrayLength2D) {
  const RValue* a = &args[0];
  const int32_t row = ArgToInt32(args, 1);
  Result_Real(result, HasBody(a) && row >= 0 && row < a->arr->rowCount ? a->arr->rows[row].length : 0);
}

KV_BUILTIN(ArrayHeight2D) {
  Result_Real(result, argc == 1 && HasBody(&args[0]) ? args[0].arr->rowCount : 0);
}

KV_BUILTIN(ArrayGet) {
  const RValue* a = &args[0];
  if (!HasBody(a)) return;  // undefined
  const int32_t index = ArgToInt32(args, 1);
  if (const RValue* element = ElementAt(a, index)) {
    AssignValue(&result, element);
    return;
  }
  const int32_t row = ArrayIndexRow(index);
  const int32_t column = ArrayIndexColumn(index);
  const int rowLength = ArrayRowLength(a, row);
  RaiseRuntimeError("array_get :: Index [%d,%d] out of range [%d,%d]", row, column, a->arr->rowCount,
                    rowLength < 0 ? 0 : rowLength);
}

KV_BUILTIN(ArraySet) {
  if (!CheckSetArgs(args, argc, 3, "array_set")) return;
  WriteInPlace(&args[0], &args[2], ArgToInt32(args, 1));
}

KV_BUILTIN(ArraySetPre) {
  if (!CheckSetArgs(args, argc, 3, "array_set")) return;
  WriteInPlace(&args[0], &args[2], ArgToInt32(args, 1));
  AssignValue(&result, &args[2]);
}

KV_BUILTIN(ArraySetPost) {
  // No argument checks: the old element (undefined when there is none) is
  // the result, and only an array with a body is written.
  const int32_t index = ArgToInt32(args, 1);
  CopyOrUndefined(result, ElementAt(&args[0], index));
  if (HasBody(&args[0])) WriteInPlace(&args[0], &args[2], index);
}

KV_BUILTIN(ArrayGet2D) {
  if (argc != 3 || !HasBody(&args[0])) return;
  const int64_t index = CombinedIndex(ArgToInt32(args, 1), ArgToInt32(args, 2));
  if (const RValue* element = ElementAt(&args[0], index)) {
    AssignValue(&result, element);
  } else {
    Result_Real(result, 0.0);  // outside the array
  }
}

KV_BUILTIN(ArraySet2D) {
  if (!CheckSetArgs(args, argc, 4, "array_set_2d")) return;
  WriteInPlace(&args[0], &args[3], CombinedIndex(ArgToInt32(args, 1), ArgToInt32(args, 2)));
}

KV_BUILTIN(ArraySet2DPre) {
  if (!CheckSetArgs(args, argc, 4, "array_set_2d")) return;
  WriteInPlace(&args[0], &args[3], CombinedIndex(ArgToInt32(args, 1), ArgToInt32(args, 2)));
  AssignValue(&result, &args[3]);
}

KV_BUILTIN(ArraySet2DPost) {
  if (!CheckSetArgs(args, argc, 4, "array_set_2d")) return;
  const int64_t index = CombinedIndex(ArgToInt32(args, 1), ArgToInt32(args, 2));
  CopyOrUndefined(result, ElementAt(&args[0], index));
  WriteInPlace(&args[0], &args[3], index);
}

KV_BUILTIN(ArrayEquals) {
  Result_Bool(result, false);
  if (argc != 2) {
    RaiseRuntimeError("array_equals :: takes 2 arguments");
    return;
  }
  if (!IsArrayArg(&args[0])) {
    RaiseRuntimeError("array_equals :: argument 0 is not an array");
    return;
  }
  if (!IsArrayArg(&args[1])) {
    RaiseRuntimeError("array_equals :: argument 1 is not an array");
    return;
  }
  const RefArray* a = args[0].arr;
  const RefArray* b = args[1].arr;
  const int rows = a != nullptr ? a->rowCount : 0;
  if (rows != (b != nullptr ? b->rowCount : 0)) return;
  const double epsilon = MathEpsilon();
  for (int r = 0; r < rows; ++r) {
    const ArrayRow& ra = a->rows[r];
    const ArrayRow& rb = b->rows[r];
    if (ra.length != rb.length) return;
    for (int i = 0; i < ra.length; ++i) {
      if (CompareValues(&ra.items[i], &rb.items[i], epsilon) != 0) return;
    }
  }
  Result_Bool(result, true);
}

KV_BUILTIN(ArrayCreate) {
  // Capped at one full row: longer rows cannot be indexed.
  const int32_t n = std::min(ArgToInt32(args, 0), kMaxArrayRowLength);
  FreeValue(&result);
  result.arr = CreateArrayRecord(&result);
  result.flags = 0;
  result.kind = KIND_ARRAY;
  if (n <= 0) return;
  if (argc < 2) {
    RValue zero;
    MakeReal(&zero, 0.0);
    ArraySetElement(&result, &zero, n - 1);
    return;
  }
  for (int32_t i = n - 1; i >= 0; --i) ArraySetElement(&result, &args[1], i);
}

KV_BUILTIN(ArrayCopy) {
  if (argc != 5) {
    RaiseRuntimeError("array_copy :: takes 5 arguments");
    return;
  }
  RValue* dest = &args[0];
  const RValue* src = &args[2];
  if (KindOf(dest) != KIND_ARRAY || KindOf(src) != KIND_ARRAY) {
    RaiseRuntimeError(dest->kind == KIND_ARRAY ? "array_copy :: argument 2 is not an array"
                                               : "array_copy :: argument 0 is not an array");
    return;
  }
  const int64_t destIndex = ArgToInt32(args, 1);
  const int64_t srcIndex = ArgToInt32(args, 3);
  const int64_t length = ArgToInt32(args, 4);
  if (dest->arr == nullptr || src->arr == nullptr || length <= 0) return;
  // Only offsets whose source index can hold an element are visited, last
  // first (so a copy to a higher index within one array reads before it
  // overwrites).
  const int64_t srcEnd = int64_t{src->arr->rowCount} * kArrayColumnsPerRow;  // one past the last index
  const int64_t high = std::min(length - 1, srcEnd - 1 - srcIndex);
  const int64_t low = std::max<int64_t>(0, -srcIndex);
  for (int64_t k = high; k >= low; --k) {
    if (const RValue* element = ElementAt(src, srcIndex + k)) WriteInPlace(dest, element, destIndex + k);
  }
}

}  // namespace kv::math_routines
