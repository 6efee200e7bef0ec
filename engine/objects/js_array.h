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
void Array_Construct(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_NewFromArguments(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_isArray(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_GetLength(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_SetLength(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_indexOf(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_lastIndexOf(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_unshift(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// The sort: comparator(context, a, b) < 0 when a sorts before b; -4 (an
// exception is unwinding) and -5 (no comparison possible) abort.
using ArrayComparator = int (*)(const RValue* context, const RValue* a, const RValue* b);
int Array_QuickSort(RValue* elements, int lo, int hi, const RValue* context, ArrayComparator comparator);
int Sort_StatusToCode(int status);

// The prototype methods of Array.prototype (js_array_methods.cpp).
void Array_join(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_toLocaleString(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_concat(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_push(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_pop(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_reverse(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_shift(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_slice(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_sort(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_splice(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_every(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_some(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_forEach(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_map(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_filter(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_reduce(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void Array_reduceRight(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// Builds Array.prototype, the Array function and "isArray"; binds "Array"
// on the global object when there is one.
void Array_InitPrototype();

}  // namespace kv
