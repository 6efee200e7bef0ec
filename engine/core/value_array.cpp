// Two-dimensional reference-counted arrays with copy on write. A subscript
// [row, column] arrives as one index, row * 32000 + column.
#include <unordered_set>

#include "engine/core/error.h"
#include "engine/core/value.h"
#include "engine/core/value_internal.h"

namespace kv {

namespace {

PendingArrayError g_arrayError;

struct LiveArrays {
  bool tracking = false;
  std::unordered_set<const RefArray*> records;
};
LiveArrays& Live() {
  static LiveArrays live;
  return live;
}

bool IsArrayWithRecord(const RValue* v) { return KindOf(v) == KIND_ARRAY && v->arr != nullptr; }

void GrowRows(RefArray* a, int rowCount) {
  if (rowCount <= a->rowCount) return;
  a->rows = static_cast<ArrayRow*>(detail::GrowZeroed(a->rows, sizeof(ArrayRow) * static_cast<size_t>(a->rowCount),
                                                      sizeof(ArrayRow) * static_cast<size_t>(rowCount)));
  a->rowCount = rowCount;
}

void GrowItems(ArrayRow* row, int length) {
  if (length <= row->length) return;
  row->items = static_cast<RValue*>(detail::GrowZeroed(row->items, sizeof(RValue) * static_cast<size_t>(row->length),
                                                       sizeof(RValue) * static_cast<size_t>(length)));
  row->length = length;
}

// Steps (1) and (2) of a write: make `v` an array it may write in place.
void PrepareArrayForWrite(RValue* v) {
  if (!IsArrayWithRecord(v)) {
    if (NeedsRelease(v)) ReleaseValue(v);
    v->arr = CreateArrayRecord(v);
    v->kind = (v->kind & ~KIND_MASK) | KIND_ARRAY;
  } else if (v->arr->owner != v && v->arr->refCount != 1) {
    v->arr = CopyArray(v->arr, v);
  }
}

void RecordArrayError(const RefArray* a, int row, int column) {
  g_arrayError.pending = true;
  g_arrayError.row = row;
  g_arrayError.column = column;
  g_arrayError.rowCount = a ? a->rowCount : 0;
  g_arrayError.rowLength = (a && row >= 0 && row < a->rowCount) ? a->rows[row].length : -1;
}

// The element at [row, column] when inside the bounds, else null.
RValue* ElementAt(const RefArray* a, int row, int column) {
  if (!a || row < 0 || row >= a->rowCount) return nullptr;
  const ArrayRow& r = a->rows[row];
  if (column < 0 || column >= r.length) return nullptr;
  return &r.items[column];
}

}  // namespace

PendingArrayError& ArrayErrorRecord() { return g_arrayError; }
void ClearArrayError() { g_arrayError = PendingArrayError{false, 0, 0, 0, 0}; }

RefArray* CreateArrayRecord(RValue* owner) {
  RefArray* a = static_cast<RefArray*>(KV_ALLOC_CLEAR(sizeof(RefArray)));
  a->refCount = 1;
  a->owner = owner;
  if (Live().tracking) Live().records.insert(a);
  return a;
}

void ArrayRecords_Track(bool on) {
  Live().tracking = on;
  if (!on) std::unordered_set<const RefArray*>().swap(Live().records);
}

bool ArrayRecords_IsLive(const void* record) {
  const LiveArrays& live = Live();
  return live.tracking && record != nullptr && live.records.count(static_cast<const RefArray*>(record)) != 0;
}

void detail::ArrayRecords_Forget(const RefArray* a) {
  if (Live().tracking) Live().records.erase(a);
}

RefArray* CopyArray(RefArray* src, RValue* newOwner) {
  RefArray* copy = CreateArrayRecord(newOwner);
  if (!src) return copy;
  if (src->rowCount > 0 && src->rows) {
    GrowRows(copy, src->rowCount);
    for (int r = 0; r < src->rowCount; ++r) {
      const ArrayRow& from = src->rows[r];
      if (from.length <= 0 || !from.items) continue;
      ArrayRow& to = copy->rows[r];
      GrowItems(&to, from.length);
      for (int i = 0; i < from.length; ++i) CopyValue(&to.items[i], &from.items[i]);
    }
  }
  // The caller's reference has moved to the copy.
  detail::ReleaseArrayRecord(src);
  return copy;
}

RValue* ArrayElementForRead(RValue* v, int index) {
  if (!IsArrayWithRecord(v)) {
    RaiseRuntimeError("trying to index variable that is not an array");
    return v;
  }
  RefArray* a = v->arr;
  if (!a->owner) a->owner = v;
  int row = ArrayIndexRow(index);
  int column = ArrayIndexColumn(index);
  if (row < 0 || row >= a->rowCount) {
    RaiseRuntimeError("first index out of bounds request %d maximum size is %d", row, a->rowCount);
    return nullptr;
  }
  ArrayRow& r = a->rows[row];
  if (column < 0 || column >= r.length) {
    RaiseRuntimeError("second index out of bounds request %d,%d maximum size is %d", row, column, r.length);
    return nullptr;
  }
  return &r.items[column];
}

RValue* ArrayElementIfPresent(const RValue* v, int index) {
  if (KindOf(v) == KIND_UNSET) {
    RaiseRuntimeError("ARRAY argument is unset");
    return nullptr;
  }
  if (!IsArrayWithRecord(v)) return nullptr;
  return ElementAt(v->arr, ArrayIndexRow(index), ArrayIndexColumn(index));
}

RValue* ArrayElementForWrite(RValue* v, int index) {
  int row = ArrayIndexRow(index);
  int column = ArrayIndexColumn(index);
  if (row < 0 || column < 0) return nullptr;
  PrepareArrayForWrite(v);
  RefArray* a = v->arr;
  if (row >= a->rowCount) GrowRows(a, row + 1);
  ArrayRow* r = &a->rows[row];
  if (column >= r->length) GrowItems(r, column + 1);
  return &r->items[column];
}

void ArraySetElement(RValue* arrayValue, const RValue* value, int index) {
  int row = ArrayIndexRow(index);
  int column = ArrayIndexColumn(index);
  if (row < 0 || column < 0) {
    RecordArrayError(IsArrayWithRecord(arrayValue) ? arrayValue->arr : nullptr, row, column);
    return;
  }
  // Copy first: `value` may be an element of this very array, which the
  // growth below may move.
  RValue tmp;
  CopyValue(&tmp, value);
  RValue* element = ArrayElementForWrite(arrayValue, index);
  if (NeedsRelease(element)) ReleaseValue(element);
  detail::MoveCopiedValue(element, &tmp);
}

void ReadValueIndexed(RValue* out, RValue* slot, int index) {
  if (KindOf(slot) == KIND_ARRAY) {
    if (index == kNoArrayIndex) {
      AssignValue(out, slot);
      return;
    }
    RefArray* a = slot->arr;
    if (a && !a->owner) a->owner = slot;
    int row = ArrayIndexRow(index);
    int column = ArrayIndexColumn(index);
    if (RValue* element = ElementAt(a, row, column)) {
      AssignValue(out, element);
      return;
    }
    RecordArrayError(a, row, column);
    ClearValue(out);
    MakeReal(out, 0.0);
    return;
  }
  if (index != kNoArrayIndex) RaiseRuntimeError("trying to index a variable which is not an array");
  AssignValue(out, slot);
}

void WriteValueIndexed(RValue* slot, const RValue* value, int index) {
  if (index == kNoArrayIndex) {
    if (KindOf(slot) == KIND_ARRAY && IsArrayWithRecord(value) && !value->arr->owner)
      value->arr->owner = const_cast<RValue*>(value);
    AssignValue(slot, value);
    return;
  }
  PrepareArrayForWrite(slot);
  if (!slot->arr->owner) slot->arr->owner = slot;
  ArraySetElement(slot, value, index);
}

int ArrayRowCount(const RValue* v) { return IsArrayWithRecord(v) ? v->arr->rowCount : 0; }

int ArrayRowLength(const RValue* v, int row) {
  if (!IsArrayWithRecord(v) || row < 0 || row >= v->arr->rowCount) return -1;
  return v->arr->rows[row].length;
}

}  // namespace kv
