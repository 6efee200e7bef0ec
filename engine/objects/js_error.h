// Error objects of the script-object runtime and the routines through which
// engine code throws them into the script's exception mechanism
// (js_exception.h). A caller of a thrower returns right after it.
// Main thread only.
#pragma once
#include "engine/core/builtin_function.h"
#include "engine/core/value.h"
#include "engine/objects/js_object.h"

namespace kv {

// The kind's script name ("Error", "TypeError", ...).
const char* JS_ErrorKindName(JsErrorKind kind);

// Makes `result` (released first) a new error object of class "Error" on
// `prototype`, with "message" (the text of args[0], "" without one), "name"
// and "callstack" (the creation-site text), each with attributes 0.
void JS_ErrorConstruct(const char* name, TWObjectBase* prototype, RValue* result, CInstance* self,
                       CInstance* other, int argc, RValue* args);
// The constructor routine of a kind (called and constructed alike).
BuiltinRoutine JS_ErrorConstructRoutine(JsErrorKind kind);

void JS_ThrowTypeError(const char* message);
void JS_ThrowSyntaxError(const char* message);
void JS_ThrowRangeError(const char* message);
void JS_ThrowReferenceError(const char* message);
KV_BUILTIN(JS_ThrowNoMessageTypeError);

// Error.prototype.toString: "name: message", "name" or "message".
KV_BUILTIN(JS_ErrorToString);

// The seven kinds' prototypes and constructors; each constructor is bound
// on the global object (when there is one) under the kind's name.
void JS_SetUpErrorKinds();

}  // namespace kv
