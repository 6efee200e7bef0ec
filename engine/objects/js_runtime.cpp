// Start-up and shutdown of the runtime: the Function, Object and Boolean
// set-ups and the order of all of them.
#include "engine/objects/js_runtime.h"

#include <cstring>

#include "engine/core/builtin_result.h"
#include "engine/core/script_ref.h"
#include "engine/objects/js_array.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_exception.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_date.h"
#include "engine/objects/js_global.h"
#include "engine/objects/js_json.h"
#include "engine/objects/js_math.h"
#include "engine/objects/js_number.h"
#include "engine/objects/js_object.h"
#include "engine/objects/js_object_functions.h"
#include "engine/objects/js_object_prototype.h"
#include "engine/objects/js_regexp.h"
#include "engine/objects/js_string.h"
#include "engine/objects/type_conversions.h"

namespace kv {

namespace {

int ObjectToPrimitive(RValue* out, const RValue* object) { return F_JS_ToPrimitive(out, object, 0); }

void AddMethod(TWObjectBase* target, const char* name, BuiltinRoutine routine, int length, uint32_t flags) {
  RValue fn;
  JS_MakeFunction(&fn, routine, length, false);
  target->AddValueProperty(name, &fn, flags);
}

void LinkPrototype(CScriptRef* ctor, TWObjectBase* proto) {
  RValue* slot = JS_InternalSlot(ctor, 0);
  MakeObject(slot, proto);
  slot->flags = JS_ATTR_HIDDEN;
}

void BindGlobal(const char* name, TWObjectBase* value, uint32_t flags) {
  if (JsRuntime().global != nullptr) JsRuntime().global->AddObjectProperty(name, value, flags);
}

bool IsBoolean(CInstance* self) {
  TWObjectBase* o = JS_SelfObject(self);
  return o != nullptr && o->className != nullptr && std::strcmp(o->className, "Boolean") == 0;
}

KV_BUILTIN(BooleanPrototype_toString) {
  if (!IsBoolean(self)) {
    JS_ThrowTypeError("Boolean.toString : object is not a Boolean");
    return;
  }
  const RValue* prim = JS_SelfObject(self)->FindPropertyRef("[[PrimitiveValue]]");
  const char* text = prim == nullptr || KindOf(prim) == KIND_UNSET ? "unknown-bool" : (prim->real == 0.0 ? "false" : "true");
  Result_String(result, text);
}

KV_BUILTIN(BooleanPrototype_valueOf) {
  if (!IsBoolean(self)) {
    JS_ThrowTypeError("Boolean.valueOf : object is not a Boolean");
    return;
  }
  const RValue* prim = JS_SelfObject(self)->FindPropertyRef("[[PrimitiveValue]]");
  if (prim == nullptr || KindOf(prim) == KIND_UNSET) return;
  FreeValue(&result);
  Result_Bool(result, prim->real != 0.0);
}

}  // namespace

void JS_SetUpFunction() {
  JsRuntimeState& rt = JsRuntime();
  RValue protoValue;
  CScriptRef* fp = CreateScriptRefValue(&protoValue);
  JS_SetUpPlain(fp);
  fp->prototype = rt.functionPrototype;
  fp->className = "[[Function]]";
  rt.functionPrototype = fp;
  AddMethod(fp, "toString", FunctionPrototype_toString, 0, JS_ATTR_HIDDEN);
  AddMethod(fp, "apply", FunctionPrototype_apply, 1, JS_ATTR_HIDDEN);
  AddMethod(fp, "call", FunctionPrototype_call, 1, JS_ATTR_HIDDEN);
  AddMethod(fp, "bind", FunctionPrototype_bind, 1, JS_ATTR_HIDDEN);
  fp->routine = JS_FunctionPrototypeBody;
  fp->AddIntProperty("length", 0, 0);
  RValue ctorValue;
  CScriptRef* ctor = JS_MakeFunction(&ctorValue, JS_FunctionConstructorBody, 0, false);
  ctor->construct = JS_FunctionConstructorBody;
  fp->AddObjectProperty("constructor", ctor, 0);
  LinkPrototype(ctor, fp);
  BindGlobal("Function", ctor, 0);
}

void JS_SetUpObject() {
  JsRuntimeState& rt = JsRuntime();
  RValue protoValue;
  CreateObjectValue(&protoValue);
  TWObjectBase* op = protoValue.obj;
  op->prototype = nullptr;
  op->className = "[[Object]]";
  op->flags |= OBJECT_EXTENSIBLE;
  RValue ctorValue;
  CScriptRef* ctor = JS_MakeFunction(&ctorValue, Object_Call, 0, false);
  op->AddObjectProperty("constructor", ctor, JS_ATTR_HIDDEN);
  AddMethod(op, "toString", ObjectPrototype_toString, 0, JS_ATTR_HIDDEN);
  AddMethod(op, "toLocaleString", ObjectPrototype_toLocaleString, 0, JS_ATTR_HIDDEN);
  AddMethod(op, "valueOf", ObjectPrototype_valueOf, 0, JS_ATTR_HIDDEN);
  AddMethod(op, "hasOwnProperty", ObjectPrototype_hasOwnProperty, 0, JS_ATTR_HIDDEN);
  AddMethod(op, "isPrototypeOf", ObjectPrototype_isPrototypeOf, 0, JS_ATTR_HIDDEN);
  AddMethod(op, "propertyIsEnumerable", ObjectPrototype_propertyIsEnumerable, 0, JS_ATTR_HIDDEN);
  op->ownPropertyHook = Object_DefaultGetOwnProperty;
  op->defineOwnPropertyHook = Object_DefaultDefineOwnProperty;
  op->deleteHook = Object_DefaultDelete;
  rt.objectPrototype = op;
  if (rt.functionPrototype != nullptr) rt.functionPrototype->prototype = op;
  ctor->AddIntProperty("length", 1, 0);
  struct Row {
    const char* name;
    BuiltinRoutine routine;
    int length;
  };
  const Row rows[] = {
      {"getPrototypeOf", Object_getPrototypeOf, 1}, {"getOwnPropertyDescriptor", Object_getOwnPropertyDescriptor, 2},
      {"getOwnPropertyNames", Object_getOwnPropertyNames, 1}, {"create", Object_create, 2},
      {"defineProperty", Object_defineProperty, 3}, {"defineProperties", Object_defineProperties, 2},
      {"seal", Object_seal, 1}, {"freeze", Object_freeze, 1}, {"preventExtensions", Object_preventExtensions, 1},
      {"isSealed", Object_isSealed, 1}, {"isFrozen", Object_isFrozen, 1}, {"isExtensible", Object_isExtensible, 1},
      {"keys", Object_keys, 1},
  };
  for (const Row& row : rows) AddMethod(ctor, row.name, row.routine, row.length, JS_ATTR_HIDDEN);
  ctor->construct = Object_Construct;
  LinkPrototype(ctor, op);
  BindGlobal("Object", ctor, 0);
}

void JS_SetUpBoolean() {
  JsRuntimeState& rt = JsRuntime();
  RValue protoValue;
  TWObjectBase* bp = Object_NewPlain(&protoValue);
  bp->className = "Boolean";
  rt.booleanPrototype = bp;
  bp->AddBoolProperty("[[PrimitiveValue]]", false, 0);
  AddMethod(bp, "toString", BooleanPrototype_toString, 0, 0);
  AddMethod(bp, "valueOf", BooleanPrototype_valueOf, 0, 0);
  RValue ctorValue;
  CScriptRef* ctor = JS_MakeFunction(&ctorValue, JS_BooleanCall, 0, false);
  ctor->construct = JS_BooleanConstruct;
  bp->AddObjectProperty("constructor", ctor, 0);
  LinkPrototype(ctor, bp);
  BindGlobal("Boolean", ctor, 0);
}

void JS_StartRuntime(TWObjectBase* global) {
  JsRuntimeState& rt = JsRuntime();
  rt = JsRuntimeState{};
  rt.global = global;
  JS_SetUpFunction();
  if (global != nullptr) JS_SetUpGlobalObject(global);
  JS_SetUpObject();
  Array_InitPrototype();
  String_InitPrototype();
  JS_SetUpMath();
  JS_SetUpBoolean();
  JS_SetUpErrorKinds();
  JS_SetUpNumber();
  JS_SetUpDate();
  RegExp_InitPrototype();
  JS_SetUpJson();
  SetJsToPrimitiveHook(ObjectToPrimitive);
}

void JS_ShutdownRuntime() {
  JsRuntime() = JsRuntimeState{};
  JS_ResetExceptions();
  JS_ForgetLengthKey();
  JS_SetScriptExecutor(nullptr);
  SetJsToPrimitiveHook(nullptr);
}

}  // namespace kv
