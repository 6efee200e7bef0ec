// RegExp objects, the pattern methods of strings and the replacement
// builder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/js_array.h"
#include "engine/objects/js_regexp.h"
#include "engine/objects/js_string.h"
#include "engine/objects/js_string_regexp.h"
#include "tests/engine/objects/js_test_support.h"

namespace kv {
namespace {

class JsRegExpTest : public test::JsTest {
 protected:
  void SetUp() override {
    test::JsTest::SetUp();
    JS_ShutdownRuntime();
    global_ = AllocObjectBase(0, KIND_UNSET, false);
    JS_StartRuntime(global_);
  }
  // A RegExp, or null with *error set.
  TWObjectBase* Re(const char* pattern, const char* flags = nullptr, std::string* error = nullptr) {
    RValue args[2] = {Str(pattern), flags != nullptr ? Str(flags) : Undef()};
    RValue r = Undef();
    RValue thrown;
    if (test::CatchIn([&] { RegExp_Construct(r, nullptr, nullptr, flags != nullptr ? 2 : 1, args); }, &thrown)) {
      if (error != nullptr) *error = Text(&thrown);
      return nullptr;
    }
    return r.obj;
  }
  // A call as text; "<error text>" after a throw; arrays as [a|b|...] with undefined as "~".
  std::string Call(BuiltinRoutine f, TWObjectBase* self, std::vector<RValue> args) {
    RValue r = Undef();
    RValue thrown;
    if (test::CatchIn([&] { f(r, JS_AsSelf(self), nullptr, static_cast<int>(args.size()), args.data()); }, &thrown))
      return "<" + Text(&thrown) + ">";
    std::string s;
    if (KindOf(&r) == KIND_OBJECT && Array_Store(r.obj) != nullptr) {
      TWObjectBase* store = Array_Store(r.obj);
      s = "[";
      for (int i = 0; i < store->slotCount; ++i) {
        if (i > 0) s += "|";
        s += KindOf(&store->slots[i]) == KIND_UNDEFINED ? "~" : Text(&store->slots[i]);
      }
      s += "]";
    } else {
      s = Text(&r);
    }
    FreeValue(&r);
    return s;
  }
  TWObjectBase* S(const char* text) {
    RValue arg = Str(text), r = Undef();
    String_Construct(r, nullptr, nullptr, 1, &arg);
    return r.obj;
  }
  double LastIndex(TWObjectBase* re) { return Cell(re, "lastIndex")->real; }
  TWObjectBase* global_ = nullptr;
};

TEST_F(JsRegExpTest, Construction) {
  std::string error;
  EXPECT_EQ(Re("a", "gg", &error), nullptr);
  EXPECT_EQ(error, "SyntaxError: malformed flags in RegExp");
  EXPECT_EQ(Re("a", "x", &error), nullptr);
  EXPECT_EQ(error, "SyntaxError: malformed flags in RegExp");
  EXPECT_EQ(Re("(a", nullptr, &error), nullptr);
  EXPECT_EQ(error, "SyntaxError: missing )");
  TWObjectBase* mig = Re("a/b", "mig");
  ASSERT_NE(mig, nullptr);
  EXPECT_EQ(Call(RegExp_toString, mig, {}), "/a/b/gim");
  for (const char* name : {"source", "global", "ignoreCase", "multiline"}) EXPECT_EQ(Cell(mig, name)->flags, 0u) << name;
  EXPECT_EQ(Cell(mig, "lastIndex")->flags, 4u);
  // A RegExp as the pattern.
  RValue copyArgs[2] = {Obj(mig), Undef()};
  RValue copy = Undef();
  RegExp_Construct(copy, nullptr, nullptr, 2, copyArgs);
  EXPECT_EQ(Call(RegExp_toString, copy.obj, {}), "/a/b/gim");
  RValue withFlags[2] = {Obj(mig), Str("i")};
  RValue thrown;
  EXPECT_TRUE(test::CatchIn([&] { RegExp_Construct(copy, nullptr, nullptr, 2, withFlags); }, &thrown));
  EXPECT_EQ(Text(&thrown), "TypeError: flags is not undefined at RegExp construction");
  // No arguments: the empty pattern.
  RValue empty = Undef();
  RegExp_Construct(empty, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(Text(Cell(empty.obj, "source")), "");
  EXPECT_EQ(Call(RegExp_exec, empty.obj, {Str("xyz")}), "[]");
  EXPECT_EQ(Call(RegExp_toString, Plain(), {}), "<TypeError: NoMessage>");
}

TEST_F(JsRegExpTest, ExecAndTest) {
  TWObjectBase* dot = Re(".");
  EXPECT_EQ(Call(RegExp_exec, dot, {Str("\xC3\xA9")}), "[\xC3]");
  EXPECT_EQ(LastIndex(dot), 1);  // byte offsets; even a non-global exec sets lastIndex
  TWObjectBase* alt = Re("(a)|(b)");
  EXPECT_EQ(Call(RegExp_exec, alt, {Str("b")}), "[b||b]");
  EXPECT_EQ(Call(RegExp_exec, alt, {Str("a")}), "[a|a|~]");
  TWObjectBase* ab = Re("(a)b", "g");
  Call(RegExp_exec, ab, {Str("ab")});
  EXPECT_EQ(LastIndex(ab), 2);
  RValue far = Num(10);
  Object_Put(ab, &far, "lastIndex", false);
  EXPECT_EQ(Call(RegExp_test, ab, {Str("ab")}), "false");
  EXPECT_EQ(LastIndex(ab), 10);  // test leaves it
  EXPECT_EQ(Call(RegExp_exec, ab, {Str("ab")}), "null");
  EXPECT_EQ(LastIndex(ab), 0);
  EXPECT_EQ(Call(RegExp_test, ab, {Str("xab")}), "true");
  EXPECT_EQ(Call(RegExp_test, ab, {Str("xab")}), "true");  // lastIndex does not move
  EXPECT_EQ(Call(RegExp_exec, Re("und"), {}), "[und]");     // no argument: the text undefined
  // index and input.
  RValue r = Undef();
  RValue subject = Str("xxab");
  RegExp_exec(r, JS_AsSelf(Re("ab")), nullptr, 1, &subject);
  EXPECT_EQ(Cell(r.obj, "index")->real, 2);
  EXPECT_EQ(Text(Cell(r.obj, "input")), "xxab");
}

TEST_F(JsRegExpTest, AGlobalExecLoopAdvancesAndEnds) {
  TWObjectBase* re = Re("a+", "g");
  std::vector<std::string> found;
  std::vector<double> indexes;
  for (int guard = 0; guard < 10; ++guard) {
    const std::string m = Call(RegExp_exec, re, {Str("aa-a-aaa")});
    if (m == "null") break;
    found.push_back(m);
    indexes.push_back(LastIndex(re));
  }
  EXPECT_EQ(found, (std::vector<std::string>{"[aa]", "[a]", "[aaa]"}));
  EXPECT_EQ(indexes, (std::vector<double>{2, 4, 8}));
  EXPECT_EQ(LastIndex(re), 0);
}

std::vector<std::string> g_replaceArgs;
double g_returned = 2;
void Replacer(RValue& result, CInstance*, CInstance*, int argc, RValue* args) {
  std::string s;
  for (int i = 0; i < argc; ++i) s += (i > 0 ? "," : "") + test::JsTest::TextOf(args[i]);
  g_replaceArgs.push_back(s);
  FreeValue(&result);
  MakeReal(&result, g_returned);
}

TEST_F(JsRegExpTest, Replace) {
  struct Case { const char* subject; RValue pattern; RValue replacement; const char* expect; };
  const Case cases[] = {
      {"a-b-c", Obj(Re("-", "g")), Str("$&$&"), "a--b--c"},
      {"abc", Str("b"), Str("[$`|$&|$']"), "a[a|b|c]c"},
      {"abc", Str("b"), Str("$1"), "a$1c"},
      {"abcb", Str("b"), Str("x"), "axcb"},
      {"abc", Obj(Re("x", "g")), Str("y"), "abc"},
      {"abc", Obj(Re("x")), Str("y"), "abc"},
      {"ab", Obj(Re("b*", "g")), Str("X"), "XaXX"},
      {"abc", Obj(Re("(b)")), Str("[$1$2$0]"), "a[bb]c"},
      {"abc", Obj(Re("b")), Str("[$&]"), "a[b]c"},
      {"abc", Obj(Re("b")), Str("$`"), "aac"},
      {"abc", Obj(Re("b")), Str("$'"), "acc"},
      {"abc", Obj(Re("b")), Str("$$"), "a$c"},
      {"abc", Obj(Re("b")), Str("$"), "a$c"},
      {"abc", Obj(Re("b")), Str("$x"), "a$xc"},
      {"abc", Obj(Re("(b)")), Str("$11"), "ab1c"},
      {"aXa", Obj(Re("a", "g")), Str("-"), "-X-"},
      {"abcb", Obj(Re("b", "g")), Str(""), "ac"},
      {"abc", Obj(Re("b")), Num(1.5), "a1.50c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Call(String_replace, S(c.subject), {c.pattern, c.replacement}), c.expect) << c.subject << " " << Text(&c.replacement);
  }
  // Two-digit groups when the match has ten or more pieces.
  TWObjectBase* many = Re("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)");
  EXPECT_EQ(Call(String_replace, S("abcdefghijkl"), {Obj(many), Str("$12$1")}), "la");
  // Replacement functions: arguments and text form.
  g_replaceArgs.clear();
  g_returned = 2;
  EXPECT_EQ(Call(String_replace, S("xb"), {Obj(Re("(a)?(b)")), Obj(Fn(Replacer))}), "x2");
  EXPECT_EQ(g_replaceArgs.back(), "b,,b,1,xb");
  EXPECT_EQ(Call(String_replace, S("xa"), {Obj(Re("(a)(b)?")), Obj(Fn(Replacer))}), "x2");
  EXPECT_EQ(g_replaceArgs.back(), "a,a,1,xa");
  g_returned = 1.5;
  EXPECT_EQ(Call(String_replace, S("abc"), {Str("b"), Obj(Fn(Replacer))}), "a1.50c");
  EXPECT_EQ(g_replaceArgs.back(), "b,1,abc");
  EXPECT_EQ(Call(String_replace, S("\xC3\xA9x"), {Obj(Re("x")), Obj(Fn(Replacer))}), "\xC3\xA9" "1.50");
  EXPECT_EQ(g_replaceArgs.back(), "x,2,\xC3\xA9x");  // a byte offset
  // A global replace changes the first hundred matches only.
  const std::string hundredFifty(150, 'a');
  const std::string replaced = Call(String_replace, S(hundredFifty.c_str()), {Obj(Re("a", "g")), Str("b")});
  EXPECT_EQ(replaced, std::string(100, 'b') + std::string(50, 'a'));
  // A string-pattern replace longer than 32767 bytes is built whole.
  const std::string big(40000, 'q');
  EXPECT_EQ(Call(String_replace, S(("<" + big + ">").c_str()), {Str("<"), Str("[")}).size(), big.size() + 2);
}

TEST_F(JsRegExpTest, SearchMatchSplit) {
  EXPECT_EQ(Call(String_search, S("\xC3\xA9x"), {Str("x")}), "2");
  EXPECT_EQ(Call(String_search, S("abc"), {}), "0");
  EXPECT_EQ(Call(String_search, S("abc"), {Str("(")}), "<SyntaxError: missing )>");
  EXPECT_EQ(Call(String_match, S("abc"), {Obj(Re("x", "g"))}), "null");
  EXPECT_EQ(Call(String_match, S("abc"), {Obj(Re("", "g"))}), "[|||]");
  EXPECT_EQ(Call(String_match, S("a1b22"), {Obj(Re("\\d+", "g"))}), "[1|22]");
  EXPECT_EQ(Call(String_match, S("a1b22"), {Str("\\d")}), "[1]");
  TWObjectBase* digits = Re("(\\d)\\d");
  struct Case { const char* subject; std::vector<RValue> args; const char* expect; };
  const Case splits[] = {
      {"a,b", {}, "[a,b]"}, {"a,b", {Undef(), Num(0)}, "[a,b]"}, {"", {Str("")}, "[]"}, {"", {Str("a")}, "[]"},
      {"a,b,", {Str(",")}, "[a|b|]"}, {"a,b,", {Str(","), Num(1)}, "[a]"}, {"a12b", {Obj(digits)}, "[a|1|b]"},
      {"\xC3\xA9", {Str("")}, "[\xC3|\xA9]"}, {"a,b", {Str(","), Num(4294967296.0 / 2)}, "[a|b]"},
      {"a,b", {Str(","), Num(0)}, "[]"}, {"", {Obj(Re("x*"))}, "[]"}, {"", {Obj(Re("x"))}, "[]"},
      {"abc", {Obj(Re("x*"))}, "[a|b|c]"},
  };
  for (const Case& c : splits) EXPECT_EQ(Call(String_split, S(c.subject), c.args), c.expect) << c.subject;
}

TEST_F(JsRegExpTest, HostilePatternsGetAClearError) {
  // Catastrophic backtracking stops at the match limit with an error.
  TWObjectBase* evil = Re("(a+)+$");
  const std::string subject = std::string(40, 'a') + "!";
  EXPECT_EQ(Call(RegExp_test, evil, {Str(subject.c_str())}),
            "<RangeError: Regular expression too complex for this subject>");
  EXPECT_EQ(Call(String_replace, S(subject.c_str()), {Obj(evil), Str("x")}),
            "<RangeError: Regular expression too complex for this subject>");
  // Deep nesting: a compile error, not a crash.
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "(";
  std::string error;
  EXPECT_EQ(Re(deep.c_str(), nullptr, &error), nullptr);
  EXPECT_EQ(error.rfind("SyntaxError: ", 0), 0u);
}

}  // namespace
}  // namespace kv
