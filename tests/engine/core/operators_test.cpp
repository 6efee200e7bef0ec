// The operators of compiled code: result kinds, wrapping, errors, truth.
#include <cmath>
#include <limits>

#include "engine/core/operators.h"
#include "tests/engine/core/value_test_support.h"

namespace kv {
namespace {

using test::ErrorOf;
using test::TextOf;
using test::Val;

class OperatorsTest : public test::ScriptErrorsThrow {};

enum Op { ADD, SUB, MUL, DIV };

RValue* ApplyValueValue(Op op, RValue* result, const RValue* a, const RValue* b) {
  switch (op) {
    case ADD: return AddValueValue(result, a, b);
    case SUB: return SubValueValue(result, a, b);
    case MUL: return MulValueValue(result, a, b);
    default: return DivValueValue(result, a, b);
  }
}

struct Operand {
  uint32_t kind;
  double real;
  int64_t integer;
  void Make(RValue* v) const {
    switch (kind) {
      case KIND_INT32: MakeInt32(v, static_cast<int32_t>(integer)); break;
      case KIND_INT64: MakeInt64(v, integer); break;
      case KIND_BOOL: MakeBool(v, real != 0.0); v->real = real; break;
      default: MakeReal(v, real); break;
    }
  }
};
constexpr Operand Num(double d) { return {KIND_NUMBER, d, 0}; }
constexpr Operand I32(int32_t i) { return {KIND_INT32, 0, i}; }
constexpr Operand I64(int64_t i) { return {KIND_INT64, 0, i}; }
constexpr Operand Bool(double d) { return {KIND_BOOL, d, 0}; }

TEST_F(OperatorsTest, ValueValueResultKinds) {
  struct Case { Op op; Operand a, b; uint32_t kind; double real; int64_t integer; } cases[] = {
      {ADD, I32(7), Num(2.9), KIND_INT32, 0, 9},
      {ADD, Num(1.5), I32(2), KIND_NUMBER, 3.5, 0},
      {ADD, I64(5), Num(2.9), KIND_INT64, 0, 7},
      {ADD, Bool(1), Num(5), KIND_BOOL, 6, 0},
      {ADD, I32(INT32_MAX), I32(1), KIND_INT32, 0, INT32_MIN},
      {SUB, I32(7), Num(0.5), KIND_INT32, 0, 7},
      {SUB, Num(1), I64(3), KIND_NUMBER, -2, 0},
      {MUL, I32(7), I32(2), KIND_INT32, 0, 14},
      {MUL, I32(7), Num(2), KIND_NUMBER, 14, 0},
      {MUL, I32(-3), I64(4), KIND_INT64, 0, -12},
      {MUL, I64(3), I32(-4), KIND_INT64, 0, -12},
      {MUL, I64(3), Num(0.5), KIND_NUMBER, 1.5, 0},
      {MUL, I32(65536), I32(65536), KIND_INT32, 0, 0},
      {DIV, I32(7), I32(2), KIND_INT32, 0, 3},
      {DIV, I32(7), Num(2), KIND_NUMBER, 3.5, 0},
      {DIV, I64(10), I32(-3), KIND_INT64, 0, -3},
      {DIV, I32(-7), I64(2), KIND_INT64, 0, -3},
      {DIV, I32(5), I32(0), KIND_INT32, 0, 0},           // defined: no trap
      {DIV, I64(5), I64(0), KIND_INT64, 0, 0},
      {DIV, I32(INT32_MIN), I32(-1), KIND_INT32, 0, INT32_MIN},
      {DIV, I64(INT64_MIN), I64(-1), KIND_INT64, 0, INT64_MIN},
  };
  for (const Case& c : cases) {
    Val a, b, result;
    c.a.Make(&a);
    c.b.Make(&b);
    ApplyValueValue(c.op, &result.v, &a.v, &b.v);
    SCOPED_TRACE(testing::Message() << "op " << c.op << " " << TextOf(&a) << " , " << TextOf(&b));
    ASSERT_EQ(KindOf(&result), c.kind);
    if (c.kind == KIND_NUMBER || c.kind == KIND_BOOL)
      EXPECT_DOUBLE_EQ(result->real, c.real);
    else if (c.kind == KIND_INT32)
      EXPECT_EQ(result->i32, c.integer);
    else
      EXPECT_EQ(result->i64, c.integer);
    // The left operand is never changed.
    EXPECT_EQ(KindOf(&a), c.a.kind);
  }
}

TEST_F(OperatorsTest, CNumberOperandVariants) {
  Val i7, result;
  MakeInt32(&i7, 7);
  AddValueReal(&result.v, &i7.v, 2.9);
  EXPECT_EQ(KindOf(&result), KIND_INT32);
  EXPECT_EQ(result->i32, 9);
  MulValueInt(&result.v, &i7.v, 2);
  EXPECT_EQ(KindOf(&result), KIND_NUMBER);
  EXPECT_EQ(result->real, 14.0);
  DivValueReal(&result.v, &i7.v, 2.0);
  EXPECT_EQ(result->real, 3.5);
  SubValueInt(&result.v, &i7.v, 10);
  EXPECT_EQ(KindOf(&result), KIND_INT32);
  EXPECT_EQ(result->i32, -3);
  SubRealValue(&result.v, 1.0, &i7.v);
  EXPECT_EQ(KindOf(&result), KIND_NUMBER);
  EXPECT_EQ(result->real, -6.0);
  DivRealValue(&result.v, 1.0, &i7.v);
  EXPECT_DOUBLE_EQ(result->real, 1.0 / 7.0);
  AddFloatValue(&result.v, 0.5f, &i7.v);
  EXPECT_EQ(result->real, 7.5);
  Val i64;
  MakeInt64(&i64, 10);
  AddValueInt(&result.v, &i64.v, -11);
  EXPECT_EQ(KindOf(&result), KIND_INT64);
  EXPECT_EQ(result->i64, -1);
}

TEST_F(OperatorsTest, StringConcatenationLeavesTheCallersString) {
  Val a, b, result;
  MakeString(&a, "foo");
  MakeString(&b, "bar");
  AddValueValue(&result.v, &a.v, &b.v);
  EXPECT_STREQ(StringValueText(&result), "foobar");
  EXPECT_STREQ(StringValueText(&a), "foo");
  EXPECT_EQ(a->str->refCount, 1);
  EXPECT_EQ(result->str->refCount, 1);

  Val nullText;
  MakeString(&nullText, nullptr);
  AddAssign(&nullText.v, &b.v);  // a missing text counts as empty
  EXPECT_STREQ(StringValueText(&nullText), "bar");
}

TEST_F(OperatorsTest, StringWithNumberIsAnError) {
  Val s, n, result;
  MakeString(&s, "x");
  MakeReal(&n, 1);
  EXPECT_EQ(ErrorOf([&] { AddValueReal(&result.v, &s.v, 1.0); }), "unable to add a number to string");
  EXPECT_EQ(ErrorOf([&] { AddAssign(&s.v, &n.v); }), "unable to add a number to string");
  EXPECT_EQ(ErrorOf([&] { SubAssign(&s.v, &n.v); }), "invalid type for -= lhs=x (type=1), rhs=1 (type=0)");
  EXPECT_STREQ(StringValueText(&s), "x");

  ErrorCatchFlag() = true;  // caught: the result is the unchanged string
  AddValueReal(&result.v, &s.v, 1.0);
  EXPECT_STREQ(StringValueText(&result), "x");
}

TEST_F(OperatorsTest, ArrayOperandsFollowTheirRules) {
  Val a, one, result;
  MakeReal(&one, 5);
  WriteValueIndexed(&a, &one, 0);
  AddValueInt(&result.v, &a.v, 1);  // unchanged copy, no error
  ASSERT_EQ(KindOf(&result), KIND_ARRAY);
  EXPECT_EQ(result->arr, a->arr);
  EXPECT_EQ(a->arr->refCount, 2);
  EXPECT_EQ(a->arr->owner, &a.v);

  Val rhs;
  MakeReal(&rhs, 1);
  EXPECT_EQ(ErrorOf([&] { SubValueValue(&result.v, &a.v, &rhs.v); }),
            "invalid type for -= lhs={ { 5 },  } (type=2), rhs=1 (type=0)");
  EXPECT_EQ(a->arr->refCount, 2);  // the temporary was released on the way out
}

TEST_F(OperatorsTest, OperatorErrorsNameOperatorAndOperands) {
  Val undef, number;
  MakeReal(&number, 2.5);
  struct Case { const char* expected; RValue* (*op)(RValue*, const RValue*); } cases[] = {
      {"invalid type for += lhs=undefined (type=5), rhs=2.50 (type=0)", AddAssign},
      {"invalid type for -= lhs=undefined (type=5), rhs=2.50 (type=0)", SubAssign},
      {"invalid type for *= lhs=undefined (type=5), rhs=2.50 (type=0)", MulAssign},
      {"invalid type for /= lhs=undefined (type=5), rhs=2.50 (type=0)", DivAssign},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { c.op(&undef.v, &number.v); }), c.expected);
  Val unset;
  MakeUnset(&unset);
  EXPECT_EQ(ErrorOf([&] { AddAssign(&number.v, &unset.v); }), "REAL argument is unset");
  EXPECT_EQ(ErrorOf([&] { AddAssign(&unset.v, &number.v); }),
            "invalid type for += lhs= (type=16777215), rhs=2.50 (type=0)");
}

TEST_F(OperatorsTest, IncrementAndDecrementKeepTheKind) {
  Val i32, i64, n, b, s;
  MakeInt32(&i32, INT32_MAX);
  MakeInt64(&i64, INT64_MIN);
  MakeReal(&n, 0.5);
  MakeBool(&b, true);
  MakeString(&s, "a");
  IncrementValue(&i32.v);
  EXPECT_EQ(KindOf(&i32), KIND_INT32);
  EXPECT_EQ(i32->i32, INT32_MIN);
  DecrementValue(&i64.v);
  EXPECT_EQ(i64->i64, INT64_MAX);
  IncrementValue(&n.v);
  EXPECT_EQ(n->real, 1.5);
  IncrementValue(&b.v);
  EXPECT_EQ(KindOf(&b), KIND_BOOL);
  EXPECT_EQ(b->real, 2.0);
  EXPECT_EQ(ErrorOf([&] { IncrementValue(&s.v); }), "invalid type for += lhs=a (type=1), rhs=1 (type=0)");
  EXPECT_EQ(ErrorOf([&] { DecrementValue(&s.v); }), "invalid type for -= lhs=a (type=1), rhs=1 (type=0)");
}

TEST_F(OperatorsTest, TruthTests) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(ValueIsTrue(0.51));
  EXPECT_FALSE(ValueIsTrue(0.5));
  EXPECT_FALSE(ValueIsTrue(nan));
  EXPECT_TRUE(ValueIsTrueInt(1.9));
  EXPECT_FALSE(ValueIsTrueInt(0.9));
  EXPECT_FALSE(ValueIsTrueInt(nan));
  Val i, s;
  MakeInt32(&i, 1);
  MakeString(&s, "0.7");
  EXPECT_TRUE(ValueIsTrue(&i.v));
  EXPECT_TRUE(ValueIsTrue(&s.v));
  EXPECT_FALSE(ValueIsTrueInt(&s.v));
}

TEST_F(OperatorsTest, ClearValueReleasesAndLeavesUndefined) {
  Val s;
  MakeString(&s, "x");
  RefString* record = s->str;
  ++record->refCount;  // keep it observable
  ClearValue(&s.v);
  EXPECT_EQ(KindOf(&s), KIND_UNDEFINED);
  EXPECT_EQ(s->flags, 0u);
  EXPECT_EQ(record->refCount, 1);
  ReleaseRefString(record);
}

TEST_F(OperatorsTest, EpsilonAndNumberEquality) {
  EXPECT_EQ(MathEpsilon(), 1e-10);
  Val v;
  MakeReal(&v, 0.1 + 0.2);
  EXPECT_TRUE(ValueEqualsNumber(&v.v, 0.3));
  SetMathEpsilon(0.0);
  EXPECT_FALSE(ValueEqualsNumber(&v.v, 0.3));
  SetMathEpsilon(1e-10);
  Val s;
  MakeString(&s, "5");
  EXPECT_FALSE(ValueEqualsNumber(&s.v, 5.0));
}

}  // namespace
}  // namespace kv
