// Function objects of the script-object runtime. Main thread only.
#pragma once
#include "engine/core/builtin_function.h"
#include "engine/core/value.h"

namespace kv {

class CScriptRef;

// `out` (fresh storage) becomes a new function object for an engine
// routine: prototype Function.prototype, class "Function", the default
// hooks, extensible, the instance test JS_HasInstance, "length" = length
// (attributes 0); with `withConstruct` its construct routine makes a plain
// object. Returns the function object.
CScriptRef* JS_MakeFunction(RValue* out, BuiltinRoutine routine, int length, bool withConstruct);

// The ordinary instance test: 0 when the value is not an object, 2 when the
// function's prototype slot holds no object, else 1 when that object is on
// the value's prototype chain, 0 otherwise.
int JS_HasInstance(CScriptRef* function, const RValue* value);

// The construct routine of plain `new`: the result becomes a plain object.
void JS_ConstructPlain(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

}  // namespace kv
