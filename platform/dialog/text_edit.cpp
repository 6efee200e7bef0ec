#include "platform/dialog/text_edit.h"

#include <cstdint>

namespace kv::dialogs {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The largest prefix of `text` of at most `room` bytes that ends on a
// character boundary.
size_t FittingPrefix(std::string_view text, size_t room) {
  if (text.size() <= room) return text.size();
  size_t end = room;
  while (end > 0 && IsContinuation(text[end])) --end;
  return end;
}

}  // namespace

size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

uint32_t Utf8Next(std::string_view text, size_t* at) {
  const size_t start = *at;
  const auto lead = static_cast<unsigned char>(text[start]);
  const size_t length = Utf8SequenceLength(lead);
  if (length == 1) {
    *at = start + 1;
    return lead < 0x80 ? lead : 0xFFFD;
  }
  uint32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if (start + i >= text.size() || !IsContinuation(text[start + i])) {
      *at = start + i;
      return 0xFFFD;
    }
    code = (code << 6) | (static_cast<unsigned char>(text[start + i]) & 0x3F);
  }
  *at = start + length;
  return code;
}

TextEdit::TextEdit(std::string_view text, size_t limit) : limit_(limit) { SetText(text); }

void TextEdit::SetText(std::string_view text) {
  text_.clear();
  cursor_ = 0;
  Insert(text);
}

void TextEdit::Insert(std::string_view text) {
  std::string clean;
  for (char c : text) {
    if (c == '\r' || c == '\n') break;  // one line: a pasted text stops at its first break
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
    clean += c;
  }
  const size_t room = text_.size() >= limit_ ? 0 : limit_ - text_.size();
  clean.resize(FittingPrefix(clean, room));
  text_.insert(cursor_, clean);
  cursor_ += clean.size();
}

void TextEdit::Backspace() {
  if (cursor_ == 0) return;
  const size_t end = cursor_;
  Left();
  text_.erase(cursor_, end - cursor_);
}

void TextEdit::Delete() {
  if (cursor_ >= text_.size()) return;
  const size_t start = cursor_;
  Right();
  text_.erase(start, cursor_ - start);
  cursor_ = start;
}

void TextEdit::Left() {
  if (cursor_ == 0) return;
  --cursor_;
  while (cursor_ > 0 && IsContinuation(text_[cursor_])) --cursor_;
}

void TextEdit::Right() {
  if (cursor_ >= text_.size()) return;
  ++cursor_;
  while (cursor_ < text_.size() && IsContinuation(text_[cursor_])) ++cursor_;
}

void TextEdit::MoveTo(size_t offset) {
  cursor_ = offset > text_.size() ? text_.size() : offset;
  while (cursor_ > 0 && cursor_ < text_.size() && IsContinuation(text_[cursor_])) --cursor_;
}

}  // namespace kv::dialogs
