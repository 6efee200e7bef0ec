// UTF-16 strings, String objects and the String.prototype text methods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/js_string.h"
#include "engine/objects/js_text.h"
#include "tests/engine/objects/js_test_support.h"

namespace kv {
namespace {

class JsStringTest : public test::JsTest {
 protected:
  TWObjectBase* StrObj(const char* text) {
    RValue arg = Str(text);
    RValue r = Undef();
    String_Construct(r, nullptr, nullptr, 1, &arg);
    return r.obj;
  }
  std::string CallText(BuiltinRoutine f, const char* self, std::vector<RValue> args = {}) {
    RValue r = Undef();
    f(r, JS_AsSelf(StrObj(self)), nullptr, static_cast<int>(args.size()), args.data());
    std::string s = Text(&r);
    FreeValue(&r);
    return s;
  }
};

std::string Hex(const std::string& s) {
  std::string out;
  char b[4];
  for (unsigned char c : s) {
    std::snprintf(b, sizeof b, "%02X", c);
    out += b;
  }
  return out;
}

TEST_F(JsStringTest, Utf16CopiesAndBack) {
  struct Case { const char* text; std::vector<uint16_t> units; };
  const Case cases[] = {
      {"", {}}, {"\xC3\xA9", {0xE9}}, {"\xD0\x96", {0x416}}, {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}}, {"a\xF0\x9F\x98\x80" "b", {0x61, 0xD83D, 0xDE00, 0x62}},
  };
  for (const Case& c : cases) {
    C_UTF16String s(c.text);
    EXPECT_EQ(std::vector<uint16_t>(s.units, s.units + s.length), c.units) << c.text;
    EXPECT_EQ(s.Utf8(0, s.length), c.text);
  }
  struct Back { std::vector<uint16_t> units; const char* hex; };
  const Back backs[] = {
      {{0xD83D, 0xDE00}, "F09F9880"}, {{0xD83D}, "EDA0BD"}, {{0xDE00}, "EDB880"}, {{0x7F}, "7F"},
      {{0x7FF}, "DFBF"}, {{0xFFFF}, "EFBFBF"}, {{0xE000}, "EE8080"}, {{0xD83D, 0x61}, "61"},
      {{0xD8C0, 0xDC00}, "F1808080"},
  };
  for (const Back& b : backs) {
    C_UTF16String s("");
    s.units = static_cast<uint16_t*>(KV_ALLOC(b.units.size() * 2));
    std::copy(b.units.begin(), b.units.end(), s.units);
    s.length = static_cast<int>(b.units.size());
    EXPECT_EQ(Hex(s.Utf8(0, s.length)), b.hex);
  }
  C_UTF16String abc("abc"), bc("bc"), empty("");
  EXPECT_EQ(abc.IndexOf(bc, 0), 1);
  EXPECT_EQ(abc.IndexOf(bc, 2), -1);
  EXPECT_EQ(C_UTF16String("ab").IndexOf(empty, 2), 2);
  RValue smile = Str("\xF0\x9F\x98\x80" "a");
  const uint16_t at[] = {0xD83D, 0xDE00, 0x61, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(C_UTF16String::CodeUnitAt(&smile, i), at[i]) << i;
  EXPECT_EQ(C_UTF16String::CodeUnitAt(&smile, -1), 0);
  struct Split { unsigned q; const char* sep; int end; };
  const Split splits[] = {{1, "bc", 3}, {2, "bc", -1}, {3, "", 3}, {4, "", -1}};
  for (const Split& sp : splits) {
    SplitMatchState* m = SplitMatch_String("abc", sp.q, sp.sep);
    EXPECT_EQ(m != nullptr ? static_cast<int>(m->end) : -1, sp.end) << sp.q << sp.sep;
    delete m;
  }
  TextBuffer tb;
  tb.Init();
  tb.Append("ab");
  tb.AppendChar('c');
  tb.AppendChar('\0');
  tb.Append("");
  EXPECT_STREQ(tb.Text(), "abc");
}

TEST_F(JsStringTest, StringObjects) {
  RValue none = Undef();
  String_Construct(none, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(Cell(none.obj, "length")->real, 0);
  RValue undefinedArg = Undef();
  RValue u = Undef();
  String_Construct(u, nullptr, nullptr, 1, &undefinedArg);
  EXPECT_EQ(Text(Cell(u.obj, "[[PrimitiveValue]]")), "undefined");
  EXPECT_EQ(Cell(u.obj, "length")->real, 9);

  TWObjectBase* s = StrObj("a\xF0\x9F\x98\x80");
  EXPECT_EQ(Cell(s, "length")->real, 3);
  struct Case { const char* name; uint32_t kind; const char* hex; };
  const Case cases[] = {
      {"0", KIND_STRING, "61"}, {"1", KIND_STRING, "EDA0BD"}, {"2", KIND_STRING, "EDB880"},
      {"5", KIND_UNDEFINED, ""}, {"05", KIND_UNSET, ""}, {"-1", KIND_UNSET, ""}, {"x", KIND_UNSET, ""},
  };
  for (const Case& c : cases) {
    RValue v;
    MakeUnset(&v);
    Object_GetProperty(s, &v, c.name);
    EXPECT_EQ(KindOf(&v), c.kind) << c.name;
    if (c.kind == KIND_STRING) { EXPECT_EQ(Hex(JS_StringText(&v)), c.hex) << c.name; }
  }
  // Index names are listed (undefined-valued, attributes 7).
  EXPECT_EQ(Cell(s, "2")->flags, 7u);
  RValue v;
  MakeUnset(&v);
  Object_GetValue(s, &v, "charAt");
  EXPECT_TRUE(JS_IsCallable(&v));
  // toString on the prototype itself is refused.
  RValue r = Undef();
  RValue thrown;
  EXPECT_TRUE(test::CatchIn([&] { String_ToString(r, JS_AsSelf(JsRuntime().stringPrototype), nullptr, 0, nullptr); }, &thrown));
  EXPECT_EQ(Text(&thrown), "TypeError: NoMessage");
  // ToObject of a string makes a String object.
  RValue str = Str("hey");
  RValue o = Undef();
  ASSERT_EQ(F_JS_ToObject(&o, &str), 0);
  EXPECT_STREQ(o.obj->className, "String");
  EXPECT_EQ(Text(&o), "hey");
  // String() and String(undefined).
  String_Call(r, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(Text(&r), "");
  String_Call(r, nullptr, nullptr, 1, &undefinedArg);
  EXPECT_EQ(Text(&r), "undefined");
  FreeValue(&r);
}

TEST_F(JsStringTest, FromCharCode) {
  struct Case { std::vector<RValue> units; const char* hex; };
  const Case cases[] = {
      {{}, ""}, {{Num(0xD83D), Num(0xDE00)}, "F09F9880"}, {{Num(0xD83D)}, "EDA0BD"}, {{Num(0xD83D), Num(0x41)}, "41"},
      {{Num(0xE000), Num(0x41)}, "EE808041"}, {{Num(65.9), Num(-1), Num(65601)}, "41EFBFBF41"}, {{Num(65), Num(0), Num(66)}, "41"},
      {{Num(0x7F), Num(0x80), Num(0x7FF), Num(0x800)}, "7FC280DFBFE0A080"},
  };
  for (const Case& c : cases) {
    std::vector<RValue> args = c.units;
    RValue r = Undef();
    String_FromCharCode(r, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    EXPECT_EQ(Hex(JS_StringText(&r)), c.hex);
    FreeValue(&r);
  }
}

TEST_F(JsStringTest, PrototypeMethods) {
  const double inf = INFINITY;
  struct Case { BuiltinRoutine f; const char* self; std::vector<RValue> args; const char* expect; };
  const Case cases[] = {
      {String_charAt, "abc", {Num(1)}, "b"}, {String_charAt, "abc", {Num(-1)}, ""}, {String_charAt, "abc", {Num(3)}, ""},
      {String_charAt, "abc", {Num(inf)}, ""}, {String_charAt, "\xF0\x9F\x98\x80", {Num(1)}, "\xED\xB8\x80"},
      {String_charCodeAt, "\xF0\x9F\x98\x80", {Num(0)}, "55357"}, {String_charCodeAt, "\xF0\x9F\x98\x80", {Num(1)}, "56832"},
      {String_charCodeAt, "abc", {Num(7)}, "0"},
      {String_concat, "a", {Num(1), Bool(true)}, "a1true"}, {String_concat, "a", {}, "a"},
      {String_indexOf, "abc", {Str(""), Num(10)}, "3"}, {String_indexOf, "abc", {Str(""), Num(-5)}, "0"},
      {String_indexOf, "abcabc", {Str("bc"), Num(2)}, "4"}, {String_indexOf, "abc", {Str("x")}, "-1"},
      {String_indexOf, "\xF0\x9F\x98\x80" "b", {Str("b")}, "2"},
      {String_lastIndexOf, "abcabc", {Str("bc")}, "4"}, {String_lastIndexOf, "abc", {Str("a"), Num(-1)}, "-1"},
      {String_lastIndexOf, "abc", {Str("a"), Num(inf)}, "-1"}, {String_lastIndexOf, "abcabc", {Str("bc"), Num(3)}, "1"},
      {String_localeCompare, "a", {Str("B")}, "1"}, {String_localeCompare, "a", {Str("a")}, "0"},
      {String_localeCompare, "a", {Str("ab")}, "-1"},
      {String_slice, "abcd", {Num(1), Num(-1)}, "bc"}, {String_slice, "abcd", {Num(3), Num(1)}, ""},
      {String_slice, "abcd", {Num(0), Num(inf)}, ""}, {String_slice, "abcd", {Num(-2)}, "cd"},
      {String_substring, "abcd", {Num(3), Num(1)}, "bc"}, {String_substring, "abcd", {Num(0), Num(inf)}, ""},
      {String_substring, "abcd", {Num(-3), Num(2)}, "ab"},
      {String_slice, "a\xF0\x9F\x98\x80" "b", {Num(1), Num(3)}, "\xF0\x9F\x98\x80"},
      {String_toUpperCase, "\xCE\xB1\xCE\xB2\xCE\xB3 \xD0\xB6 stra\xC3\x9F" "e", {}, "\xCE\x91\xCE\x92\xCE\x93 \xD0\x96 STRA\xC3\x9F" "E"},
      {String_toLowerCase, "\xCE\x91\xD0\x96" "ABC", {}, "\xCE\xB1\xD0\xB6" "abc"},
      {String_trim, " \t\xC2\xA0\xE2\x80\xA8 a b \xE2\x80\xA9\r\n", {}, "a b"},
      {String_trim, "\x0B" "a\xEF\xBB\xBF", {}, "\x0B" "a\xEF\xBB\xBF"}, {String_trim, "   ", {}, ""}, {String_trim, "", {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CallText(c.f, c.self, c.args), c.expect) << c.self;
  }
}

}  // namespace
}  // namespace kv
