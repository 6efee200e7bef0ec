// Conversions of values to C numbers, pointers and truth values; strings.
#include <cmath>
#include <functional>
#include <limits>

#include "tests/engine/core/value_test_support.h"

namespace kv {
namespace {

using test::ErrorOf;
using test::Val;

class ValueConvertTest : public test::ScriptErrorsThrow {};

TEST_F(ValueConvertTest, StringsParseLikeTheCLibrary) {
  struct Case { const char* text; double real; int32_t i32; int64_t i64; uint64_t ptr; bool b; } cases[] = {
      {"12abc", 12.0, 12, 12, 0x12abc, true},
      {"0x1F", 31.0, 0, 0, 31, true},  // the C library reads hexadecimal reals,
      {"  -3.75", -3.75, -3, -3, static_cast<uint64_t>(-3), false},
      {"0.6", 0.6, 0, 0, 0, true},
      {"99999999999", 99999999999.0, INT32_MAX, 99999999999LL, 0x99999999999ULL, true},
      {"", 0.0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    Val v;
    MakeString(&v, c.text);
    EXPECT_DOUBLE_EQ(ValueToReal(&v), c.real) << c.text;
    EXPECT_EQ(ValueToInt32(&v), c.i32) << c.text;
    EXPECT_EQ(ValueToInt64(&v), c.i64) << c.text;
    EXPECT_EQ(ValueToPointer(&v), c.ptr) << c.text;
    EXPECT_EQ(ValueToBool(&v), c.b) << c.text;
  }
  Val nullText;
  MakeString(&nullText, nullptr);
  EXPECT_EQ(ValueToReal(&nullText), 0.0);
  EXPECT_EQ(ValueToInt32(&nullText), 0);
  EXPECT_FALSE(ValueToBool(&nullText));
}

TEST_F(ValueConvertTest, NumbersTruncateTowardZero) {
  struct Case { double d; int32_t i32; int64_t i64; bool b; } cases[] = {
      {2.9, 2, 2, true},
      {-2.9, -2, -2, false},
      {0.5, 0, 0, false},
      {0.51, 0, 0, true},
      {3e9, INT32_MIN, 3000000000LL, true},  // out of int32 range: x86 "indefinite"
      {std::numeric_limits<double>::quiet_NaN(), INT32_MIN, INT64_MIN, false},
  };
  for (const Case& c : cases) {
    Val v;
    MakeReal(&v, c.d);
    EXPECT_EQ(ValueToInt32(&v), c.i32) << c.d;
    EXPECT_EQ(ValueToInt64(&v), c.i64) << c.d;
    EXPECT_EQ(ValueToBool(&v), c.b) << c.d;
  }
}

TEST_F(ValueConvertTest, IntegerKindsConvert) {
  Val i32, i64, undef, b;
  MakeInt32(&i32, -5);
  MakeInt64(&i64, 0x100000007LL);
  MakeBool(&b, true);
  EXPECT_EQ(ValueToReal(&i32), -5.0);
  EXPECT_EQ(ValueToInt64(&i32), -5);  // sign-extended
  EXPECT_EQ(ValueToPointer(&i32), 0xFFFFFFFBu);  // the low 4 bytes
  EXPECT_FALSE(ValueToBool(&i32));
  EXPECT_EQ(ValueToInt32(&i64), 7);  // the low 4 bytes
  EXPECT_EQ(ValueToReal(&i64), 4294967303.0);
  EXPECT_TRUE(ValueToBool(&i64));
  EXPECT_EQ(ValueToReal(&undef), 0.0);
  EXPECT_EQ(ValueToInt32(&undef), 0);
  EXPECT_FALSE(ValueToBool(&undef));
  EXPECT_EQ(ValueToInt32(&b), 1);
}

TEST_F(ValueConvertTest, PointersKeepAllEightBytes) {
  Val p, o;
  void* address = reinterpret_cast<void*>(0x123456789ABCULL);
  MakePointer(&p, address);
  MakeObject(&o, reinterpret_cast<TWObjectBase*>(0x7777000011110000ULL));
  EXPECT_EQ(ValueToPointer(&p), 0x123456789ABCULL);
  EXPECT_EQ(ValueToInt64(&p), 0x123456789ABCLL);
  EXPECT_EQ(ValueToInt32(&p), static_cast<int32_t>(0x56789ABC));
  EXPECT_TRUE(ValueToBool(&p));
  EXPECT_EQ(ValueToPointer(&o), 0x7777000011110000ULL);
  Val copy;
  CopyValue(&copy.v, &p.v);
  EXPECT_EQ(copy->ptr, address);
}

TEST_F(ValueConvertTest, ErrorsNameTheConversionAndKind) {
  Val unset, object, ptr;
  MakeUnset(&unset);
  MakeObject(&object, nullptr);
  MakePointer(&ptr, nullptr);
  struct Case { const char* expected; std::function<void()> run; } cases[] = {
      {"REAL argument is unset", [&] { ValueToReal(&unset); }},
      {"I32 argument is unset", [&] { ValueToInt32(&unset); }},
      {"I64 argument is unset", [&] { ValueToInt64(&unset); }},
      {"PTR argument is unset", [&] { ValueToPointer(&unset); }},
      {"bool argument is unset", [&] { ValueToBool(&unset); }},
      {"REAL argument incorrect type 3", [&] { ValueToReal(&ptr); }},
      {"REAL argument incorrect type 6", [&] { ValueToReal(&object); }},
      {"I32 argument incorrect type 6", [&] { ValueToInt32(&object); }},
      {"I64 argument incorrect type 6", [&] { ValueToInt64(&object); }},
      {"bool argument incorrect type 6", [&] { ValueToBool(&object); }},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.run), c.expected);

  Val nul;
  nul->kind = KIND_NULL;
  EXPECT_EQ(ErrorOf([&] { ValueToPointer(&nul); }), "PTR argument incorrect type 12");
}

TEST_F(ValueConvertTest, CaughtErrorsReturnFallbacks) {
  ErrorCatchFlag() = true;
  Val unset;
  MakeUnset(&unset);
  EXPECT_EQ(ValueToReal(&unset), 0.0);
  EXPECT_EQ(ValueToInt32(&unset), 0);
  EXPECT_FALSE(ValueToBool(&unset));
  EXPECT_TRUE(ErrorPendingFlag());
}

TEST_F(ValueConvertTest, ArraysConvertAsTheirFirstElement) {
  Val empty;
  empty->kind = KIND_ARRAY;
  empty->arr = CreateArrayRecord(&empty.v);
  EXPECT_EQ(ValueToReal(&empty), 0.0);
  EXPECT_EQ(ArrayRowCount(&empty), 1);  // element [0,0] was created
  EXPECT_EQ(ArrayRowLength(&empty, 0), 1);

  Val a, s;
  MakeString(&s, "7.5");
  WriteValueIndexed(&a, &s, 0);
  EXPECT_EQ(ValueToReal(&a), 7.5);
  EXPECT_EQ(ValueToInt32(&a), 7);

  // An array holding itself at [0,0] cannot be converted; it does not hang.
  Val self;
  WriteValueIndexed(&self, &self, 0);
  EXPECT_EQ(ErrorOf([&] { ValueToReal(&self); }), "REAL argument incorrect type 2");
  Val zero;
  MakeReal(&zero, 0.0);
  WriteValueIndexed(&self, &zero, 0);
}

TEST_F(ValueConvertTest, StringRecordsAndHelpers) {
  Val v;
  MakeString(&v, "abc");
  EXPECT_EQ(v->str->length, 3);
  EXPECT_EQ(v->str->refCount, 1);
  AssignString(&v, StringValueText(&v));  // its own text: the new record is made first
  EXPECT_STREQ(StringValueText(&v), "abc");
  AssignString(&v, nullptr);
  EXPECT_EQ(KindOf(&v), KIND_STRING);
  EXPECT_EQ(StringValueText(&v), nullptr);
  EXPECT_EQ(v->str->length, 0);

  RefString source("caption");
  AssignStringFromRecord(&v, &source);
  EXPECT_NE(StringValueText(&v), source.text);
  EXPECT_STREQ(StringValueText(&v), "caption");
  EXPECT_EQ(source.refCount, 1);

  char* joined = ConcatStrings("ab", "cd");
  EXPECT_STREQ(joined, "abcd");
  Code_MemFree(joined);
  char* one = ConcatStrings(nullptr, "x");
  EXPECT_STREQ(one, "x");
  Code_MemFree(one);
  EXPECT_EQ(ConcatStrings(nullptr, nullptr), nullptr);
  EXPECT_EQ(BoundedStrLen("abc\0def", 8), 3u);
  EXPECT_EQ(BoundedStrLen("abcdef", 4), 4u);
  Val number;
  MakeReal(&number, 1.0);
  EXPECT_EQ(StringValueText(&number), nullptr);
}

TEST_F(ValueConvertTest, ReleasingAStringTwiceIsHarmless) {
  RValue v;
  MakeString(&v, "once");
  ReleaseValue(&v);
  EXPECT_EQ(v.str, nullptr);
  ReleaseValue(&v);
  EXPECT_EQ(DropRefString(nullptr), nullptr);
}

struct CountedObject : OwnedObject {
  static inline int destroyed = 0;
  ~CountedObject() override { ++destroyed; }
};

TEST_F(ValueConvertTest, OwnedPointerIsDeletedOnceByItsOwner) {
  CountedObject::destroyed = 0;
  RValue owner, copy;
  MakePointer(&owner, new CountedObject());
  owner.flags |= FLAG_OWNED;
  CopyValue(&copy, &owner);
  EXPECT_EQ(copy.flags & FLAG_OWNED, 0u);
  ClearValue(&copy);
  EXPECT_EQ(CountedObject::destroyed, 0);
  ClearValue(&owner);
  EXPECT_EQ(CountedObject::destroyed, 1);
}

TEST_F(ValueConvertTest, ObjectCopiesCallTheCopyHookWithTheContextTop) {
  static TWObjectBase* const kTop = reinterpret_cast<TWObjectBase*>(0x100);
  static TWObjectBase* receiving = nullptr;
  static TWObjectBase* copied = nullptr;
  ObjectValueHooks saved = GetObjectValueHooks();
  ObjectValueHooks hooks;
  hooks.contextTop = [] { return kTop; };
  hooks.onCopy = [](TWObjectBase* r, TWObjectBase* c) { receiving = r; copied = c; };
  SetObjectValueHooks(hooks);
  RValue object, copy;
  MakeObject(&object, reinterpret_cast<TWObjectBase*>(0x200));
  CopyValue(&copy, &object);
  SetObjectValueHooks(saved);
  EXPECT_EQ(receiving, kTop);
  EXPECT_EQ(copied, object.obj);
  EXPECT_EQ(copy.obj, object.obj);
}

}  // namespace
}  // namespace kv
