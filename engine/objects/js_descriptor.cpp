// Property descriptors: descriptor objects to and from the one-value form.
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_object.h"

namespace kv {

namespace {

// Probes a field of the descriptor object (the prototype chain counts);
// true when present, with its value (borrowed; accessors not run).
bool Field(TWObjectBase* object, const char* name, RValue* value) {
  Object_GetProperty(object, value, name);
  return KindOf(value) != KIND_UNSET;
}

void SetFunctionSlot(TWObjectBase* accessor, int slot, const RValue* function) {
  RValue* cell = JS_InternalSlot(accessor, slot);
  cell->obj = KindOf(function) == KIND_OBJECT ? function->obj : nullptr;
  cell->flags = 0;
  cell->kind = KIND_ACCESSOR;
}

bool CallableOrUndefined(const RValue* v) { return KindOf(v) == KIND_UNDEFINED || JS_IsCallable(v); }

void DefineField(TWObjectBase* object, const char* name, RValue value, uint32_t flags) {
  value.flags = flags;
  Object_DefineOwnProperty(object, name, &value, false);
}

void DefineBool(TWObjectBase* object, const char* name, bool on, uint32_t flags) {
  RValue v;
  MakeBool(&v, on);
  DefineField(object, name, v, flags);
}

void DefineFunctionField(TWObjectBase* object, const char* name, TWObjectBase* accessor, int slot) {
  const RValue* cell = JS_FindInternalSlot(accessor, slot);
  RValue v;
  if (cell != nullptr && KindOf(cell) == KIND_ACCESSOR && cell->obj != nullptr) {
    MakeObject(&v, cell->obj);
  } else {
    MakeUndefined(&v);
  }
  DefineField(object, name, v, JS_ATTR_ALL);
}

}  // namespace

TWObjectBase* JS_NewAccessorObject() {
  TWObjectBase* accessor = AllocObjectBase(2, KIND_UNSET, false);
  accessor->objectClass = OBJECT_CLASS_ACCESSOR;
  return accessor;
}

int JS_ToPropertyDescriptor(RValue* out, const RValue* in) {
  if (KindOf(in) != KIND_OBJECT || in->obj == nullptr) return 1;
  TWObjectBase* object = in->obj;
  MakeUndefined(out);
  bool hasData = false;
  RValue field;
  if (Field(object, "value", &field)) {
    *out = field;
    out->flags = 0;
    hasData = true;
  }
  if (Field(object, "enumerable", &field) && JS_ToBoolean(&field)) out->flags |= FLAG_ENUMERABLE;
  if (Field(object, "configurable", &field) && JS_ToBoolean(&field)) out->flags |= FLAG_CONFIGURABLE;
  if (Field(object, "writable", &field)) {
    if (JS_ToBoolean(&field)) out->flags |= FLAG_WRITABLE;
    hasData = true;
  }
  TWObjectBase* accessor = nullptr;
  if (Field(object, "get", &field)) {
    if (!CallableOrUndefined(&field)) return 1;
    if (hasData) return 1;
    accessor = JS_NewAccessorObject();
    const uint32_t flags = out->flags;
    MakeObject(out, accessor);
    out->flags = flags;
    SetFunctionSlot(accessor, 0, &field);
  }
  if (!Field(object, "set", &field)) return 0;
  if (!CallableOrUndefined(&field) || hasData) return 1;
  if (accessor == nullptr) {
    accessor = JS_NewAccessorObject();
    const uint32_t flags = out->flags;
    MakeObject(out, accessor);
    out->flags = flags;
  }
  SetFunctionSlot(accessor, 1, &field);
  return 0;
}

void JS_FromPropertyDescriptor(RValue* out, const RValue* desc) {
  const uint32_t kind = KindOf(desc);
  if (kind == KIND_UNDEFINED || kind == KIND_UNSET) {
    MakeUndefined(out);
    return;
  }
  TWObjectBase* object = Object_NewPlain(out);
  if (JS_IsAccessorProperty(desc)) {
    DefineFunctionField(object, "get", desc->obj, 0);
    DefineFunctionField(object, "set", desc->obj, 1);
    DefineBool(object, "enumerable", (desc->flags & FLAG_ENUMERABLE) != 0, JS_ATTR_ALL);
    DefineBool(object, "configurable", (desc->flags & FLAG_CONFIGURABLE) != 0, JS_ATTR_ALL);
    return;
  }
  const uint32_t fieldFlags = desc->flags | JS_ATTR_ALL;
  DefineField(object, "value", *desc, fieldFlags);
  DefineBool(object, "writable", (desc->flags & FLAG_WRITABLE) != 0, fieldFlags);
  DefineBool(object, "enumerable", (desc->flags & FLAG_ENUMERABLE) != 0, fieldFlags);
  DefineBool(object, "configurable", (desc->flags & FLAG_CONFIGURABLE) != 0, fieldFlags);
}

}  // namespace kv
