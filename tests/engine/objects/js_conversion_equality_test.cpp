// Conversions, equality and relational comparison of the script-object
// runtime.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/objects/js_equality.h"
#include "engine/objects/type_conversions.h"
#include "tests/engine/objects/js_test_support.h"

namespace kv {
namespace {

class JsConversionTest : public test::JsTest {};

void ReturnOne(RValue& result, CInstance*, CInstance*, int, RValue*) { FreeValue(&result); MakeReal(&result, 1); }
void ReturnFive(RValue& result, CInstance*, CInstance*, int, RValue*) { FreeValue(&result); MakeReal(&result, 5); }
void ReturnSelf(RValue& result, CInstance* self, CInstance*, int, RValue*) { FreeValue(&result); MakeObject(&result, JS_SelfObject(self)); }
void ReturnToStringText(RValue& result, CInstance*, CInstance*, int, RValue*) { FreeValue(&result); MakeString(&result, "ts"); }
int g_calls = 0;
void CountAndReturnSelf(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args) {
  ++g_calls;
  ReturnSelf(result, self, other, argc, args);
}
void ThrowIt(RValue&, CInstance*, CInstance*, int, RValue*) { JS_ThrowRangeError("from valueOf"); }

TEST_F(JsConversionTest, EachKindToNumberStringBooleanAndObject) {
  TWObjectBase* plain = Plain();
  struct Case { RValue v; double number; const char* text; bool truth; const char* objectClass; };
  const double NaN = std::nan("");
  const Case cases[] = {
      {Undef(), NaN, "undefined", false, nullptr},
      {Null(), 0, "null", false, nullptr},
      {Bool(true), 1, "true", true, "Boolean"},
      {Bool(false), 0, "false", false, "Boolean"},
      {Num(0), 0, "0", false, "Number"},
      {Num(-0.0), -0.0, "0", false, "Number"},
      {Num(NaN), NaN, "NaN", false, "Number"},
      {Num(-INFINITY), -INFINITY, "-Infinity", true, "Number"},
      {Num(1.5), 1.5, "1.5", true, "Number"},
      {I32(-7), -7, "-7", true, "Number"},
      {I64(5), 5, "5", true, "Number"},
      {Str(""), 0, "", false, "String"},
      {Str("0"), 0, "0", true, "String"},
      {Str("false"), NaN, "false", true, "String"},
      {Obj(plain), NaN, "[object Object]", true, "Object"},
  };
  for (const Case& c : cases) {
    const std::string label = Text(&c.v);
    RValue n;
    MakeUnset(&n);
    ASSERT_EQ(JsToNumber(&n, &c.v), 0) << label;
    if (std::isnan(c.number)) {
      EXPECT_TRUE(std::isnan(n.real)) << label;
    } else {
      EXPECT_EQ(n.real, c.number) << label;
      EXPECT_EQ(std::signbit(n.real), std::signbit(c.number)) << label;
    }
    EXPECT_EQ(Text(&c.v), c.text);
    EXPECT_EQ(JS_ToBoolean(&c.v), c.truth) << label;
    RValue o;
    MakeUndefined(&o);
    const int status = F_JS_ToObject(&o, &c.v);
    if (c.objectClass == nullptr) {
      EXPECT_EQ(status, 1) << label;
      continue;
    }
    ASSERT_EQ(status, 0) << label;
    ASSERT_EQ(KindOf(&o), KIND_OBJECT) << label;
    EXPECT_STREQ(o.obj->className, c.objectClass) << label;
    if (KindOf(&c.v) == KIND_OBJECT) {
      EXPECT_EQ(o.obj, plain);
    } else {
      RValue prim;
      MakeUnset(&prim);
      Object_GetOwnProperty(o.obj, &prim, "[[PrimitiveValue]]");
      EXPECT_EQ(Text(&prim), c.text) << label;
      EXPECT_TRUE(JS_ToBoolean(&o)) << label;  // any wrapper is an object, so true
    }
  }
  // Kinds without a script meaning.
  RValue arr;
  MakeUndefined(&arr);
  arr.kind = KIND_ARRAY;
  arr.arr = nullptr;
  EXPECT_EQ(Text(&arr), "[[unknown]]");
  EXPECT_EQ(FatalOf([&] { JS_ToBoolean(&arr); }), "unhandled type (2) for JS_ToBoolean");
  RValue acc;
  MakeUndefined(&acc);
  acc.kind = KIND_ACCESSOR;
  EXPECT_EQ(FatalOf([&] { JS_IsCallable(&acc); }), "unhandled type for JS_IsCallable 11");
  RValue i64 = I64(3);
  RValue result;
  MakeUndefined(&result);
  EXPECT_EQ(FatalOf([&] { F_JS_ToObjectBuiltin(result, nullptr, nullptr, 1, &i64); }),
            "Calling ToObject on an unhandled type 10");
  RValue b = Bool(true);
  EXPECT_EQ(FatalOf([&] { JS_ToObjectNoWrap(&result, &b); }), "unhandled type for F_JS_ToObject");
}

TEST_F(JsConversionTest, DefaultValueOrderAndFailures) {
  TWObjectBase* a = Plain();  // toString gives an object, valueOf 5
  Put(a, "toString", Obj(Fn(ReturnSelf)), 6);
  Put(a, "valueOf", Obj(Fn(ReturnFive)), 6);
  RValue va = Obj(a);
  EXPECT_EQ(Text(&va), "5");

  TWObjectBase* b = Plain();  // no callable toString, valueOf gives an object
  Put(b, "toString", Num(1), 6);
  Put(b, "valueOf", Obj(Fn(ReturnSelf)), 6);
  RValue vb = Obj(b);
  RValue out;
  MakeUnset(&out);
  EXPECT_EQ(JS_ToString(&out, &vb), 1);
  EXPECT_EQ(KindOf(&out), KIND_UNSET);

  for (const char* cls : {"Date", "Object"}) {
    TWObjectBase* d = Plain();
    d->className = cls;
    Put(d, "toString", Obj(Fn(ReturnToStringText)), 6);
    Put(d, "valueOf", Obj(Fn(ReturnOne)), 6);
    RValue v = Obj(d);
    RValue p;
    MakeUnset(&p);
    ASSERT_EQ(F_JS_ToPrimitive(&p, &v, 5), 0);  // no hint
    EXPECT_EQ(Text(&p), cls == std::string("Date") ? "ts" : "1") << cls;
    FreeValue(&p);
  }
  // A throwing valueOf travels back as status 2.
  TWObjectBase* t = Plain();
  Put(t, "valueOf", Obj(Fn(ThrowIt)), 6);
  RValue vt = Obj(t);
  RValue thrown;
  int status = -1;
  EXPECT_TRUE(test::CatchIn([&] { status = F_JS_ToPrimitive(&out, &vt, 0); }, &thrown));
  EXPECT_EQ(status, 2);
}

TEST_F(JsConversionTest, BooleanCallAndConstruct) {
  struct Case { RValue arg; int argc; bool truth; };
  const Case cases[] = {{Undef(), 0, false}, {Str(""), 1, false}, {Str("0"), 1, true}, {Num(0), 1, false}};
  for (const Case& c : cases) {
    RValue r;
    MakeUndefined(&r);
    RValue arg = c.arg;
    JS_BooleanCall(r, nullptr, nullptr, c.argc, &arg);
    EXPECT_EQ(KindOf(&r), KIND_BOOL);
    EXPECT_EQ(r.real != 0, c.truth);
    JS_BooleanConstruct(r, nullptr, nullptr, c.argc, &arg);
    ASSERT_EQ(KindOf(&r), KIND_OBJECT);
    EXPECT_STREQ(r.obj->className, "Boolean");
    EXPECT_EQ(r.obj->prototype, JsRuntime().booleanPrototype);
    RValue* prim = Cell(r.obj, "[[PrimitiveValue]]");
    ASSERT_NE(prim, nullptr);
    EXPECT_EQ(prim->real != 0, c.truth);
    EXPECT_EQ(prim->flags, 0u);
  }
}

// Every pair of kinds under == and ===. Values: undefined, null, true, the
// number 1, int32 1, int64 1, the text "1", an object whose valueOf gives
// 1, an engine array.
TEST_F(JsConversionTest, StrictAndLooseEqualityOverEveryPairOfKinds) {
  TWObjectBase* o = Plain();
  Put(o, "valueOf", Obj(Fn(ReturnOne)), 6);
  RValue arr;
  MakeUndefined(&arr);
  arr.kind = KIND_ARRAY;
  arr.arr = nullptr;
  const RValue values[] = {Undef(), Null(), Bool(true), Num(1), I32(1), I64(1), Str("1"), Obj(o), arr};
  const char* names[] = {"undefined", "null", "true", "1", "int32 1", "int64 1", "'1'", "object", "array"};
  const int loose[9][9] = {
      {1, 1, 0, 0, 0, 0, 0, 0, 0},
      {1, 1, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 1, 1, 1, 1, 1, 1, 0},
      {0, 0, 1, 1, 1, 1, 1, 1, 0},
      {0, 0, 1, 1, 1, 1, 1, 1, 0},
      {0, 0, 1, 1, 1, 1, 1, 1, 0},
      {0, 0, 1, 1, 1, 1, 1, 1, 0},
      {0, 0, 1, 1, 1, 1, 1, 1, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 9; ++j) {
      RValue out;
      MakeReal(&out, -1);
      ASSERT_EQ(JS_EqualityCompare(&out, &values[i], &values[j]), 0) << names[i] << " == " << names[j];
      EXPECT_EQ(out.real, loose[i][j]) << names[i] << " == " << names[j];
      const bool strict = i == j && i != 8;
      EXPECT_EQ(JS_StrictEquals(&values[i], &values[j]), strict) << names[i] << " === " << names[j];
    }
  }
  struct Pair { RValue x; RValue y; bool equal; };
  TWObjectBase* other = Plain();
  const Pair pairs[] = {
      {Num(std::nan("")), Num(std::nan("")), false}, {Num(0), Num(-0.0), true}, {Num(2), Bool(true), false},
      {Str(" 0x10 "), Num(16), true}, {Str(""), Num(0), true}, {Undef(), Bool(false), false},
      {Null(), Num(0), false}, {Null(), Bool(false), false}, {Obj(o), Obj(other), false}, {I32(3), Num(3), true},
  };
  for (const Pair& p : pairs) {
    RValue out;
    MakeReal(&out, -1);
    ASSERT_EQ(JS_EqualityCompare(&out, &p.x, &p.y), 0);
    EXPECT_EQ(out.real != 0, p.equal) << Text(&p.x) << " == " << Text(&p.y);
  }
}

TEST_F(JsConversionTest, EqualityConversionFailures) {
  g_calls = 0;
  TWObjectBase* stubborn = Plain();  // valueOf and toString both give objects
  Put(stubborn, "valueOf", Obj(Fn(CountAndReturnSelf)), 6);
  Put(stubborn, "toString", Obj(Fn(CountAndReturnSelf)), 6);
  RValue s = Obj(stubborn);
  RValue one = Num(1);
  RValue out;
  RValue thrown;
  int status = -1;
  ASSERT_TRUE(test::CatchIn([&] { status = JS_EqualityCompare(&out, &s, &one); }, &thrown));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(g_calls, 4);  // converted twice on the left
  EXPECT_EQ(Text(&thrown), "TypeError: Failed to convert left-hand-side of == to a primitive.");
  g_calls = 0;
  ASSERT_TRUE(test::CatchIn([&] { status = JS_EqualityCompare(&out, &one, &s); }, &thrown));
  EXPECT_EQ(g_calls, 2);  // once on the right
  EXPECT_EQ(Text(&thrown), "TypeError: Failed to convert right-hand-side of == to a primitive.");
}

TEST_F(JsConversionTest, RelationalComparison) {
  struct Case { RValue x; RValue y; int outcome; };  // -1: undefined
  const Case cases[] = {
      {Str("a"), Str("b"), 1}, {Str("ab"), Str("a"), 0}, {Str("a"), Str("ab"), 1}, {Str(""), Str(""), 0},
      {Str("\xC3\xA9"), Str("z"), 0}, {Str("\xF0\x9F\x98\x80"), Str("\xEF\xBF\xBF"), 0},
      {Num(1), Num(std::nan("")), -1}, {Num(-INFINITY), Num(-INFINITY), 0}, {Num(-INFINITY), Num(0), 1},
      {Str("10"), Str("9"), 1}, {Num(10), Str("9"), 0}, {Num(INFINITY), Num(1), 0}, {Num(1), Num(INFINITY), 1},
      {Num(-0.0), Num(0), 0}, {I32(2), Num(2.5), 1},
  };
  for (const Case& c : cases) {
    RValue out;
    MakeUnset(&out);
    ASSERT_EQ(JS_RelationalCompare(&out, &c.x, &c.y, true), 0);
    if (c.outcome < 0) {
      EXPECT_EQ(KindOf(&out), KIND_UNDEFINED) << Text(&c.x) << " < " << Text(&c.y);
    } else {
      EXPECT_EQ(KindOf(&out), KIND_NUMBER);
      EXPECT_EQ(out.real, c.outcome) << Text(&c.x) << " < " << Text(&c.y);
    }
  }
  // leftFirst decides which valueOf runs (and throws) first.
  TWObjectBase* left = Plain();
  Put(left, "valueOf", Obj(Fn(ThrowIt)), 6);
  g_calls = 0;
  TWObjectBase* right = Plain();
  Put(right, "valueOf", Obj(Fn(CountAndReturnSelf)), 6);
  Put(right, "toString", Obj(Fn(ReturnToStringText)), 6);
  RValue l = Obj(left), r = Obj(right), out, thrown;
  test::CatchIn([&] { JS_RelationalCompare(&out, &l, &r, true); }, &thrown);
  EXPECT_EQ(g_calls, 0);
  test::CatchIn([&] { JS_RelationalCompare(&out, &l, &r, false); }, &thrown);
  EXPECT_EQ(g_calls, 1);
}

TEST_F(JsConversionTest, SameValueAndValuesEqual) {
  RValue arr;
  MakeUndefined(&arr);
  arr.kind = KIND_ARRAY;
  arr.arr = nullptr;
  struct Case { RValue a; RValue b; bool same; bool equal; };
  const Case cases[] = {
      {Num(std::nan("")), Num(std::nan("")), false, false}, {Num(0), Num(-0.0), true, true},
      {Num(2), I32(2), false, true}, {I32(2), I32(2), true, true}, {Str("1"), Num(1), false, false},
      {Undef(), Null(), false, false}, {Bool(true), Bool(true), true, true}, {Num(1), Bool(true), false, true},
      {arr, arr, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JS_SameValue(&c.a, &c.b), c.same) << Text(&c.a) << " / " << Text(&c.b);
    EXPECT_EQ(JS_ValuesEqual(&c.a, &c.b), c.equal) << Text(&c.a) << " / " << Text(&c.b);
  }
  RValue undef = Undef();
  RValue unset;
  MakeUnset(&unset);
  EXPECT_TRUE(JS_IsDataValue(&undef));
  EXPECT_FALSE(JS_IsDataValue(&unset));
  const double big = 1.7976931348623157e308, ninf = -INFINITY;
  EXPECT_FALSE(JS_IsNonFinite(&big));
  EXPECT_TRUE(JS_IsNonFinite(&ninf));
}

}  // namespace
}  // namespace kv
