#include <gtest/gtest.h>

#include <locale.h>
#include <wctype.h>

#include <string>

#include "engine/core/utf8.h"

#include "math_test_support.h"

namespace kv::test {
namespace {

using StringBuiltinsTest = MathBuiltinsTest;

const char kHello[] = "h\xC3\xA9llo";  // h é l l o: 5 characters, 6 bytes

TEST_F(StringBuiltinsTest, CharactersAndCodes) {
  EXPECT_EQ(Text("chr", N(233)), "\xC3\xA9");
  EXPECT_EQ(Text("chr", N(65)), "A");
  EXPECT_EQ(Text("chr", N(0x20AC)), "\xE2\x82\xAC");
  EXPECT_EQ(Text("chr", N(0)), "");
  EXPECT_EQ(Text("chr", N(-191)), "A");  // below 128: the low 7 bits
  EXPECT_EQ(Text("ansi_char", N(233)), "\xE9");
  EXPECT_EQ(Text("ansi_char", N(0)), "");
  EXPECT_EQ(Real("ord", S("\xC3\xA9t\xC3\xA9")), 233.0);
  EXPECT_EQ(Real("ord", S("")), 0.0);
  EXPECT_EQ(Real("string_length", S(kHello)), 5.0);
  EXPECT_EQ(Real("string_byte_length", S(kHello)), 6.0);
  EXPECT_EQ(Real("string_length", N(123)), 3.0);  // other kinds as their text
}

TEST_F(StringBuiltinsTest, PositionsAreOneBasedCharactersAndClamped) {
  struct Case {
    const char* name;
    const char* text;
    double index;
    double count;
    const char* expected;
  } cases[] = {
      {"string_copy", kHello, 2, 3, "\xC3\xA9ll"},
      {"string_copy", "abc", 0, 2, "ab"},
      {"string_copy", "abc", 10, 2, ""},
      {"string_copy", "abc", 2, -1, ""},
      {"string_copy", "abc", 2, 99, "bc"},
      {"string_delete", "abcdef", 2, 100, "a"},
      {"string_delete", "abc", 0, 1, "abc"},
      {"string_delete", "abc", 4, 1, "abc"},
      {"string_delete", kHello, 2, 1, "hllo"},
      {"string_delete", "abc", 2, 0, "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.name, S(c.text), N(c.index), N(c.count)), c.expected) << c.name << " " << c.text << " "
                                                                            << c.index << " " << c.count;
  }
  EXPECT_EQ(Text("string_char_at", S("abc"), N(0)), "a");
  EXPECT_EQ(Text("string_char_at", S(kHello), N(2)), "\xC3\xA9");
  EXPECT_EQ(Text("string_char_at", S("abc"), N(4)), "");
  EXPECT_EQ(Real("string_ord_at", S(kHello), N(2)), 233.0);
  EXPECT_EQ(Real("string_ord_at", S("abc"), N(4)), -1.0);
  EXPECT_EQ(Real("string_byte_at", S("abc"), N(99)), 99.0);  // the last byte, c
  EXPECT_EQ(Real("string_byte_at", S(kHello), N(2)), 0xC3);
  EXPECT_EQ(Real("string_byte_at", S(""), N(1)), 0.0);
  EXPECT_EQ(Text("string_insert", S("X"), S("abc"), N(99)), "abcX");
  EXPECT_EQ(Text("string_insert", S("X"), S("abc"), N(-5)), "Xabc");
  EXPECT_EQ(Text("string_insert", S("X"), S(kHello), N(3)), "h\xC3\xA9Xllo");
  EXPECT_EQ(Text("string_insert", S("X"), S("abc"), N(INT32_MIN)), "Xabc");  // no overflow
}

TEST_F(StringBuiltinsTest, SetByteAt) {
  EXPECT_EQ(Text("string_set_byte_at", S("abc"), N(2), N(0x158)), "aXc");  // the low 8 bits
  EXPECT_EQ(TakeNonFatal(), "");
  for (double bad : {0.0, 4.0, -100.0}) {
    EXPECT_EQ(Text("string_set_byte_at", S("abc"), N(bad), N(65)), "abc");
    EXPECT_NE(TakeNonFatal().find("string_set_byte_at : index beyond end of string"), std::string::npos);
  }
  EXPECT_EQ(Text("string_set_byte_at", S("abc"), N(2), N(0)), "a");  // a 0 byte ends the text
}

TEST_F(StringBuiltinsTest, SearchCountAndReplace) {
  EXPECT_EQ(Real("string_pos", S(""), S("abc")), 0.0);
  EXPECT_EQ(Real("string_pos", S("c"), S("abc")), 3.0);
  EXPECT_EQ(Real("string_pos", S("l"), S(kHello)), 3.0);  // characters, not bytes
  EXPECT_EQ(Real("string_pos", S("x"), S("abc")), 0.0);
  EXPECT_EQ(Real("string_pos", S("abcd"), S("abc")), 0.0);
  EXPECT_EQ(Real("string_pos", S("a"), S("")), 0.0);

  EXPECT_EQ(Real("string_count", S("aa"), S("aaaa")), 3.0);  // overlapping
  EXPECT_EQ(Real("string_count", S("\xC3\xA9"), S("\xC3\xA9\xC3\xA9x\xC3\xA9")), 3.0);
  EXPECT_EQ(Real("string_count", S(""), S("abc")), 0.0);
  EXPECT_EQ(Real("string_count", S("b"), S("")), 0.0);

  struct Case {
    const char* name;
    const char* text;
    const char* needle;
    const char* replacement;
    const char* expected;
  } cases[] = {
      {"string_replace_all", "aaa", "a", "aa", "aaaaaa"},
      {"string_replace", "aaa", "a", "aa", "aaaa"},
      {"string_replace_all", "one two one", "one", "1", "1 two 1"},
      {"string_replace_all", "abc", "", "x", "abc"},
      {"string_replace_all", "", "a", "x", ""},
      {"string_replace_all", "abc", "x", "y", "abc"},
      {"string_replace_all", kHello, "l", "", "h\xC3\xA9o"},
      {"string_replace", kHello, "\xC3\xA9", "e", "hello"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.name, S(c.text), S(c.needle), S(c.replacement)), c.expected) << c.name << " " << c.text;
  }
}

TEST_F(StringBuiltinsTest, CaseMappingIsUnicodeAndLocaleFree) {
  EXPECT_EQ(Text("string_upper", S("abc \xC3\xA9\xC3\xBF xyz 1")), "ABC \xC3\x89\xC5\xB8 XYZ 1");  // é ÿ -> É Ÿ
  EXPECT_EQ(Text("string_lower", S("ABC \xC3\x89 \xCE\xA3")), "abc \xC3\xA9 \xCF\x83");          // É Σ -> é σ
  EXPECT_EQ(Text("string_upper", S("stra\xC3\x9F" "e")), "STRA\xC3\x9F" "E");  // ß has no single upper case
  // A four-byte character is outside the 16-bit range: its bytes pass
  // unchanged (its fourth byte, read as a lead, takes the b along).
  EXPECT_EQ(Text("string_upper", S("a\xF0\x9F\x98\x80" "bc")), "A\xF0\x9F\x98\x80" "bC");
  EXPECT_EQ(Text("string_lower", S("")), "");
}

// Every 16-bit character maps as the C.UTF-8 locale maps it (asked through
// newlocale; the process locale is never changed).
TEST_F(StringBuiltinsTest, CaseMappingMatchesTheCUtf8Locale) {
  locale_t cUtf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (cUtf8 == static_cast<locale_t>(0)) GTEST_SKIP() << "no C.UTF-8 locale here";
  std::string text;
  std::string lower;
  std::string upper;
  auto append = [](std::string& s, wint_t code) {
    char bytes[3];
    char* cursor = bytes;
    const int n = Utf8_EncodeChar(&cursor, static_cast<uint32_t>(code));
    s.append(bytes, static_cast<size_t>(n));
  };
  for (wint_t c = 1; c < 0x10000; ++c) {
    append(text, c);
    append(lower, iswupper_l(c, cUtf8) ? towlower_l(c, cUtf8) : c);
    append(upper, iswlower_l(c, cUtf8) ? towupper_l(c, cUtf8) : c);
  }
  freelocale(cUtf8);
  EXPECT_TRUE(Text("string_lower", S(text.c_str())) == lower);
  EXPECT_TRUE(Text("string_upper", S(text.c_str())) == upper);
}

TEST_F(StringBuiltinsTest, FiltersRepeatAndHashes) {
  EXPECT_EQ(Text("string_letters", S("a1-B2 \xC3\xA9z")), "aBz");
  EXPECT_EQ(Text("string_digits", S("a1-B2 \xC3\xA9z9")), "129");
  EXPECT_EQ(Text("string_lettersdigits", S("a1-B2 \xC3\xA9z")), "a1B2z");
  EXPECT_EQ(Text("string_repeat", S("ab"), N(3)), "ababab");
  EXPECT_EQ(Text("string_repeat", S("ab"), N(0)), "");
  EXPECT_EQ(Text("string_repeat", S("ab"), N(-2)), "");
  EXPECT_EQ(TakeNonFatal(), "");
  // A result beyond the string size limit is refused before it is built.
  EXPECT_EQ(Text("string_repeat", S("abc"), N(2000000000)), "");
  EXPECT_NE(TakeNonFatal().find("string_repeat : result is too long"), std::string::npos);

  EXPECT_EQ(Text("string_hash_to_newline", S("a#b")), "a\r\nb");
  EXPECT_EQ(Text("string_hash_to_newline", S("a\\#b#")), "a\\#b\r\n");
  EXPECT_EQ(Text("string_hash_to_newline", S("")), "");
  EXPECT_EQ(Text("string_hash_to_newline", N(5)), "5");
}

TEST_F(StringBuiltinsTest, FindLastOfEither) {
  const char path[] = "dir/sub\\file.tar.gz";
  EXPECT_EQ(Utf8_FindLastOfEither(path, '\\', '/'), path + 7);
  EXPECT_EQ(Utf8_FindLastOfEither(path, '.', '.'), path + 16);
  EXPECT_EQ(Utf8_FindLastOfEither("abc", '/', '\\'), nullptr);
  EXPECT_EQ(Utf8_FindLastOfEither(nullptr, '/', '\\'), nullptr);
}

}  // namespace
}  // namespace kv::test
