// Object.prototype methods.
#include "engine/objects/js_object_prototype.h"

#include <string>

#include "engine/core/builtin_result.h"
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

KV_BUILTIN(ObjectPrototype_toString) {
  TWObjectBase* object = JS_SelfObject(self);
  std::string text = "[object ";
  text += object != nullptr && object->className != nullptr ? object->className : "";
  text += "]";
  FreeValue(&result);
  Result_String(result, text.c_str());
}

KV_BUILTIN(ObjectPrototype_toLocaleString) {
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

KV_BUILTIN(ObjectPrototype_valueOf) {
  FreeValue(&result);
  MakeObject(&result, JS_SelfObject(self));
}

KV_BUILTIN(ObjectPrototype_hasOwnProperty) {
  RValue undefinedName;
  MakeUndefined(&undefinedName);
  RValue own;
  if (!OwnByName(JS_SelfObject(self), argc > 0 ? &args[0] : &undefinedName, &own)) return;
  FreeValue(&result);
  Result_Bool(result, KindOf(&own) != KIND_UNSET);
}

KV_BUILTIN(ObjectPrototype_isPrototypeOf) {
  FreeValue(&result);
  if (argc < 1 || args[0].kind != KIND_OBJECT || args[0].obj == nullptr) {
    Result_Real(result, 0.0);
    return;
  }
  bool found = false;
  for (TWObjectBase* p = args[0].obj->prototype; p != nullptr && !found; p = p->prototype)
    found = p == JS_SelfObject(self);
  Result_Bool(result, found);
}

KV_BUILTIN(ObjectPrototype_propertyIsEnumerable) {
  RValue undefinedName;
  MakeUndefined(&undefinedName);
  RValue own;
  if (!OwnByName(JS_SelfObject(self), argc > 0 ? &args[0] : &undefinedName, &own)) return;
  const uint32_t kind = KindOf(&own);
  const bool enumerable = kind != KIND_UNSET && kind != KIND_UNDEFINED && (own.flags & FLAG_ENUMERABLE) != 0;
  FreeValue(&result);
  Result_Flag(result, enumerable);
}

}  // namespace kv
