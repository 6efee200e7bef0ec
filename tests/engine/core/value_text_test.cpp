// The text form of values, the cycle guard and the text builders.
#include <cmath>
#include <limits>

#include "tests/engine/core/value_test_support.h"

namespace kv {
namespace {

using test::ErrorOf;
using test::TextOf;
using test::Val;

class ValueTextTest : public test::ScriptErrorsThrow {};

TEST_F(ValueTextTest, NumbersPrintAsIntegersOrTwoDecimals) {
  struct Case { double d; const char* text; } cases[] = {
      {3.0, "3"},
      {2.5, "2.50"},
      {0.1, "0.10"},
      {-0.0, "0"},
      {-7.0, "-7"},
      {1e20, "100000000000000000000.00"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {1.005, "1.00"},
  };
  for (const Case& c : cases) {
    Val v;
    MakeReal(&v, c.d);
    EXPECT_EQ(TextOf(&v), c.text) << c.d;
  }
}

TEST_F(ValueTextTest, OtherKindsPrintByKind) {
  Val i32, i64, t, f, undef, nul, s, nullString, nullObject;
  MakeInt32(&i32, -42);
  MakeInt64(&i64, 9000000000LL);
  MakeBool(&t, true);
  MakeBool(&f, false);
  MakeString(&s, "hi");
  MakeString(&nullString, nullptr);
  nul->kind = KIND_NULL;
  MakeObject(&nullObject, nullptr);
  struct Case { RValue* v; const char* text; } cases[] = {
      {&i32.v, "-42"}, {&i64.v, "9000000000"}, {&t.v, "1"},    {&f.v, "0"},
      {&undef.v, "undefined"}, {&nul.v, ""}, {&s.v, "hi"}, {&nullString.v, ""},
      {&nullObject.v, "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextOf(c.v), c.text) << ValueKindName(c.v);
}

TEST_F(ValueTextTest, ArraysPrintRowByRow) {
  Val a, one, two;
  MakeReal(&one, 1.0);
  MakeReal(&two, 2.0);
  WriteValueIndexed(&a, &one, 0);
  WriteValueIndexed(&a, &two, 1);
  EXPECT_EQ(TextOf(&a), "{ { 1,2 },  }");
  WriteValueIndexed(&a, &two, ArrayIndex(2, 0));
  EXPECT_EQ(TextOf(&a), "{ { 1,2 }, {  }, { 2 },  }");
  Val empty;
  empty->kind = KIND_ARRAY;
  empty->arr = nullptr;
  EXPECT_EQ(TextOf(&empty), "{  }");
}

TEST_F(ValueTextTest, SelfReferenceStopsAtTheAncestorOnly) {
  Val a, one;
  MakeReal(&one, 1.0);
  WriteValueIndexed(&a, &one, 0);
  WriteValueIndexed(&a, &a, 1);  // a[1] = a: a holds itself
  EXPECT_EQ(TextOf(&a), "{ { 1,{  } },  }");
  // Break the cycle so the array can be freed.
  WriteValueIndexed(&a, &one, 1);

  // The same inner array twice (siblings) prints twice.
  Val inner, outer;
  WriteValueIndexed(&inner, &one, 0);
  WriteValueIndexed(&outer, &inner, 0);
  WriteValueIndexed(&outer, &inner, 1);
  EXPECT_EQ(TextOf(&outer), "{ { { { 1 },  },{ { 1 },  } },  }");
}

TEST_F(ValueTextTest, UnsetRaisesStringArgumentIsUnset) {
  Val unset;
  MakeUnset(&unset);
  EXPECT_EQ(ErrorOf([&] { TextOf(&unset); }), "STRING argument is unset");
  // Inside an array the error unwinds without leaking the path guard.
  Val a, one;
  MakeReal(&one, 1.0);
  WriteValueIndexed(&a, &unset, 0);
  EXPECT_EQ(ErrorOf([&] { TextOf(&a); }), "STRING argument is unset");
  WriteValueIndexed(&a, &one, 0);
  EXPECT_EQ(TextOf(&a), "{ { 1 },  }");
}

struct FakeObjectRuntime {
  static inline int toStringCalls = 0;
  static bool ToString(TWObjectBase* object, RValue* result) {
    ++toStringCalls;
    MakeString(result, "obj");
    return true;
  }
  static bool IsFunction(TWObjectBase* object) { return reinterpret_cast<uintptr_t>(object) == 0x30; }
};

TEST_F(ValueTextTest, ObjectsUseTheToStringHook) {
  Val object, method;
  MakeObject(&object, reinterpret_cast<TWObjectBase*>(0x10));
  MakeObject(&method, reinterpret_cast<TWObjectBase*>(0x30));
  EXPECT_EQ(TextOf(&object), "");  // no runtime: nothing appended
  EXPECT_STREQ(ValueKindName(&method), "object");

  ObjectValueHooks saved = GetObjectValueHooks();
  ObjectValueHooks hooks;
  hooks.toString = FakeObjectRuntime::ToString;
  hooks.isFunction = FakeObjectRuntime::IsFunction;
  SetObjectValueHooks(hooks);
  EXPECT_EQ(TextOf(&object), "obj");
  EXPECT_STREQ(ValueKindName(&object), "object");
  EXPECT_STREQ(ValueKindName(&method), "method");
  SetObjectValueHooks(saved);
}

TEST_F(ValueTextTest, KindNames) {
  const char* names[] = {"number", "string", "array",    "ptr",  "vec3", "undefined", "object",  "int32",
                         "vec4",   "vec44",  "int64",    "accessor", "null", "bool", "iterator"};
  for (uint32_t k = 0; k < 15; ++k) {
    RValue v;
    v.kind = k;
    v.ptr = nullptr;
    EXPECT_STREQ(ValueKindName(&v), names[k]);
  }
  RValue v;
  v.kind = KIND_UNSET;
  EXPECT_STREQ(ValueKindName(&v), "unknown");
  v.kind = 99;
  EXPECT_STREQ(ValueKindName(&v), "unknown");
}

TEST_F(ValueTextTest, BuilderGrowsAndAppends) {
  TextBuilder b{nullptr, 0, 0};
  BuilderAppendText(&b, "ab");
  BuilderAppendText(&b, nullptr);
  BuilderAppendInt(&b, -12);
  Val v;
  MakeReal(&v, 2.5);
  BuilderAppendValue(&b, &v);
  std::string big(1000, 'x');
  BuilderAppendText(&b, big.c_str());
  EXPECT_EQ(b.length, static_cast<int>(9 + big.size()));
  EXPECT_EQ(std::string(b.buffer), "ab-122.50" + big);
  EXPECT_GE(b.capacity, b.length + 1);
  char* at = BuilderReserve(&b, 100);
  EXPECT_EQ(at, b.buffer + b.length);
  EXPECT_GE(b.capacity - b.length, 101);
  BuilderFree(&b);
  EXPECT_EQ(b.buffer, nullptr);
  EXPECT_EQ(b.capacity, 0);
}

TEST_F(ValueTextTest, TextAppendGrowsFromNothing) {
  char* buffer = nullptr;
  char* cursor = nullptr;
  int capacity = 0;
  TextAppend(&cursor, &buffer, &capacity, "hello ");
  Val v;
  MakeString(&v, "world");
  AppendValueText(&cursor, &buffer, &capacity, &v);
  EXPECT_STREQ(buffer, "hello world");
  EXPECT_EQ(cursor - buffer, 11);
  Code_MemFree(buffer);
}

TEST_F(ValueTextTest, DeepNestingIsCutInsteadOfOverflowing) {
  Val outer;
  RValue* cursor = &outer.v;
  for (int i = 0; i < 5000; ++i) cursor = ArrayElementForWrite(cursor, 0);
  MakeReal(cursor, 1.0);
  std::string text = TextOf(&outer);
  EXPECT_EQ(text.rfind("{ { ", 0), 0u);
  EXPECT_EQ(text.find('1'), std::string::npos);  // the innermost level is beyond the cut
}

}  // namespace
}  // namespace kv
