// Array objects of the script-object runtime: an object of class "Array"
// whose internal slot 1 holds the element store, an object whose slot
// array holds the elements (slotCount = length, slotCapacity = capacity;
// slots from the length up to the capacity are unset; an unset slot inside
// the length is a hole). "length" is an accessor (attributes 6). Digit
// names, the empty name included, address elements. Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"

namespace kv {

class TWObjectBase;

constexpr uint32_t kArrayMaxSlots = 268435455;  // slots whose byte size fits 32 bits

// `result` (released) becomes a new empty Array with the given capacity.
TWObjectBase* Array_New(RValue* result, uint32_t capacity);
// The element store of an Array object, or null for any other object.
TWObjectBase* Array_Store(TWObjectBase* array);
bool JS_IsArrayObject(const TWObjectBase* object);
// Stores a copy of the value at the index (attributes 6), growing the
// store (capacity x 3 / 2, at least index + 1). False, with a RangeError
// "Unable to resize array" thrown, when the store cannot hold the index.
bool Array_SetElement(TWObjectBase* store, uint32_t index, const RValue* value);
// Makes the length at least n (new places are holes), growing the store.
void Array_EnsureLength(TWObjectBase* store, uint32_t n);
bool Array_PutByKey(const RValue* array, const RValue* key, const RValue* value);
// [[Put]] of Array objects for digit names: the element store with the
// descriptor's value and flags; other names go to the define hook.
void Array_PutProperty(TWObjectBase* array, const char* name, RValue* descriptor);
// The define hook of Array objects.
int Array_DefineOwnProperty(TWObjectBase* array, const char* name, RValue* descriptor, bool throwFlag);

// Array function, "@@NewArray@@", isArray and the object-model methods.
KV_BUILTIN(Array_Construct);
KV_BUILTIN(Array_NewFromArguments);
KV_BUILTIN(Array_isArray);
KV_BUILTIN(Array_GetLength);
KV_BUILTIN(Array_SetLength);
KV_BUILTIN(Array_indexOf);
KV_BUILTIN(Array_lastIndexOf);
KV_BUILTIN(Array_unshift);

// The sort: comparator(context, a, b) < 0 when a sorts before b; -4 (an
// exception is unwinding) and -5 (no comparison possible) abort.
using ArrayComparator = int (*)(const RValue* context, const RValue* a, const RValue* b);
int Array_QuickSort(RValue* elements, int lo, int hi, const RValue* context, ArrayComparator comparator);
int Sort_StatusToCode(int status);

// The prototype methods of Array.prototype (js_array_methods.cpp).
KV_BUILTIN(Array_join);
KV_BUILTIN(Array_toLocaleString);
KV_BUILTIN(Array_concat);
KV_BUILTIN(Array_push);
KV_BUILTIN(Array_pop);
KV_BUILTIN(Array_reverse);
KV_BUILTIN(Array_shift);
KV_BUILTIN(Array_slice);
KV_BUILTIN(Array_sort);
KV_BUILTIN(Array_splice);
KV_BUILTIN(Array_every);
KV_BUILTIN(Array_some);
KV_BUILTIN(Array_forEach);
KV_BUILTIN(Array_map);
KV_BUILTIN(Array_filter);
KV_BUILTIN(Array_reduce);
KV_BUILTIN(Array_reduceRight);

// Builds Array.prototype, the Array function and "isArray"; binds "Array"
// on the global object when there is one.
void Array_InitPrototype();

}  // namespace kv
