// Helpers shared by the action built-ins (internal to engine/runner/actions).
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/value.h"
#include "engine/world/event_dispatch.h"

namespace kv {

inline bool Relative() { return Action_RelativeFlag(); }

// Offsets a position by self's when the relative flag is set.
void RelativePosition(CInstance* self, float* x, float* y);

// The text form of a value with '#' turned into line breaks, as the
// message, question and drawn-text actions show it.
std::string ActionText(RValue* args, int index);

// Runs another registered built-in by name with the given arguments
// (its result is left in `result`); false when no such built-in exists.
bool CallBuiltinNamed(const char* name, CInstance* self, CInstance* other, RValue& result, int argc,
                      RValue* args);

// Compares a count or value with a number: operation 1 less than, 2
// greater than, anything else equal.
bool CompareByOperation(double value, double number, int operation);

// Script colour (0xBBGGRR) and the instance's stored blend colour.
inline uint32_t SwapRedAndBlue(uint32_t c) {
  return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

}  // namespace kv
