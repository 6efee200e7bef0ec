// Pixel-precise collision tests over byte masks.
#include <gtest/gtest.h>

#include "engine/resources/sprites/sprite_precise.h"

namespace kv {
namespace {

// A sprite of one frame whose mask is solid at the listed pixels.
CSprite MaskSprite(int w, int h, std::initializer_list<std::pair<int, int>> solid) {
  CSprite s;
  s.width = static_cast<uint32_t>(w), s.height = static_cast<uint32_t>(h), s.frameCount = 1;
  s.byteMasks.assign(1, std::vector<uint8_t>(static_cast<size_t>(w) * h, 0));
  for (auto [x, y] : solid) s.byteMasks[0][static_cast<size_t>(y) * w + x] = 1;
  s.masksReady = true;
  return s;
}

// An unscaled, unrotated placement at (x, y) with the sprite's frame as box.
SpritePlacement At(const CSprite& s, float x, float y, float xscale = 1) {
  SpritePlacement p;
  p.x = x, p.y = y, p.xscale = xscale;
  p.left = static_cast<int>(x) - s.xOrigin, p.top = static_cast<int>(y) - s.yOrigin;
  p.right = p.left + static_cast<int>(s.width) - 1, p.bottom = p.top + static_cast<int>(s.height) - 1;
  return p;
}

TEST(PreciseCollision, SinglePixelsMeetOnlyAtTheSamePlace) {
  CSprite a = MaskSprite(8, 8, {{4, 4}}), b = MaskSprite(8, 8, {{4, 4}});
  EXPECT_TRUE(PreciseCollision(&a, At(a, 0, 0), &b, At(b, 0, 0)));
  EXPECT_FALSE(PreciseCollision(&a, At(a, 0, 0), &b, At(b, 1, 0)));
  // Scaled path: the same answer at scale 2 overlapping the 2x2 block.
  SpritePlacement big = At(a, 0, 0);
  big.xscale = big.yscale = 2, big.right = 15, big.bottom = 15;
  EXPECT_TRUE(PreciseCollision(&a, big, &b, At(b, 5, 5)));
  EXPECT_FALSE(PreciseCollision(&a, big, &b, At(b, 3, 3)));
}

TEST(PreciseCollision, MissingMasksCountTheFrameAndNoFramesNever) {
  CSprite a = MaskSprite(8, 8, {{0, 0}}), plain;
  plain.width = 8, plain.height = 8, plain.frameCount = 1;
  EXPECT_TRUE(PreciseCollision(&a, At(a, 0, 0), &plain, At(plain, 0, 0)));
  EXPECT_FALSE(PreciseCollision(&a, At(a, 0, 0), &plain, At(plain, 1, 1)));
  plain.frameCount = 0;
  EXPECT_FALSE(PreciseCollision(&a, At(a, 0, 0), &plain, At(plain, 0, 0)));
  EXPECT_FALSE(PreciseCollision(&a, At(a, 0, 0), nullptr, At(a, 0, 0)));
}

TEST(PreciseCollision, MirroredSpriteFindsItsColumnOneToTheLeft) {
  CSprite col = MaskSprite(4, 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
  CSprite probe = MaskSprite(1, 1, {{0, 0}});
  SpritePlacement m = At(col, 10, 0, -1);
  m.left = 6, m.right = 10;  // the mirrored box reaches left
  for (int x = 6; x <= 10; ++x) {
    EXPECT_EQ(PreciseCollision(&col, m, &probe, At(probe, static_cast<float>(x), 1)), x == 9) << x;
  }
}

TEST(SpriteShapeTests, PointRectangleLineAndEllipse) {
  CSprite s = MaskSprite(8, 8, {{4, 4}});
  const SpritePlacement p = At(s, 10, 10);
  EXPECT_TRUE(Sprite_CollisionPoint(&s, p, 14, 14));
  EXPECT_FALSE(Sprite_CollisionPoint(&s, p, 13, 14));
  SpritePlacement nearly = p;
  nearly.angle = 0.00005f;  // still the unrotated formula
  EXPECT_TRUE(Sprite_CollisionPoint(&s, nearly, 14, 14));
  EXPECT_TRUE(Sprite_CollisionRectangle(&s, p, 14, 14, 20, 20));
  EXPECT_FALSE(Sprite_CollisionRectangle(&s, p, 15, 10, 20, 20));
  // Horizontal and diagonal lines in both directions.
  EXPECT_TRUE(Sprite_CollisionLine(&s, p, 10, 14, 20, 14));
  EXPECT_TRUE(Sprite_CollisionLine(&s, p, 20, 14, 10, 14));
  EXPECT_FALSE(Sprite_CollisionLine(&s, p, 20, 13, 10, 13));
  EXPECT_EQ(Sprite_CollisionLine(&s, p, 10, 10, 17, 17), Sprite_CollisionLine(&s, p, 17, 17, 10, 10));
  EXPECT_TRUE(Sprite_CollisionEllipse(&s, p, 12, 12, 16, 16));
  EXPECT_FALSE(Sprite_CollisionEllipse(&s, p, 15, 15, 19, 19));
  // Rotated by 180 degrees about the origin (0, 0): pixel (4, 4) lands at (6, 6) - (4, 4).
  SpritePlacement turned = p;
  turned.angle = 180, turned.left = 0, turned.top = 0, turned.right = 20, turned.bottom = 20;
  EXPECT_TRUE(Sprite_CollisionPoint(&s, turned, 5, 5));
  EXPECT_FALSE(Sprite_CollisionPoint(&s, turned, 14, 14));
}

TEST(SpriteShapeTests, NoMasksAnswerTrueAndNoFramesFalse) {
  CSprite s;
  s.width = 8, s.height = 8, s.frameCount = 1;
  EXPECT_TRUE(Sprite_CollisionPoint(&s, At(s, 0, 0), 100, 100));
  CSprite empty = MaskSprite(8, 8, {{0, 0}});
  empty.frameCount = 0;
  EXPECT_FALSE(Sprite_CollisionRectangle(&empty, At(empty, 0, 0), 0, 0, 7, 7));
}

}  // namespace
}  // namespace kv
