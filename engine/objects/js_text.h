// Text helpers of the script-object runtime's String operations: the
// UTF-16 copy of a UTF-8 text (String positions count UTF-16 code units),
// code units read straight from UTF-8, SplitMatch for a string separator,
// the UTF-8 cursor and the replace text buffer. Code points are read with
// Utf8_NextCodePoint and written with Utf8_EncodeCodePoint
// (engine/core/utf8.h). Main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/value.h"

namespace kv {

// A UTF-16 copy of a UTF-8 text. Code points above U+FFFF become surrogate
// pairs (each unit keeps ten bits, so values above U+10FFFF wrap); the copy
// ends at the first code point 0. A String object owns one as the pointer
// property "[[PrimitiveValue_UTF16]]" (owned flag), deleted with it.
class C_UTF16String : public OwnedObject {
 public:
  explicit C_UTF16String(const char* utf8);
  ~C_UTF16String() override;
  C_UTF16String(const C_UTF16String&) = delete;
  C_UTF16String& operator=(const C_UTF16String&) = delete;

  // `out` (a valid value, released) becomes the UTF-8 string of the count
  // units from start: surrogate pairs are joined, a high surrogate followed
  // by another unit is dropped, lone surrogates stand for themselves.
  void Substring(RValue* out, int start, int count) const;
  void ToUtf8(RValue* out, int start, int count) const { Substring(out, start, count); }
  std::string Utf8(int start, int count) const;
  // The first index from `from` where the needle's units stand, or -1; an
  // empty needle gives min(from, length).
  int IndexOf(const C_UTF16String& needle, int from) const;
  // The unit at a position of a string value's text (0 outside it),
  // without building a copy.
  static uint16_t CodeUnitAt(const RValue* value, int index);

  uint16_t* units = nullptr;  // null when the length is 0
  int length = 0;
};

uint16_t Utf8_CodeUnitAt(const RValue* value, int index);

// ECMAScript SplitMatch for a string separator, over bytes.
struct SplitMatchState {
  unsigned end;
  void* captures;  // always null for a string separator
};
// A new state (the caller deletes it) when the separator's bytes stand in
// the subject at byte q (an empty separator matches up to the end), else
// null.
SplitMatchState* SplitMatch_String(const char* subject, unsigned q, const char* separator);

// The UTF-8 cursor of the relational comparison.
struct Utf8Cursor {
  const char* start = nullptr;
  const char* next = nullptr;
  int byteLength = 0;
  void Init(const char* text);
};

// The text buffer of a string-pattern replace. It grows as needed, so a
// replace result of any length is built whole.
class TextBuffer {
 public:
  void Init() { text_.clear(); }
  void Append(const char* text) { text_ += text; }
  void AppendBytes(const char* bytes, size_t n) { text_.append(bytes, n); }
  void AppendChar(char c) {
    if (c != '\0') text_ += c;
  }
  const char* Text() const { return text_.c_str(); }
  size_t Length() const { return text_.size(); }

 private:
  std::string text_;
};

}  // namespace kv
