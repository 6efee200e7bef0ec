// The global object of the script-object runtime: undefined, NaN,
// Infinity, the global functions, the kv object (every engine built-in
// function, constant and global built-in variable) and the "kv" and
// "global" bindings. Main thread only.
#pragma once
#include "engine/core/builtin_function.h"

namespace kv {

class TWObjectBase;

KV_BUILTIN(JS_isNaN);
KV_BUILTIN(JS_isFinite);
KV_BUILTIN(JS_parseInt);
KV_BUILTIN(JS_parseFloat);
// The shared routine of functions the runtime does not implement: throws
// ReferenceError "unimplemented function".
KV_BUILTIN(JS_Unimplemented);

// The global object set-up (the runtime's start-up step 2).
void JS_SetUpGlobalObject(TWObjectBase* global);

}  // namespace kv
