// Bounding boxes and the instance collision tests.
#include <gtest/gtest.h>

#include "collision_fixture.h"
#include "engine/world/instance_builtins.h"
#include "engine/world/instance_variables.h"

namespace kv {
namespace {

class BBoxTest : public CollisionTest {};

TEST_F(BBoxTest, BoxesFromSpritePositionScaleAngleAndMode) {
  struct Case {
    const char* what;
    int sprite;
    float x, y, xscale, yscale, angle;
    bool truncating;
    BBox box;
  };
  const Case cases[] = {
      {"plain", kSquare16, 10, 20, 1, 1, 0, false, {10, 20, 25, 35}},
      {"mirrored", kSquare16, 10, 20, -1, 1, 0, false, {-6, 20, 9, 35}},
      {"flipped and doubled", kSquare16, 10, 20, 1, -2, 0, false, {10, -12, 25, 19}},
      {"centred origin", kCentred16, 10, 20, 1, 1, 0, false, {2, 12, 17, 27}},
      {"quarter turn", kSquare16, 10, 20, 1, 1, 90, false, {10, 4, 25, 19}},
      {"half pixel rounds to even", kSquare16, 10.5f, 21.5f, 1, 1, 0, false, {10, 22, 25, 37}},
      {"rounded mode", kSquare16, 10.7f, 20.2f, 1, 1, 0, false, {11, 20, 26, 35}},
      {"truncating mode", kSquare16, 10.7f, 20.2f, 1, 1, 0, true, {10, 20, 25, 35}},
      {"no sprite: truncated point", 99, 10.7f, -3.2f, 1, 1, 0, false, {10, -3, 10, -3}},
  };
  SpriteObject(0, kSquare16);
  for (const Case& c : cases) {
    World_Modes().collisionTree = c.truncating;
    World_Modes().roundedCoords = false;
    CInstance* i = Instance_Create(c.x, c.y, 0);
    i->SetSpriteIndex(c.sprite);
    i->SetImageXScale(c.xscale);
    i->SetImageYScale(c.yscale);
    i->SetImageAngle(c.angle);
    Compute_BoundingBox(i, false);
    EXPECT_EQ(Instance_Box(i), c.box) << c.what << ": " << i->bbox_left << "," << i->bbox_top << ","
                                      << i->bbox_right << "," << i->bbox_bottom;
    EXPECT_FALSE(i->bbox_dirty);
    Instance_Delete(i);
  }
}

TEST_F(BBoxTest, BoxFollowsMovesOnDemandAndPreciseFlagComesFromTheSprite) {
  SpriteObject(0, kSquare16);
  CInstance* i = Instance_Create(10, 20, 0);
  EXPECT_TRUE(Instance_CollisionPoint(i, 25, 35, false));
  i->SetPosition(100, 100);
  EXPECT_TRUE(i->bbox_dirty);
  EXPECT_FALSE(Instance_CollisionPoint(i, 25, 35, false));
  EXPECT_EQ(Instance_Box(i), (BBox{100, 100, 115, 115}));
  EXPECT_FALSE(i->precise_mask);
  i->SetMaskIndex(kPreciseDisc);  // the mask decides over the sprite
  Instance_RefreshBoundingBox(i);
  EXPECT_TRUE(i->precise_mask);
  EXPECT_EQ(Instance_Box(i), (BBox{92, 92, 107, 107}));
}

TEST_F(BBoxTest, PointRectangleEllipseAndLineTests) {
  SpriteObject(0, kSquare16);
  CInstance* i = Instance_Create(10, 20, 0);  // box 10,20 .. 25,35
  struct Case {
    const char* what;
    bool expected;
    bool got;
  };
  const Case cases[] = {
      {"point on the last pixel", true, Instance_CollisionPoint(i, 25, 35, false)},
      {"point past the right edge", false, Instance_CollisionPoint(i, 26, 20, false)},
      {"point inside the last pixel", true, Instance_CollisionPoint(i, 25.9f, 35.9f, false)},
      {"point before the left edge", false, Instance_CollisionPoint(i, 9.99f, 20, false)},
      {"rectangle touching the right edge", false, Instance_CollisionRectangle(i, 26, 0, 40, 40, false)},
      {"rectangle on the last column", true, Instance_CollisionRectangle(i, 40, 0, 25, 40, false)},
      {"ellipse overlapping a side", true, Instance_CollisionEllipse(i, 20, 25, 40, 30, false)},
      {"ellipse near a corner but apart", false, Instance_CollisionEllipse(i, 24, 34, 44, 54, false)},
      {"ellipse covering a corner", true, Instance_CollisionEllipse(i, 20, 30, 40, 50, false)},
      {"flat ellipse is a rectangle", true, Instance_CollisionEllipse(i, 0, 30, 40, 30.2f, false)},
      {"line through", true, Instance_CollisionLine(i, 0, 0, 40, 50, false)},
      {"line above", false, Instance_CollisionLine(i, 0, 0, 40, 10, false)},
      {"line below", false, Instance_CollisionLine(i, 0, 40, 40, 50, false)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // Swapping a line's end points changes nothing.
  const float lines[][4] = {{0, 0, 40, 50}, {0, 0, 40, 10}, {5, 36, 30, 19}, {24, 0, 26, 60}, {-5, 28, 50, 28}};
  for (const auto& l : lines)
    EXPECT_EQ(Instance_CollisionLine(i, l[0], l[1], l[2], l[3], false),
              Instance_CollisionLine(i, l[2], l[3], l[0], l[1], false))
        << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
}

TEST_F(BBoxTest, InstancePairsTouchingSelfMarkedAndFrameless) {
  SpriteObject(0, kSquare16);
  CInstance* a = Instance_Create(10, 20, 0);
  CInstance* b = Instance_Create(26, 20, 0);  // box starts where a's ends
  EXPECT_FALSE(Collision_Instance(a, b, true));
  b->SetPosition(25, 20);
  EXPECT_TRUE(Collision_Instance(a, b, true));
  EXPECT_TRUE(Collision_Instance(b, a, false));
  EXPECT_FALSE(Collision_Instance(a, a, true));
  b->marked = true;
  EXPECT_FALSE(Collision_Instance(a, b, true));
  b->marked = false;
  b->SetSpriteIndex(kNoFrames);
  EXPECT_FALSE(Collision_Instance(a, b, true));
  EXPECT_FALSE(Instance_CollisionPoint(b, 30, 25, false));
  EXPECT_TRUE(Instance_CollisionRectangle(b, 30, 25, 31, 26, false));  // decided by the box alone
}

TEST_F(BBoxTest, OrientedBoxesDecideForRotatedMasks) {
  SpriteObject(0, kRotated);
  SpriteObject(1, kSquare16);
  CInstance* bar = Instance_Create(100, 100, 0);
  bar->SetImageAngle(45);  // a 32 x 8 bar from lower left to upper right: its box is mostly empty
  Instance_RefreshBoundingBox(bar);
  EXPECT_EQ(Instance_Box(bar), (BBox{86, 86, 113, 113}));
  CInstance* square = Instance_Create(106, 106, 1);  // in the empty lower-right corner of the box
  EXPECT_FALSE(Collision_Instance(bar, square, false));
  square->SetPosition(104, 88);  // over the bar's upper end
  EXPECT_TRUE(Collision_Instance(bar, square, false));
  EXPECT_FALSE(Instance_CollisionLine(bar, 110, 110, 116, 104, false));
  EXPECT_TRUE(Instance_CollisionLine(bar, 90, 100, 110, 100, false));
}

TEST_F(BBoxTest, PreciseTestsAskTheSpriteOnlyWhenRequested) {
  SpriteObject(0, kPreciseDisc);
  CInstance* a = Instance_Create(100, 100, 0);  // box 92..107, disc of radius 8
  EXPECT_TRUE(Instance_CollisionPoint(a, 92, 92, false));
  EXPECT_FALSE(Instance_CollisionPoint(a, 92, 92, true));
  EXPECT_TRUE(Instance_CollisionPoint(a, 100, 100, true));
  CInstance* b = Instance_Create(114, 114, 0);  // boxes overlap at the corners, discs do not
  EXPECT_TRUE(Collision_Instance(a, b, false));
  EXPECT_FALSE(Collision_Instance(a, b, true));
  b->SetPosition(110, 100);
  EXPECT_TRUE(Collision_Instance(a, b, true));
}

TEST_F(BBoxTest, PointInEllipseKeepsZeroRadiiDefined) {
  EXPECT_TRUE(PointInEllipse({0, 0, 10, 10}, 5, 0));
  EXPECT_FALSE(PointInEllipse({0, 0, 10, 10}, 1, 1));
  EXPECT_TRUE(PointInEllipse({0, 0, 1, 10}, 0, 5));   // rx = 0: only the centre column
  EXPECT_FALSE(PointInEllipse({0, 0, 1, 10}, 1, 5));
}

TEST_F(BBoxTest, BoundingBoxVariablesReadTheFreshBox) {
  InstallCollisionVariableAccessors();
  SpriteObject(0, kSquare16);
  CInstance* i = Instance_Create(10, 20, 0);
  i->SetPosition(30, 40);
  RValue v;
  MakeUndefined(&v);
  ASSERT_TRUE(GetInstanceVariable(i, BuiltinVariable_Find("bbox_right"), kNoArrayIndex, &v));
  EXPECT_EQ(v.real, 45);
  ASSERT_TRUE(GetInstanceVariable(i, BuiltinVariable_Find("bbox_top"), kNoArrayIndex, &v));
  EXPECT_EQ(v.real, 40);
}

}  // namespace
}  // namespace kv
