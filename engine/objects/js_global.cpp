// The global object, its functions and the kv object.
#include "engine/objects/js_global.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/builtin_result.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/constants.h"
#include "engine/core/script_ref.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_object.h"
#include "engine/objects/number_text.h"
#include "engine/objects/type_conversions.h"

namespace kv {

namespace {

double NumberArg(int argc, RValue* args) {
  RValue undefined;
  MakeUndefined(&undefined);
  RValue n;
  MakeUnset(&n);
  JsToNumber(&n, argc > 0 ? &args[0] : &undefined);
  const double d = KindOf(&n) == KIND_NUMBER ? n.real : 0.0;
  FreeValue(&n);
  return d;
}

bool LeadingSpace(char c) { return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20; }

// The text of args[0] for parseInt / parseFloat; false after the TypeError
// or with an exception unwinding.
bool TextArg(RValue* args, RValue* text, const char* message) {
  MakeUnset(text);
  const int status = JS_ToString(text, &args[0]);
  if (status == 1) JS_ThrowTypeError(message);
  if (status != 0) {
    FreeValue(text);
    return false;
  }
  return true;
}

void AddFunction(TWObjectBase* target, const char* name, BuiltinRoutine routine, uint32_t flags) {
  RValue fn;
  JS_MakeFunction(&fn, routine, 0, false);
  target->AddValueProperty(name, &fn, flags);
}

}  // namespace

KV_BUILTIN(JS_isNaN) {
  const double d = NumberArg(argc, args);
  FreeValue(&result);
  Result_Bool(result, std::isnan(d));
}

KV_BUILTIN(JS_isFinite) {
  const double d = NumberArg(argc, args);
  FreeValue(&result);
  Result_Bool(result, std::isfinite(d));
}

KV_BUILTIN(JS_parseInt) {
  if (argc < 1) {
    Result_Real(result, JsNaN());
    return;
  }
  RValue text;
  if (!TextArg(args, &text, "parseInt expects a string as the first argument")) return;
  const std::string s = JS_StringText(&text);
  FreeValue(&text);
  size_t i = 0;
  while (i < s.size() && LeadingSpace(s[i])) ++i;
  int32_t sign = 1;
  if (i < s.size() && s[i] == '-') {
    sign = -1;
    ++i;
  } else if (i < s.size() && s[i] == '+') {
    ++i;
  }
  RValue undefined;
  MakeUndefined(&undefined);
  RValue r;
  MakeUnset(&r);
  JsToInt32(&r, argc > 1 ? &args[1] : &undefined);
  int radix = KindOf(&r) == KIND_NUMBER ? static_cast<int>(r.real) : 0;
  const bool hexPrefix = i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X');
  if (radix == 0) {
    radix = 10;
    if (hexPrefix) {
      radix = 16;
      i += 2;
    }
  } else if (radix < 2 || radix > 36) {
    Result_Real(result, JsNaN());
    return;
  } else if (radix == 16 && hexPrefix) {
    i += 2;
  }
  if (i >= s.size() || !IsRadixDigit(s[i], radix)) {
    Result_Real(result, JsNaN());
    return;
  }
  uint32_t acc = 0;
  for (; i < s.size() && IsRadixDigit(s[i], radix); ++i)
    acc = acc * static_cast<uint32_t>(radix) + static_cast<uint32_t>(DigitValue(s[i], radix));
  Result_Real(result, static_cast<int32_t>(static_cast<uint32_t>(sign) * acc));
}

KV_BUILTIN(JS_parseFloat) {
  if (argc < 1) {
    Result_Real(result, JsNaN());
    return;
  }
  RValue text;
  if (!TextArg(args, &text, "parseFloat expects a string as the first argument")) return;
  const std::string s = JS_StringText(&text);
  FreeValue(&text);
  size_t i = 0;
  while (i < s.size() && LeadingSpace(s[i])) ++i;
  // The longest decimal literal: sign, digits, '.', fraction, exponent.
  std::string literal;
  size_t j = i;
  if (j < s.size() && (s[j] == '+' || s[j] == '-')) literal += s[j++];
  size_t digits = 0;
  while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) literal += s[j++], ++digits;
  if (j < s.size() && s[j] == '.') {
    literal += s[j++];
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) literal += s[j++], ++digits;
  }
  if (digits == 0) {
    Result_Real(result, JsNaN());
    return;
  }
  if (j < s.size() && (s[j] == 'e' || s[j] == 'E' || s[j] == 'd' || s[j] == 'D')) {
    size_t k = j + 1;
    std::string exponent = "e";
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) exponent += s[k++];
    size_t expDigits = 0;
    while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) exponent += s[k++], ++expDigits;
    if (expDigits > 0) literal += exponent;
  }
  const double d = std::strtod(literal.c_str(), nullptr);  // the C locale: '.' is the decimal point
  Result_Real(result, std::isinf(d) ? JsNaN() : d);
}

KV_BUILTIN(JS_Unimplemented) { JS_ThrowReferenceError("unimplemented function"); }

void JS_SetUpGlobalObject(TWObjectBase* global) {
  JsRuntimeState& rt = JsRuntime();
  RValue v;
  MakeUndefined(&v);
  global->AddValueProperty("undefined", &v, 0);
  global->AddRealProperty("NaN", JsNaN(), 0);
  global->AddRealProperty("Infinity", INFINITY, 0);
  AddFunction(global, "isNaN", JS_isNaN, JS_ATTR_HIDDEN);
  AddFunction(global, "isFinite", JS_isFinite, JS_ATTR_HIDDEN);
  AddFunction(global, "parseInt", JS_parseInt, JS_ATTR_HIDDEN);
  AddFunction(global, "parseFloat", JS_parseFloat, JS_ATTR_HIDDEN);
  for (const char* name : {"decodeURI", "decodeURIComponent", "encodeURI", "encodeURIComponent"})
    AddFunction(global, name, JS_Unimplemented, JS_ATTR_HIDDEN);
  JS_SetUpPlain(global);
  global->prototype = rt.objectPrototype;  // still empty at this step

  RValue kvValue;
  TWObjectBase* kvObject = Object_NewPlain(&kvValue);
  kvObject->prototype = nullptr;
  for (int id = 0; id < Builtin_Count(); ++id) {
    BuiltinFunction* entry = Builtin_Entry(id);
    if (entry == nullptr) continue;
    RValue fn;
    JS_MakeFunction(&fn, entry->routine, entry->argc, false);
    kvObject->AddValueProperty(entry->name, &fn, FLAG_ENUMERABLE);
  }
  for (int i = 0; i < Constant_Count(); ++i) {
    const char* name = Constant_NameAt(i);
    if (name == nullptr || std::strcmp(name, "global") == 0) continue;
    kvObject->AddValueProperty(name, Constant_ValueAt(i), FLAG_ENUMERABLE);
  }
  for (int id = 0; id < BuiltinVariable_Count(); ++id) {
    const BuiltinVariable* variable = BuiltinVariable_Get(id);
    if (variable == nullptr || variable->name == nullptr || !IsGlobalBuiltinVariableName(variable->name)) continue;
    TWObjectBase* accessor = JS_MakeBuiltinVariableAccessor(variable->getter, variable->setter);
    kvObject->AddObjectProperty(variable->name, accessor, FLAG_ENUMERABLE);
  }
  global->AddObjectProperty("kv", kvObject, FLAG_ENUMERABLE);
  global->AddObjectProperty("global", global, FLAG_ENUMERABLE);
  global->scopeLink = kvObject;
  kvObject->scopeLink = nullptr;
}

}  // namespace kv
