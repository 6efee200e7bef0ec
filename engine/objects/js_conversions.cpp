// ToBoolean, ToObject, ToPrimitive, [[DefaultValue]], ToString and the
// Boolean wrapper.
#include "engine/objects/js_conversions.h"

#include <cmath>
#include <cstring>

#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/script_ref.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_object.h"
#include "engine/objects/number_text.h"
#include "engine/objects/type_conversions.h"

namespace kv {

namespace {


void Wrap(RValue* out, BuiltinRoutine construct, const char* className, TWObjectBase* prototype,
          const RValue* in, int argc) {
  RValue made;
  MakeUndefined(&made);
  if (construct != nullptr) {
    RValue arg = *in;
    construct(made, nullptr, nullptr, argc, &arg);
  } else {
    JS_MakeWrapper(&made, className, prototype, in);
  }
  FreeValue(out);
  *out = made;
}

void NumberText(RValue* out, double d) {
  if (std::isnan(d)) {
    AssignString(out, "NaN");
  } else if (std::isinf(d)) {
    AssignString(out, d > 0 ? "Infinity" : "-Infinity");
  } else if (d == 0.0) {
    AssignString(out, "0");
  } else {
    char buffer[256];
    NumberToText(buffer, &d, 0, sizeof buffer);
    AssignString(out, buffer);
  }
}

}  // namespace

bool JS_IsCallable(const RValue* v) {
  switch (KindOf(v)) {
    case KIND_OBJECT: return v->obj != nullptr && v->obj->objectClass == OBJECT_CLASS_SCRIPT_REF;
    case KIND_NUMBER: case KIND_STRING: case KIND_UNDEFINED: case KIND_UNSET:
    case KIND_INT32: case KIND_INT64: case KIND_NULL: case KIND_BOOL:
      return false;
    default:
      RaiseRuntimeError("unhandled type for JS_IsCallable %d", static_cast<int>(KindOf(v)));
      return false;
  }
}

bool JS_IsPrimitive(const RValue* v) {
  switch (KindOf(v)) {
    case KIND_NUMBER: case KIND_STRING: case KIND_UNDEFINED: case KIND_INT32:
    case KIND_INT64: case KIND_NULL: case KIND_BOOL:
      return true;
    default:
      return false;
  }
}

bool JS_ToBoolean(const RValue* v) {
  switch (KindOf(v)) {
    case KIND_NUMBER: return !(v->real == 0.0 || std::isnan(v->real));
    case KIND_INT32: return v->i32 != 0;
    case KIND_INT64: return v->i64 != 0;
    case KIND_STRING: return JS_StringText(v)[0] != '\0';
    case KIND_OBJECT: return true;
    case KIND_BOOL: return v->real != 0.0;
    case KIND_UNDEFINED: case KIND_NULL: return false;
    default:
      RaiseRuntimeError("unhandled type (%d) for JS_ToBoolean", static_cast<int>(KindOf(v)));
      return false;
  }
}

void JS_MakeWrapper(RValue* out, const char* className, TWObjectBase* prototype, const RValue* primitive) {
  TWObjectBase* object = Object_NewPlain(out);
  if (prototype != nullptr) object->prototype = prototype;
  object->className = className;
  object->AddValueProperty("[[PrimitiveValue]]", primitive, 0);
}

int F_JS_ToObject(RValue* out, const RValue* in) {
  JsRuntimeState& rt = JsRuntime();
  switch (KindOf(in)) {
    case KIND_NUMBER: case KIND_INT32: case KIND_INT64:
      Wrap(out, rt.numberConstruct, "Number", rt.numberPrototype, in, 1);
      return 0;
    case KIND_STRING:
      Wrap(out, rt.stringConstruct, "String", rt.stringPrototype, in, 1);
      return 0;
    case KIND_BOOL:
      Wrap(out, JS_BooleanConstruct, "Boolean", rt.booleanPrototype, in, 1);
      return 0;
    case KIND_OBJECT:
      AssignValue(out, in);
      return 0;
    case KIND_UNDEFINED: case KIND_NULL:
      return 1;
    default:
      RaiseRuntimeError("unhandled type (%d) for F_JS_ToObject", static_cast<int>(KindOf(in)));
      return 1;
  }
}

int F_JS_ToObjectBuiltin(RValue& result, CInstance*, CInstance*, int argc, RValue* args) {
  JsRuntimeState& rt = JsRuntime();
  RValue* in = &args[0];
  switch (in->kind) {
    case KIND_NUMBER: case KIND_INT32:
      Wrap(&result, rt.numberConstruct, "Number", rt.numberPrototype, in, argc);
      return 0;
    case KIND_STRING:
      Wrap(&result, rt.stringConstruct, "String", rt.stringPrototype, in, argc);
      return 0;
    case KIND_BOOL:
      Wrap(&result, JS_BooleanConstruct, "Boolean", rt.booleanPrototype, in, argc);
      return 0;
    case KIND_OBJECT:
      AssignValue(&result, in);
      return 0;
    case KIND_UNDEFINED: case KIND_NULL:
      return 1;
    default:
      RaiseRuntimeError("Calling ToObject on an unhandled type %d", static_cast<int>(in->kind));
      return 0;
  }
}

int JS_ToObjectNoWrap(RValue* out, const RValue* in) {
  switch (KindOf(in)) {
    case KIND_OBJECT:
      *out = *in;
      return 0;
    case KIND_NUMBER: case KIND_INT32: case KIND_INT64:
      DebugConsole().Output("%s", "should be converting this to a Boolean or Number but they don't exist yet");
      return 1;
    case KIND_STRING:
      DebugConsole().Output("%s", "should be converting this to a String but they don't exist yet");
      return 1;
    case KIND_UNDEFINED: case KIND_NULL:
      return 1;
    default:
      RaiseRuntimeError("unhandled type for F_JS_ToObject");
      return 1;
  }
}

int F_JS_ToPrimitive(RValue* out, const RValue* in, int hint) {
  switch (KindOf(in)) {
    case KIND_NUMBER: case KIND_STRING: case KIND_UNDEFINED: case KIND_INT32:
    case KIND_INT64: case KIND_NULL: case KIND_BOOL:
      AssignValue(out, in);
      return 0;
    case KIND_OBJECT:
      return JS_Object_DefaultValue(in->obj, out, hint);
    default:
      RaiseRuntimeError("unhandled type for F_JS_ToPrimitive (%d)", static_cast<int>(KindOf(in)));
      return 1;
  }
}

int JS_Object_DefaultValue(TWObjectBase* object, RValue* out, int hint) {
  if (hint > 10) {
    RaiseRuntimeError("unhandled type for JS_Object_DefaultValue");
    return 1;
  }
  bool stringFirst;
  if (hint == 1) {
    stringFirst = true;
  } else if (hint == 0 || hint == 7 || hint == 10) {
    stringFirst = false;
  } else {
    stringFirst = object->className != nullptr && std::strcmp(object->className, "Date") == 0;
  }
  const char* names[2] = {stringFirst ? "toString" : "valueOf", stringFirst ? "valueOf" : "toString"};
  for (const char* name : names) {
    RValue method;
    MakeUnset(&method);
    Object_GetValue(object, &method, name);
    if (!JS_IsCallable(&method)) continue;
    RValue result;
    MakeUndefined(&result);
    const int status = Method_Call(object, &result, static_cast<CScriptRef*>(method.obj), 0, nullptr);
    if (status == 2) {
      FreeValue(&result);
      return 2;
    }
    if (JS_IsPrimitive(&result)) {
      FreeValue(out);
      *out = result;
      return 0;
    }
    FreeValue(&result);
  }
  return 1;
}

int JS_ToString(RValue* out, const RValue* in) {
  FreeValue(out);
  MakeUnset(out);
  switch (KindOf(in)) {
    case KIND_NUMBER: NumberText(out, in->real); return 0;
    case KIND_INT32: NumberText(out, static_cast<double>(in->i32)); return 0;
    case KIND_INT64: NumberText(out, static_cast<double>(in->i64)); return 0;
    case KIND_STRING: CopyValue(out, in); out->flags = 0; return 0;
    case KIND_UNDEFINED: AssignString(out, "undefined"); return 0;
    case KIND_NULL: AssignString(out, "null"); return 0;
    case KIND_BOOL: AssignString(out, in->real != 0.0 ? "true" : "false"); return 0;
    case KIND_OBJECT: {
      RValue prim;
      MakeUndefined(&prim);
      const int status = F_JS_ToPrimitive(&prim, in, 1);
      if (status != 0) {
        FreeValue(&prim);
        return status;
      }
      const int inner = JS_ToString(out, &prim);
      FreeValue(&prim);
      return inner == 1 ? 1 : 0;
    }
    default:
      AssignString(out, "[[unknown]]");
      return 0;
  }
}

KV_BUILTIN(JS_BooleanCall) {
  const bool truth = argc > 0 && JS_ToBoolean(&args[0]);
  FreeValue(&result);
  Result_Bool(result, truth);
}

KV_BUILTIN(JS_BooleanConstruct) {
  const bool truth = argc > 0 && JS_ToBoolean(&args[0]);
  RValue made;
  TWObjectBase* object = Object_NewPlain(&made);
  if (JsRuntime().booleanPrototype != nullptr) object->prototype = JsRuntime().booleanPrototype;
  object->className = "Boolean";
  object->AddBoolProperty("[[PrimitiveValue]]", truth, 0);
  TWObjectBase* companion = AllocObjectBase(object->slotCount, KIND_UNSET, false);
  companion->prototype = JsRuntime().objectPrototype;
  companion->AddObjectProperty("constructor", object, JS_ATTR_HIDDEN);
  RValue* slot = JS_InternalSlot(object, 0);
  MakeObject(slot, companion);
  slot->flags = JS_ATTR_HIDDEN;
  FreeValue(&result);
  result = made;
}

}  // namespace kv
