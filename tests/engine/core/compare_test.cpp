// The three-way value comparison, value hashing and the binary value format.
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/value_compare.h"
#include "engine/core/value_hash.h"
#include "engine/core/value_stream.h"
#include "tests/engine/core/value_test_support.h"

namespace kv {
namespace {

using test::Hex;
using test::MemoryStream;
using test::TextOf;
using test::Val;

class CompareTest : public test::ScriptErrorsThrow {};

using Maker = std::function<void(RValue*)>;
Maker Num(double d) { return [d](RValue* v) { MakeReal(v, d); }; }
Maker I32(int32_t i) { return [i](RValue* v) { MakeInt32(v, i); }; }
Maker I64(int64_t i) { return [i](RValue* v) { MakeInt64(v, i); }; }
Maker Bool(bool b) { return [b](RValue* v) { MakeBool(v, b); }; }
Maker Str(const char* s) { return [s](RValue* v) { MakeString(v, s); }; }
Maker Undef() { return [](RValue* v) { MakeUndefined(v); }; }
Maker Ptr(uintptr_t p) { return [p](RValue* v) { MakePointer(v, reinterpret_cast<void*>(p)); }; }
Maker Obj(uintptr_t p) { return [p](RValue* v) { MakeObject(v, reinterpret_cast<TWObjectBase*>(p)); }; }
Maker Null() { return [](RValue* v) { MakeUndefined(v); v->kind = KIND_NULL; }; }

TEST_F(CompareTest, PairsOfKindsFollowTheirRules) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { const char* name; Maker a, b; int32_t expected; } cases[] = {
      {"0.1+0.2 vs 0.3", Num(0.1 + 0.2), Num(0.3), 0},
      {"1 vs 1+1e-9", Num(1.0), Num(1.0 + 1e-9), -1},
      {"2 vs 1", Num(2.0), Num(1.0), 1},
      {"NaN vs NaN", Num(nan), Num(nan), 1},
      {"NaN vs 0", Num(nan), Num(0), 1},
      {"0 vs NaN", Num(0), Num(nan), 1},
      {"inf vs inf", Num(inf), Num(inf), 1},
      {"real 2.9 vs int64 2", Num(2.9), I64(2), 0},
      {"int64 2 vs real 2.9", I64(2), Num(2.9), 0},
      {"real 2.9 vs int32 2", Num(2.9), I32(2), 1},
      {"int32 2 vs real 2.9", I32(2), Num(2.9), -1},
      {"16777217.0 vs int32 16777217", Num(16777217.0), I32(16777217), 0},
      {"bool true vs real 1", Bool(true), Num(1.0), 0},
      {"bool true vs int32 1", Bool(true), I32(1), 0},
      {"int32 0 vs bool true", I32(0), Bool(true), -1},
      {"bool true vs int64 2", Bool(true), I64(2), -1},
      {"int32 -1 vs int64 -1", I32(-1), I64(-1), 0},
      {"int64 big vs int32", I64(1LL << 40), I32(5), 1},
      {"abc vs abd", Str("abc"), Str("abd"), -1},
      {"ab vs abc", Str("ab"), Str("abc"), -1},
      {"abc vs abc", Str("abc"), Str("abc"), 0},
      {"0xC3 vs z", Str("\xC3\xA9"), Str("z"), 1},
      {"A vs a", Str("A"), Str("a"), -1},
      {"null text vs empty", Str(nullptr), Str(""), 0},
      {"null text vs x", Str(nullptr), Str("x"), 1},
      {"x vs null text", Str("x"), Str(nullptr), 1},
      {"\"5\" vs 5", Str("5"), Num(5), 1},
      {"5 vs \"5\"", Num(5), Str("5"), -1},
      {"undefined vs undefined", Undef(), Undef(), 0},
      {"undefined vs 0", Undef(), Num(0), 1},
      {"0 vs undefined", Num(0), Undef(), -1},
      {"pointer equal", Ptr(0x10), Ptr(0x10), 0},
      {"pointer lower", Ptr(0x10), Ptr(0x20), 1},
      {"pointer higher", Ptr(0x20), Ptr(0x10), -1},
      {"same object", Obj(0x10), Obj(0x10), 1},
      {"null vs null", Null(), Null(), 1},
  };
  for (const Case& c : cases) {
    Val a, b;
    c.a(&a.v);
    c.b(&b.v);
    EXPECT_EQ(CompareValues(&a.v, &b.v, MathEpsilon()), c.expected) << c.name;
  }
}

TEST_F(CompareTest, ArraysCompareByIdentity) {
  Val a, b, copy, one;
  MakeReal(&one, 1);
  WriteValueIndexed(&a, &one, 0);
  WriteValueIndexed(&b, &one, 0);
  AssignValue(&copy.v, &a.v);
  EXPECT_EQ(CompareValues(&a.v, &a.v, MathEpsilon()), 0);
  EXPECT_EQ(CompareValues(&a.v, &copy.v, MathEpsilon()), 0);
  EXPECT_EQ(CompareValues(&a.v, &b.v, MathEpsilon()), 1);
  Val noRecord;
  noRecord->kind = KIND_ARRAY;
  noRecord->arr = nullptr;
  EXPECT_EQ(CompareValues(&noRecord.v, &noRecord.v, MathEpsilon()), 1);
}

TEST_F(CompareTest, EpsilonControlsRealEquality) {
  Val a, b;
  MakeReal(&a, 1.0);
  MakeReal(&b, 1.0 + 1e-12);
  EXPECT_EQ(CompareValues(&a.v, &b.v, 1e-10), 0);
  EXPECT_EQ(CompareValues(&a.v, &b.v, 0.0), -1);
  EXPECT_EQ(CompareValues(&a.v, &a.v, 0.0), 0);
  EXPECT_EQ(CompareValues(&a.v, &a.v, -1.0), 1);  // a negative epsilon: nothing is equal
  Ds_SetPrecision(-0.5);
  EXPECT_EQ(DsPrecision(), 0.5);
  Ds_SetPrecision(1e-08);
}

TEST_F(CompareTest, HashesAgreeAcrossNumericKinds) {
  Val real7, i32, i64, t, one, empty, nullText, undef, unset, negZero, zero;
  MakeReal(&real7, 7.0);
  MakeInt32(&i32, 7);
  MakeInt64(&i64, 7);
  MakeBool(&t, true);
  MakeReal(&one, 1.0);
  MakeString(&empty, "");
  MakeString(&nullText, nullptr);
  MakeUnset(&unset);
  MakeReal(&negZero, -0.0);
  MakeReal(&zero, 0.0);
  EXPECT_EQ(Value_Hash(&i32.v), Value_Hash(&real7.v));
  EXPECT_EQ(Value_Hash(&i64.v), Value_Hash(&real7.v));
  EXPECT_EQ(Value_Hash(&t.v), Value_Hash(&one.v));
  EXPECT_EQ(Value_Hash(&empty.v), 0xFFFFFFFFu);
  EXPECT_EQ(Value_Hash(&nullText.v), 0xFFFFFFFFu);
  EXPECT_EQ(Value_Hash(&undef.v), 0u);
  EXPECT_EQ(Value_Hash(&unset.v), 0u);
  EXPECT_NE(Value_Hash(&negZero.v), Value_Hash(&zero.v));
  // CRC-32 without the final inversion: "123456789" gives ~0xCBF43926.
  Val check;
  MakeString(&check, "123456789");
  EXPECT_EQ(Value_Hash(&check.v), ~0xCBF43926u);
}

TEST_F(CompareTest, ValueFormatBytes) {
  struct Case { const char* name; Maker make; const char* hex; } cases[] = {
      {"real 1.0", Num(1.0), "00000000000000000000F03F"},
      {"string ab", Str("ab"), "01000000020000006162"},
      {"null text", Str(nullptr), "0100000000000000"},
      {"int32 302", I32(302), "070000002E010000"},
      {"int64 -1", I64(-1), "0A000000FFFFFFFFFFFFFFFF"},
      {"undefined", Undef(), "05000000"},
      {"bool", Bool(true), "0D000000000000000000F03F"},
      {"pointer", Ptr(0x123456789A), "030000009A78563412000000"},
      {"object", Obj(0x10), "06000000"},
  };
  for (const Case& c : cases) {
    Val v;
    c.make(&v.v);
    MemoryStream s;
    WriteValue(&s, &v.v);
    EXPECT_EQ(Hex(s.bytes), c.hex) << c.name;
  }
  MemoryStream s;
  StreamWriteInt32(&s, 302);
  EXPECT_EQ(Hex(s.bytes), "2E010000");
}

TEST_F(CompareTest, ValueFormatRoundTrip) {
  Val a, s, i, inner;
  MakeString(&s, "txt");
  MakeInt32(&i, -4);
  WriteValueIndexed(&inner, &i, 1);
  WriteValueIndexed(&a, &s, 0);
  WriteValueIndexed(&a, &inner, ArrayIndex(1, 0));
  MemoryStream stream;
  WriteValue(&stream, &a.v);
  Val back;
  MakeString(&back, "released first");
  ASSERT_TRUE(ReadValue(&back.v, &stream, VALUE_FORM_CURRENT));
  EXPECT_EQ(stream.BytesLeft(), 0);
  EXPECT_EQ(TextOf(&back), "{ { txt }, { { { 0,-4 },  } },  }");
  EXPECT_EQ(KindOf(ArrayElementIfPresent(ArrayElementIfPresent(&back, ArrayIndex(1, 0)), 1)), KIND_INT32);
  EXPECT_EQ(back->arr->owner, &back.v);
}

TEST_F(CompareTest, UnsupportedAndMarkedWordsCarryNoPayload) {
  std::string lines;
  static std::string* sink = nullptr;
  sink = &lines;
  SetValueDebugSink([](const char* text) { *sink += text; });
  Val marked;
  MakeReal(&marked, 3.0);
  marked->kind |= 0x80000000u;  // a list/map mark
  MemoryStream s;
  WriteValue(&s, &marked.v);
  EXPECT_EQ(Hex(s.bytes), "00000080");
  Val back;
  ASSERT_TRUE(ReadValue(&back.v, &s, VALUE_FORM_CURRENT));
  EXPECT_EQ(KindOf(&back), KIND_UNDEFINED);
  SetValueDebugSink(nullptr);
  EXPECT_EQ(lines,
            "Attempting to WriteValue for unsupported type -2147483648\n"
            "Attempting to ReadValue for unsupported type -2147483648\n");
}

TEST_F(CompareTest, OlderFormsRead) {
  // Legacy: kind word, real, string for every entry.
  MemoryStream legacy;
  StreamWriteInt32(&legacy, KIND_NUMBER);
  StreamWriteReal(&legacy, 2.5);
  StreamWriteInt32(&legacy, 0);
  StreamWriteInt32(&legacy, KIND_STRING);
  StreamWriteReal(&legacy, 0.0);
  StreamWriteInt32(&legacy, 2);
  legacy.WriteBytes("hi", 2);
  Val v;
  ASSERT_TRUE(ReadValue(&v.v, &legacy, VALUE_FORM_LEGACY));
  EXPECT_EQ(KindOf(&v), KIND_NUMBER);
  EXPECT_EQ(v->real, 2.5);
  ASSERT_TRUE(ReadValue(&v.v, &legacy, VALUE_FORM_LEGACY));
  EXPECT_STREQ(StringValueText(&v), "hi");
  EXPECT_EQ(legacy.BytesLeft(), 0);

  // A legacy text never marks a value as a list or map (the marks once came
  // through, so clearing the structure destroyed what the number named).
  for (uint32_t word : {0x80000000u | KIND_NUMBER, 0x40000000u | KIND_STRING, 0x03000000u}) {
    MemoryStream marked;
    StreamWriteInt32(&marked, static_cast<int32_t>(word));
    StreamWriteReal(&marked, 3.0);
    StreamWriteInt32(&marked, 1);
    marked.WriteBytes("m", 1);
    ASSERT_TRUE(ReadValue(&v.v, &marked, VALUE_FORM_LEGACY));
    EXPECT_EQ(v->kind, word & KIND_MASK) << std::hex << word;
  }

  // Old: reals, strings, arrays; other words keep their kind with no payload.
  MemoryStream old;
  StreamWriteInt32(&old, KIND_ARRAY);
  StreamWriteInt32(&old, 1);
  StreamWriteInt32(&old, 2);
  StreamWriteInt32(&old, KIND_NUMBER);
  StreamWriteReal(&old, 4.0);
  StreamWriteInt32(&old, KIND_NULL);
  ASSERT_TRUE(ReadValue(&v.v, &old, VALUE_FORM_OLD));
  EXPECT_EQ(ArrayRowLength(&v.v, 0), 2);
  EXPECT_EQ(ArrayElementIfPresent(&v.v, 0)->real, 4.0);
  EXPECT_EQ(KindOf(ArrayElementIfPresent(&v.v, 1)), KIND_NULL);

  // Words of kinds that need a payload, with flag bits, or unknown become
  // undefined (an array word with a flag bit once made an array value with
  // no array behind it).
  for (uint32_t word : {0x80000002u, 0x40000001u, 0x13000E98u, uint32_t{KIND_OBJECT}, uint32_t{KIND_VEC3}, 0x00FFFFFFu}) {
    MemoryStream odd;
    StreamWriteInt32(&odd, static_cast<int32_t>(word));
    ASSERT_TRUE(ReadValue(&v.v, &odd, VALUE_FORM_OLD)) << word;
    EXPECT_EQ(v->kind, uint32_t{KIND_UNDEFINED}) << std::hex << word;
  }
  for (uint32_t word : {uint32_t{KIND_PTR}, uint32_t{KIND_INT32}, uint32_t{KIND_BOOL}, uint32_t{KIND_NULL}}) {
    MemoryStream plain;
    StreamWriteInt32(&plain, static_cast<int32_t>(word));
    ASSERT_TRUE(ReadValue(&v.v, &plain, VALUE_FORM_OLD));
    EXPECT_EQ(v->kind, word);
    // What the old form gives, the current form writes and reads back.
    MemoryStream again;
    WriteValue(&again, &v.v);
    Val back;
    ASSERT_TRUE(ReadValue(&back.v, &again, VALUE_FORM_CURRENT));
    EXPECT_EQ(back->kind, word);
  }
}

TEST_F(CompareTest, TruncatedAndCorruptStreams) {
  // Truncated: zeros past the end, never a fault.
  MemoryStream truncated;
  StreamWriteInt32(&truncated, KIND_STRING);
  StreamWriteInt32(&truncated, 100);
  truncated.WriteBytes("abc", 3);
  Val v;
  ASSERT_TRUE(ReadValue(&v.v, &truncated, VALUE_FORM_CURRENT));
  EXPECT_STREQ(StringValueText(&v), "abc");
  MemoryStream empty;
  ASSERT_TRUE(ReadValue(&v.v, &empty, VALUE_FORM_CURRENT));
  EXPECT_EQ(KindOf(&v), KIND_NUMBER);
  EXPECT_EQ(v->real, 0.0);

  // Corrupt counts are refused instead of allocating for them.
  MemoryStream corrupt;
  StreamWriteInt32(&corrupt, KIND_ARRAY);
  StreamWriteInt32(&corrupt, 60000);
  EXPECT_FALSE(ReadValue(&v.v, &corrupt, VALUE_FORM_CURRENT));
  TextOf(&v);

  // Nesting deeper than the writer ever produces is refused.
  MemoryStream deep;
  for (int i = 0; i < 1000; ++i) {
    StreamWriteInt32(&deep, KIND_ARRAY);
    StreamWriteInt32(&deep, 1);
    StreamWriteInt32(&deep, 1);
  }
  StreamWriteInt32(&deep, KIND_UNDEFINED);
  EXPECT_FALSE(ReadValue(&v.v, &deep, VALUE_FORM_CURRENT));
}

TEST_F(CompareTest, SelfReferenceIsWrittenAsUndefined) {
  Val a, one;
  MakeReal(&one, 1);
  WriteValueIndexed(&a, &one, 0);
  WriteValueIndexed(&a, &a, 1);
  MemoryStream s;
  WriteValue(&s, &a.v);
  WriteValueIndexed(&a, &one, 1);
  Val back;
  ASSERT_TRUE(ReadValue(&back.v, &s, VALUE_FORM_CURRENT));
  EXPECT_EQ(TextOf(&back), "{ { 1,undefined },  }");
}

}  // namespace
}  // namespace kv
