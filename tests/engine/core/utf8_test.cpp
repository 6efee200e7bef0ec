#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kv {
namespace {

struct DecodeCase {
  const char* bytes;
  uint16_t code;
  int advance;
};

TEST(Utf8Decode, FollowsTheLeadByteRule) {
  const DecodeCase cases[] = {
      {"a", 'a', 1},
      {"\xC3\xA9", 0xE9, 2},                // e acute
      {"\xE2\x82\xAC", 0x20AC, 3},          // euro sign
      {"\xEF\xBF\xBF", 0xFFFF, 3},
      {"\x80\x81", 0x0001, 2},              // stray continuation byte read as a 2-byte lead
      {"\xA0\x80\x80", 0x0000, 3},          // continuation byte with bit 5 set: 3-byte lead
      {"\xC3\x41", (0x03 << 6) | 0x01, 2},  // continuation not checked
      {"\xF0\x9F\x98\x80", (0x1F << 6) | 0x18, 3},  // 4-byte sequence read as 3 bytes from the lead's low 4 bits
  };
  for (const auto& c : cases) {
    const char* p = c.bytes;
    EXPECT_EQ(Utf8_DecodeChar(&p), c.code) << c.bytes;
    EXPECT_EQ(p - c.bytes, c.advance) << c.bytes;
  }
}

TEST(Utf8Decode, FourByteSequenceLeavesItsLastByteAsTheNextCharacter) {
  const char* text = "\xF0\x9F\x98\x80";  // U+1F600
  const char* p = text;
  Utf8_DecodeChar(&p);
  EXPECT_EQ(p, text + 3);
  EXPECT_EQ(Utf8_DecodeChar(&p), ((0x80 & 0x1F) << 6));  // 0x80 as a 2-byte lead cut by the NUL
  EXPECT_EQ(*p, '\0');
  EXPECT_EQ(Utf8_Length(text), 2);
}

TEST(Utf8Decode, NeverStepsPastTheTerminator) {
  // Leads too close to the end: the cursor stops on the NUL and the next
  // decode stays there.
  const char* cut[] = {"\xC3", "\xE2", "\xE2\x82", "x\xE2\x82"};
  for (const char* text : cut) {
    const char* end = text + std::strlen(text);
    const char* p = text;
    int steps = 0;
    while (*p != 0 && steps < 10) {
      Utf8_DecodeChar(&p);
      ++steps;
    }
    EXPECT_EQ(p, end);
    EXPECT_EQ(Utf8_DecodeChar(&p), 0);
    EXPECT_EQ(p, end);
  }
  EXPECT_EQ(Utf8_Length("\xE2\x82"), 1);
}

struct EncodeCase {
  uint32_t code;
  const char* bytes;
};

TEST(Utf8Encode, WritesOneTwoOrThreeBytesOfTheLow16Bits) {
  const EncodeCase cases[] = {
      {0x41, "A"},           {0x7F, "\x7F"},         {0x80, "\xC2\x80"},
      {0xE9, "\xC3\xA9"},    {0x7FF, "\xDF\xBF"},    {0x800, "\xE0\xA0\x80"},
      {0x20AC, "\xE2\x82\xAC"}, {0xFFFF, "\xEF\xBF\xBF"},
      {0x1F600, "\xEF\x98\x80"},  // only the low 16 bits (0xF600) are written
  };
  for (const auto& c : cases) {
    char buf[8];
    std::memset(buf, 'Z', sizeof buf);
    char* p = buf;
    int n = Utf8_EncodeChar(&p, c.code);
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.bytes)));
    EXPECT_EQ(p - buf, n);
    EXPECT_EQ(std::string(buf, n), std::string(c.bytes));
    EXPECT_EQ(buf[n], 'Z') << "no terminator is written";
    EXPECT_EQ(Utf8_EncodedLength(c.code), n);
    // Round trip through the decoder.
    buf[n] = 0;
    const char* q = buf;
    EXPECT_EQ(Utf8_DecodeChar(&q), static_cast<uint16_t>(c.code));
  }
}

TEST(Utf8Length, CountsCharactersNotBytes) {
  EXPECT_EQ(Utf8_Length("a\xC3\xA9\xE2\x82\xAC"), 3);
  EXPECT_EQ(Utf8_Length(""), 0);
  EXPECT_EQ(Utf8_Length(nullptr), 0);
}

