// Number objects, radix text and the runtime's decimal formatting.
#include "engine/objects/js_number.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/script_ref.h"
#include "engine/core/builtin_result.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_object.h"
#include "engine/objects/type_conversions.h"

namespace kv {

namespace {

constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr size_t kRadixBuffer = 1280;

// 17 significant digits of |v| (v finite, not zero) and the decimal
// exponent of the first: |v| = 0.d1d2...d17 x 10^(exp + 1).
struct Digits {
  char d[18];
  int exp;
};

Digits SeventeenDigits(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.16e", std::fabs(v));  // d.dddddddddddddddde±xx
  Digits out{};
  out.d[0] = buffer[0];
  std::memcpy(out.d + 1, buffer + 2, 16);
  out.d[17] = '\0';
  out.exp = std::atoi(std::strchr(buffer, 'e') + 1);
  return out;
}

// The digit at decimal position p (10^p) of |v| from its 17 digits; 0
// beyond them.
int DigitAt(const Digits& g, int p) {
  const int index = g.exp - p;
  return index >= 0 && index < 17 ? g.d[index] - '0' : 0;
}

// Digits of |v| from position `high` down to `low` (inclusive), rounded half
// away from zero at `low` using the 17 digits; the result may gain a
// leading 1 (then *carry is set).
std::string RoundedDigits(const Digits& g, int high, int low, bool* carry) {
  std::string s;
  for (int p = high; p >= low; --p) s += static_cast<char>('0' + DigitAt(g, p));
  *carry = false;
  if (DigitAt(g, low - 1) >= 5) {
    int i = static_cast<int>(s.size()) - 1;
    for (; i >= 0; --i) {
      if (s[static_cast<size_t>(i)] == '9') {
        s[static_cast<size_t>(i)] = '0';
      } else {
        ++s[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) {
      s.insert(s.begin(), '1');
      *carry = true;
    }
  }
  return s;
}

std::string ExponentText(int e) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "e%c%03d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  return buffer;
}

double PrimitiveOf(CInstance* self, bool* found) {
  TWObjectBase* object = JS_SelfObject(self);
  const RValue* cell = object != nullptr ? object->FindPropertyRef("[[PrimitiveValue]]") : nullptr;
  *found = cell != nullptr && KindOf(cell) != KIND_UNSET;
  if (!*found) return JsNaN();
  RValue n;
  MakeUnset(&n);
  JsToNumber(&n, cell);
  return KindOf(&n) == KIND_NUMBER ? n.real : JsNaN();
}

bool IsNumberObject(CInstance* self) {
  TWObjectBase* object = JS_SelfObject(self);
  return object != nullptr && object->className != nullptr && std::strcmp(object->className, "Number") == 0;
}


std::string ToStringText(double v) {
  RValue n, t;
  MakeReal(&n, v);
  MakeUnset(&t);
  JS_ToString(&t, &n);
  std::string s = JS_StringText(&t);
  FreeValue(&t);
  return s;
}

double IntegerArg(RValue* args, int index) { return JsToInteger(&args[index]); }

}  // namespace

void NumberToRadixInteger(char* text, double value, int radix) {
  char digits[kRadixBuffer];
  int n = 0;
  do {
    digits[n++] = kDigits[static_cast<int>(std::fmod(value, radix))];
    value = std::floor(value / radix);
  } while (value > 0 && n < static_cast<int>(sizeof digits));
  for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
  text[n] = '\0';
}

void NumberToRadixFraction(char* text, double fraction, int radix, size_t room) {
  size_t n = 0;
  while (fraction > 0 && n + 1 < room) {
    const double y = fraction * radix;
    const double whole = std::floor(y);
    text[n++] = kDigits[static_cast<int>(whole)];
    fraction = y - whole;
  }
  text[n] = '\0';
}

std::string NumberToRadixText(double v, int radix) {
  char buffer[kRadixBuffer] = {};
  size_t at = 0;
  double integer = std::trunc(v);
  const double fraction = std::fabs(v - integer);
  if (v < 0) buffer[at++] = '-';
  integer = std::fabs(integer);
  NumberToRadixInteger(buffer + at, integer, radix);
  at += std::strlen(buffer + at);
  if (fraction > 0 && at + 2 < sizeof buffer) {
    buffer[at++] = '.';
    NumberToRadixFraction(buffer + at, fraction, radix, sizeof buffer - at);
  }
  return buffer;
}

std::string JS_FormatFixed(double v, int f) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  const bool negative = std::signbit(v) && v != 0;
  std::string digits;
  int intDigits = 1;
  if (v == 0) {
    digits = std::string(static_cast<size_t>(1 + f), '0');
  } else {
    const Digits g = SeventeenDigits(v);
    const int high = g.exp > 0 ? g.exp : 0;
    bool carry = false;
    digits = RoundedDigits(g, high, -f, &carry);
    intDigits = high + 1 + (carry ? 1 : 0);
  }
  std::string text = negative ? "-" : "";
  text += digits.substr(0, static_cast<size_t>(intDigits));
  if (f > 0) text += "." + digits.substr(static_cast<size_t>(intDigits));
  return text;
}

std::string JS_FormatExponential(double v, int f) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  const bool negative = std::signbit(v) && v != 0;
  std::string digits;
  int e = 0;
  if (v == 0) {
    digits = std::string(static_cast<size_t>(1 + f), '0');
  } else {
    const Digits g = SeventeenDigits(v);
    bool carry = false;
    digits = RoundedDigits(g, g.exp, g.exp - f, &carry);
    e = g.exp;
    if (carry) {
      digits.pop_back();
      ++e;
    }
  }
  std::string text = negative ? "-" : "";
  text += digits[0];
  if (f > 0) text += "." + digits.substr(1);
  return text + ExponentText(e);
}

