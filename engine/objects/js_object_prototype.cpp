// Object.prototype methods.
#include "engine/objects/js_object_prototype.h"

#include <string>

#include "engine/core/script_ref.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_object.h"

namespace kv {

namespace {

// The own property named by the text of `name`; false when the conversion
// threw (status 2) or failed (a TypeError is thrown).
bool OwnByName(TWObjectBase* self, const RValue* name, RValue* own) {
  RValue text;
  MakeUnset(&text);
  const int status = JS_ToString(&text, name);
  if (status != 0) {
    FreeValue(&text);
    if (status == 1) JS_ThrowTypeError("NoMessage");
    return false;
  }
  MakeUndefined(own);
  bool hooked = false;
  for (TWObjectBase* x = self; x != nullptr && !hooked; x = x->prototype) hooked = x->ownPropertyHook != nullptr;
  if (hooked) {
    Object_GetOwnProperty(self, own, JS_StringText(&text));
  } else {
    MakeUnset(own);
  }
  FreeValue(&text);
  return true;
}

}  // namespace

void ObjectPrototype_toString(RValue& result, CInstance* self, CInstance*, int, RValue*) {
  TWObjectBase* object = JS_SelfObject(self);
  std::string text = "[object ";
  text += object != nullptr && object->className != nullptr ? object->className : "";
  text += "]";
  FreeValue(&result);
  MakeString(&result, text.c_str());
}

void ObjectPrototype_toLocaleString(RValue& result, CInstance* self, CInstance*, int, RValue*) {
  TWObjectBase* object = JS_SelfObject(self);
  RValue f;
  MakeUnset(&f);
  if (object != nullptr) Object_GetProperty(object, &f, "toString");
  if (!JS_IsCallable(&f)) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  Method_Call(object, &result, static_cast<CScriptRef*>(f.obj), 0, nullptr);
}

void ObjectPrototype_valueOf(RValue& result, CInstance* self, CInstance*, int, RValue*) {
  FreeValue(&result);
  MakeObject(&result, JS_SelfObject(self));
}

void ObjectPrototype_hasOwnProperty(RValue& result, CInstance* self, CInstance*, int argc, RValue* args) {
  RValue undefinedName;
  MakeUndefined(&undefinedName);
  RValue own;
  if (!OwnByName(JS_SelfObject(self), argc > 0 ? &args[0] : &undefinedName, &own)) return;
  FreeValue(&result);
  MakeBool(&result, KindOf(&own) != KIND_UNSET);
}

void ObjectPrototype_isPrototypeOf(RValue& result, CInstance* self, CInstance*, int argc, RValue* args) {
  FreeValue(&result);
  if (argc < 1 || args[0].kind != KIND_OBJECT || args[0].obj == nullptr) {
    MakeReal(&result, 0.0);
    return;
  }
  bool found = false;
  for (TWObjectBase* p = args[0].obj->prototype; p != nullptr && !found; p = p->prototype)
    found = p == JS_SelfObject(self);
  MakeBool(&result, found);
}

void ObjectPrototype_propertyIsEnumerable(RValue& result, CInstance* self, CInstance*, int argc, RValue* args) {
  RValue undefinedName;
  MakeUndefined(&undefinedName);
  RValue own;
  if (!OwnByName(JS_SelfObject(self), argc > 0 ? &args[0] : &undefinedName, &own)) return;
  const uint32_t kind = KindOf(&own);
  const bool enumerable = kind != KIND_UNSET && kind != KIND_UNDEFINED && (own.flags & FLAG_ENUMERABLE) != 0;
  FreeValue(&result);
  MakeReal(&result, enumerable ? 1.0 : 0.0);
}

}  // namespace kv
