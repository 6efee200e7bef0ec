// Releasing, copying and assigning values; the object hooks and the debug
// sink of the value runtime.
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/core/value.h"
#include "engine/core/value_internal.h"

namespace kv {

namespace {

ObjectValueHooks g_objectHooks;

void DefaultDebugSink(const char* text) { std::fputs(text, stderr); }
ValueDebugSink g_debugSink = DefaultDebugSink;

// Frees one array record whose last reference is gone: every item is
// released and cleared, then the rows and the record are freed. Nested
// arrays freed on the way are queued rather than freed recursively, so a
// deeply nested structure cannot exhaust the machine stack.
struct ArrayFreeQueue {
  std::vector<RefArray*> pending;
  bool draining = false;
};
ArrayFreeQueue& FreeQueue() {
  static ArrayFreeQueue q;
  return q;
}

void FreeArrayNow(RefArray* a) {
  if (a->rows) {
    for (int r = 0; r < a->rowCount; ++r) {
      ArrayRow& row = a->rows[r];
      if (row.items) {
        for (int i = 0; i < row.length; ++i) {
          RValue* item = &row.items[i];
          if (NeedsRelease(item)) ReleaseValue(item);
          MakeUndefined(item);
        }
        VM_MemFree(row.items);
      }
      row.items = nullptr;
      row.length = 0;
    }
    VM_MemFree(a->rows);
  }
  a->rows = nullptr;
  a->rowCount = 0;
  detail::ArrayRecords_Forget(a);
  VM_MemFree(a);
}

void FreeArray(RefArray* a) {
  ArrayFreeQueue& q = FreeQueue();
  q.pending.push_back(a);
  if (q.draining) return;
  q.draining = true;
  while (!q.pending.empty()) {
    RefArray* next = q.pending.back();
    q.pending.pop_back();
    FreeArrayNow(next);
  }
  q.draining = false;
}

}  // namespace

void SetObjectValueHooks(const ObjectValueHooks& hooks) { g_objectHooks = hooks; }
const ObjectValueHooks& GetObjectValueHooks() { return g_objectHooks; }

void SetValueDebugSink(ValueDebugSink sink) { g_debugSink = sink ? sink : DefaultDebugSink; }

void Value_ResetHooks() {
  g_objectHooks = ObjectValueHooks{};
  g_debugSink = DefaultDebugSink;
  ArrayRecords_Track(false);
}

void ValueDebugPrint(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  g_debugSink(text);
}

namespace detail {

void ReleaseArrayRecord(RefArray* a) {
  if (!a) return;
  RefCountGuardBegin();
  int before = a->refCount--;
  RefCountGuardEnd();
  if (before <= 1) FreeArray(a);
}

}  // namespace detail

void ReleaseValue(RValue* v) {
  switch (KindOf(v)) {
    case KIND_STRING:
      ReleaseRefString(v->str);
      v->str = nullptr;
      break;
    case KIND_ARRAY: {
      RefArray* a = v->arr;
      if (!a) break;
      if (a->owner == v) a->owner = nullptr;
      RefCountGuardBegin();
      int before = a->refCount--;
      RefCountGuardEnd();
      if (before <= 1) {
        v->arr = nullptr;
        FreeArray(a);
      }
      break;
    }
    case KIND_PTR:
      if ((v->flags & FLAG_OWNED) && v->ptr) {
        OwnedObject* object = static_cast<OwnedObject*>(v->ptr);
        v->ptr = nullptr;
        delete object;
      }
      break;
    default:
      break;  // kind 4 holds nothing; other kinds are not released
  }
}

void ClearValue(RValue* v) {
  if (NeedsRelease(v)) ReleaseValue(v);
  MakeUndefined(v);
}

void detail::CopyValueSlow(RValue* dest, const RValue* src) {
  dest->kind = src->kind;
  dest->flags = src->flags;
  dest->i64 = src->i64;  // every kind: the whole payload (pointers use all 8 bytes)
  switch (KindOf(src)) {
    case KIND_STRING:
      if (src->str) ++src->str->refCount;
      break;
    case KIND_ARRAY:
      if (src->arr) {
        ++src->arr->refCount;
        if (!src->arr->owner) src->arr->owner = dest;
      }
      break;
    case KIND_PTR:
      // Only one value may own the pointed-to object: a copy never does.
      dest->flags &= ~static_cast<uint32_t>(FLAG_OWNED);
      break;
    case KIND_OBJECT:
      if (src->obj && g_objectHooks.onCopy) {
        TWObjectBase* top = g_objectHooks.contextTop ? g_objectHooks.contextTop() : nullptr;
        g_objectHooks.onCopy(top, src->obj);
      }
      break;
    default:
      break;
  }
}

void detail::AssignValueSlow(RValue* dest, const RValue* src) {
  if (dest == src) return;
  // Copy first: `src` may live inside what `dest` holds (an element of its
  // array) or share dest's array, and must survive the release of `dest`.
  RValue tmp;
  CopyValue(&tmp, src);
  if (NeedsRelease(dest)) ReleaseValue(dest);
  detail::MoveCopiedValue(dest, &tmp);
}

void CopyArgumentList(ArgumentList* list, int count, RValue** src, RValue* storage, RValue** pointers) {
  for (int i = 0; i < count; ++i) {
    CopyValue(&storage[i], src[i]);
    pointers[i] = &storage[i];
  }
  list->count = count;
  list->values = pointers;
}

}  // namespace kv
