#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "math_test_support.h"

namespace kv::test {
namespace {

using MathNumericTest = MathBuiltinsTest;

TEST_F(MathNumericTest, OneArgumentTable) {
  struct Case {
    const char* name;
    double x;
    double expected;
  } cases[] = {
      {"round", -2.5, -2},   {"round", 0.5, 0},     {"round", 1.5, 2},      {"round", 2.5, 2},
      {"round", 3.5, 4},     {"round", -0.4, 0},    {"round", 2.6, 3},      {"round", -2.6, -3},
      {"round", 1e20, 1e20}, {"floor", -1.5, -2},   {"ceil", -1.5, -1},     {"abs", -3.25, 3.25},
      {"sign", -0.0, 0},     {"sign", 4, 1},        {"sign", -0.1, -1},     {"frac", -1.25, -0.25},
      {"frac", 3, 0},        {"frac", 2.75, 0.75},  {"sqrt", 16, 4},        {"sqr", -3, 9},
      {"exp", 0, 1},         {"ln", 1, 0},          {"log2", 8, 3},         {"log10", 1000, 3},
      {"degtorad", 180, 3.1415927410125732},        {"radtodeg", 3.1415927410125732, 180},
  };
  for (const Case& c : cases) {
    const double v = Real(c.name, N(c.x));
    EXPECT_NEAR(v, c.expected, 1e-12) << c.name << "(" << c.x << ")";
    if (c.expected == 0) {
      EXPECT_FALSE(std::signbit(v)) << c.name << "(" << c.x << ") is -0";
    }
  }
  EXPECT_EQ(Real("power", N(2), N(10)), 1024.0);
  EXPECT_EQ(Real("logn", N(2), N(8)), 3.0);
  EXPECT_EQ(Real("clamp", N(5), N(10), N(0)), 0.0);  // lo > hi gives hi
  EXPECT_EQ(Real("clamp", N(-5), N(0), N(10)), 0.0);
  EXPECT_EQ(Real("lerp", N(10), N(20), N(0.25)), 12.5);
  EXPECT_EQ(TakeNonFatal(), "");
}

// Results rounded to single precision and snapped to 0 below 0.00001.
TEST_F(MathNumericTest, TrigonometrySnaps) {
  const double pi = 3.14159265358979;
  struct Case {
    const char* name;
    double x;
    double expected;  // exact
  } cases[] = {
      {"sin", pi, 0.0},
      {"cos", pi / 2, 0.0},
      {"tan", pi, 0.0},
      {"cos", 0, 1.0},
      {"sin", 1, static_cast<double>(static_cast<float>(std::sin(1.0)))},
      {"dcos", 90, 0.0},
      {"dsin", 30, 0.5},
      {"dsin", 180, 0.0},
      {"dtan", 45, static_cast<double>(static_cast<float>(std::tan(static_cast<double>(45.0f * 3.1415927f / 180.0f))))},
      {"arcsin", 1, static_cast<double>(static_cast<float>(std::asin(1.0)))},
      {"arccos", 1, 0.0},
      {"arctan", 0.000001, 0.0},
      {"darcsin", 1, 90.0},
      {"darccos", 0, 90.0},
      {"darctan", 1, 45.0},
  };
  for (const Case& c : cases) EXPECT_EQ(Real(c.name, N(c.x)), c.expected) << c.name << "(" << c.x << ")";
  EXPECT_EQ(Real("darctan2", N(1), N(1)), 45.0);
  EXPECT_EQ(Real("darctan2", N(0), N(-1)), 180.0);
  EXPECT_EQ(Real("arctan2", N(0), N(1)), 0.0);
  EXPECT_EQ(TakeNonFatal(), "");
}

TEST_F(MathNumericTest, InverseTrigonometryOutsideItsDomainReportsAndGoesOn) {
  struct Case {
    const char* name;
    double x;
    const char* message;
  } cases[] = {
      // 1.0000001 stays above 1 as a float.
      {"arcsin", 1.0000001, "Error in function arcsin()."},
      {"arccos", -2, "Error in function arccos()."},
      {"darcsin", 1.5, "Error in function arcsin()."},
      {"darccos", 1.5, "Error in function arccos()."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Real(c.name, N(c.x)), 0.0) << c.name;
    EXPECT_NE(TakeNonFatal().find(c.message), std::string::npos) << c.name;
  }
  // A value that rounds to 1 as a float is inside.
  EXPECT_NE(Real("arcsin", N(1.00000001)), 0.0);
  EXPECT_EQ(TakeNonFatal(), "");
}

TEST_F(MathNumericTest, MinMaxReturnTheArgumentWithItsKind) {
  Owned r = Call("min", S("10"), N(5));
  EXPECT_EQ(r.kind(), KIND_NUMBER);
  EXPECT_EQ(r.real(), 5.0);
  r = Call("min", N(5), S("3"));  // compared as 3, returned unchanged
  EXPECT_EQ(r.kind(), KIND_STRING);
  EXPECT_EQ(r.text(), "3");
  r = Call("max", I32(4), N(4), B(true));  // first of equal values wins
  EXPECT_EQ(r.kind(), KIND_INT32);
  r = Call("max3", N(1), N(9), N(3));
  EXPECT_EQ(r.real(), 9.0);
  r = Call("min3", N(1), N(-9), N(3));
  EXPECT_EQ(r.real(), -9.0);
  EXPECT_EQ(Real("min"), 0.0);
  EXPECT_EQ(Real("max"), 0.0);

  EXPECT_EQ(Real("mean"), 0.0);
  EXPECT_EQ(Real("mean", N(1), N(2), N(3), N(4)), 2.5);
  EXPECT_EQ(Real("median"), 0.0);
  EXPECT_EQ(Real("median", N(1), N(2), N(3), N(4)), 3.0);  // the upper middle
  EXPECT_EQ(Real("median", N(9), N(1), N(5)), 5.0);

  // The direct entries release the old result.
  Owned a = N(3), b = S("1");
  RValue* args[] = {&a.v, &b.v};
  Owned result = S("previous");
  Math_Min(&result.v, 2, args);
  EXPECT_EQ(result.text(), "1");
  Math_Max(&result.v, 2, args);
  EXPECT_EQ(result.real(), 3.0);
  Math_Max(&result.v, 0, args);
  EXPECT_EQ(result.real(), 0.0);
}

TEST_F(MathNumericTest, EpsilonAcceptsOnlyZeroToBelowOne) {
  Call("math_set_epsilon", N(0.001));
  EXPECT_EQ(Real("math_get_epsilon"), 0.001);
  for (double ignored : {1.0, -0.1, 5.0}) {
    EXPECT_EQ(Call("math_set_epsilon", N(ignored)).kind(), KIND_UNDEFINED);
    EXPECT_EQ(MathEpsilon(), 0.001) << ignored;
  }
  Call("math_set_epsilon", N(0));
  EXPECT_EQ(MathEpsilon(), 0.00000000001);
}

TEST_F(MathNumericTest, DirectEntries) {
  EXPECT_EQ(Math_Abs(-2), 2.0);
  EXPECT_EQ(Math_Sign(-0.0), 0.0);
  EXPECT_EQ(Math_Sign(-3), -1.0);
  EXPECT_EQ(Math_Cos(3.14159265358979 / 2), 0.0);
  EXPECT_EQ(Math_Cos(0), 1.0);
  EXPECT_EQ(Math_DegToRad(90), 3.1415927410125732 / 2);
  EXPECT_EQ(Math_Round(-3.5), -4.0);
}

}  // namespace
}  // namespace kv::test
