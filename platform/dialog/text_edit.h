// The text of one edit field of the dialog forms: UTF-8, a cursor on a
// character boundary, and the edits a single-line field takes (typing,
// Backspace, Delete, the arrow keys, Home, End, paste). Line breaks and other
// control characters never enter it; the text stops at a byte limit without
// splitting a character.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::dialogs {

class TextEdit {
 public:
  explicit TextEdit(std::string_view text = {}, size_t limit = 8193);

  const std::string& text() const { return text_; }
  size_t cursor() const { return cursor_; }  // byte offset
  size_t limit() const { return limit_; }

  // Replaces the text; the cursor goes to its end.
  void SetText(std::string_view text);
  // Inserts at the cursor what fits of the text up to its first line break,
  // without its control characters.
  void Insert(std::string_view text);
  void Backspace();
  void Delete();
  void Left();
  void Right();
  void Home() { cursor_ = 0; }
  void End() { cursor_ = text_.size(); }
  // Moves the cursor to a byte offset (rounded down to a character start).
  void MoveTo(size_t offset);

 private:
  std::string text_;
  size_t cursor_ = 0;
  size_t limit_;
};

// The byte length of the UTF-8 sequence that starts with `lead` (1 for a
// stray continuation byte), and the code point at `at` (U+FFFD for a broken
// sequence), moving `at` past it.
size_t Utf8SequenceLength(unsigned char lead);
uint32_t Utf8Next(std::string_view text, size_t* at);

}  // namespace kv::dialogs
