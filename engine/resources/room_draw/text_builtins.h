// The draw_text* built-ins and string_width/height (with _ext).
#pragma once
#include <string>

namespace kv {

struct RValue;

void InitTextDrawFunctions();
// The text a draw_text form draws for a value (its value-text form:
// integral numbers without decimals, others with two).
std::string Draw_ValueToText(const RValue* value);

}  // namespace kv
