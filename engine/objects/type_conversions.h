// Numeric conversions of the script-object runtime. Every conversion of a
// value to a number goes through JsToNumber: the interpreter's arithmetic and
// the argument conversion of built-in functions (InstallScriptNumberConversion
// plugs it into the argument readers).
#pragma once
#include "engine/core/value.h"

namespace kv {

// Status of a conversion.
enum JsConvertStatus : int {
  JS_CONVERT_DONE = 0,
  JS_CONVERT_NO_PRIMITIVE = 1,  // an object gave no primitive value; the caller raises its TypeError
  JS_CONVERT_THROWING = 2,      // a script exception is propagating; the caller returns at once
};

// Turns an object into a primitive value (valueOf first, then toString).
// Returns a JsConvertStatus. The object runtime installs it; without one,
// objects give JS_CONVERT_NO_PRIMITIVE.
using JsToPrimitiveHook = int (*)(RValue* out, const RValue* object);
void SetJsToPrimitiveHook(JsToPrimitiveHook hook);

// The not-a-number the conversions write (every fraction bit set).
double JsNaN();

// The number a script text denotes (white space is the runtime's full set).
double JsStringToNumber(const char* text);

// Sets out's kind and payload without releasing what it held; kinds that
// have no number (arrays, pointers, vectors, ...) leave out untouched.
int JsToNumber(RValue* out, const RValue* in);
int JsToInt32(RValue* out, const RValue* in);   // out untouched on a non-zero status
int JsToUint32(RValue* out, const RValue* in);  // out untouched on a non-zero status
double JsToInteger(const RValue* in);           // failures count as +0
void JsToUint16(RValue* out, const RValue* in); // failures count as +0

// True for the runtime's white-space code points.
bool JsIsWhiteSpace(uint32_t codePoint);

// Makes JsToNumber the number conversion of built-in arguments.
void InstallScriptNumberConversion();

}  // namespace kv
