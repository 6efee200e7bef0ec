// The conversion built-ins (real, bool, int64, ptr, string) and
// string_format.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/memory.h"
#include "engine/data/script/math_builtins.h"
#include "engine/data/script/math_routines.h"
#include "engine/data/script/script_util.h"

namespace kv {

namespace {

// Bounds of string_format: widths and decimal counts beyond these are cut
// to them (the number itself is never cut).
constexpr int kMaxFormatWidth = 255;
constexpr int kMaxFormatDecimals = 255;

// `value` printed with `decimals` decimals (rounded as printf rounds: the
// exact binary value to nearest), padded with spaces on the left to `width`
// characters. The decimal point is always '.', whatever the locale.
std::string FormatFixed(double value, int width, int decimals) {
  char digits[400 + kMaxFormatDecimals];
  const std::to_chars_result r =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  std::string text(digits, r.ec == std::errc() ? r.ptr : digits);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

char* Math_ValueToText(const RValue* v) { return ValueToText(v); }

namespace math_routines {

KV_BUILTIN(Real) {
  if (args[0].kind == KIND_NUMBER) {
    Result_Real(result, args[0].real);
    return;
  }
  Result_Real(result, ValueToReal(&args[0]));
}

KV_BUILTIN(Bool) {
  Result_Bool(result, ValueToBool(&args[0]));
}

KV_BUILTIN(Int64) {
  Result_Int64(result, ValueToInt64(&args[0]));
}

KV_BUILTIN(Ptr) {
  const uint64_t bits = ValueToPointer(&args[0]);
  MakePointer(&result, reinterpret_cast<void*>(static_cast<uintptr_t>(bits)));
}

KV_BUILTIN(String) {
  char* text = Math_ValueToText(&args[0]);
  FreeValue(&result);
  Result_String(result, text != nullptr ? text : "");
  if (text != nullptr) Code_MemFree(text);
}

KV_BUILTIN(StringFormat) {
  if (args[0].kind == KIND_STRING) {
    const char* text = StringValueText(&args[0]);
    Result_String(result, text != nullptr ? text : "");
    return;
  }
  const double value = ArgToReal(args, 0);
  const int total = std::clamp(ArgToInt32(args, 1), 0, kMaxFormatWidth);
  const int decimals = std::clamp(ArgToInt32(args, 2), 0, kMaxFormatDecimals);
  // The decimal point takes one place of the width: the width is total +
  // decimals, not total + decimals + 1.
  Result_String(result, FormatFixed(value, std::min(total + decimals, kMaxFormatWidth), decimals));
}

}  // namespace math_routines

}  // namespace kv
