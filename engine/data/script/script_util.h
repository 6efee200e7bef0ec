// Small helpers shared by the math family's routines.
#pragma once
#include "engine/core/error_report.h"
#include "engine/core/value.h"

namespace kv::math_routines {

// A non-fatal error: the game goes on and the built-in returns its preset
// result.
inline void ReportNonFatal(const char* text) { ShowError(text, false); }

}  // namespace kv::math_routines
