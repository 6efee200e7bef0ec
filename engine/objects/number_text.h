// Number text and digit helpers of the script-object runtime.
#pragma once
#include <cstddef>

namespace kv {

// Writes the text of *value with its terminating zero into buffer and returns
// the address of that zero, or null when the buffer is too small. digits 0
// (or below) asks for the shortest text that reads back as the same double;
// a positive count for that many correctly rounded significant digits.
// Exponential form is used when the decimal exponent e (value = 0.d1..dn x
// 10^e) is at most -6 or above n + 20: 1e21 -> "1e+21", 1e-7 -> "1e-7".
char* NumberToText(char* buffer, const double* value, int digits, size_t bufferSize);

// The position of ch in "0123456789abcdefghijklmnopqrstuvwxyz" or its upper-case
// form when below radix (at most 36), else -1.
int DigitValue(char ch, int radix);
inline bool IsRadixDigit(char ch, int radix) { return DigitValue(ch, radix) >= 0; }

}  // namespace kv
