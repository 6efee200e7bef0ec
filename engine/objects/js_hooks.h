// The language hooks: the built-in functions under "@@" names (and five
// test helpers) through which compiled code builds objects, arrays and
// accessors, asks typeof, constructs with new, tests instanceof, deletes,
// throws and catches, and runs for-in loops. They join the built-in
// function table in every mode (JS_RegisterLanguageHooks); they do their
// work once the runtime has started. Main thread only.
#pragma once
#include "engine/core/builtin_function.h"

namespace kv {

KV_BUILTIN(F_JS_Print);
KV_BUILTIN(F_JS_Fail);
KV_BUILTIN(F_JS_TypeOf);
KV_BUILTIN(F_JS_New);
KV_BUILTIN(F_JS_Delete);
KV_BUILTIN(F_JS_InstanceOf);
KV_BUILTIN(F_JS_This);
KV_BUILTIN(F_JS_Null);
KV_BUILTIN(F_JS_Other);
KV_BUILTIN(F_JS_GlobalScope);
KV_BUILTIN(F_JS_NewQVSArray);
KV_BUILTIN(F_JS_NewObject);
KV_BUILTIN(F_JS_NewProperty);

// Registers the hooks, in their fixed order, with flag 1.
void JS_RegisterLanguageHooks();

}  // namespace kv
