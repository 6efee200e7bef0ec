// Numeric conversions of the script-object runtime.
#include "engine/objects/type_conversions.h"

#include <utf8proc.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/args.h"
#include "engine/core/utf8.h"
#include "engine/objects/number_text.h"

namespace kv {

namespace {

JsToPrimitiveHook g_toPrimitive = nullptr;

// The low 32 bits of n truncated toward zero; magnitudes of 2^63 and more give 0.
uint32_t Low32(double n) {
  double t = std::trunc(n);
  if (!(std::fabs(t) < 9223372036854775808.0)) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(t)));
}

// Step 1 of the integer conversions: the number, or a status.
int NumberOf(const RValue* in, double* n) {
  RValue tmp;
  tmp.i64 = 0;
  tmp.flags = 0;
  tmp.kind = KIND_UNSET;
  int status = JsToNumber(&tmp, in);
  *n = (status == 0 && KindOf(&tmp) == KIND_NUMBER) ? tmp.real : 0.0;
  ReleaseValue(&tmp);
  return status;
}

int ArgConverter(RValue* out, const RValue* in) {
  MakeReal(out, 0.0);
  return JsToNumber(out, in);
}

}  // namespace

void SetJsToPrimitiveHook(JsToPrimitiveHook hook) { g_toPrimitive = hook; }

double JsNaN() { return std::bit_cast<double>(uint64_t{0x7FFFFFFFFFFFFFFFull}); }

bool JsIsWhiteSpace(uint32_t c) {
  if (c <= 0xA0) return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0;
  if (c == 0x2028) return true;
  if (c > 0x10FFFF) return false;
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_ZS: case UTF8PROC_CATEGORY_ZL: case UTF8PROC_CATEGORY_ZP:
    case UTF8PROC_CATEGORY_CC: case UTF8PROC_CATEGORY_CF: case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CO: case UTF8PROC_CATEGORY_MC:
      return true;
    default:
      return false;
  }
}

double JsStringToNumber(const char* text) {
  return ScriptStringToNumberWith(text, JsIsWhiteSpace, JsNaN());
}

int JsToNumber(RValue* out, const RValue* in) {
  switch (KindOf(in)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      MakeReal(out, in->real);
      return JS_CONVERT_DONE;
    case KIND_INT32:
      MakeReal(out, static_cast<double>(in->i32));
      return JS_CONVERT_DONE;
    case KIND_INT64:
      MakeReal(out, static_cast<double>(in->i64));
      return JS_CONVERT_DONE;
    case KIND_UNDEFINED:
      MakeReal(out, JsNaN());
      return JS_CONVERT_DONE;
    case KIND_NULL:
      MakeReal(out, 0.0);
      return JS_CONVERT_DONE;
    case KIND_STRING:
      MakeReal(out, JsStringToNumber(StringValueText(in)));
      return JS_CONVERT_DONE;
    case KIND_OBJECT: {
      if (g_toPrimitive == nullptr) return JS_CONVERT_NO_PRIMITIVE;
      RValue prim;
      MakeUndefined(&prim);
      int status = g_toPrimitive(&prim, in);
      if (status == JS_CONVERT_DONE && KindOf(&prim) != KIND_OBJECT) {
        status = JsToNumber(out, &prim) == JS_CONVERT_NO_PRIMITIVE ? JS_CONVERT_NO_PRIMITIVE : JS_CONVERT_DONE;
      } else if (status == JS_CONVERT_DONE) {
        status = JS_CONVERT_NO_PRIMITIVE;  // a hook that hands back an object gave no primitive
      }
      ReleaseValue(&prim);
      return status;
    }
    default:
      return JS_CONVERT_DONE;  // no number for this kind; out stays as it was
  }
}

int JsToInt32(RValue* out, const RValue* in) {
  double n;
  int status = NumberOf(in, &n);
  if (status != 0) return status;
  MakeReal(out, static_cast<double>(static_cast<int32_t>(std::isfinite(n) ? Low32(n) : 0u)));
  return JS_CONVERT_DONE;
}

int JsToUint32(RValue* out, const RValue* in) {
  double n;
  int status = NumberOf(in, &n);
  if (status != 0) return status;
  MakeReal(out, static_cast<double>(std::isfinite(n) ? Low32(n) : 0u));
  return JS_CONVERT_DONE;
}

double JsToInteger(const RValue* in) {
  double n;
  NumberOf(in, &n);
  if (std::isnan(n)) return 0.0;
  if (std::isinf(n) || n == 0.0) return n;
  return std::copysign(std::floor(std::fabs(n)), n);
}

void JsToUint16(RValue* out, const RValue* in) {
  double n;
  NumberOf(in, &n);
  MakeReal(out, std::isfinite(n) ? static_cast<double>(Low32(n) & 0xFFFFu) : 0.0);
}

void InstallScriptNumberConversion() { SetArgNumberConverter(&ArgConverter); }

}  // namespace kv
