// Small helpers shared by the math family's routines.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/error_report.h"
#include "engine/core/value.h"

namespace kv::math_routines {

// A non-fatal error: the game goes on and the built-in returns its preset
// result.
inline void ReportNonFatal(const char* text) { ShowError(text, false); }

// Stores a new string into a result the dispatcher has left undefined (or
// any valid value: its old content is released).
// Text longer than kMaxStringBytes is not stored: a non-fatal error
// "<built-in> : result is too long" is reported and the result is the empty
// string.
constexpr size_t kMaxStringBytes = 0x7FFFFFFE;
void ReportTooLong();
inline void SetStringResult(RValue& result, std::string_view text) {
  if (text.size() > kMaxStringBytes) {
    ReportTooLong();
    text = std::string_view();
  }
  RValue fresh;
  MakeStringLength(&fresh, text.data() != nullptr ? text.data() : "", static_cast<int>(text.size()));
  FreeValue(&result);
  result = fresh;
}

inline void SetRealResult(RValue& result, double d) {
  FreeValue(&result);
  MakeReal(&result, d);
}

}  // namespace kv::math_routines
