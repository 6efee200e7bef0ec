#include <gtest/gtest.h>

#include <cmath>

#include "world_fixture.h"

namespace kv {
namespace {

// Sprite 1 has 4 frames, sprite 2 has 1; no other sprite exists.
int FakeFrames(int sprite) { return sprite == 1 ? 4 : sprite == 2 ? 1 : -1; }

// Path 0: a straight line from (10, 20) to (110, 20), length 100, full speed.
bool FakePathLength(int path, double* length) {
  if (path != 0) return false;
  *length = 100.0;
  return true;
}
bool FakePathPoint(int path, double position, PathPoint* out) {
  if (path != 0) return false;
  out->x = 10.0 + 100.0 * position;
  out->y = 20.0;
  out->speed = 100.0;
  return true;
}

class InstanceMotionTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    World_InstanceServices().spriteFrameCount = FakeFrames;
    World_InstanceServices().pathLength = FakePathLength;
    World_InstanceServices().pathPoint = FakePathPoint;
    MakeObject(0, "obj_ball");
    inst = Instance_Create(0, 0, 0);
  }
  CInstance* inst = nullptr;
};

TEST_F(InstanceMotionTest, VelocityToDirectionAndSpeed) {
  struct Row {
    float h, v, direction, speed;
  } rows[] = {
      {0, 3, 270, 3},
      {3, -3, 45, 4.2426405f},
      {-2, 0, 180, 2},
      {0, -1, 90, 1},
      {0, 0, 0, 0},
      {1, 1, 315, std::sqrt(2.0f)},
  };
  for (const Row& r : rows) {
    inst->hspeed = r.h;
    inst->vspeed = r.v;
    inst->ComputeDirectionSpeed();
    EXPECT_EQ(inst->direction, r.direction) << r.h << "," << r.v;
    EXPECT_FLOAT_EQ(inst->speed, r.speed) << r.h << "," << r.v;
  }
  // Through the setters: a component change recomputes the polar form.
  inst->SetHSpeed(3);
  inst->SetVSpeed(-3);
  EXPECT_EQ(inst->direction, 45.0f);
  EXPECT_EQ(inst->speed, 4.2426405f);
}

TEST_F(InstanceMotionTest, DirectionAndSpeedToVelocitySnapsResidue) {
  inst->SetSpeed(5);
  inst->SetDirection(90);
  EXPECT_EQ(inst->hspeed, 0.0f);
  EXPECT_FALSE(std::signbit(inst->hspeed));
  EXPECT_EQ(inst->vspeed, -5.0f);
  inst->SetDirection(180);
  EXPECT_EQ(inst->hspeed, -5.0f);
  EXPECT_EQ(inst->vspeed, 0.0f);
}

TEST_F(InstanceMotionTest, DirectionWrapsIntoRange) {
  struct Row {
    float in, stored;
  } rows[] = {{-30, 330}, {720, 0}, {360, 0}, {-360, 0}, {359.5f, 359.5f}, {1e30f, std::fmod(1e30f, 360.0f)},
              {INFINITY, 0}, {NAN, 0}};
  for (const Row& r : rows) {
    inst->SetDirection(r.in);
    EXPECT_FLOAT_EQ(inst->direction, r.stored) << r.in;
    EXPECT_GE(inst->direction, 0.0f);
    EXPECT_LT(inst->direction, 360.0f);
  }
}

TEST_F(InstanceMotionTest, FrictionStopsWithoutReversingAndGravityAddsMotion) {
  inst->friction = 1;
  inst->SetDirection(0);
  inst->SetSpeed(0.5f);
  inst->ApplyFrictionGravity();
  EXPECT_EQ(inst->speed, 0.0f);
  EXPECT_EQ(inst->hspeed, 0.0f);
  inst->ApplyFrictionGravity();  // speed 0 stays 0
  EXPECT_EQ(inst->speed, 0.0f);
  inst->SetSpeed(-3);
  inst->ApplyFrictionGravity();
  EXPECT_EQ(inst->speed, -2.0f);
  EXPECT_EQ(inst->hspeed, -2.0f);

  inst->friction = 0;
  inst->SetSpeed(0);
  inst->gravity = 0.5f;  // gravity_direction defaults to 270 (down)
  inst->ApplyFrictionGravity();
  inst->ApplyFrictionGravity();
  EXPECT_EQ(inst->vspeed, 1.0f);
  EXPECT_EQ(inst->direction, 270.0f);
  EXPECT_EQ(inst->speed, 1.0f);
}

