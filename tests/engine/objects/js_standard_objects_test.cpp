// Number, Math, Boolean and Error set-ups, dates and JSON of the
// script-object runtime.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/objects/js_array.h"
#include "engine/objects/js_date.h"
#include "engine/objects/js_json.h"
#include "engine/objects/js_math.h"
#include "engine/objects/js_number.h"
#include "engine/objects/js_resource.h"
#include "tests/engine/objects/js_test_support.h"

namespace kv {
namespace {

class JsStandardTest : public test::JsTest {
 protected:
  void SetUp() override {
    test::JsTest::SetUp();
    JS_ShutdownRuntime();
    global_ = AllocObjectBase(0, KIND_UNSET, false);
    JS_StartRuntime(global_);
  }
  RValue Global(const char* name) {
    RValue v;
    MakeUnset(&v);
    Object_GetValue(global_, &v, name);
    return v;
  }
  RValue Member(const RValue& on, const char* name) {
    RValue v;
    MakeUnset(&v);
    Object_GetValue(on.obj, &v, name);
    return v;
  }
  // Calls on.name(args) with `self` as this, as text ("<Kind: message>" after a throw).
  std::string CallText(const RValue& fn, TWObjectBase* self, std::vector<RValue> args) {
    RValue r = Undef();
    RValue thrown;
    if (test::CatchIn([&] {
          Method_Call(self, &r, static_cast<CScriptRef*>(fn.obj), static_cast<int>(args.size()), args.data());
        }, &thrown)) {
      return "<" + Text(&thrown) + ">";
    }
    std::string s = KindOf(&r) == KIND_UNSET ? "<unset>" : Text(&r);
    FreeValue(&r);
    return s;
  }
  TWObjectBase* NumberObject(double d) {
    RValue n = Num(d), o = Undef();
    F_JS_ToObject(&o, &n);
    return o.obj;
  }
  TWObjectBase* global_ = nullptr;
};

TEST_F(JsStandardTest, NumberMethods) {
  const RValue proto = Obj(JsRuntime().numberPrototype);
  const double inf = INFINITY;
  struct Case { const char* method; double v; std::vector<RValue> args; const char* expect; };
  const Case cases[] = {
      {"toString", 255, {Num(16)}, "ff"}, {"toString", 255, {Num(2)}, "11111111"}, {"toString", -255, {Num(16)}, "-ff"},
      {"toString", 0.5, {Num(2)}, "0.1"}, {"toString", -0.5, {Num(2)}, "-0.1"}, {"toString", 3.25, {Num(4)}, "3.1"},
      {"toString", 35, {Num(36)}, "z"}, {"toString", 0, {Num(2)}, "0"}, {"toString", 255, {Num(16), Num(0)}, "255"},
      {"toString", 255, {Undef()}, "255"}, {"toString", 255, {Num(36.9)}, "73"}, {"toString", std::nan(""), {Num(2)}, "NaN"},
      {"toString", -inf, {Num(2)}, "-Infinity"},
      {"toString", 255, {Num(1)}, "<RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive.>"},
      {"toString", 255, {Num(37)}, "<RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive.>"},
      {"toFixed", 2.5, {Num(0)}, "3"}, {"toFixed", -2.5, {Num(0)}, "-3"}, {"toFixed", 0.125, {Num(2)}, "0.13"},
      {"toFixed", 0.1, {Num(20)}, "0.10000000000000001000"}, {"toFixed", 1e21, {Num(2)}, "1e+21"},
      {"toFixed", -1e21, {Num(2)}, "-1e+21"}, {"toFixed", 1.005, {}, "1"}, {"toFixed", std::nan(""), {Num(2)}, "NaN"},
      {"toFixed", 1, {Num(21)}, "<RangeError: Number.prototype.toFixed fraction digits should be >= 1 and <= 20>"},
      {"toFixed", 1, {Num(-1)}, "<RangeError: Number.prototype.toFixed fraction digits should be >= 1 and <= 20>"},
      {"toPrecision", 123, {Num(5)}, "123.00"}, {"toPrecision", 0.000123, {Num(2)}, "0.00012"},
      {"toPrecision", 1.5, {Num(4)}, "1.5"}, {"toPrecision", 123456, {Num(2)}, "1.2e+005"}, {"toPrecision", 7, {}, "7"},
      {"toPrecision", 1, {Num(0)}, "<RangeError: Number.prototype.toPrecision fraction digits should be > 1 and <= 20>"},
      {"toExponential", 12345, {}, "1.23450e+004"}, {"toExponential", 12345, {Num(0)}, "1e+004"},
      {"toExponential", 0.00015, {Num(1)}, "1.5e-004"},
      {"valueOf", 4, {}, "4"}, {"toLocaleString", 4.5, {}, "4.5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CallText(Member(proto, c.method), NumberObject(c.v), c.args), c.expect) << c.method << " " << c.v;
  }
  // Number() and new Number(); the constants.
  const RValue number = Global("Number");
  EXPECT_EQ(CallText(number, nullptr, {}), "0");
  EXPECT_EQ(CallText(number, nullptr, {Str("0x10")}), "16");
  RValue made = Undef();
  RValue abc = Str("abc");
  static_cast<CScriptRef*>(number.obj)->construct(made, nullptr, nullptr, 1, &abc);
  EXPECT_EQ(Text(Cell(made.obj, "[[PrimitiveValue]]")), "NaN");
  EXPECT_EQ(Member(number, "MIN_VALUE").real / 2, 0.0);
  EXPECT_TRUE(std::isfinite(Member(number, "MAX_VALUE").real));
  EXPECT_EQ(Member(number, "NEGATIVE_INFINITY").real, -inf);
  EXPECT_EQ(number.obj->prototype, JsRuntime().objectPrototype);
  EXPECT_EQ(CallText(Member(proto, "toString"), Plain(), {}),
            "<TypeError: Cannot use Number.prototype.toString on an object which is not of type Number.>");
  // Radix text of the largest power of two: 1 and 1023 zeros.
  EXPECT_EQ(NumberToRadixText(std::ldexp(1.0, 1023), 2), "1" + std::string(1023, '0'));
  // 0.1 in radix 2: the 55 digits of the double nearest 0.1.
  EXPECT_EQ(NumberToRadixText(0.1, 2).size(), 2u + 55u);
  // A fraction that never ends stays within the buffer.
  EXPECT_LT(NumberToRadixText(0.5, 3).size(), 1280u);
}

double g_valueOf = -2;
void ValueOfRoutine(RValue& result, CInstance*, CInstance*, int, RValue*) {
  FreeValue(&result);
  MakeReal(&result, g_valueOf);
}

TEST_F(JsStandardTest, MathFunctions) {
  const RValue math = Global("Math");
  TWObjectBase* o = Plain();
  Put(o, "valueOf", Obj(Fn(ValueOfRoutine)), 6);
  struct Case { const char* fn; std::vector<RValue> args; const char* expect; };
  const Case cases[] = {
      {"abs", {}, "NaN"}, {"abs", {Str("-3")}, "3"}, {"abs", {Null()}, "0"}, {"abs", {Obj(o)}, "2"},
      {"round", {Num(0.5)}, "0"}, {"round", {Num(1.5)}, "2"}, {"round", {Num(2.5)}, "2"}, {"round", {Num(-0.5)}, "0"},
      {"round", {Num(-2.5)}, "-2"}, {"round", {Num(3e9)}, "-2147483648"}, {"round", {Num(std::nan(""))}, "-2147483648"},
      {"max", {Num(1), Num(std::nan("")), Num(3)}, "NaN"}, {"max", {}, "-Infinity"}, {"min", {Str("2"), Num(1)}, "1"},
      {"min", {}, "Infinity"}, {"pow", {Num(2), Num(10)}, "1024"}, {"pow", {Num(std::nan("")), Num(0)}, "1"},
      {"pow", {Num(1), Num(INFINITY)}, "NaN"}, {"pow", {Num(-8), Num(1.0 / 3)}, "NaN"}, {"pow", {Num(-2), Num(3)}, "-8"},
      {"pow", {Num(-0.0), Num(-3)}, "-Infinity"}, {"pow", {Num(-2), Num(4294967296.0)}, "NaN"}, {"pow", {Num(2)}, "NaN"},
      {"atan2", {Num(1), Num(1)}, "0.7853981633974483"}, {"sqrt", {Num(16)}, "4"}, {"floor", {Num(-1.5)}, "-2"},
      {"ceil", {Num(1.2)}, "2"},
  };
  for (const Case& c : cases) EXPECT_EQ(CallText(Member(math, c.fn), math.obj, c.args), c.expect) << c.fn;
  RValue r = Undef();
  for (int i = 0; i < 1000; ++i) {
    Method_Call(math.obj, &r, static_cast<CScriptRef*>(Member(math, "random").obj), 0, nullptr);
    ASSERT_GE(r.real, 0);
    ASSERT_LT(r.real, 1);
  }
  EXPECT_EQ(Member(math, "PI").real, 3.141592653589793);
  EXPECT_EQ(Cell(math.obj, "PI")->flags, 0u);
  EXPECT_EQ(Cell(Member(math, "abs").obj, "length")->real, 0);
  EXPECT_TRUE(JS_SignBitClear(0.0));
  EXPECT_FALSE(JS_SignBitClear(-0.0));
}

TEST_F(JsStandardTest, BooleanAndErrorSetUps) {
  const RValue boolean = Global("Boolean");
  const RValue proto = Obj(JsRuntime().booleanPrototype);
  EXPECT_EQ(CallText(Member(proto, "toString"), proto.obj, {}), "false");
  RValue one = Num(1), zero = Num(0), made = Undef();
  JS_BooleanConstruct(made, nullptr, nullptr, 1, &one);
  EXPECT_EQ(CallText(Member(proto, "toString"), made.obj, {}), "true");
  JS_BooleanConstruct(made, nullptr, nullptr, 1, &zero);
  EXPECT_EQ(CallText(Member(proto, "valueOf"), made.obj, {}), "false");
  EXPECT_EQ(CallText(Member(proto, "toString"), Plain(), {}), "<TypeError: Boolean.toString : object is not a Boolean>");
  EXPECT_EQ(CallText(boolean, nullptr, {Str("")}), "false");
  EXPECT_EQ(CallText(boolean, nullptr, {Str("0")}), "true");
  EXPECT_EQ(CallText(boolean, nullptr, {}), "false");
  EXPECT_EQ(Cell(JsRuntime().booleanPrototype, "toString")->flags, 0u);
  // Errors.
  const RValue typeError = Global("TypeError");
  RValue bad = Str("bad");
  RValue e = Undef();
  static_cast<CScriptRef*>(typeError.obj)->construct(e, nullptr, nullptr, 1, &bad);
  EXPECT_EQ(Text(&e), "TypeError: bad");
  RValue plain = Undef();
  static_cast<CScriptRef*>(Global("Error").obj)->construct(plain, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(Text(&plain), "Error");
  // An error whose name is empty shows just its message.
  TWObjectBase* nameless = Plain();
  nameless->className = "Error";
  Put(nameless, "name", Str(""), 7);
  Put(nameless, "message", Str("m"), 7);
  EXPECT_EQ(CallText(Member(Obj(JsRuntime().errorPrototypes[JS_ERROR]), "toString"), nameless, {}), "m");
  EXPECT_EQ(CallText(Member(Obj(JsRuntime().errorPrototypes[JS_ERROR]), "toString"), JsRuntime().errorPrototypes[JS_ERROR], {}),
            "<TypeError: NoMessage>");
  EXPECT_EQ(JsRuntime().errorPrototypes[JS_RANGE_ERROR]->prototype, JsRuntime().errorPrototypes[JS_ERROR]);
  EXPECT_EQ(Cell(JsRuntime().errorPrototypes[JS_ERROR], "toString")->flags, 6u);
  for (const char* name : {"Error", "EvalError", "RangeError", "ReferenceError", "SyntaxError", "TypeError", "URIError"})
    EXPECT_EQ(Cell(global_, name)->flags, 0u) << name;
}

TEST_F(JsStandardTest, DateArithmetic) {
  const double day = 86400000.0;
  EXPECT_EQ(TimeFromYear(1970), 0);
  EXPECT_EQ(YearFromTime(0), 1970);
  EXPECT_EQ(YearFromTime(-1), 1969);
  EXPECT_EQ(YearFromTime(TimeFromYear(1973) - 1), 1972);
  EXPECT_EQ(YearFromTime(TimeFromYear(1973)), 1973);
  const double feb29 = MakeDate(MakeDay(2000, 1, 29), 0);
  EXPECT_EQ(MonthFromTime(feb29), 1);
  EXPECT_EQ(DateFromTime(feb29), 29);
  const double mar1 = MakeDate(MakeDay(2000, 2, 1), 0);
  EXPECT_EQ(MonthFromTime(mar1), 2);
  EXPECT_EQ(DateFromTime(mar1), 1);
  EXPECT_EQ(MonthFromTime(TimeFromYear(1999) + 59 * day), 2);
  EXPECT_EQ(MakeDay(2000, 14, 1) - MakeDay(2000, 2, 1), 365);
  EXPECT_EQ(MakeDay(2001, -10, 1), MakeDay(2000, 2, 1));
  EXPECT_EQ(MakeDay(2000, 2, 1) - MakeDay(2000, 1, 1), 29);
  EXPECT_EQ(MakeTime(1.5, 0, 0, 0), 3600000);
  EXPECT_EQ(MakeTime(-1.5, 0, 0, 0), -2 * 3600000);
  EXPECT_EQ(TimeClip(8.64e15), 8.64e15);
  EXPECT_TRUE(std::isnan(TimeClip(8.64e15 + 1)));
  EXPECT_TRUE(std::isnan(MakeDay(std::nan(""), 0, 1)));
  // Far years, before and after 1970.
  for (double y : {-271821.0, -1.0, 0.0, 1600.0, 1969.0, 2100.0, 275759.0}) {
    EXPECT_EQ(YearFromTime(TimeFromYear(y)), y) << y;
    EXPECT_EQ(YearFromTime(TimeFromYear(y) - 1), y - 1) << y;
  }
}

TEST_F(JsStandardTest, DateFunctionsAndText) {
  const RValue date = Global("Date");
  auto utc = [&](std::vector<RValue> args) {
    RValue r = Undef();
    JS_DateUTC(r, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    return r.real;
  };
  EXPECT_EQ(utc({Num(99), Num(0)}), MakeDate(MakeDay(1999, 0, 1), 0));
  EXPECT_EQ(utc({Num(100), Num(0)}), MakeDate(MakeDay(100, 0, 1), 0));
  EXPECT_EQ(utc({}), MakeDate(MakeDay(1900, 0, 1), 0));
  EXPECT_EQ(utc({Num(std::nan("")), Num(0)}), MakeDate(MakeDay(1900, 0, 1), 0));
  EXPECT_TRUE(std::isnan(utc({Str("year"), Num(0)})));
  const double reference = utc({Num(2000), Num(0), Num(2), Num(3), Num(4), Num(5), Num(6)});
  struct Parse { const char* text; double expect; };
  const Parse parses[] = {
      {"2000-01-02T03:04:05:006", reference}, {"2000-01-02T03:04:05:006+01:00", reference + 3600000},
      {"2000-01-02T03:04:05:006-00:30", reference - 1800000},
      {"2000-01-02T03:04:05.006Z", reference - 6}, {"200", 0}, {"", 0}, {"2000-1x", MakeDate(MakeDay(2000, 0, 1), 0)},
  };
  for (const Parse& p : parses) EXPECT_EQ(JS_ParseDateText(p.text), p.expect) << p.text;
  // toISOString and the round trip of a date built from its parts.
  const RValue iso = Member(Obj(JsRuntime().datePrototype), "toISOString");
  struct Iso { std::vector<RValue> args; const char* text; };
  const Iso isos[] = {
      {{Num(0)}, "1970-01-01T00:00:00.000Z"}, {{Num(1e12)}, "2001-09-09T01:46:40.000Z"},
      {{Num(-1)}, "1969-12-31T23:59:59.999Z"}, {{Num(2000), Num(1), Num(29), Num(12)}, "2000-02-29T12:00:00.000Z"},
      {{Num(99), Num(0)}, "1999-01-01T00:00:00.000Z"},
      {{Num(2024), Num(6), Num(15), Num(8), Num(30), Num(45), Num(123)}, "2024-07-15T08:30:45.123Z"},
  };
  for (const Iso& c : isos) {
    RValue made = Undef();
    std::vector<RValue> args = c.args;
    JS_DateConstruct(made, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    const std::string text = CallText(iso, made.obj, {});
    EXPECT_EQ(text, c.text);
    // Round trip: the text (with ':' before the milliseconds, the format's
    // separator) parses back to the same time value.
    std::string parseable = text.substr(0, 19) + ":" + text.substr(20, 3);
    EXPECT_EQ(JS_ParseDateText(parseable.c_str()), Cell(made.obj, "[[PrimitiveValue]]")->real) << parseable;
  }
  RValue big = Undef();
  RValue e20[2] = {Num(1e20), Num(0)};
  JS_DateConstruct(big, nullptr, nullptr, 1, e20);
  EXPECT_EQ(Cell(big.obj, "[[PrimitiveValue]]")->real, 1e20);
  JS_DateConstruct(big, nullptr, nullptr, 2, e20);
  EXPECT_TRUE(std::isnan(Cell(big.obj, "[[PrimitiveValue]]")->real));
  EXPECT_EQ(CallText(iso, JsRuntime().datePrototype, {}), "<RangeError: NoMessage>");
  TWObjectBase* fake = Plain();
  Put(fake, "[[PrimitiveValue]]", Num(0), 0);
  EXPECT_EQ(CallText(iso, fake, {}), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(CallText(Member(Obj(JsRuntime().datePrototype), "getTime"), big.obj, {}),
            "<ReferenceError: unimplemented function>");
  EXPECT_EQ(CallText(date, nullptr, {}), "<ReferenceError: unimplemented function>");
  RValue now = Undef();
  JS_DateNow(now, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(std::fmod(now.real, 1000), 0);
  EXPECT_GT(now.real, 1.6e12);
}

std::vector<std::pair<std::string, std::string>> g_members;
void CollectMember(void*, const char* name, const RValue* value) {
  g_members.emplace_back(name, KindOf(value) == KIND_UNSET ? "<unset>" : test::JsTest::TextOf(*value));
}

TEST_F(JsStandardTest, JsonParseAndMembers) {
  const RValue json = Global("JSON");
  const RValue parse = Member(json, "parse");
  auto parsed = [&](const char* text) {
    RValue r = Undef();
    RValue arg = Str(text);
    RValue thrown;
    std::string error;
    if (test::CatchIn([&] { Method_Call(json.obj, &r, static_cast<CScriptRef*>(parse.obj), 1, &arg); }, &thrown))
      error = Text(&thrown);
    return std::make_pair(r, error);
  };
  auto [array, e1] = parsed("[1,2,3]");
  ASSERT_EQ(e1, "");
  TWObjectBase* store = Array_Store(array.obj);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->slotCount, 3);
  EXPECT_EQ(store->slots[2].real, 3);
  EXPECT_EQ(store->slots[2].flags, 6u);
  EXPECT_EQ(Array_Store(parsed("[]").first.obj)->slotCount, 0);
  auto [object, e2] = parsed("{\"a\": true, \"b\": null, \"c\": {\"d\": [\"x\"]}, \"n\": 2.5, \"i\": 7}");
  ASSERT_EQ(e2, "");
  EXPECT_EQ(Cell(object.obj, "a")->real, 1);
  EXPECT_EQ(KindOf(Cell(object.obj, "a")), KIND_NUMBER);
  EXPECT_EQ(KindOf(Cell(object.obj, "b")), KIND_UNDEFINED);
  EXPECT_EQ(Cell(object.obj, "b")->flags, 7u);
  EXPECT_EQ(Cell(object.obj, "n")->real, 2.5);
  EXPECT_EQ(Cell(object.obj, "i")->real, 7);
  EXPECT_EQ(Text(&Array_Store(Cell(Cell(object.obj, "c")->obj, "d")->obj)->slots[0]), "x");
  EXPECT_EQ(TextOf(parsed("\"x\"").first), "x");
  EXPECT_EQ(parsed("123").first.real, 123);
  struct Bad { const char* text; const char* error; };
  const Bad bads[] = {
      {"{\"a\":", "SyntaxError: JSON.parse - error parsing input data"},
      {"[1] x", "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 4 of input"},
      {"undefined", "SyntaxError: JSON.parse - error parsing input data"},
      {"", "SyntaxError: JSON.parse - error parsing input data"},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
       "SyntaxError: JSON.parse - error parsing input data"},
  };
  for (const Bad& b : bads) EXPECT_EQ(parsed(b.text).second, b.error) << b.text;
  RValue noArg = Undef();
  RValue thrown;
  EXPECT_TRUE(test::CatchIn([&] { Method_Call(json.obj, &noArg, static_cast<CScriptRef*>(parse.obj), 0, nullptr); }, &thrown));
  // The members JSON.stringify writes: enumerable, no internal names, no getters run.
  TWObjectBase* o = Plain();
  Put(o, "shown", Num(1), 7);
  Put(o, "hidden", Num(2), 6);
  Put(o, "[[PrimitiveValue]]", Num(3), 7);
  g_members.clear();
  JS_JsonObjectMembers(o, CollectMember, nullptr);
  ASSERT_EQ(g_members.size(), 1u);
  EXPECT_EQ(g_members[0].first, "shown");
  // Without an encoder stringify writes null.
  RValue s = Undef();
  JS_JsonStringify(s, nullptr, nullptr, 1, &noArg);
  EXPECT_EQ(Text(&s), "null");
  FreeValue(&s);
}

int TwoKinds() { return 2; }
bool Exists(int i) { return i != 1; }
std::string FirstKindName(int i) { return i == 0 ? "shared" : "other"; }
std::string SecondKindName(int i) { return i == 0 ? "second" : "shared"; }

TEST_F(JsStandardTest, ResourceObject) {
  const JsResourceKind kinds[] = {{TwoKinds, Exists, FirstKindName}, {TwoKinds, [](int) { return true; }, SecondKindName}};
  JS_CreateResourceObject(kinds, 2);
  RValue* resource = Cell(global_, "resource");
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->flags, 1u);
  EXPECT_EQ(Cell(resource->obj, "shared")->real, 1);  // the later kind wins
  EXPECT_EQ(Cell(resource->obj, "second")->real, 0);
  EXPECT_EQ(Cell(resource->obj, "other"), nullptr);   // an empty slot gets nothing
  EXPECT_EQ(Cell(resource->obj, "shared")->flags, 1u);
}

}  // namespace
}  // namespace kv
