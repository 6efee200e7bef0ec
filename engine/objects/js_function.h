// Function objects of the script-object runtime: functions for engine
// routines and for the game's scripts, accessors built from routines, the
// instance test, construction, and Function.prototype's methods.
// Main thread only.
#pragma once
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/value.h"

namespace kv {

class CCode;
class CScript;
class CScriptRef;
class TWObjectBase;

// `out` (fresh storage) becomes a new function object for an engine
// routine: prototype Function.prototype, class "Function", the default
// hooks, extensible, the instance test JS_HasInstance, "length" = length
// (attributes 0); with `withConstruct` its construct routine makes a plain
// object. Returns the function object.
CScriptRef* JS_MakeFunction(RValue* out, BuiltinRoutine routine, int length, bool withConstruct);
// A function object around a built-in variable routine (reached through
// its "[[Call_Cpp_Builtin]]" pointer property); no prototype or hooks.
CScriptRef* JS_MakeBuiltinVariableFunction(RValue* out, void* routine, int length);
// Accessor objects from built-in variable routines (either may be null)
// and from two engine routines.
TWObjectBase* JS_MakeBuiltinVariableAccessor(BuiltinGetter getter, BuiltinSetter setter);
TWObjectBase* JS_MakeRoutineAccessor(BuiltinRoutine getter, BuiltinRoutine setter);

// The ordinary instance test: 0 when the value is not an object, 2 when the
// function's prototype slot holds no object, else 1 when that object is on
// the value's prototype chain, 0 otherwise.
int JS_HasInstance(CScriptRef* function, const RValue* value);
inline int JS_FunctionHasInstance(CScriptRef* function, const RValue* value) { return JS_HasInstance(function, value); }

// The construct routine of plain `new`: the result becomes a plain object.
KV_BUILTIN(JS_ConstructPlain);
// [[Construct]] of script functions (self is the function object).
KV_BUILTIN(JS_ScriptFunctionConstruct);
KV_BUILTIN(JS_FunctionPrototypeBody);
KV_BUILTIN(JS_FunctionConstructorBody);

// Function.prototype methods (self is the function).
KV_BUILTIN(FunctionPrototype_toString);
KV_BUILTIN(FunctionPrototype_apply);
KV_BUILTIN(FunctionPrototype_call);
KV_BUILTIN(FunctionPrototype_bind);

// The game's scripts as the runtime sees them: the script of a script index,
// with its code object and name. The runner installs the lookup.
struct JsScriptInfo {
  CScript* script = nullptr;
  CCode* code = nullptr;
  const char* name = nullptr;
};
using JsScriptLookup = bool (*)(int index, JsScriptInfo* out);
void JS_SetScriptLookup(JsScriptLookup lookup);
// "@@script_ref@@": args[0] the script's function id (index + 100000).
KV_BUILTIN(F_JS_ScriptRef);

// The tag of a bound function (CScriptRef::tag); its "[[BoundArgs]]" Array
// goes before the call's own arguments.
constexpr int kJsBoundFunctionTag = 0x424E44;

}  // namespace kv