std::string JS_FormatGeneral(double v, int p) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  if (p < 1) p = 1;
  int x = 0;
  if (v != 0) {
    const Digits g = SeventeenDigits(v);
    bool carry = false;
    RoundedDigits(g, g.exp, g.exp - (p - 1), &carry);
    x = g.exp + (carry ? 1 : 0);
  }
  std::string s;
  const bool exponential = x < -4 || x >= p;
  if (exponential) {
    s = JS_FormatExponential(v, p - 1);
  } else {
    s = JS_FormatFixed(v, p - 1 - x);
  }
  // Trailing zeros of the fraction go, and a point left alone with them.
  const size_t e = exponential ? s.find('e') : s.size();
  std::string mantissa = s.substr(0, e);
  const std::string exponent = s.substr(e);
  if (mantissa.find('.') != std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + exponent;
}

KV_BUILTIN(Number_Call) {
  if (argc < 1) {
    Result_Real(result, 0);
    return;
  }
  RValue n;
  MakeUnset(&n);
  const int status = JsToNumber(&n, &args[0]);
  if (status == 1) JS_ThrowTypeError("Could not convert to a number");
  if (status != 0) return;
  FreeValue(&result);
  result = n;
}

KV_BUILTIN(Number_Construct) {
  RValue n;
  MakeReal(&n, 0);
  if (argc > 0) {
    JsToNumber(&n, &args[0]);
    if (KindOf(&n) != KIND_NUMBER) MakeReal(&n, JsNaN());
  }
  RValue made;
  MakeUndefined(&made);
  JS_MakeWrapper(&made, "Number", JsRuntime().numberPrototype, &n);
  FreeValue(&result);
  result = made;
}

KV_BUILTIN(Number_toString) {
  if (!IsNumberObject(self)) {
    JS_ThrowTypeError("Cannot use Number.prototype.toString on an object which is not of type Number.");
    return;
  }
  bool found = false;
  const double v = PrimitiveOf(self, &found);
  int radix = 10;
  if (argc == 1 && KindOf(&args[0]) != KIND_UNDEFINED) {
    const double r = IntegerArg(args, 0);
    radix = (r >= -2147483648.0 && r <= 2147483647.0) ? static_cast<int>(r) : INT32_MIN;
  }
  if (radix == 10) {
    Result_String(result, ToStringText(v));
    return;
  }
  if (radix < 2 || radix > 36) {
    JS_ThrowRangeError("Number.prototype.toString radix must be between 2 and 36 inclusive.");
    return;
  }
  if (std::isnan(v)) {
    Result_String(result, "NaN");
  } else if (std::isinf(v)) {
    Result_String(result, ToStringText(v));
  } else {
    Result_String(result, NumberToRadixText(v, radix));
  }
}

KV_BUILTIN(Number_toLocaleString) {
  if (!IsNumberObject(self)) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  bool found = false;
  Result_String(result, ToStringText(PrimitiveOf(self, &found)));
}

