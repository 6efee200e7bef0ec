// Small text helpers on memory-manager blocks.
#pragma once

namespace kv {

// Frees the text in *slot. A null text leaves the slot null; otherwise the
// slot gets a copy of the text without its leading and trailing bytes up to
// 32 (blanks and control characters), or a copy of the empty text.
void SetTrimmedString(char** slot, const char* text);

// A new narrow text of the same length whose characters are the low bytes
// of the wide characters. Null for null. Free with MemFree.
char* WideToNarrow(const wchar_t* text);

}  // namespace kv
