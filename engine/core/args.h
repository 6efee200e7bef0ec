// Argument conversions of built-in functions. Each reads args[index]; a kind
// it cannot convert raises a run-time error naming the current built-in and
// the argument ("%s argument %d incorrect type (%s) expecting ...", the
// argument counted from 1, the kind's name) and, when errors are caught,
// gives the fallback shown.
//
// Numbers and bools convert by truncation toward zero; NaN and the
// infinities give 0, values outside the target range the "integer
// indefinite" (INT32_MIN / INT64_MIN) as the processor does. Strings and
// objects go through the script number conversion first (see
// SetArgNumberConverter).
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/value.h"

namespace kv {

double ArgToReal(RValue* args, int index);         // "... (TWGR)", 0
float ArgToFloat(RValue* args, int index);         // "... (TWGF)", 0; strings are errors
int32_t ArgToInt32(RValue* args, int index);       // "... (TWGI32)", 0
uint32_t ArgToUInt32(RValue* args, int index);     // "... (TWGU32)", 0
int64_t ArgToInt64(RValue* args, int index);       // "... expecting a Number", 0
bool ArgToBool(RValue* args, int index);           // "... (TWGB)", false

// Narrower readings some families use.
// The number narrowed to float (not-a-number and infinities pass through,
// unlike ArgToFloat).
inline float ArgRealToFloat(RValue* args, int index) { return static_cast<float>(ArgToReal(args, index)); }
// The 32-bit integer's bits as unsigned (colours with alpha).
inline uint32_t ArgToInt32Bits(RValue* args, int index) { return static_cast<uint32_t>(ArgToInt32(args, index)); }
// A colour 0xBBGGRR: the low 24 bits of the 64-bit integer.
inline uint32_t ArgToColour(RValue* args, int index) { return static_cast<uint32_t>(ArgToInt64(args, index)) & 0xFFFFFFu; }

// A number (truncated), an int32, an int64 or a pointer as a 64-bit value
// (pointers keep all their bits). "... expecting a Number or Pointer", -1.
int64_t ArgToIntOrPointer(RValue* args, int index);

// A string's own text (null for a string without text); numbers, bools,
// int32, int64 and objects give their text form. Other kinds raise
// "... expecting a String (TWGS)" and give null.
// The text belongs to the runtime: it stays valid until the built-in call
// that asked for it returns. Never free it; copy it to keep it.
const char* ArgToString(RValue* args, int index);

// The same as a std::string ("" where ArgToString gives null).
std::string ArgToStdString(RValue* args, int index);

// Argument-count check for built-ins that take a range of counts: false,
// after raising "%s() - wrong number of arguments" with the current
// built-in's name, when argc is outside [minCount, maxCount].
bool CheckArgCount(int argc, int minCount, int maxCount);
inline bool CheckArgCount(int argc, int count) { return CheckArgCount(argc, count, count); }

// The number conversion that strings and objects go through. Returns 0 and
// a number in *out on success, non-zero when the value gave no number (the
// argument then reads as 0). The script-object runtime installs its full
// conversion; the default one parses strings with ScriptStringToNumber and
// gives no number for objects.
using ArgNumberConverter = int (*)(RValue* out, const RValue* in);
void SetArgNumberConverter(ArgNumberConverter converter);  // null restores the default
ArgNumberConverter GetArgNumberConverter();
int DefaultArgNumberConverter(RValue* out, const RValue* in);

// The number a script text denotes: white space around it is ignored; "0x"
// hexadecimal (32-bit, wrapping, read as signed), "Infinity" with an
// optional sign, or a decimal literal (exponent letters e, E, d, D); an empty
// or blank text is 0; anything else is NaN. Null counts as empty.
double ScriptStringToNumber(const char* text);
// The same grammar with the caller's white-space set and NaN value (the
// script-object runtime passes its Unicode white space and its NaN).
double ScriptStringToNumberWith(const char* text, bool (*isWhiteSpace)(uint32_t), double nan);

}  // namespace kv
