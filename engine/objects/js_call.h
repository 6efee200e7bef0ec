// Calls of script-object functions: method calls with a bound self and
// argument padding, accessor getters and setters, the Arguments object,
// the sort comparator and Array.prototype.toString.
//
// A function object (CScriptRef, object class 3) runs script code when its
// `code` is set, else its engine `routine`. Script code runs through the
// script executor (JS_SetScriptExecutor); the default one runs the code's
// compiled script function inside a new JsFrame (js_exception.h) holding
// the Locals and Arguments objects. Code flags (CCode::codeFlags): bit 0
// the code uses an Arguments object, bit 1 its Locals object outlives the
// call. Main thread only.
#pragma once
#include "engine/core/builtin_function.h"
#include "engine/core/value.h"

namespace kv {

class CScriptRef;
class TWObjectBase;

// One run of script code.
struct JsScriptRun {
  CScriptRef* function;
  TWObjectBase* self;
  RValue* result;
  TWObjectBase* locals;
  int argc;
  RValue* args;
  TWObjectBase* argumentsObject;  // or null
  int localsKept = 0;             // set by the executor: the frame's locals-kept counter
};
using JsScriptExecutor = void (*)(JsScriptRun& run);
// Null restores the default executor.
void JS_SetScriptExecutor(JsScriptExecutor executor);
void JS_DefaultScriptExecutor(JsScriptRun& run);

// 2 when an exception is unwinding after the call, else 0.
int Method_Call(TWObjectBase* self, RValue* result, CScriptRef* function, int argc, RValue* args);
// 1 when the value is not a function object (nothing runs, result
// untouched), else Method_Call's result.
int CallMethodValue(TWObjectBase* self, RValue* result, const RValue* function, int argc, RValue* args);
void Accessor_CallGetter(TWObjectBase* self, RValue* result, const RValue* accessor);
void Accessor_CallSetter(TWObjectBase* self, const RValue* value, const RValue* accessor);
// `result` (fresh storage) becomes a new Arguments object.
void CreateArgumentsObject(RValue* result, CScriptRef* function, int argc, RValue* args, bool strict);
// -1, 0 or 1; -5 when `compare` is not a function object; -4 when an
// exception is unwinding.
int Sort_CallComparator(const RValue* compare, const RValue* a, const RValue* b);
KV_BUILTIN(Array_toString);

// Forgets the cached "length" key (runtime shutdown).
void JS_ForgetLengthKey();

// An object pointer as the `self` of the built-in function shape, and back
// (CInstance is a TWObjectBase).
inline CInstance* JS_AsSelf(TWObjectBase* object) { return reinterpret_cast<CInstance*>(object); }
inline TWObjectBase* JS_SelfObject(CInstance* self) { return reinterpret_cast<TWObjectBase*>(self); }

}  // namespace kv
