// Function objects for engine routines and the instance test.
#include "engine/objects/js_function.h"

#include "engine/core/script_ref.h"
#include "engine/objects/js_object.h"

namespace kv {

CScriptRef* JS_MakeFunction(RValue* out, BuiltinRoutine routine, int length, bool withConstruct) {
  CScriptRef* fn = CreateScriptRefValue(out);
  JS_SetUpPlain(fn);
  fn->prototype = JsRuntime().functionPrototype;
  fn->className = "Function";
  fn->routine = routine;
  fn->argCount = length;
  fn->hasInstance = JS_HasInstance;
  if (withConstruct) fn->construct = JS_ConstructPlain;
  fn->AddIntProperty("length", length, 0);
  return fn;
}

int JS_HasInstance(CScriptRef* function, const RValue* value) {
  if (KindOf(value) != KIND_OBJECT || value->obj == nullptr) return 0;
  const RValue* slot = JS_FindInternalSlot(function, 0);
  if (slot == nullptr || KindOf(slot) != KIND_OBJECT || slot->obj == nullptr) return 2;
  for (TWObjectBase* p = value->obj->prototype; p != nullptr; p = p->prototype)
    if (p == slot->obj) return 1;
  return 0;
}

void JS_ConstructPlain(RValue& result, CInstance*, CInstance*, int, RValue*) {
  FreeValue(&result);
  Object_NewPlain(&result);
}

}  // namespace kv
