// Runtime references, internal slots, plain objects and property lookup.
#include "engine/objects/js_object.h"

#include <cmath>
#include <cstring>

#include "engine/core/args.h"
#include "engine/core/script_ref.h"
#include "engine/core/variable_names.h"
#include "engine/objects/js_call.h"

namespace kv {

JsRuntimeState& JsRuntime() {
  static JsRuntimeState state;
  return state;
}

RValue* JS_InternalSlot(TWObjectBase* object, int n) {
  if (object->slots != nullptr && n >= 0 && n < object->slotCount) return &object->slots[n];
  return object->MapVarRef(JS_InternalSlotKey(n));
}

RValue* JS_FindInternalSlot(TWObjectBase* object, int n) {
  if (object->slots != nullptr && n >= 0 && n < object->slotCount) return &object->slots[n];
  return object->propertyMap != nullptr ? object->propertyMap->FindValue(JS_InternalSlotKey(n)) : nullptr;
}

void JS_SetUpPlain(TWObjectBase* object) {
  object->prototype = JsRuntime().objectPrototype;
  object->flags |= OBJECT_EXTENSIBLE;
  object->className = "Object";
  object->ownPropertyHook = Object_DefaultGetOwnProperty;
  object->defineOwnPropertyHook = Object_DefaultDefineOwnProperty;
  object->deleteHook = Object_DefaultDelete;
}

TWObjectBase* Object_NewPlain(RValue* out) {
  CreateObjectValue(out);
  JS_SetUpPlain(out->obj);
  return out->obj;
}

bool Object_IsFunction(const TWObjectBase* object) {
  return object != nullptr && object->objectClass == OBJECT_CLASS_SCRIPT_REF;
}

bool JS_IsAccessorProperty(const RValue* v) {
  return KindOf(v) == KIND_OBJECT && v->obj != nullptr && v->obj->objectClass == OBJECT_CLASS_ACCESSOR;
}

const char* JS_StringText(const RValue* v) {
  if (KindOf(v) != KIND_STRING) return nullptr;
  const char* text = StringValueText(v);
  return text != nullptr ? text : "";
}

bool JS_DigitName(const char* name, int32_t* index) {
  int64_t n = 0;
  for (const char* p = name; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    n = n * 10 + (*p - '0');
    if (n > INT32_MAX) n = INT32_MAX;
  }
  *index = static_cast<int32_t>(n);
  return true;
}

// --- lookup ----------------------------------------------------------------

void Object_GetOwnProperty(TWObjectBase* object, RValue* out, const char* name) {
  for (TWObjectBase* x = object; x != nullptr; x = x->prototype) {
    if (x->ownPropertyHook != nullptr) {
      x->ownPropertyHook(object, out, name);
      return;
    }
  }
  MakeUnset(out);
}

void Object_DefaultGetOwnProperty(TWObjectBase* object, RValue* out, const char* name) {
  MakeUnset(out);
  if (object->propertyMap == nullptr) return;
  const int key = Variable_GetOrAddSlotByName(object, name);
  if (key < 0) return;
  if (const RValue* cell = object->propertyMap->FindValue(key)) *out = *cell;
}

void Array_GetOwnProperty(TWObjectBase* array, RValue* out, const char* name) {
  int32_t index = 0;
  if (JS_DigitName(name, &index)) {
    // The element read of Object_GetIndexed, handed out borrowed like every
    // own-property lookup.
    const RValue* storeValue = JS_FindInternalSlot(array, 1);
    TWObjectBase* store = storeValue != nullptr ? JS_ObjectOf(storeValue) : nullptr;
    if (store != nullptr && index < store->slotCount) {
      *out = *JS_InternalSlot(store, index);
    } else {
      MakeUndefined(out);
    }
    return;
  }
  Object_DefaultGetOwnProperty(array, out, name);
}

void Arguments_GetOwnProperty(TWObjectBase* arguments, RValue* out, const char* name) {
  int32_t index = 0;
  if (JS_DigitName(name, &index)) {
    const RValue* storeValue = JS_FindInternalSlot(arguments, 1);
    TWObjectBase* store = storeValue != nullptr ? JS_ObjectOf(storeValue) : nullptr;
    if (store != nullptr && index < store->slotCount) {
      *out = *JS_InternalSlot(store, index);
      return;
    }
  }
  Object_DefaultGetOwnProperty(arguments, out, name);
}

void Object_GetProperty(TWObjectBase* object, RValue* out, const char* name) {
  for (TWObjectBase* x = object; x != nullptr; x = x->prototype) {
    Object_GetOwnProperty(x, out, name);
    if (KindOf(out) != KIND_UNSET) return;
  }
  MakeUnset(out);
}

void Object_GetValue(TWObjectBase* object, RValue* out, const char* name) {
  Object_GetProperty(object, out, name);
  const uint32_t kind = KindOf(out);
  if (kind == KIND_UNDEFINED || kind == KIND_UNSET) return;
  if (!JS_IsAccessorProperty(out)) return;
  RValue accessor = *out;
  const RValue* getter = JS_FindInternalSlot(accessor.obj, 0);
  if (getter == nullptr || KindOf(getter) != KIND_ACCESSOR || getter->obj == nullptr ||
      !Object_IsFunction(getter->obj)) {
    MakeUndefined(out);
    return;
  }
  RValue tmp;
  MakeUndefined(&tmp);
  Accessor_CallGetter(object, &tmp, &accessor);
  *out = tmp;
}

void JS_GetCopy(TWObjectBase* object, RValue* out, const char* name) {
  Object_GetProperty(object, out, name);
  const uint32_t kind = KindOf(out);
  if (kind == KIND_UNDEFINED || kind == KIND_UNSET) return;
  if (!JS_IsAccessorProperty(out)) {
    RValue borrowed = *out;
    CopyValue(out, &borrowed);
    return;
  }
  MakeUnset(out);
  Object_GetValue(object, out, name);  // the getter's result is the caller's
}

void JS_Delete(TWObjectBase* object, RValue* out, const char* name, bool strict) {
  if (object->deleteHook != nullptr) {
    object->deleteHook(object, out, name, strict);
  } else {
    Object_DefaultDelete(object, out, name, strict);
  }
}

bool Object_GetIndexed(const RValue* target, const RValue* key, RValue* out) {
  if (target == nullptr || target->kind != KIND_OBJECT || target->obj == nullptr) return false;
  TWObjectBase* object = target->obj;
  if (object->className != nullptr && std::strcmp(object->className, "Array") == 0) {
    if (key->kind == KIND_UNDEFINED) {
      FreeValue(out);
      MakeUndefined(out);
      return true;
    }
    int32_t index;
    if (KindOf(key) == KIND_NUMBER) {
      index = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(TruncateToInt64(key->real))));
    } else {
      RValue copy = *key;
      index = ArgToInt32(&copy, 0);
    }
    const RValue* storeValue = JS_FindInternalSlot(object, 1);
    TWObjectBase* store = storeValue != nullptr ? JS_ObjectOf(storeValue) : nullptr;
    FreeValue(out);
    if (store != nullptr && static_cast<uint32_t>(index) < static_cast<uint32_t>(store->slotCount)) {
      CopyValue(out, JS_InternalSlot(store, index));
    } else {
      MakeUndefined(out);
    }
    return true;
  }
  const char* name = JS_StringText(key);
  if (name == nullptr) return false;
  RValue* found = object->FindPropertyRef(name);
  if (found == nullptr) return false;
  RValue copy;
  CopyValue(&copy, found);
  FreeValue(out);
  *out = copy;
  return true;
}

}  // namespace kv
