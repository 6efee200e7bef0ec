#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/memory.h"
#include "math_test_support.h"

namespace kv::test {
namespace {

using ConvertBuiltinsTest = MathBuiltinsTest;

TEST_F(ConvertBuiltinsTest, NumberKinds) {
  EXPECT_EQ(Real("real", S("12abc")), 12.0);
  EXPECT_EQ(Real("real", S("")), 0.0);
  EXPECT_EQ(Real("real", S("-2.5e1")), -25.0);
  EXPECT_EQ(Real("real", U()), 0.0);
  EXPECT_EQ(Real("real", I32(-7)), -7.0);
  EXPECT_TRUE(std::isnan(Real("real", N(NAN))));  // a real is copied unchanged

  Owned b = Call("bool", N(0.6));
  EXPECT_EQ(b.kind(), KIND_BOOL);
  EXPECT_EQ(b.real(), 1.0);
  EXPECT_EQ(Call("bool", N(0.5)).real(), 0.0);

  Owned i = Call("int64", N(-3.7));
  EXPECT_EQ(i.kind(), KIND_INT64);
  EXPECT_EQ(i.v.i64, -3);

  Owned p = Call("ptr", S("ff"));
  EXPECT_EQ(p.kind(), KIND_PTR);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p.v.ptr), 0xFFu);
}

TEST_F(ConvertBuiltinsTest, StringUsesTheValueTextForm) {
  struct Case {
    Owned value;
    const char* expected;
  };
  Case cases[] = {
      {N(10), "10"},          {N(10.5), "10.50"},    {N(-0.001), "-0.00"}, {N(3.14159), "3.14"},
      {N(0.5), "0.50"},       {N(NAN), "NaN"},       {S("abc"), "abc"},    {U(), "undefined"},
      {I64(-5), "-5"},        {N(1e20), "100000000000000000000.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text("string", c.value), c.expected);

  Owned v = N(2.25);
  char* text = Math_ValueToText(&v.v);
  EXPECT_STREQ(text, "2.25");
  Code_MemFree(text);
}

TEST_F(ConvertBuiltinsTest, StringFormat) {
  struct Case {
    double value;
    int total, decimals;
    const char* expected;
  } cases[] = {
      {3.14159, 3, 2, " 3.14"}, {3.14159, 0, 3, "3.142"},  {2, -4, -1, "2"},      {-1.5, 4, 1, " -1.5"},
      {0.125, 1, 2, "0.12"},    {0.375, 1, 2, "0.38"},     {123456, 2, 0, "123456"}, {-0.001, 0, 2, "-0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text("string_format", N(c.value), N(c.total), N(c.decimals)), c.expected)
        << c.value << " " << c.total << " " << c.decimals;
  }
  EXPECT_EQ(Text("string_format", S("abc"), N(9), N(9)), "abc");

  // Rounding and padding follow printf's "%*.*f" for a spread of values.
  const double values[] = {2.675, 1.005, -7.5, 0.045, 1e15 + 0.3, 99.995, 1.0 / 3, 6.02e-5};
  for (double v : values) {
    for (int total = 0; total < 12; total += 5) {
      for (int decimals = 0; decimals < 7; decimals += 2) {
        char expected[128];
        std::snprintf(expected, sizeof expected, "%*.*f", total + decimals, decimals, v);
        EXPECT_EQ(Text("string_format", N(v), N(total), N(decimals)), expected) << v;
      }
    }
  }

  // Huge widths and decimal counts are bounded; the number is never cut.
  const std::string wide = Text("string_format", N(1e300), N(1e9), N(1e9));
  EXPECT_LE(wide.size(), 600u);
  EXPECT_EQ(wide.substr(0, 4), "1000");
}

}  // namespace
}  // namespace kv::test
