// Array objects: layout, element store, length, construction, and the
// object-model methods (isArray, indexOf, lastIndexOf, unshift, the sort).
#include "engine/objects/js_array.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/context_stack.h"
#include "engine/core/memory.h"
#include "engine/core/script_ref.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_equality.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_object.h"

namespace kv {

namespace {

// Resizes the store's slot array to `capacity` slots; new slots take `kind`.
bool ResizeStore(TWObjectBase* store, uint32_t capacity, uint32_t kind) {
  if (capacity > kArrayMaxSlots) return false;
  const int old = store->slotCapacity;
  if (capacity == 0) {
    // Keep the block; nothing beyond it is read.
    store->slotCapacity = 0;
    return true;
  }
  const size_t bytes = sizeof(RValue) * capacity;
  store->slots = static_cast<RValue*>(store->slots == nullptr ? KV_ALLOC(bytes) : MemRealloc(store->slots, bytes, __FILE__, __LINE__));
  for (uint32_t i = static_cast<uint32_t>(old < 0 ? 0 : old); i < capacity; ++i) {
    store->slots[i].i64 = 0;
    store->slots[i].flags = 0;
    store->slots[i].kind = kind;
  }
  store->slotCapacity = static_cast<int>(capacity);
  return true;
}

void StoreCopy(TWObjectBase* store, RValue* cell, const RValue* value, uint32_t flags) {
  ContextScope scope(store);
  RValue copy;
  CopyValue(&copy, value);
  FreeValue(cell);
  *cell = copy;
  if (KindOf(cell) == KIND_ARRAY && cell->arr != nullptr && (cell->arr->owner == nullptr || cell->arr->owner == &copy))
    cell->arr->owner = cell;
  cell->flags = flags;
  if (KindOf(cell) == KIND_OBJECT) ObjectRefCopyHook(ContextStackTop(), cell->obj);
}

TWObjectBase* SelfStore(CInstance* self) {
  TWObjectBase* object = JS_SelfObject(self);
  return object != nullptr ? Array_Store(object) : nullptr;
}

}  // namespace

bool JS_IsArrayObject(const TWObjectBase* object) {
  return object != nullptr && object->className != nullptr && std::strcmp(object->className, "Array") == 0;
}

TWObjectBase* Array_Store(TWObjectBase* array) {
  if (!JS_IsArrayObject(array)) return nullptr;
  const RValue* slot = JS_FindInternalSlot(array, 1);
  return slot != nullptr && slot->kind == KIND_OBJECT ? slot->obj : nullptr;
}

TWObjectBase* Array_New(RValue* result, uint32_t capacity) {
  RValue made;
  TWObjectBase* array = Object_NewPlain(&made);
  if (JsRuntime().arrayPrototype != nullptr) array->prototype = JsRuntime().arrayPrototype;
  array->className = "Array";
  array->ownPropertyHook = Array_GetOwnProperty;
  array->defineOwnPropertyHook = Array_DefineOwnProperty;
  ContextScope scope(array);
  JsRuntimeState& rt = JsRuntime();
  if (rt.arrayLengthAccessor == nullptr) {
    TWObjectBase* accessor = JS_NewAccessorObject();
    RValue getter, setter;
    JS_MakeFunction(&getter, Array_GetLength, 0, false);
    JS_MakeFunction(&setter, Array_SetLength, 0, false);
    RValue* g = JS_InternalSlot(accessor, 0);
    g->obj = getter.obj;
    g->flags = 0;
    g->kind = KIND_ACCESSOR;
    RValue* s = JS_InternalSlot(accessor, 1);
    s->obj = setter.obj;
    s->flags = 0;
    s->kind = KIND_ACCESSOR;
    rt.arrayLengthAccessor = accessor;
  }
  array->AddObjectProperty("length", rt.arrayLengthAccessor, JS_ATTR_HIDDEN);
  TWObjectBase* companion = AllocObjectBase(0, KIND_UNSET, false);
  companion->prototype = JsRuntime().objectPrototype;
  companion->AddObjectProperty("constructor", array, JS_ATTR_HIDDEN);
  MakeObject(JS_InternalSlot(array, 0), companion);
  TWObjectBase* store = AllocObjectBase(0, KIND_UNSET, true);
  if (capacity > kArrayMaxSlots) capacity = kArrayMaxSlots;
  ResizeStore(store, capacity, KIND_UNSET);
  store->slotCount = 0;
  MakeObject(JS_InternalSlot(array, 1), store);
  FreeValue(result);
  *result = made;
  return array;
}

bool Array_SetElement(TWObjectBase* store, uint32_t index, const RValue* value) {
  ContextScope scope(store);
  const uint32_t capacity = static_cast<uint32_t>(store->slotCapacity);
  if (index >= capacity) {
    uint32_t grown = capacity * 3 / 2;
    if (grown <= index) grown = index + 1;
    if (index >= kArrayMaxSlots || grown > kArrayMaxSlots) {
      if (index < kArrayMaxSlots) grown = kArrayMaxSlots;
      else {
        JS_ThrowRangeError("Unable to resize array");
        return false;
      }
    }
    ResizeStore(store, grown, KIND_UNSET);
  }
  // Slots passed over stay holes.
  if (index >= static_cast<uint32_t>(store->slotCount)) store->slotCount = static_cast<int>(index + 1);
  StoreCopy(store, &store->slots[index], value, JS_ATTR_HIDDEN);
  return true;
}

void Array_EnsureLength(TWObjectBase* store, uint32_t n) {
  if (n > kArrayMaxSlots) return;
  if (n > static_cast<uint32_t>(store->slotCapacity)) ResizeStore(store, n, KIND_UNSET);
  if (n > static_cast<uint32_t>(store->slotCount)) store->slotCount = static_cast<int>(n);
}

bool Array_PutByKey(const RValue* array, const RValue* key, const RValue* value) {
  if (KindOf(array) != KIND_OBJECT) return false;
  TWObjectBase* store = Array_Store(array->obj);
  if (store == nullptr || KindOf(key) != KIND_NUMBER) return false;
  const double k = key->real;
  if (!(k >= 0 && k < 2147483648.0) || std::trunc(k) != k) return false;
  return Array_SetElement(store, static_cast<uint32_t>(k), value);
}

void Array_PutProperty(TWObjectBase* array, const char* name, RValue* descriptor) {
  int32_t index = 0;
  TWObjectBase* store = Array_Store(array);
  if (store != nullptr && JS_DigitName(name, &index)) {
    // An element that exists keeps its attributes; a new one (past the end,
    // or a hole) gets those of any stored element (6): the undefined that a
    // read past the end gives carries no attributes, and would otherwise
    // make the new element read-only.
    const bool fresh = index >= store->slotCount || KindOf(&store->slots[index]) == KIND_UNSET;
    const uint32_t flags = fresh ? JS_ATTR_HIDDEN : descriptor->flags;
    if (Array_SetElement(store, static_cast<uint32_t>(index), descriptor)) store->slots[index].flags = flags;
    return;
  }
  Object_DefineOwnProperty(array, name, descriptor, false);
}

int Array_DefineOwnProperty(TWObjectBase* array, const char* name, RValue* descriptor, bool throwFlag) {
  int32_t index = 0;
  TWObjectBase* store = Array_Store(array);
  if (store != nullptr && JS_DigitName(name, &index)) {
    if (KindOf(descriptor) == KIND_UNSET) return 1;
    if (!Array_SetElement(store, static_cast<uint32_t>(index), descriptor)) return throwFlag ? 2 : 0;
    store->slots[index].flags = descriptor->flags;
    return 1;
  }
  return Object_DefaultDefineOwnProperty(array, name, descriptor, throwFlag);
}

KV_BUILTIN(Array_Construct) {
  const uint32_t k0 = argc > 0 ? KindOf(&args[0]) : KIND_UNSET;
  if (argc == 1 && (k0 == KIND_NUMBER || k0 == KIND_INT32 || k0 == KIND_INT64)) {
    double length;
    if (k0 == KIND_NUMBER) {
      const double x = args[0].real;
      if (!(x >= 0 && x <= 4294967295.0) || std::trunc(x) != x) {
        JS_ThrowRangeError("NoMessage");
        return;
      }
      length = x;
    } else {
      const int64_t x = k0 == KIND_INT32 ? args[0].i32 : args[0].i64;
      if (x < 0 || x > 4294967295LL) {
        JS_ThrowRangeError("NoMessage");
        return;
      }
      length = static_cast<double>(x);
    }
    if (length > kArrayMaxSlots) {
      JS_ThrowRangeError("Unable to resize array");
      return;
    }
    Array_EnsureLength(Array_Store(Array_New(&result, static_cast<uint32_t>(length))), static_cast<uint32_t>(length));
    return;
  }
  if (argc == 1) {
    // The element takes attributes 6 like every other made element (an
    // argument's own flags word would usually make it read-only).
    Array_SetElement(Array_Store(Array_New(&result, 1)), 0, &args[0]);
    return;
  }
  TWObjectBase* store = Array_Store(Array_New(&result, static_cast<uint32_t>(argc)));
  for (int i = 0; i < argc; ++i) Array_SetElement(store, static_cast<uint32_t>(i), &args[i]);
}

KV_BUILTIN(Array_NewFromArguments) {
  TWObjectBase* store = Array_Store(Array_New(&result, static_cast<uint32_t>(argc > 8 ? argc : 8)));
  for (int i = 0; i < argc; ++i) {
    Array_SetElement(store, static_cast<uint32_t>(i), &args[i]);
    store->slots[i].flags = JS_ATTR_ALL;
  }
}

KV_BUILTIN(Array_isArray) {
  const bool is = argc > 0 && args[0].kind == KIND_OBJECT && JS_IsArrayObject(args[0].obj);
  FreeValue(&result);
  Result_Bool(result, is);
}

KV_BUILTIN(Array_GetLength) {
  TWObjectBase* store = SelfStore(self);
  Result_Real(result, store != nullptr ? static_cast<double>(static_cast<uint32_t>(store->slotCount)) : 0.0);
}

KV_BUILTIN(Array_SetLength) {
  const uint32_t n = ArgToUInt32(args, 0);
  TWObjectBase* store = SelfStore(self);
  if (store == nullptr) return;
  const uint32_t capacity = static_cast<uint32_t>(store->slotCapacity);
  if (n > kArrayMaxSlots) {
    JS_ThrowRangeError("Unable to resize array");
    return;
  }
  if (n < capacity) {
    for (uint32_t i = n; i < capacity; ++i) {
      FreeValue(&store->slots[i]);
      MakeUnset(&store->slots[i]);
    }
    ResizeStore(store, n, KIND_UNSET);
  } else if (n > capacity) {
    ResizeStore(store, n, KIND_UNDEFINED);
  }
  const uint32_t oldCount = static_cast<uint32_t>(store->slotCount);
  for (uint32_t i = oldCount; i < n; ++i)
    if (KindOf(&store->slots[i]) == KIND_UNSET) MakeUndefined(&store->slots[i]);
  store->slotCount = static_cast<int>(n);
}

KV_BUILTIN(Array_indexOf) {
  Result_Real(result, -1);
  TWObjectBase* store = SelfStore(self);
  if (store == nullptr) return;
  const uint32_t len = static_cast<uint32_t>(store->slotCount);
  if (len == 0) return;
  RValue undefined;
  MakeUndefined(&undefined);
  const RValue* search = argc > 0 ? &args[0] : &undefined;
  const uint32_t start = argc >= 2 ? static_cast<uint32_t>(ArgToInt32(args, 1)) : 0;
  for (uint32_t i = start; i < len; ++i) {
    if (JS_ValuesEqual(search, &store->slots[i])) {
      Result_Real(result, i);
      return;
    }
  }
}

KV_BUILTIN(Array_lastIndexOf) {
  Result_Real(result, -1);
  TWObjectBase* store = SelfStore(self);
  if (store == nullptr) return;
  const int64_t len = static_cast<uint32_t>(store->slotCount);
  if (len == 0) return;
  RValue undefined;
  MakeUndefined(&undefined);
  const RValue* search = argc > 0 ? &args[0] : &undefined;
  int64_t start = argc >= 2 ? ArgToInt32(args, 1) : len - 1;
  if (start >= len) start = len - 1;
  for (int64_t i = start; i >= 0; --i) {
    if (JS_ValuesEqual(search, &store->slots[i])) {
      Result_Real(result, static_cast<double>(i));
      return;
    }
  }
}

KV_BUILTIN(Array_unshift) {
  TWObjectBase* store = SelfStore(self);
  const uint32_t len = store != nullptr ? static_cast<uint32_t>(store->slotCount) : 0;
  Result_Real(result, static_cast<double>(static_cast<uint32_t>(len + static_cast<uint32_t>(argc > 0 ? argc : 0))));
  if (store == nullptr || argc <= 0) return;
  const uint64_t total = static_cast<uint64_t>(len) + static_cast<uint64_t>(argc);
  if (total > kArrayMaxSlots) {
    JS_ThrowRangeError("Unable to resize array");
    return;
  }
  ContextScope scope(store);
  ResizeStore(store, static_cast<uint32_t>(total), KIND_UNSET);
  std::memmove(store->slots + argc, store->slots, sizeof(RValue) * len);
  for (int i = 0; i < argc; ++i) {
    CopyValue(&store->slots[i], &args[i]);
    RValue* cell = &store->slots[i];
    if (KindOf(cell) == KIND_ARRAY && cell->arr != nullptr && cell->arr->owner == nullptr) cell->arr->owner = cell;
    if (KindOf(cell) == KIND_OBJECT) ObjectRefCopyHook(ContextStackTop(), cell->obj);
    cell->flags = JS_ATTR_HIDDEN;  // writable like every stored element, whatever the argument carried
  }
  store->slotCount = static_cast<int>(total);
}

int Array_QuickSort(RValue* elements, int lo, int hi, const RValue* context, ArrayComparator comparator) {
  // Ranges wait on an explicit stack, the left one always taken first, so
  // the comparator sees the order of the recursive form and no length of
  // equal values can exhaust the thread's stack.
  std::vector<std::pair<int, int>> ranges;
  ranges.emplace_back(lo, hi);
  while (!ranges.empty()) {
    const auto [first, last] = ranges.back();
    ranges.pop_back();
    if (first >= last) continue;
    const int mid = first + (last - first) / 2;
    std::swap(elements[first], elements[mid]);
    int j = first;
    for (int i = first + 1; i <= last; ++i) {
      const int r = comparator(context, &elements[i], &elements[first]);
      if (r == -4 || r == -5) return r;
      if (r < 0) {
        ++j;
        std::swap(elements[j], elements[i]);
      }
    }
    std::swap(elements[first], elements[j]);
    ranges.emplace_back(j + 1, last);
    ranges.emplace_back(first, j - 1);
  }
  return 0;
}

int Sort_StatusToCode(int status) { return status == 1 ? -5 : status == 2 ? -4 : 0; }

void Array_InitPrototype() {
  JsRuntimeState& rt = JsRuntime();
  RValue protoValue;
  TWObjectBase* proto = Object_NewPlain(&protoValue);
  proto->className = "[[Array]]";
  rt.arrayPrototype = proto;
  rt.arrayPut = Array_PutProperty;
  struct Row {
    const char* name;
    BuiltinRoutine routine;
    int length;
  };
  const Row rows[] = {
      {"toString", Array_toString, 0}, {"toLocaleString", Array_toLocaleString, 0},
      {"concat", Array_concat, 1}, {"join", Array_join, 0}, {"pop", Array_pop, 0},
      {"push", Array_push, 1}, {"reverse", Array_reverse, 0}, {"shift", Array_shift, 0},
      {"slice", Array_slice, 2}, {"sort", Array_sort, 1}, {"splice", Array_splice, 2},
      {"unshift", Array_unshift, 1}, {"indexOf", Array_indexOf, 1},
      {"lastIndexOf", Array_lastIndexOf, 1}, {"every", Array_every, 1}, {"some", Array_some, 1},
      {"forEach", Array_forEach, 1}, {"map", Array_map, 1}, {"filter", Array_filter, 1},
      {"reduce", Array_reduce, 1}, {"reduceRight", Array_reduceRight, 1},
  };
  for (const Row& row : rows) {
    RValue fn;
    JS_MakeFunction(&fn, row.routine, row.length, false);
    proto->AddValueProperty(row.name, &fn, JS_ATTR_HIDDEN);
  }
  RValue ctor;
  CScriptRef* fn = JS_MakeFunction(&ctor, Array_Construct, 0, false);
  fn->construct = Array_Construct;
  RValue isArray;
  JS_MakeFunction(&isArray, Array_isArray, 0, false);
  fn->AddValueProperty("isArray", &isArray, 0);
  MakeObject(JS_InternalSlot(fn, 0), proto);
  proto->AddValueProperty("constructor", &ctor, 0);
  if (rt.global != nullptr) rt.global->AddValueProperty("Array", &ctor, 0);
}

}  // namespace kv
