// Conversions of the script-object runtime (ECMAScript 5.1 ToBoolean,
// ToObject, ToPrimitive, [[DefaultValue]], ToString) and the Boolean
// wrapper. Statuses: JsConvertStatus (type_conversions.h): 0 done, 1 no
// conversion (the caller raises its TypeError), 2 an exception is
// unwinding. Hints are kind numbers: 1 string; 0, 7, 10 number; any other
// value no hint. Output values are assigned (their old content released).
// Main thread only.
#pragma once
#include "engine/core/builtin_function.h"
#include "engine/core/value.h"

namespace kv {

class TWObjectBase;

bool JS_IsCallable(const RValue* v);
bool JS_IsPrimitive(const RValue* v);
bool JS_ToBoolean(const RValue* v);
int F_JS_ToObject(RValue* out, const RValue* in);
// The Object function's form: converts args[0] into `result`.
int F_JS_ToObjectBuiltin(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
int JS_ToObjectNoWrap(RValue* out, const RValue* in);
int F_JS_ToPrimitive(RValue* out, const RValue* in, int hint);
int JS_Object_DefaultValue(TWObjectBase* object, RValue* out, int hint);
int JS_ToString(RValue* out, const RValue* in);

// Boolean called as a function / as a constructor.
KV_BUILTIN(JS_BooleanCall);
KV_BUILTIN(JS_BooleanConstruct);

// Makes `out` (fresh storage) a wrapper object of class `className` whose
// "[[PrimitiveValue]]" is a copy of `primitive` (attributes 0), on
// `prototype` (the Object prototype when null).
void JS_MakeWrapper(RValue* out, const char* className, TWObjectBase* prototype, const RValue* primitive);

}  // namespace kv
