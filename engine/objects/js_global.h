// The global object of the script-object runtime: undefined, NaN,
// Infinity, the global functions, the kv object (every engine built-in
// function, constant and global built-in variable) and the "kv" and
// "global" bindings. Main thread only.
#pragma once
#include "engine/core/builtin_function.h"

namespace kv {

class TWObjectBase;

void JS_isNaN(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void JS_isFinite(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void JS_parseInt(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void JS_parseFloat(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// The shared routine of functions the runtime does not implement: throws
// ReferenceError "unimplemented function".
void JS_Unimplemented(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// The global object set-up (the runtime's start-up step 2).
void JS_SetUpGlobalObject(TWObjectBase* global);

}  // namespace kv