TEST(Utf8Compare, NoCaseAndCountedForms) {
  EXPECT_EQ(Utf8_CompareNoCase("Hello World", "hELLO wORLD"), 0);
  EXPECT_LT(Utf8_CompareNoCase("abc", "abd"), 0);
  EXPECT_GT(Utf8_CompareNoCase("abd", "ABC"), 0);
  // The difference is taken from the characters as they stand.
  EXPECT_EQ(Utf8_CompareNoCase("aB", "aC"), 'B' - 'C');
  EXPECT_EQ(Utf8_CompareNoCase("Xa", "xB"), 'a' - 'B');
  // Only A-Z fold: accented letters compare exactly.
  EXPECT_NE(Utf8_CompareNoCase("\xC3\xA9", "\xC3\x89"), 0);
  // An ended text counts as 0.
  EXPECT_EQ(Utf8_CompareNoCase("ab", "abc"), -'c');
  EXPECT_EQ(Utf8_CompareNoCase("\xE2\x82\xAC", ""), 0x20AC);
  EXPECT_EQ(Utf8_CompareNoCase(nullptr, ""), 0);

  EXPECT_EQ(Utf8_CompareN("abcdef", "abcxyz", 3), 0);
  EXPECT_EQ(Utf8_CompareN("abcdef", "abcxyz", 4), 'd' - 'x');
  EXPECT_EQ(Utf8_CompareN("ab", "ab", 10), 0);
  EXPECT_EQ(Utf8_CompareN("ab", "abc", 10), -'c');
  EXPECT_EQ(Utf8_CompareN("Ab", "ab", 2), 'A' - 'a');
  EXPECT_EQ(Utf8_CompareN("\xE2\x82\xAC" "a", "\xE2\x82\xAC" "b", 2), 'a' - 'b');
}

TEST(Utf8Find, FindsByCharacterPosition) {
  const char* text = "say foo, then foo";
  EXPECT_EQ(Utf8_Find(text, "foo"), text + 4);
  EXPECT_EQ(Utf8_Find(text, "bar"), nullptr);
  EXPECT_EQ(Utf8_Find(text, ""), text);
  EXPECT_EQ(Utf8_Find("", ""), nullptr);
  EXPECT_EQ(Utf8_Find("", "a"), nullptr);
  EXPECT_EQ(Utf8_Find("fo", "foo"), nullptr);  // needle longer than the rest
  const char* multi = "\xE2\x82\xAC\xC3\xA9x";
  EXPECT_EQ(Utf8_Find(multi, "\xC3\xA9"), multi + 3);
  EXPECT_EQ(Utf8_Find(multi, "x"), multi + 5);
}

TEST(Utf16Length, CountsUnitsBeforeTheTerminator) {
  const uint16_t text[] = {0x41, 0xD83D, 0xDE00, 0};
  EXPECT_EQ(UTF16_Length(text), 3);
  const uint16_t empty[] = {0};
  EXPECT_EQ(UTF16_Length(empty), 0);
  EXPECT_EQ(UTF16_Length(nullptr), 0);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(Utf8NextCodePoint, FourByteSequencesAndCutShortTexts) {
  struct Case { const char* text; std::vector<uint32_t> codes; };
  const Case cases[] = {
      {"a\xC3\xA9", {0x61, 0xE9}},
      {"\xE2\x82\xAC!", {0x20AC, 0x21}},
      {"\xF0\x9F\x98\x80x", {0x1F600, 0x78}},
      {"\xF0\x9F\x98", {}},  // cut short by the end: the text ends
      {"ab\xC3", {0x61, 0x62}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const char* p = c.text;
    std::vector<uint32_t> got;
    for (uint32_t cp; (cp = Utf8_NextCodePoint(&p)) != 0;) got.push_back(cp);
    EXPECT_EQ(got, c.codes) << c.text;
    EXPECT_EQ(*p, '\0') << c.text;
    EXPECT_EQ(Utf8_NextCodePoint(&p), 0u);
  }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(Utf8EncodeCodePoint, WidthsAndTheDroppedRange) {
  struct Case { uint32_t code; const char* bytes; };
  const Case cases[] = {
      {0x7F, "\x7F"}, {0x80, "\xC2\x80"}, {0x7FF, "\xDF\xBF"}, {0x800, "\xE0\xA0\x80"}, {0xFFFF, "\xEF\xBF\xBF"},
      {0xD83D, "\xED\xA0\xBD"}, {0x10000, "\xF0\x90\x80\x80"}, {0x1FFFFE, "\xF7\xBF\xBF\xBE"}, {0x1FFFFF, ""},
  };
  for (const Case& c : cases) {
    char buffer[8] = {};
    char* w = buffer;
    const int n = Utf8_EncodeCodePoint(&w, c.code);
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.bytes))) << c.code;
    EXPECT_STREQ(buffer, c.bytes) << c.code;
    // What is written reads back as the same code point.
    const char* r = buffer;
    if (n > 0) { EXPECT_EQ(Utf8_NextCodePoint(&r), c.code); }
  }
}

}  // namespace
}  // namespace kv
