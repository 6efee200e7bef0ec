// The program's icon: a 32 x 32 square, transparent at its rounded
// corners, with the letter drawn over the background colour.
#include "engine/runner/startup/window_icon.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kv {
namespace {

TEST(WindowIcon, ARoundedSquareWithTheLetter) {
  const std::vector<uint32_t>& icon = Runner_WindowIcon();
  ASSERT_EQ(icon.size(), static_cast<size_t>(kWindowIconSize * kWindowIconSize));
  auto at = [&icon](int x, int y) { return icon[static_cast<size_t>(y) * kWindowIconSize + x]; };
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) EXPECT_EQ(at(x, y) >> 24, 0u) << x << "," << y;
  const uint32_t background = at(16, 1);
  EXPECT_EQ(background >> 24, 0xFFu);
  const auto letter = std::count_if(icon.begin(), icon.end(),
                                    [background](uint32_t p) { return (p >> 24) == 0xFF && p != background; });
  EXPECT_GT(letter, 40) << "the letter is drawn";
  EXPECT_LT(letter, 400);
}

}  // namespace
}  // namespace kv
