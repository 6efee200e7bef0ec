// Frame choice, mask unpacking, cull radius and the cull test.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/resources/sprite_record.h"
#include "engine/resources/sprites/sprite_draw.h"

namespace kv {
namespace {

TEST(SpriteFrames, SubimagesWrapBothWays) {
  struct Case {
    int frames, subimage, expected;
  };
  const Case cases[] = {{4, -1, 3}, {4, 9, 1}, {4, -8, 0}, {1, 7, 0}, {0, 0, -1}};
  for (const Case& c : cases) {
    CSprite s;
    s.frameCount = c.frames;
    EXPECT_EQ(s.FrameIndex(c.subimage), c.expected) << c.frames << " " << c.subimage;
  }
}

TEST(SpriteMasks, UnpackReadsRowsMostSignificantBitFirst) {
  // Width 10: two bytes a row; pixel 8 is the top bit of the second byte.
  const uint8_t packed[] = {0x80, 0x80, 0x01, 0x40,   // mask 0: row 0 pixels 0 and 8; row 1 pixels 7 and 9
                            0xFF, 0xC0, 0x00, 0x00};  // mask 1: row 0 all ten
  CSprite s;
  s.width = 10, s.height = 2, s.frameCount = 2, s.maskCount = 2, s.masks = packed;
  s.separateMasks = false;
  s.UnpackMasks();
  ASSERT_TRUE(s.masksReady);
  EXPECT_TRUE(s.separateMasks);
  const uint8_t* m0 = s.ByteMask(0);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(m0[i], (i == 0 || i == 8 || i == 17 || i == 19) ? 1 : 0) << i;
  const uint8_t* m1 = s.ByteMask(-1);  // wraps to mask 1
  for (int i = 0; i < 20; ++i) EXPECT_EQ(m1[i], i < 10 ? 1 : 0) << i;
  s.FreeMasks();
  EXPECT_FALSE(s.masksReady);
  EXPECT_EQ(s.ByteMask(0), nullptr);
}

TEST(SpriteMasks, OneSharedMaskServesEveryFrame) {
  const uint8_t packed[] = {0x80};
  CSprite s;
  s.width = 1, s.height = 1, s.frameCount = 3, s.maskCount = 1, s.masks = packed;
  s.UnpackMasks();
  EXPECT_FALSE(s.separateMasks);
  EXPECT_EQ(s.ByteMask(5), s.ByteMask(0));
}

TEST(SpriteCull, RadiusFollowsTheOrigin) {
  CSprite s;
  s.width = 64, s.height = 32;
  s.ComputeBoundingRadius();
  EXPECT_EQ(s.boundingRadius, 72);
  s.xOrigin = 32, s.yOrigin = 16;
  s.ComputeBoundingRadius();
  EXPECT_EQ(s.boundingRadius, 36);
}

TEST(SpriteCull, RadiusOfAnOriginFarOutsideIsHeldAtTheLargest) {
  // Origins come from archives as any 32-bit value; the radius must not
  // wrap to a negative number (the conversion was undefined before).
  struct Case {
    int32_t xOrigin, yOrigin;
  };
  for (const Case& c : {Case{INT32_MIN, 0}, Case{INT32_MAX, INT32_MAX}, Case{0, INT32_MIN}}) {
    CSprite s;
    s.width = 0xFFFFFFFFu, s.height = 16;
    s.xOrigin = c.xOrigin, s.yOrigin = c.yOrigin;
    s.ComputeBoundingRadius();
    EXPECT_EQ(s.boundingRadius, INT32_MAX) << c.xOrigin << "," << c.yOrigin;
  }
}

TEST(SpriteCull, ScaledRadiusDecidesVisibility) {
  const GR_Rect view{0, 0, 640, 480};
  EXPECT_FALSE(Sprite_CullVisible(40, -45, 100, view));  // radius 40, xscale 1
  EXPECT_TRUE(Sprite_CullVisible(80, -45, 100, view));   // xscale 2
  EXPECT_TRUE(Sprite_CullVisible(0, 640, 480, view));    // the edge counts
  EXPECT_FALSE(Sprite_CullVisible(10, 320, 491, view));
}

}  // namespace
}  // namespace kv