KV_BUILTIN(Number_valueOf) {
  if (!IsNumberObject(self)) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  bool found = false;
  const double v = PrimitiveOf(self, &found);
  Result_Real(result, v);
}

KV_BUILTIN(Number_toFixed) {
  double digits = 0;
  if (argc >= 1) digits = IntegerArg(args, 0);
  if (digits < 0 || digits > 20) {
    JS_ThrowRangeError("Number.prototype.toFixed fraction digits should be >= 1 and <= 20");
    return;
  }
  bool found = false;
  const double v = PrimitiveOf(self, &found);
  if (std::isnan(v)) {
    Result_String(result, "NaN");
  } else if (std::fabs(v) >= 1e21) {
    Result_String(result, ToStringText(v));
  } else {
    Result_String(result, JS_FormatFixed(v, static_cast<int>(digits)));
  }
}

KV_BUILTIN(Number_toExponential) {
  double digits = 5;
  if (argc >= 1 && KindOf(&args[0]) != KIND_UNDEFINED) {
    digits = IntegerArg(args, 0);
    if (digits < 0 || digits > 20) {
      JS_ThrowRangeError("Number.prototype.toExponential fraction digits should be >= 1 and <= 20");
      return;
    }
  }
  bool found = false;
  const double v = PrimitiveOf(self, &found);
  Result_String(result, std::isnan(v) ? "NaN" : JS_FormatExponential(v, static_cast<int>(digits)));
}

KV_BUILTIN(Number_toPrecision) {
  bool found = false;
  const double v = PrimitiveOf(self, &found);
  if (argc < 1 || KindOf(&args[0]) == KIND_UNDEFINED) {
    Result_String(result, std::isnan(v) ? "NaN" : ToStringText(v));
    return;
  }
  const double p = IntegerArg(args, 0);
  if (p < 1 || p > 20) {
    JS_ThrowRangeError("Number.prototype.toPrecision fraction digits should be > 1 and <= 20");
    return;
  }
  if (std::isnan(v)) {
    Result_String(result, "NaN");
    return;
  }
  std::string s = JS_FormatGeneral(v, static_cast<int>(p));
  if (p > static_cast<double>(s.size()) && s.find('.') == std::string::npos)
    s = JS_FormatFixed(v, static_cast<int>(p) - static_cast<int>(s.size()));
  Result_String(result, s);
}

void JS_SetUpNumber() {
  JsRuntimeState& rt = JsRuntime();
  RValue protoValue;
  TWObjectBase* proto = Object_NewPlain(&protoValue);
  proto->className = "Number";
  rt.numberPrototype = proto;
  rt.numberConstruct = Number_Construct;
  struct Row {
    const char* name;
    BuiltinRoutine routine;
    int length;
  };
  const Row rows[] = {
      {"toString", Number_toString, 0}, {"toLocaleString", Number_toLocaleString, 0},
      {"valueOf", Number_valueOf, 0}, {"toFixed", Number_toFixed, 1},
      {"toExponential", Number_toExponential, 1}, {"toPrecision", Number_toPrecision, 1},
  };
  for (const Row& row : rows) {
    RValue fn;
    JS_MakeFunction(&fn, row.routine, row.length, false);
    proto->AddValueProperty(row.name, &fn, JS_ATTR_HIDDEN);
  }
  proto->AddRealProperty("[[PrimitiveValue]]", 0, 0);
  RValue ctorValue;
  CScriptRef* ctor = JS_MakeFunction(&ctorValue, Number_Call, 0, false);
  ctor->construct = Number_Construct;
  proto->AddObjectProperty("constructor", ctor, 0);
  ctor->AddRealProperty("MAX_VALUE", std::bit_cast<double>(uint64_t{0x7FEFFFFFFFFFFFFFull}), 0);
  ctor->AddRealProperty("MIN_VALUE", std::bit_cast<double>(uint64_t{1}), 0);
  ctor->AddRealProperty("NaN", JsNaN(), 0);
  ctor->AddRealProperty("NEGATIVE_INFINITY", -INFINITY, 0);
  ctor->AddRealProperty("POSITIVE_INFINITY", INFINITY, 0);
  ctor->prototype = rt.objectPrototype;
  RValue* slot = JS_InternalSlot(ctor, 0);
  MakeObject(slot, proto);
  slot->flags = JS_ATTR_HIDDEN;
  if (rt.global != nullptr) rt.global->AddObjectProperty("Number", ctor, 0);
}

}  // namespace kv
