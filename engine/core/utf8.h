// Small UTF-8 helpers shared by fonts, text layout, the string built-ins and
// file-name lists. All engine text is UTF-8 ending at a 0 byte; characters are
// 16-bit codes (U+0000 to U+FFFF) of one, two or three bytes.
//
// The helpers do not validate. A sequence's length is decided by its lead
// byte alone (bit 7 clear: 1 byte; bit 7 set, bit 5 clear: 2 bytes; bits 7
// and 5 set: 3 bytes), so a stray continuation byte counts as a lead and a
// four-byte sequence is read as a three-byte one whose fourth byte starts the
// next character. They never read or step past the terminating 0: a sequence
// cut off by the terminator decodes with the missing bytes taken as 0 and
// leaves the cursor on the terminator.
//
// A null text counts as the empty text everywhere.
#pragma once
#include <cstdint>

namespace kv {

// Number of bytes the character with this lead byte occupies (1, 2 or 3).
inline int Utf8_SequenceLength(unsigned char lead) {
  if ((lead & 0x80) == 0) return 1;
  return (lead & 0x20) == 0 ? 2 : 3;
}

// The code of the character at *cursor; the cursor moves past it (but never
// past the terminator). At the terminator itself it returns 0 and stays.
uint16_t Utf8_DecodeChar(const char** cursor);
inline uint16_t Utf8_DecodeChar(char** cursor) {
  const char* c = *cursor;
  uint16_t code = Utf8_DecodeChar(&c);
  *cursor = const_cast<char*>(c);
  return code;
}

// The full code point at *cursor (up to U+1FFFFF), for the script-object
// runtime's texts, which keep four-byte sequences: a lead byte with bit 5
// clear starts two bytes, with bit 5 set and bit 4 clear three, with bits 5
// and 4 set four; the lead gives its low 5, 4 or 3 bits, each following
// byte its low 6. Returns 0 at the terminator (the cursor stays); a
// sequence cut short by the terminator ends the text (0, cursor on the
// terminator).
uint32_t Utf8_NextCodePoint(const char** cursor);

// Writes a full code point as UTF-8 at *cursor and moves the cursor past
// it: one byte up to 0x7F, two up to 0x7FF, three up to 0xFFFF (lone
// surrogates included), four up to 0x1FFFFE; 0x1FFFFF and above write
// nothing. No terminator is written. Returns the byte count (0 to 4).
int Utf8_EncodeCodePoint(char** cursor, uint32_t code);

// Writes the low 16 bits of `code` as 1, 2 or 3 bytes at *cursor and moves
// the cursor past them. No terminator is written. Returns the byte count.
int Utf8_EncodeChar(char** cursor, uint32_t code);

// Number of bytes Utf8_EncodeChar writes for `code` (low 16 bits).
int Utf8_EncodedLength(uint32_t code);

// Number of characters before the terminating 0.
int Utf8_Length(const char* text);

// 0 when the texts are equal ignoring the case of A-Z; otherwise the
// difference code(a) - code(b) of the first differing characters as they
// stand (0 standing for an ended text).
int Utf8_CompareNoCase(const char* a, const char* b);

// 0 when the first n characters are equal (or both texts end equal before
// n); otherwise code(a) - code(b) of the first differing characters.
int Utf8_CompareN(const char* a, const char* b, int n);

// The first character position in `haystack` where `needle` starts, or null.
// An empty needle is found at the start of a non-empty haystack; an empty
// haystack contains nothing.
const char* Utf8_Find(const char* haystack, const char* needle);
inline char* Utf8_Find(char* haystack, const char* needle) {
  return const_cast<char*>(Utf8_Find(static_cast<const char*>(haystack), needle));
}

// Number of 16-bit units before the terminating 0 (0 for null).
int UTF16_Length(const uint16_t* text);

}  // namespace kv
