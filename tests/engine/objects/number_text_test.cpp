#include "engine/objects/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kv {
namespace {

std::string Text(double v, int digits = 0, size_t size = 64) {
  char buf[64];
  char* end = NumberToText(buf, &v, digits, size);
  if (end == nullptr) return "<null>";
  EXPECT_EQ(*end, 0);
  return std::string(buf, end);
}

TEST(NumberToText, ShortestForm) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {1e21, "1e+21"}, {1.5e21, "1500000000000000000000"}, {1e-7, "1e-7"}, {0.000001, "0.000001"},
      {123.45, "123.45"}, {1e20, "100000000000000000000"}, {-2.5, "-2.5"}, {0.1 + 0.2, "0.30000000000000004"},
      {100, "100"}, {-0.0, "-0"}, {5e-324, "5e-324"}, {1.7976931348623157e308, "1.7976931348623157e+308"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"}, {-std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"}, {1.25e-6, "0.00000125"}, {1.2e-6, "0.0000012"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.v), c.text);
}

TEST(NumberToText, PrecisionAndBufferLimits) {
  EXPECT_EQ(Text(3.14159, 3), "3.14");
  EXPECT_EQ(Text(2.5, 1), "2");  // ties to even
  EXPECT_EQ(Text(123456, 2), "120000");
  const double values[] = {0.0, 1.0, std::numeric_limits<double>::quiet_NaN(), 1e300};
  for (double v : values) EXPECT_EQ(Text(v, 0, 9), "<null>");
  EXPECT_EQ(Text(1.0, 5, 14), "<null>");
  EXPECT_EQ(Text(1e20, 0, 12), "<null>");  // the trailing zeros do not fit
  EXPECT_EQ(Text(0.30000000000000004, 0, 12), "<null>");
}

TEST(DigitValue, BothAlphabetsUpToRadix) {
  EXPECT_EQ(DigitValue('z', 36), 35);
  EXPECT_EQ(DigitValue('Z', 36), 35);
  EXPECT_EQ(DigitValue('z', 35), -1);
  EXPECT_EQ(DigitValue('F', 16), 15);
  EXPECT_EQ(DigitValue('f', 10), -1);
  EXPECT_FALSE(IsRadixDigit('8', 8));
  EXPECT_TRUE(IsRadixDigit('7', 8));
}

}  // namespace
}  // namespace kv
