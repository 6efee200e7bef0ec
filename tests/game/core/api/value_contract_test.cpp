// The value contract of game code: comparisons as CompareValues makes them
// (with the comparison epsilon), the two truth tests, the number rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "game/core/api/api.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {
namespace {

Val Bool(bool b) {
  RValue r;
  MakeBool(&r, b);
  return Val::Adopt(&r);
}
Val Int32(int32_t i) {
  RValue r;
  MakeInt32(&r, i);
  return Val::Adopt(&r);
}
Val Int64(int64_t i) {
  RValue r;
  MakeInt64(&r, i);
  return Val::Adopt(&r);
}

struct CompareRow {
  const char* what;
  Val a, b;
  bool equal, less;
};

TEST(ValueContract, EqualityAndOrderAcrossKinds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ResCell object{"obj_x", ResourceKind::kObject, 12};
  const CompareRow rows[] = {
      {"equal numbers", 1, 1, true, false},
      {"sum within the epsilon", Val(0.1 + 0.2), 0.3, true, false},
      {"difference below the epsilon", 1, 1 + 1e-11, true, false},
      {"difference above the epsilon", 1, 1 + 1e-9, false, true},
      {"difference of exactly the epsilon", 1e-10, 0, true, false},
      {"NaN orders after", nan, 0, false, false},
      {"strings by text", "a", "b", false, true},
      {"strings reversed", "b", "a", false, false},
      {"equal strings", "x", "x", true, false},
      {"number before string", 5, "5", false, true},
      {"string after number", "5", 5, false, false},
      {"two undefined", Val(), Val(), true, false},
      {"undefined after number", Val(), 0, false, false},
      {"number before undefined", 0, Val(), false, true},
      {"bool kind and number", Bool(true), 1, true, false},
      {"int32 and number", Int32(3), 3.0, true, false},
      {"int64 and number", Int64(7), 7.0, true, false},
      {"int64 order", Int64(7), 8.0, false, true},
      {"constant noone", k::noone, -4, true, false},
      {"constant below", k::noone, k::all, false, true},
      {"resource cell", Val(object), 12, true, false},
      {"boolean literal is a real", Val(true), 1, true, false},
  };
  for (const CompareRow& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.a == r.b, r.equal);
    EXPECT_EQ(r.a != r.b, !r.equal);
    EXPECT_EQ(r.a < r.b, r.less);
    EXPECT_EQ(r.a >= r.b, !r.less);
    // The inline number path and the engine agree.
    const int engine = CompareValues(r.a.raw(), r.b.raw(), MathEpsilon());
    EXPECT_EQ(r.a == r.b, engine == 0);
    EXPECT_EQ(r.a < r.b, engine < 0);
    EXPECT_EQ(r.a > r.b, engine > 0);
    EXPECT_EQ(r.a <= r.b, engine < 1);
  }
}

TEST(ValueContract, OperandsMixCellsValuesNumbersAndCells) {
  GameWorld w;
  w.UseObject("obj_player");
  ASSERT_TRUE(w.Load());
  CInstance* p = w.Create("obj_player", 3, 4);
  Ctx c = w.CtxOf(p);
  c[v::temperature] = 0.1;
  c[v::temperatureMax] = Val(0.1) + 0.2;
  EXPECT_TRUE(c[v::temperatureMax] == 0.3);      // Ref and number
  EXPECT_TRUE(0.3 == c[v::temperatureMax]);      // number and Ref
  EXPECT_TRUE(c[v::temperature] < c[v::temperatureMax]);  // two cells
  EXPECT_TRUE(c[bv::x] < c[bv::y]);              // built-in variables
  EXPECT_TRUE(c[bv::x] + c[v::temperature] > 3);  // a sum
  EXPECT_EQ(num(c[bv::y] - 1), 3);
  c[v::temperature] += 2;
  EXPECT_DOUBLE_EQ(num(c[v::temperature]), 2.1);
  ++c[v::temperature];
  EXPECT_DOUBLE_EQ(num(c[v::temperature]), 3.1);
  c[v::glow] = "ab";
  c[v::glow] += "cd";
  EXPECT_EQ(Val(c[v::glow]).text(), "abcd");
  EXPECT_EQ(-c[v::temperatureMax], -0.30000000000000004);
}

struct TruthRow {
  const char* what;
  Val value;
  bool plain, atLeastOne;
};

TEST(ValueContract, TruthyAgainstTruthyInt) {
  const TruthRow rows[] = {
      {"0.5", 0.5, false, false},
      {"0.7", 0.7, true, false},
      {"1", 1, true, true},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), false, false},
      {"1e10 (out of the integer range)", 1e10, true, false},
      {"the text \"1\"", "1", true, true},
      {"undefined", Val(), false, false},
      {"-1", -1, false, false},
  };
  for (const TruthRow& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(truthy(r.value), r.plain);
    EXPECT_EQ(truthy_int(r.value), r.atLeastOne);
  }
  EXPECT_FALSE(is_positive(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(is_positive(1e-10));
  EXPECT_TRUE(is_positive(2e-10));
  EXPECT_TRUE(Val(std::numeric_limits<double>::quiet_NaN()) > 0) << "CompareValues orders NaN after";
}

// No value is a condition by itself: each condition names its truth rule.
static_assert(!std::is_convertible_v<Val, bool> && !std::is_constructible_v<bool, Val>);
static_assert(!std::is_constructible_v<bool, Ref> && !std::is_constructible_v<bool, BuiltinRef>);

TEST(ValueContract, LiteralsAndBooleansAreReals) {
  EXPECT_EQ(Val(3).kind(), static_cast<uint32_t>(KIND_NUMBER));
  EXPECT_EQ(Val(true).kind(), static_cast<uint32_t>(KIND_NUMBER));
  EXPECT_EQ(Val(int64_t{5}).kind(), static_cast<uint32_t>(KIND_NUMBER));
  EXPECT_EQ(Val(2.5f).num(), 2.5);
  EXPECT_EQ(Val("12abc").num(), 12) << "text reads as a number from its beginning";
  EXPECT_EQ(i32(Val(-2.7)), -2) << "truncated toward zero";
}

// Compiled game code reads a variable it never set as undefined, and an
// undefined value used as a number is 0; comparisons keep the engine's
// rule for mixed kinds (an undefined orders after every number).
TEST(ValueContract, NeverSetVariablesReadAsUndefined) {
  GameWorld w;
  w.UseObject("obj_player");
  ASSERT_TRUE(w.Load());
  CInstance* p = w.Create("obj_player", 0, 0);
  Ctx c = w.CtxOf(p);
  EXPECT_TRUE(Val(c[v::glow]).is_undefined());
  EXPECT_TRUE(inst(c, p->id)[v::glow].get().is_undefined());
  EXPECT_TRUE(other(c)[v::glow].get().is_undefined());
  EXPECT_FALSE(truthy(c[v::glow]));
  EXPECT_EQ(num(c[v::glow]), 0);
  EXPECT_EQ(c[v::glow].i32(), 0);
  EXPECT_TRUE(c[v::glow] > 0) << "CompareValues: an undefined against a number orders after it";
  EXPECT_TRUE(0 < c[v::glow]);
  EXPECT_FALSE(c[v::glow] == 0);
}

}  // namespace
}  // namespace kv::game::test
