// Setting the result of a built-in routine. Each helper releases what the
// result holds, then stores the new value; the dispatcher hands routines an
// undefined result, so a routine may set it more than once.
//
//   KV_BUILTIN(F_sprite_exists) { Result_Flag(result, Sprite_Exists(ArgToInt32(args, 0))); }
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/value.h"

namespace kv {

// A number (the real kind).
inline void Result_Real(RValue& result, double value) {
  FreeValue(&result);
  MakeReal(&result, value);
}

// A truth as the number 1 or 0 (the real kind), as most built-ins answer.
inline void Result_Flag(RValue& result, bool yes) { Result_Real(result, yes ? 1.0 : 0.0); }

// A truth of the bool kind.
inline void Result_Bool(RValue& result, bool yes) {
  FreeValue(&result);
  MakeBool(&result, yes);
}

// Whole numbers of the 32-bit and 64-bit integer kinds.
inline void Result_Int32(RValue& result, int32_t value) {
  FreeValue(&result);
  MakeInt32(&result, value);
}
inline void Result_Int64(RValue& result, int64_t value) {
  FreeValue(&result);
  MakeInt64(&result, value);
}

// A new string holding a copy of the zero-terminated `text` (null: a string
// without text, read as empty).
inline void Result_String(RValue& result, const char* text) { AssignString(&result, text); }

// A new string of the bytes of `text` (zero bytes included). Text longer than
// kResultMaxStringBytes is not stored: the non-fatal error
// "<built-in> : result is too long", and the result is the empty string.
constexpr size_t kResultMaxStringBytes = 0x7FFFFFFE;
void Result_String(RValue& result, std::string_view text);

// The non-fatal error "<built-in> : result is too long" (for routines that
// check a length before building a long text).
void Result_ReportTooLong();

}  // namespace kv
