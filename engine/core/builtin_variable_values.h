// What the accessors of built-in variables share: a getter stores into
// `out` (releasing what it held) and answers true; a setter reads the value
// as a real. "Rounded" is the nearest integer with halves to even, "flag"
// whether the rounded value is above 0.5.
//
//   bool Get_score(CInstance*, int, RValue* out) { return Var_PutNumber(out, Game_Values().score); }
//   bool Set_score(CInstance*, int, RValue* v) { Game_Values().score = Var_Rounded(v); return true; }
#pragma once
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/value.h"

namespace kv {

inline bool Var_PutNumber(RValue* out, double d) {
  FreeValue(out);
  MakeReal(out, d);
  return true;
}
inline bool Var_PutText(RValue* out, const std::string& text) {
  FreeValue(out);
  MakeString(out, text.c_str());
  return true;
}
inline bool Var_PutUndefined(RValue* out) {
  ClearValue(out);
  return true;
}

inline double Var_Real(const RValue* v) { return KindOf(v) == KIND_NUMBER ? v->real : ValueToReal(v); }
inline int32_t Var_Rounded(const RValue* v) { return TruncateToInt32(std::nearbyint(Var_Real(v))); }
inline bool Var_Flag(const RValue* v) { return std::nearbyint(Var_Real(v)) > 0.5; }

// A string value's text; a number's printed form (whole numbers without a
// fraction, others with two places); empty for every other kind. Texts
// written through it always hold a string.
inline std::string Var_Text(const RValue* v) {
  if (KindOf(v) == KIND_STRING) {
    const char* t = StringValueText(v);
    return t ? t : "";
  }
  if (KindOf(v) == KIND_NUMBER) {
    char buf[64];
    const double d = v->real;
    if (d == std::floor(d) && std::fabs(d) < 1e15)
      std::snprintf(buf, sizeof buf, "%.0f", d);
    else
      std::snprintf(buf, sizeof buf, "%.2f", d);
    return buf;
  }
  return "";
}

}  // namespace kv
