// Start-up and shutdown of the runtime's core objects.
#include "engine/objects/js_runtime.h"

#include "engine/core/script_ref.h"
#include "engine/objects/js_array.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_exception.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_object.h"
#include "engine/objects/js_object_prototype.h"
#include "engine/objects/js_string.h"
#include "engine/objects/type_conversions.h"

namespace kv {

namespace {

int ObjectToPrimitive(RValue* out, const RValue* object) { return F_JS_ToPrimitive(out, object, 0); }

void FunctionPrototypeBody(RValue&, CInstance*, CInstance*, int, RValue*) {}

void AddMethod(TWObjectBase* target, const char* name, BuiltinRoutine routine, int length, uint32_t flags) {
  RValue fn;
  JS_MakeFunction(&fn, routine, length, false);
  target->AddValueProperty(name, &fn, flags);
}

}  // namespace

void JS_StartCoreRuntime(TWObjectBase* global) {
  JsRuntimeState& rt = JsRuntime();
  rt = JsRuntimeState{};
  rt.global = global;

  RValue objectProto;
  CreateObjectValue(&objectProto);
  TWObjectBase* op = objectProto.obj;
  JS_SetUpPlain(op);
  op->prototype = nullptr;
  op->className = "[[Object]]";
  rt.objectPrototype = op;

  RValue functionProto;
  CScriptRef* fp = CreateScriptRefValue(&functionProto);
  JS_SetUpPlain(fp);
  fp->className = "[[Function]]";
  fp->routine = FunctionPrototypeBody;
  fp->AddIntProperty("length", 0, 0);
  rt.functionPrototype = fp;

  AddMethod(op, "toString", ObjectPrototype_toString, 0, JS_ATTR_HIDDEN);
  AddMethod(op, "toLocaleString", ObjectPrototype_toLocaleString, 0, JS_ATTR_HIDDEN);
  AddMethod(op, "valueOf", ObjectPrototype_valueOf, 0, JS_ATTR_HIDDEN);
  AddMethod(op, "hasOwnProperty", ObjectPrototype_hasOwnProperty, 0, JS_ATTR_HIDDEN);
  AddMethod(op, "isPrototypeOf", ObjectPrototype_isPrototypeOf, 0, JS_ATTR_HIDDEN);
  AddMethod(op, "propertyIsEnumerable", ObjectPrototype_propertyIsEnumerable, 0, JS_ATTR_HIDDEN);

  Array_InitPrototype();
  String_InitPrototype();

  RValue booleanProto;
  TWObjectBase* bp = Object_NewPlain(&booleanProto);
  bp->className = "Boolean";
  bp->AddBoolProperty("[[PrimitiveValue]]", false, 0);
  rt.booleanPrototype = bp;

  JS_SetUpErrorKinds();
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
