// The script text-to-number grammar and the default number conversion used
// by the argument conversions.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/args.h"
#include "engine/core/utf8.h"

namespace kv {

namespace {

// White space of the number grammar: the ASCII controls 9 to 13, the blank,
// U+00A0, and above it the separators and format, surrogate and private-use
// characters of the 16-bit range. (Spacing combining marks are left to the
// script-object runtime's full conversion.)
bool IsScriptWhiteSpace(uint32_t c) {
  if (c > 0xFFFF) return false;
  if (c <= 0xA0) return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0;
  switch (c) {
    case 0x00AD: case 0x061C: case 0x06DD: case 0x070F: case 0x08E2:
    case 0x1680: case 0x180E: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
      return true;
    default:
      break;
  }
  return (c >= 0x0600 && c <= 0x0605) || (c >= 0x0890 && c <= 0x0891) ||
         (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F) ||
         (c >= 0xD800 && c <= 0xF8FF) || (c >= 0xFFF9 && c <= 0xFFFB);
}

const char* SkipWhiteSpace(const char* p, bool (*isWhiteSpace)(uint32_t)) {
  for (;;) {
    const char* q = p;
    if (*q == 0) return p;
    uint32_t c = Utf8_DecodeChar(&q);
    if (!isWhiteSpace(c)) return p;
    p = q;
  }
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWith(const char* p, const char* word) { return std::strncmp(p, word, std::strlen(word)) == 0; }

// Length of the longest decimal literal at p, 0 when there is none.
size_t DecimalLiteralLength(const char* p) {
  size_t i = 0;
  if (p[i] == '+' || p[i] == '-') ++i;
  size_t digits = 0;
  while (IsDigit(p[i])) { ++i; ++digits; }
  if (p[i] == '.') {
    ++i;
    while (IsDigit(p[i])) { ++i; ++digits; }
  }
  if (digits == 0) return 0;
  if (p[i] == 'e' || p[i] == 'E' || p[i] == 'd' || p[i] == 'D') {
    size_t j = i + 1;
    if (p[j] == '+' || p[j] == '-') ++j;
    if (IsDigit(p[j])) {
      while (IsDigit(p[j])) ++j;
      i = j;
    }
  }
  return i;
}

double ParseDecimal(const char* p, size_t length) {
  char local[128];
  std::string big;
  char* buf = local;
  if (length >= sizeof local) {
    big.assign(length + 1, '\0');
    buf = big.data();
  }
  for (size_t i = 0; i < length; ++i) {
    char c = p[i];
    buf[i] = (c == 'd' || c == 'D') ? 'e' : c;
  }
  buf[length] = 0;
  return std::strtod(buf, nullptr);  // overflow gives +-HUGE_VAL, underflow 0
}

}  // namespace

double ScriptStringToNumber(const char* text) {
  return ScriptStringToNumberWith(text, IsScriptWhiteSpace, std::numeric_limits<double>::quiet_NaN());
}

double ScriptStringToNumberWith(const char* text, bool (*isWhiteSpace)(uint32_t), double nan) {
  const double inf = std::numeric_limits<double>::infinity();
  if (text == nullptr) return 0.0;
  const char* p = SkipWhiteSpace(text, isWhiteSpace);
  if (*p == 0) return 0.0;

  double value;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    p += 2;
    if (HexDigit(*p) < 0) return nan;
    uint32_t acc = 0;
    while (HexDigit(*p) >= 0) {
      acc = acc * 16u + static_cast<uint32_t>(HexDigit(*p));
      ++p;
    }
    value = static_cast<double>(static_cast<int32_t>(acc));
  } else if (*p == 'I') {
    if (!StartsWith(p, "Infinity")) return nan;
    value = inf;
    p += 8;
  } else if ((*p == '-' || *p == '+') && StartsWith(p + 1, "Infinity")) {
    value = *p == '-' ? -inf : inf;
    p += 9;
  } else if (*p == '-' || *p == '+' || *p == '.' || IsDigit(*p)) {
    size_t n = DecimalLiteralLength(p);
    if (n == 0) return nan;
    value = ParseDecimal(p, n);
    p += n;
  } else {
    return nan;
  }
  return *SkipWhiteSpace(p, isWhiteSpace) == 0 ? value : nan;
}

int DefaultArgNumberConverter(RValue* out, const RValue* in) {
  switch (KindOf(in)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      MakeReal(out, in->real);
      return 0;
    case KIND_INT32:
      MakeReal(out, static_cast<double>(in->i32));
      return 0;
    case KIND_INT64:
      MakeReal(out, static_cast<double>(in->i64));
      return 0;
    case KIND_UNDEFINED:
      MakeReal(out, std::numeric_limits<double>::quiet_NaN());
      return 0;
    case KIND_NULL:
      MakeReal(out, 0.0);
      return 0;
    case KIND_STRING:
      MakeReal(out, ScriptStringToNumber(StringValueText(in)));
      return 0;
    default:
      return 1;  // objects need the script-object runtime
  }
}

namespace {
ArgNumberConverter g_converter = nullptr;
}

void SetArgNumberConverter(ArgNumberConverter converter) { g_converter = converter; }

ArgNumberConverter GetArgNumberConverter() {
  return g_converter != nullptr ? g_converter : &DefaultArgNumberConverter;
}

}  // namespace kv
