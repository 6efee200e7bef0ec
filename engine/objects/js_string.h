// String objects of the script-object runtime and the String.prototype
// methods that do not use regular expressions. Positions count UTF-16
// code units; result texts are written with the full-code-point UTF-8
// writer. A String object holds "[[PrimitiveValue]]" (the text),
// "[[PrimitiveValue_UTF16]]" (an owned C_UTF16String), one undefined index
// property per code unit (attributes 7, so enumeration lists them) and
// "length"; its lookup hook String_GetProperty answers index names with
// the one-unit string. Main thread only.
#pragma once
#include "engine/core/builtin_function.h"
#include "engine/core/value.h"

namespace kv {

class TWObjectBase;

KV_BUILTIN(String_Call);
KV_BUILTIN(String_Construct);
void String_GetProperty(TWObjectBase* object, RValue* out, const char* name);
KV_BUILTIN(String_ToString);
KV_BUILTIN(String_FromCharCode);

KV_BUILTIN(String_charAt);
KV_BUILTIN(String_charCodeAt);
KV_BUILTIN(String_concat);
KV_BUILTIN(String_indexOf);
KV_BUILTIN(String_lastIndexOf);
KV_BUILTIN(String_localeCompare);
KV_BUILTIN(String_slice);
KV_BUILTIN(String_substring);
KV_BUILTIN(String_toLowerCase);
KV_BUILTIN(String_toUpperCase);
KV_BUILTIN(String_trim);

// A position argument: ToInteger, then 32 bits (outside them INT32_MIN).
int32_t JS_PositionArg(int argc, RValue* args, int index);
// The self text of a String method (JS_ToString of self); false after a
// TypeError "NoMessage" (status 1) or with an exception unwinding.
bool JS_SelfText(CInstance* self, RValue* text);

// Builds String.prototype, the String function and "fromCharCode"; binds
// "String" on the global object when there is one. The pattern methods
// (match, replace, search, split) are added by the RegExp family.
void String_InitPrototype();

}  // namespace kv
