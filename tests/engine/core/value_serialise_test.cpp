// The serialised form of values through a typed buffer.
#include "tests/engine/core/value_test_support.h"

namespace kv {
namespace {

using test::Hex;
using test::MemoryBuffer;
using test::TextOf;
using test::Val;

class ValueSerialiseTest : public test::ScriptErrorsThrow {};

TEST_F(ValueSerialiseTest, WritesKindWordThenPayload) {
  struct Case { const char* name; void (*make)(RValue*); const char* hex; } cases[] = {
      {"real", [](RValue* v) { MakeReal(v, 1.0); }, "00000000000000000000F03F"},
      {"int32", [](RValue* v) { MakeInt32(v, 302); }, "070000002E010000"},
      {"int64", [](RValue* v) { MakeInt64(v, -2); }, "0A000000FEFFFFFFFFFFFFFF"},
      {"string", [](RValue* v) { MakeString(v, "ab"); }, "01000000616200"},
      {"undefined", [](RValue* v) { MakeUndefined(v); }, "05000000"},
      {"bool", [](RValue* v) { MakeBool(v, true); }, "0D000000000000000000F03F"},
  };
  for (const Case& c : cases) {
    Val v;
    c.make(&v);
    MemoryBuffer b;
    WriteValueToBuffer(&v, &b);
    EXPECT_EQ(Hex(b.bytes), c.hex) << c.name;
  }
}

TEST_F(ValueSerialiseTest, RoundTripKeepsKindsAndContents) {
  Val a, s, i, big, inner;
  MakeString(&s, "text");
  MakeInt32(&i, -9);
  MakeInt64(&big, 1LL << 40);
  WriteValueIndexed(&inner, &i, 0);
  WriteValueIndexed(&a, &s, 0);
  WriteValueIndexed(&a, &big, ArrayIndex(1, 2));
  WriteValueIndexed(&a, &inner, ArrayIndex(2, 0));

  MemoryBuffer b;
  WriteValueToBuffer(&a, &b);
  Val back;
  MakeString(&back, "old content is released");
  ASSERT_TRUE(ReadValueFromBuffer(&back, &b));
  EXPECT_EQ(b.BytesLeft(), 0);
  ASSERT_EQ(KindOf(&back), KIND_ARRAY);
  EXPECT_NE(back->arr, a->arr);
  EXPECT_EQ(back->arr->owner, &back.v);
  EXPECT_EQ(TextOf(&back), TextOf(&a));
  EXPECT_EQ(KindOf(ArrayElementIfPresent(&back, ArrayIndex(1, 2))), KIND_INT64);
  EXPECT_EQ(KindOf(ArrayElementIfPresent(&back, ArrayIndex(1, 0))), KIND_NUMBER);
}

TEST_F(ValueSerialiseTest, SelfReferenceIsWrittenAsUndefined) {
  Val a, one;
  MakeReal(&one, 1.0);
  WriteValueIndexed(&a, &one, 0);
  WriteValueIndexed(&a, &a, 1);
  MemoryBuffer b;
  WriteValueToBuffer(&a, &b);
  WriteValueIndexed(&a, &one, 1);  // break the cycle for release
  Val back;
  ASSERT_TRUE(ReadValueFromBuffer(&back, &b));
  EXPECT_EQ(TextOf(&back), "{ { 1,undefined },  }");
}

TEST_F(ValueSerialiseTest, CorruptCountsAreRejectedWithoutHugeAllocations) {
  struct Case { const char* name; std::vector<uint8_t> bytes; } cases[] = {
      {"rows beyond data", {0x02, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"negative rows", {0x02, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"row length beyond data", {0x02, 0, 0, 0, 0x01, 0, 0, 0, 0x00, 0x7D, 0, 0}},
      {"truncated items", {0x02, 0, 0, 0, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x07, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    MemoryBuffer b;
    b.bytes = c.bytes;
    Val back;
    EXPECT_FALSE(ReadValueFromBuffer(&back, &b)) << c.name;
    TextOf(&back);  // whatever was read is a valid value
  }
}

TEST_F(ValueSerialiseTest, RestoredReferencesAreInert) {
  // A pointer comes back unowned; object references come back undefined.
  MemoryBuffer b;
  Val p, o;
  MakePointer(&p, reinterpret_cast<void*>(0x1234));
  p->flags = FLAG_OWNED;
  MakeObject(&o, reinterpret_cast<TWObjectBase*>(0x10));
  WriteValueToBuffer(&p, &b);
  WriteValueToBuffer(&o, &b);
  p->flags = 0;
  Val back;
  ASSERT_TRUE(ReadValueFromBuffer(&back, &b));
  EXPECT_EQ(KindOf(&back), KIND_PTR);
  EXPECT_EQ(back->ptr, reinterpret_cast<void*>(0x1234));
  EXPECT_EQ(back->flags, 0u);
  ASSERT_TRUE(ReadValueFromBuffer(&back, &b));
  EXPECT_EQ(KindOf(&back), KIND_UNDEFINED);
}

}  // namespace
}  // namespace kv
