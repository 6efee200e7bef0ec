// The language hooks: the built-in functions under "@@" names (and five
// test helpers) through which compiled code builds objects, arrays and
// accessors, asks typeof, constructs with new, tests instanceof, deletes,
// throws and catches, and runs for-in loops. They join the built-in
// function table in every mode (JS_RegisterLanguageHooks); they do their
// work once the runtime has started. Main thread only.
#pragma once
#include "engine/core/builtin_function.h"

namespace kv {

void F_JS_Print(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_JS_Fail(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_JS_TypeOf(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_JS_New(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_JS_Delete(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_JS_InstanceOf(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_JS_This(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_JS_Null(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_JS_Other(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_JS_GlobalScope(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_JS_NewQVSArray(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_JS_NewObject(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_JS_NewProperty(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// Registers the hooks, in their fixed order, with flag 1.
void JS_RegisterLanguageHooks();

}  // namespace kv
