// [[CanPut]], [[Put]], [[DefineOwnProperty]] and [[Delete]].
#include <cstring>

#include "engine/core/context_stack.h"
#include "engine/core/error.h"
#include "engine/core/variable_names.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_equality.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_object.h"

namespace kv {

namespace {

bool IsAbsent(const RValue* v) {
  const uint32_t kind = KindOf(v);
  return kind == KIND_UNDEFINED || kind == KIND_UNSET;
}

bool ClassIs(const TWObjectBase* object, const char* name) {
  return object->className != nullptr && std::strcmp(object->className, name) == 0;
}

DefineOwnPropertyHook FindDefineHook(TWObjectBase* object) {
  for (TWObjectBase* x = object; x != nullptr; x = x->prototype)
    if (x->defineOwnPropertyHook != nullptr) return x->defineOwnPropertyHook;
  return Object_DefaultDefineOwnProperty;
}

// Replaces a cell's value by a copy of the descriptor's value (the copy
// takes its reference before the old content is released, so a descriptor
// that shares the stored value stays valid) and sets its flags word.
void StoreIntoCell(TWObjectBase* object, RValue* cell, const RValue* desc, uint32_t flags) {
  ContextScope scope(object);
  RValue copy;
  CopyValue(&copy, desc);
  FreeValue(cell);
  *cell = copy;
  if (KindOf(cell) == KIND_ARRAY && cell->arr != nullptr && (cell->arr->owner == nullptr || cell->arr->owner == &copy))
    cell->arr->owner = cell;
  cell->flags = flags;
  if (KindOf(cell) == KIND_OBJECT) ObjectRefCopyHook(ContextStackTop(), cell->obj);
}

bool ReadIndex(const char* name, int32_t* index) { return name[0] != '\0' && JS_DigitName(name, index); }

}  // namespace

bool Object_CanPut(TWObjectBase* object, const char* name) {
  RValue own;
  MakeUndefined(&own);
  Object_GetOwnProperty(object, &own, name);
  if (JS_IsAccessorProperty(&own)) {
    const RValue* setter = JS_FindInternalSlot(own.obj, 1);
    return setter != nullptr && !IsAbsent(setter);
  }
  if (!IsAbsent(&own)) return (own.flags & FLAG_WRITABLE) != 0;
  if (object->prototype == nullptr) return object->IsExtensible();
  RValue inherited;
  MakeUndefined(&inherited);
  Object_GetProperty(object, &inherited, name);
  if (IsAbsent(&inherited) || JS_IsAccessorProperty(&inherited)) return object->IsExtensible();
  return (inherited.flags & FLAG_WRITABLE) != 0;
}

void Object_Put(TWObjectBase* object, const RValue* value, const char* name, bool throwFlag) {
  if (!Object_CanPut(object, name)) {
    if (throwFlag) JS_ThrowTypeError("NoMessage");
    return;
  }
  RValue own;
  MakeUnset(&own);
  Object_GetOwnProperty(object, &own, name);
  RValue desc = *value;
  if (KindOf(&own) == KIND_UNSET || JS_IsAccessorProperty(&own)) {
    RValue found;
    MakeUnset(&found);
    Object_GetProperty(object, &found, name);
    if (JS_IsAccessorProperty(&found)) {
      Accessor_CallSetter(object, value, &found);
      return;
    }
    desc.flags = JS_ATTR_ALL;
    Object_DefineOwnProperty(object, name, &desc, throwFlag);
    return;
  }
  desc.flags = own.flags;
  if (ClassIs(object, "Array")) {
    if (JsRuntime().arrayPut != nullptr) {
      JsRuntime().arrayPut(object, name, &desc);
      return;
    }
    Object_DefineOwnProperty(object, name, &desc, false);
    return;
  }
  if (ClassIs(object, "Arguments")) {
    Arguments_Put(object, &desc, name);
    return;
  }
  Object_DefineOwnProperty(object, name, &desc, throwFlag);
}

void Arguments_Put(TWObjectBase* arguments, RValue* descriptor, const char* name) {
  ContextScope scope(arguments);
  int32_t index = 0;
  if (JS_DigitName(name, &index)) {
    const RValue* storeValue = JS_FindInternalSlot(arguments, 1);
    TWObjectBase* store = storeValue != nullptr ? JS_ObjectOf(storeValue) : nullptr;
    if (store != nullptr && index < store->slotCount) {
      StoreIntoCell(store, JS_InternalSlot(store, index), descriptor, descriptor->flags);
      return;
    }
  }
  FindDefineHook(arguments)(arguments, name, descriptor, false);
}

int Object_DefineOwnProperty(TWObjectBase* object, const char* name, RValue* descriptor, bool throwFlag) {
  return FindDefineHook(object)(object, name, descriptor, throwFlag);
}

int Object_DefineOwnPropertyByValue(TWObjectBase* object, const RValue* name, RValue* descriptor,
                                    bool throwFlag) {
  const char* text = JS_StringText(name);
  return Object_DefineOwnProperty(object, text != nullptr ? text : "", descriptor, throwFlag);
}

int Object_DefaultDefineOwnProperty(TWObjectBase* object, const char* name, RValue* desc, bool throwFlag) {
  ContextScope scope(object);
  const int reject = throwFlag ? 2 : 0;
  RValue existing;
  MakeUnset(&existing);
  Object_GetOwnProperty(object, &existing, name);
  if (IsAbsent(&existing)) {
    if (!object->IsExtensible()) return reject;
    const int key = Variable_GetOrAddSlotByName(object, name);
    if (key < 0) return 1;
    StoreIntoCell(object, GetObjectVarRef(object, key), desc, desc->flags);
    return 1;
  }
  if (KindOf(desc) == KIND_UNSET) return 1;
  if (JS_SameValue(&existing, desc) && existing.flags == desc->flags) return 1;
  const bool configurable = (existing.flags & FLAG_CONFIGURABLE) != 0;
  if (!configurable) {
    if ((desc->flags & FLAG_CONFIGURABLE) != 0) return reject;
    if ((desc->flags & FLAG_ENUMERABLE) != 0 && (existing.flags & FLAG_ENUMERABLE) == 0) return reject;
  }
  uint32_t newFlags = desc->flags;
  const bool existingData = JS_IsDataValue(&existing);
  const bool descData = JS_IsDataValue(desc);
  if (existingData != descData) {
    if (!configurable) return reject;
    const uint32_t both = FLAG_ENUMERABLE | FLAG_CONFIGURABLE;
    newFlags = (desc->flags & ~both) | (desc->flags & existing.flags & both);
  } else if (existingData) {
    if (!configurable && (existing.flags & FLAG_WRITABLE) == 0) {
      if ((desc->flags & FLAG_WRITABLE) != 0) return reject;
      if (!JS_SameValue(&existing, desc)) return reject;
    }
  } else {
    RaiseRuntimeError("these are both accessors i guess??");
  }
  const int key = Variable_FindSlotByName(object, name);
  if (key < 0) {
    object->AddValueProperty(name, desc, newFlags);
    return 1;
  }
  StoreIntoCell(object, GetObjectVarRef(object, key), desc, newFlags);
  return 1;
}

void Object_DefaultDelete(TWObjectBase* object, RValue* out, const char* name, bool strict) {
  MakeBool(out, false);
  int32_t index = 0;
  if (ReadIndex(name, &index) && (ClassIs(object, "Array") || ClassIs(object, "Arguments"))) {
    const RValue* storeValue = JS_FindInternalSlot(object, 1);
    TWObjectBase* store = storeValue != nullptr ? JS_ObjectOf(storeValue) : nullptr;
    if (store == nullptr || index < 0 || static_cast<uint32_t>(index) >= static_cast<uint32_t>(store->slotCount))
      return;
    RValue* element = JS_InternalSlot(store, index);
    FreeValue(element);
    MakeUndefined(element);
    out->real = 1.0;
    return;
  }
  const int key = Variable_FindSlotByName(object, name);
  RValue* cell = key < 0 ? nullptr : GetObjectVarRef(object, key);
  if (cell == nullptr || KindOf(cell) == KIND_UNSET) {
    out->real = 1.0;
    return;
  }
  if ((cell->flags & FLAG_CONFIGURABLE) == 0) {
    if (strict) JS_ThrowTypeError("Trying to delete a non-configurable variable in a strict mode script.");
    return;
  }
  FreeValue(cell);
  MakeUnset(cell);
  out->real = 1.0;
}

}  // namespace kv
