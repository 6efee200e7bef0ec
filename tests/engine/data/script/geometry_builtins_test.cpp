#include <gtest/gtest.h>

#include <cmath>

#include "math_test_support.h"

namespace kv::test {
namespace {

using GeometryBuiltinsTest = MathBuiltinsTest;

TEST_F(GeometryBuiltinsTest, PointDirectionAndDistance) {
  struct Case {
    double x1, y1, x2, y2;
    double direction;
  } cases[] = {
      {0, 0, 0, 10, 270}, {0, 0, 0, -10, 90}, {5, 5, 5, 5, 0},  {0, 0, -1, 0, 180},
      {0, 0, 1, -1, 45},  {0, 0, 1, 0, 0},    {0, 0, 1, 1, 315}, {0, 0, -1, 1, 225},
  };
  for (const Case& c : cases) {
    const double d = Real("point_direction", N(c.x1), N(c.y1), N(c.x2), N(c.y2));
    EXPECT_EQ(d, c.direction) << c.x2 << "," << c.y2;
    EXPECT_FALSE(std::signbit(d));
  }
  // A direction a hair above 0 stays inside [0, 360).
  const float tiny = Math_PointDirection(0, 0, 1e6f, 1e-3f);
  EXPECT_GE(tiny, 0.0f);
  EXPECT_LT(tiny, 360.0f);

  EXPECT_EQ(Real("point_distance", N(0), N(0), N(3), N(4)), 5.0);
  EXPECT_EQ(Real("point_distance_3d", N(1), N(1), N(1), N(3), N(4), N(7)), 7.0);
  // Single precision: the result is a float value.
  const double d = Real("point_distance", N(0), N(0), N(1), N(1));
  EXPECT_EQ(d, static_cast<double>(std::sqrt(2.0f)));
}

TEST_F(GeometryBuiltinsTest, LengthdirSnapsNearIntegers) {
  struct Case {
    const char* name;
    double length, direction;
    double expected;
  } cases[] = {
      {"lengthdir_x", 10, 90, 0},   {"lengthdir_y", 10, 90, -10}, {"lengthdir_x", 10, 180, -10},
      {"lengthdir_y", 10, 270, 10}, {"lengthdir_x", 10, 0, 10},   {"lengthdir_y", 10, 180, 0},
  };
  for (const Case& c : cases) {
    const double v = Real(c.name, N(c.length), N(c.direction));
    EXPECT_EQ(v, c.expected) << c.name << "(" << c.length << ", " << c.direction << ")";
    if (c.expected == 0) {
      EXPECT_FALSE(std::signbit(v));
    }
  }
  // Single precision, not snapped away from a non-integer.
  const double half = Real("lengthdir_x", N(5), N(60));
  EXPECT_EQ(half, static_cast<double>(static_cast<float>(half)));
  EXPECT_NEAR(half, 2.5, 1e-6);

  // The snap takes fractions below 0.0001 towards zero, nothing else.
  EXPECT_EQ(Math_LengthdirX(3.00001f, 0), 3.0f);
  EXPECT_EQ(Math_LengthdirX(-3.00001f, 0), -3.0f);
  EXPECT_EQ(Math_LengthdirX(2.99999f, 0), 2.99999f);
  EXPECT_EQ(Math_LengthdirY(-3.00001f, 90), 3.0f);
}

TEST_F(GeometryBuiltinsTest, DotProductsAndAngleDifference) {
  EXPECT_EQ(Real("dot_product", N(1), N(2), N(3), N(4)), 11.0);
  EXPECT_EQ(Real("dot_product_3d", N(1), N(2), N(3), N(4), N(5), N(6)), 32.0);
  EXPECT_EQ(Real("dot_product_normalised", N(3), N(0), N(5), N(0)), 1.0);
  EXPECT_EQ(Real("dot_product_normalized", N(0), N(2), N(7), N(0)), 0.0);
  EXPECT_NEAR(Real("dot_product_3d_normalised", N(1), N(1), N(0), N(1), N(0), N(0)), std::sqrt(0.5), 1e-6);
  // A zero vector divides by zero, without an error.
  EXPECT_FALSE(std::isfinite(Real("dot_product_normalised", N(0), N(0), N(1), N(0))));
  EXPECT_FALSE(std::isfinite(Real("dot_product_3d_normalized", N(0), N(0), N(0), N(1), N(0), N(0))));
  EXPECT_EQ(TakeNonFatal(), "");

  struct Case {
    double a, b, expected;
  } cases[] = {{10, 350, 20}, {350, 10, -20}, {180, 0, -180}, {0, 180, -180}, {720, 90, -90}, {-30, 30, -60}};
  for (const Case& c : cases) EXPECT_EQ(Real("angle_difference", N(c.a), N(c.b)), c.expected) << c.a << " " << c.b;
}

}  // namespace
}  // namespace kv::test
