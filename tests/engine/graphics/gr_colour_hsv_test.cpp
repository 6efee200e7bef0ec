// The HSV names the window services use are the colour helpers' own.
#include <gtest/gtest.h>

#include "engine/graphics/gr_colour.h"

namespace kv {
namespace {

TEST(ColourHsvTest, PureRedBothWays) {
  int h = -1, s = -1, v = -1;
  Colour_GetHSV(0x0000FF, &h, &s, &v);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 255);
  EXPECT_EQ(v, 255);
  EXPECT_EQ(Colour_MakeHSV(0, 255, 255), 0x0000FFu);
  // Blue (0xFF0000) sits at 240 degrees: 240 * 255 / 360 = 170.
  Colour_GetHSV(0xFF0000, &h, &s, &v);
  EXPECT_EQ(h, 170);
  EXPECT_EQ(Colour_MakeHSV(170, 255, 255), 0xFF0000u);
  // Hue 255 is a full turn: red again.
  EXPECT_EQ(Colour_MakeHSV(255, 255, 255), 0x0000FFu);
}

TEST(ColourHsvTest, MergeRoundsHalvesToEven) {
  EXPECT_EQ(Colour_Merge(0x000000, 0xFFFFFF, 0.5f), 0x808080u);  // 127.5 -> 128
  EXPECT_EQ(Colour_Merge(0x000000, 0x030303, 0.5f), 0x020202u);  // 1.5 -> 2
  EXPECT_EQ(Colour_Merge(0x000000, 0x050505, 0.5f), 0x020202u);  // 2.5 -> 2
}

}  // namespace
}  // namespace kv
