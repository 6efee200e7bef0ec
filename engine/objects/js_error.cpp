// Error objects, the error kinds' set-up and the throwers.
#include "engine/objects/js_error.h"

#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error.h"
#include "engine/core/script_ref.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_exception.h"
#include "engine/objects/js_function.h"

namespace kv {

namespace {

constexpr const char* kKindNames[JS_ERROR_KIND_COUNT] = {
    "Error", "EvalError", "RangeError", "ReferenceError", "SyntaxError", "TypeError", "URIError",
};

template <int K>
KV_BUILTIN(ConstructKind) {
  JS_ErrorConstruct(kKindNames[K], JsRuntime().errorPrototypes[K], &result, self, other, argc, args);
}

constexpr BuiltinRoutine kConstructors[JS_ERROR_KIND_COUNT] = {
    ConstructKind<0>, ConstructKind<1>, ConstructKind<2>, ConstructKind<3>,
    ConstructKind<4>, ConstructKind<5>, ConstructKind<6>,
};

void Throw(JsErrorKind kind, const char* message) {
  RValue m;
  MakeString(&m, message != nullptr ? message : "");
  RValue e;
  MakeUndefined(&e);
  JS_ErrorConstruct(kKindNames[kind], JsRuntime().errorPrototypes[kind], &e, nullptr, nullptr, 1, &m);
  RValue ignored;
  MakeUndefined(&ignored);
  F_JS_Throw(ignored, nullptr, nullptr, 1, &e);
  FreeValue(&m);
  FreeValue(&e);
}

std::string PropertyText(TWObjectBase* object, const char* name) {
  RValue v;
  MakeUnset(&v);
  Object_GetValue(object, &v, name);
  if (KindOf(&v) == KIND_UNSET) MakeUndefined(&v);
  RValue text;
  MakeUnset(&text);
  JS_ToString(&text, &v);
  std::string s = KindOf(&text) == KIND_STRING ? JS_StringText(&text) : "";
  FreeValue(&text);
  return s;
}

}  // namespace

const char* JS_ErrorKindName(JsErrorKind kind) { return kKindNames[kind]; }

void JS_ErrorConstruct(const char* name, TWObjectBase* prototype, RValue* result, CInstance*, CInstance*,
                       int argc, RValue* args) {
  const char* message = argc > 0 ? ArgToString(args, 0) : "";
  if (message == nullptr) message = "";
  std::string kept = message;
  RValue made;
  TWObjectBase* error = Object_NewPlain(&made);
  error->prototype = prototype;
  error->flags |= OBJECT_EXTENSIBLE;
  error->className = "Error";
  error->AddStringProperty("message", kept.c_str(), 0);
  error->AddStringProperty("name", name, 0);
  error->AddStringProperty("callstack", ObjectCreationSiteName(), 0);
  TWObjectBase* companion = AllocObjectBase(error->slotCount, KIND_UNSET, false);
  companion->AddObjectProperty("constructor", error, JS_ATTR_HIDDEN);
  companion->prototype = JsRuntime().objectPrototype;
  RValue* slot = JS_InternalSlot(error, 0);
  MakeObject(slot, companion);
  slot->flags = JS_ATTR_HIDDEN;
  FreeValue(result);
  *result = made;
}

BuiltinRoutine JS_ErrorConstructRoutine(JsErrorKind kind) { return kConstructors[kind]; }

void JS_ThrowTypeError(const char* message) { Throw(JS_TYPE_ERROR, message); }
void JS_ThrowSyntaxError(const char* message) { Throw(JS_SYNTAX_ERROR, message); }
void JS_ThrowRangeError(const char* message) { Throw(JS_RANGE_ERROR, message); }
void JS_ThrowReferenceError(const char* message) { Throw(JS_REFERENCE_ERROR, message); }

KV_BUILTIN(JS_ThrowNoMessageTypeError) { JS_ThrowTypeError("NoMessage"); }

KV_BUILTIN(JS_ErrorToString) {
  TWObjectBase* object = reinterpret_cast<TWObjectBase*>(self);
  if (object == nullptr || object->className == nullptr || std::string(object->className) != "Error") {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  const std::string name = PropertyText(object, "name");
  const std::string message = PropertyText(object, "message");
  std::string text;
  if (name.empty()) {
    text = message;
  } else if (message.empty()) {
    text = name;
  } else {
    text = name + ": " + message;
  }
  FreeValue(&result);
  Result_String(result, text.c_str());
}

void JS_SetUpErrorKinds() {
  JsRuntimeState& rt = JsRuntime();
  for (int k = 0; k < JS_ERROR_KIND_COUNT; ++k) {
    RValue protoValue;
    TWObjectBase* proto = Object_NewPlain(&protoValue);
    proto->className = "[[Error]]";
    proto->prototype = k == JS_ERROR ? rt.objectPrototype : rt.errorPrototypes[JS_ERROR];
    rt.errorPrototypes[k] = proto;
    proto->AddStringProperty("name", kKindNames[k], JS_ATTR_HIDDEN);
    proto->AddStringProperty("message", "", JS_ATTR_HIDDEN);
    RValue toString;
    JS_MakeFunction(&toString, JS_ErrorToString, 0, false);
    proto->AddValueProperty("toString", &toString, JS_ATTR_HIDDEN);
    RValue ctor;
    CScriptRef* fn = JS_MakeFunction(&ctor, kConstructors[k], 0, false);
    fn->construct = kConstructors[k];
    proto->AddValueProperty("constructor", &ctor, 0);
    RValue* slot = JS_InternalSlot(fn, 0);
    MakeObject(slot, proto);
    slot->flags = JS_ATTR_HIDDEN;
    if (rt.global != nullptr) rt.global->AddValueProperty(kKindNames[k], &ctor, 0);
  }
}

}  // namespace kv
