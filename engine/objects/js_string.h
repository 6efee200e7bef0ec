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

void String_Call(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void String_Construct(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void String_GetProperty(TWObjectBase* object, RValue* out, const char* name);
void String_ToString(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void String_FromCharCode(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

void String_charAt(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void String_charCodeAt(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void String_concat(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void String_indexOf(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void String_lastIndexOf(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void String_localeCompare(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void String_slice(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void String_substring(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void String_toLowerCase(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void String_toUpperCase(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void String_trim(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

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