TEST_F(InstanceMotionTest, UnchangedShapeSettersLeaveBoundingBoxClean) {
  World_Modes().collisionTree = true;
  inst->bbox_dirty = false;
  CollisionTree_Moved().Clear();
  inst->SetPosition(inst->x, inst->y);
  inst->SetImageXScale(1);
  inst->SetImageAngle(0);
  inst->SetMaskIndex(inst->mask_index);
  EXPECT_FALSE(inst->bbox_dirty);
  EXPECT_TRUE(CollisionTree_Moved().Empty());
  inst->SetImageYScale(2);
  EXPECT_TRUE(inst->bbox_dirty);
  EXPECT_EQ(CollisionTree_Moved().First(), &inst->moved_link);
  EXPECT_EQ(CollisionTree_Members().First(), &inst->tree_link);
}

TEST_F(InstanceMotionTest, SpriteChangeResetsImageIndexOutsideFrames) {
  inst->image_index = 5.5f;
  inst->SetSpriteIndex(1);
  EXPECT_EQ(inst->image_index, 0.0f);
  inst->image_index = 3.9f;
  inst->SetSpriteIndex(1);
  EXPECT_EQ(inst->image_index, 3.9f);
  EXPECT_EQ(inst->GetImageNumber(), 4);
  inst->SetSpriteIndex(77);  // no such sprite: no frames
  EXPECT_EQ(inst->image_index, 0.0f);
  EXPECT_EQ(inst->GetImageNumber(), 0);
}

TEST_F(InstanceMotionTest, AlarmsAndPathPositionClamp) {
  inst->SetAlarm(11, 30);
  inst->SetAlarm(12, 99);
  inst->SetAlarm(-1, 99);
  EXPECT_EQ(inst->GetAlarm(11), 30);
  EXPECT_EQ(inst->GetAlarm(0), -1);
  EXPECT_EQ(inst->GetAlarm(12), -1);
  inst->SetPathPosition(1.5f);
  EXPECT_EQ(inst->path_position, 1.0f);
  inst->SetPathPositionPrevious(-0.5f);
  EXPECT_EQ(inst->path_positionprevious, 0.0f);
}

TEST_F(InstanceMotionTest, StartPathAbsoluteAndRejections) {
  inst->StartPath(0, 4, 1, 0, false, 0);
  EXPECT_EQ(inst->path_index, 0);
  EXPECT_EQ(inst->x, 10.0f);  // placed on the path's first point
  EXPECT_EQ(inst->y, 20.0f);
  EXPECT_EQ(inst->path_xorigin, 10.0f);

  inst->StartPath(0, 4, -1, 0, true, 0);  // negative scale
  EXPECT_EQ(inst->path_index, -1);
  inst->StartPath(5, 4, 1, 0, true, 0);  // missing path
  EXPECT_EQ(inst->path_index, -1);
  inst->StartPath(-3, 4, 1, 0, true, 0);
  EXPECT_EQ(inst->path_index, -3);  // negative: stored, nothing started
  EXPECT_FALSE(inst->FollowPath());
}

TEST_F(InstanceMotionTest, FollowPathEndActions) {
  // Restart: 0.9 -> 1.2 wraps to 0.2 and reports the end.
  inst->StartPath(0, 30, 1, 0, true, 1);
  inst->path_position = 0.9f;
  EXPECT_TRUE(inst->FollowPath());
  EXPECT_NEAR(inst->path_position, 0.2f, 1e-6);
  EXPECT_EQ(inst->path_index, 0);
  EXPECT_EQ(inst->speed, 0.0f);  // the velocity ends at 0
  EXPECT_EQ(inst->direction, 0.0f);  // but points along the motion

  // Stop at the end.
  inst->StartPath(0, 30, 1, 0, true, 0);
  inst->path_position = 0.9f;
  EXPECT_TRUE(inst->FollowPath());
  EXPECT_EQ(inst->path_position, 1.0f);
  EXPECT_EQ(inst->path_index, -1);

  // Reverse at the end.
  inst->StartPath(0, 30, 1, 0, true, 3);
  inst->path_position = 0.9f;
  EXPECT_TRUE(inst->FollowPath());
  EXPECT_NEAR(inst->path_position, 0.8f, 1e-6);
  EXPECT_EQ(inst->path_speed, -30.0f);

  // Mid-path step: moves by speed along the path.
  inst->SetPosition(0, 0);
  inst->StartPath(0, 10, 1, 0, false, 0);
  EXPECT_FALSE(inst->FollowPath());
  EXPECT_FLOAT_EQ(inst->path_position, 0.1f);
  EXPECT_FLOAT_EQ(inst->x, 20.0f);
}

TEST_F(InstanceMotionTest, FollowPathWithZeroScaleDoesNotAdvance) {
  inst->StartPath(0, 10, 1, 0, true, 0);
  inst->path_scale = 0;
  inst->path_position = 0.5f;
  inst->FollowPath();
  EXPECT_EQ(inst->path_position, 0.5f);
  EXPECT_TRUE(std::isfinite(inst->x));
}

}  // namespace
}  // namespace kv
