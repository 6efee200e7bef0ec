// Number text: correctly rounded digits from the standard library's
// shortest / fixed-precision conversions, laid out in the runtime's format.
#include "engine/objects/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

// Digits d1..dn (no trailing zeros) and exponent e with |v| = 0.d1..dn x 10^e.
struct Digits {
  char text[800];
  int count = 0;
  int exponent = 0;
};

bool GenerateDigits(double magnitude, int digits, Digits* out) {
  char sci[820];
  char* end;
  if (digits == 0) {
    auto r = std::to_chars(sci, sci + sizeof sci - 1, magnitude, std::chars_format::scientific);
    if (r.ec != std::errc()) return false;
    end = r.ptr;
  } else {
    int precision = digits > 760 ? 760 : digits;
    int len = std::snprintf(sci, sizeof sci, "%.*e", precision - 1, magnitude);
    if (len <= 0 || len >= static_cast<int>(sizeof sci)) return false;
    end = sci + len;
  }
  *end = 0;
  // "d[.ddd]e[+-]xx"
  const char* e = std::strchr(sci, 'e');
  if (e == nullptr) return false;
  int n = 0;
  for (const char* p = sci; p < e; ++p)
    if (*p >= '0' && *p <= '9') out->text[n++] = *p;
  while (n > 1 && out->text[n - 1] == '0') --n;
  out->count = n;
  out->exponent = std::atoi(e + 1) + 1;
  return true;
}

}  // namespace

char* NumberToText(char* buffer, const double* value, int digits, size_t bufferSize) {
  if (digits < 0) digits = 0;
  if (buffer == nullptr || value == nullptr || bufferSize < static_cast<size_t>(digits) + 10) return nullptr;
  double v = *value;
  char* p = buffer;
  if (std::isnan(v)) {
    std::memcpy(p, "NaN", 4);
    return p + 3;
  }
  if (std::signbit(v)) *p++ = '-';
  if (std::isinf(v)) {
    std::memcpy(p, "Infinity", 9);
    return p + 8;
  }
  if (v == 0.0) {
    std::memcpy(p, "0", 2);
    return p + 1;
  }
  Digits d;
  if (!GenerateDigits(std::fabs(v), digits, &d)) return nullptr;
  const int n = d.count;
  const int e = d.exponent;
  if (bufferSize < static_cast<size_t>(n) + 6) return nullptr;
  char* limit = buffer + bufferSize - 1;  // last byte reserved for the zero
  auto put = [&](char c) {
    if (p >= limit) return false;
    *p++ = c;
    return true;
  };
  if (e <= -6 || e > n + 20) {
    if (!put(d.text[0])) return nullptr;
    if (n > 1) {
      if (!put('.')) return nullptr;
      for (int i = 1; i < n; ++i)
        if (!put(d.text[i])) return nullptr;
    }
    int x = e - 1;
    if (!put('e') || !put(x < 0 ? '-' : '+')) return nullptr;
    char num[16];
    int len = std::snprintf(num, sizeof num, "%d", x < 0 ? -x : x);
    for (int i = 0; i < len; ++i)
      if (!put(num[i])) return nullptr;
  } else if (e <= 0) {
    if (!put('0') || !put('.')) return nullptr;
    for (int i = 0; i < -e; ++i)
      if (!put('0')) return nullptr;
    for (int i = 0; i < n; ++i)
      if (!put(d.text[i])) return nullptr;
  } else {
    for (int i = 0; i < n; ++i) {
      if (i == e && !put('.')) return nullptr;
      if (!put(d.text[i])) return nullptr;
    }
    for (int i = n; i < e; ++i)
      if (!put('0')) return nullptr;
  }
  *p = 0;
  return p;
}

int DigitValue(char ch, int radix) {
  static const char kLower[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  static const char kUpper[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  if (radix > 36) radix = 36;
  for (int i = 0; i < radix; ++i)
    if (ch == kLower[i] || ch == kUpper[i]) return i;
  return -1;
}

}  // namespace kv
