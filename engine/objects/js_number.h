// The Number object of the script-object runtime: the Number prototype's
// formatting methods, the Number function and its constants, and numbers
// as text in a radix. Decimal formatting follows the runtime's rule: the
// value is first taken to 17 significant digits, then rounded half away
// from zero at the last written digit; places beyond the 17 are 0; an
// exponent has at least three digits (1.5e+003). Main thread only.
#pragma once
#include <string>

#include "engine/core/builtin_function.h"

namespace kv {

// Digits of a non-negative whole double in a radix (2 to 36), most
// significant first, written at `text` with a NUL.
void NumberToRadixInteger(char* text, double value, int radix);
// Digits of a fraction in (0, 1) after the point (nothing else for other
// values), with a NUL, writing at most `room` bytes (NUL included).
void NumberToRadixFraction(char* text, double fraction, int radix, size_t room);
// The whole text of a finite number in a radix: sign, integer digits, and
// '.' with the fraction digits when there is a fraction.
std::string NumberToRadixText(double value, int radix);

// The runtime's "%.*f", "%.*e" and "%.*g" texts.
std::string JS_FormatFixed(double value, int fractionDigits);
std::string JS_FormatExponential(double value, int fractionDigits);
std::string JS_FormatGeneral(double value, int precision);

KV_BUILTIN(Number_Call);
KV_BUILTIN(Number_Construct);
KV_BUILTIN(Number_toString);
KV_BUILTIN(Number_toLocaleString);
KV_BUILTIN(Number_valueOf);
KV_BUILTIN(Number_toFixed);
KV_BUILTIN(Number_toExponential);
KV_BUILTIN(Number_toPrecision);

// The Number set-up (start-up step 9).
void JS_SetUpNumber();

}  // namespace kv
