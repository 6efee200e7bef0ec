// Character stepping and searching shared by the string built-ins. Texts
// are UTF-8 stepped by the engine's lead-byte rule (engine/core/utf8.h);
// a null text counts as empty.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/utf8.h"

namespace kv::string_text {

// Moves past up to `count` characters, stopping at the terminator.
inline const char* SkipChars(const char* p, int64_t count) {
  if (p == nullptr) return "";
  while (count > 0 && *p != 0) {
    Utf8_DecodeChar(&p);
    --count;
  }
  return p;
}

// The first occurrence of `needle` in `text` at or after `from`: its
// character index counted from `from` in *index and its position as the
// result; null when there is none. An empty needle or text never matches.
inline const char* FindFrom(const char* from, const char* needle, int* index = nullptr) {
  if (from == nullptr || needle == nullptr || *from == 0 || *needle == 0) return nullptr;
  const int needleLength = Utf8_Length(needle);
  int i = 0;
  for (const char* p = from; *p != 0; ++i) {
    if (Utf8_CompareN(p, needle, needleLength) == 0) {
      if (index != nullptr) *index = i;
      return p;
    }
    Utf8_DecodeChar(&p);
  }
  return nullptr;
}

// The text with the first (or every) occurrence of `needle` replaced by
// `replacement`, searching on after each replaced occurrence. Returns false
// (and leaves `out` unspecified) when the result would pass `limit` bytes.
bool Replace(const char* text, const char* needle, const char* replacement, bool all, size_t limit,
             std::string* out);

}  // namespace kv::string_text
