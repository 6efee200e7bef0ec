// UTF-8 typed text to UTF-16 units (characters above U+FFFF become a
// surrogate pair). Malformed bytes give U+FFFD.
#pragma once
#include <cstdint>

namespace kv::window {

// Converts the NUL-terminated text; stores at most `capacity` units and
// returns how many were stored.
int Utf8ToUtf16Units(const char* text, uint16_t* out, int capacity);

}  // namespace kv::window
