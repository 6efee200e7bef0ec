// Motion cores and built-ins against solid and non-solid instances.
#include <gtest/gtest.h>

#include "collision_fixture.h"
#include "engine/core/builtin_function.h"
#include "engine/core/random.h"
#include "engine/world/motion.h"
#include "tests/support/builtin_call.h"

namespace kv {
namespace {

class MotionTest : public CollisionTest {
 protected:
  void SetUp() override {
    CollisionTest::SetUp();
    UseTree(false);
    SpriteObject(0, kSquare16);
    SpriteObject(1, kSquare16)->flags |= OBJECT_SOLID;
    SpriteObject(2, -1);
  }
};

TEST_F(MotionTest, SnapRoundsHalvesToEvenAndKeepsUnsnappedAxes) {
  struct Case {
    float x, y, hsnap, vsnap, wantX, wantY;
  } cases[] = {
      {48, 7, 32, 0, 64, 7}, {16, 7, 32, 0, 0, 7}, {47, 33, 0, 32, 47, 32}, {10, 10, -4, -4, 10, 10},
  };
  for (const Case& c : cases) {
    CInstance* i = Place(2, c.x, c.y);
    Motion_Snap(i, c.hsnap, c.vsnap);
    EXPECT_EQ(i->x, c.wantX) << c.x;
    EXPECT_EQ(i->y, c.wantY) << c.y;
  }
}

TEST_F(MotionTest, WrapIsStrictOnBothSides) {
  struct Case {
    float x, y, margin;
    bool hor, vert;
    float wantX, wantY;
  } cases[] = {
      {-0.5f, 10, 0, true, false, 639.5f, 10}, {0, 10, 0, true, false, 0, 10},  {641, 10, 0, true, false, 1, 10},
      {-5, -5, 10, true, true, -5, -5},        {10, 490, 0, false, true, 10, 10}, {10, 490, 0, false, false, 10, 490},
  };
  for (const Case& c : cases) {
    CInstance* i = Place(2, c.x, c.y);
    Motion_Wrap(i, c.hor, c.vert, c.margin);
    EXPECT_FLOAT_EQ(i->x, c.wantX) << c.x;
    EXPECT_FLOAT_EQ(i->y, c.wantY) << c.y;
  }
}

TEST_F(MotionTest, WrapBySpriteUsesMotionAndTheScaledSprite) {
  Motion_SetSpriteSizeHook([](int sprite, int* w, int* h) {
    *w = 16;
    *h = 8;
    return sprite == kSquare16;
  });
  CInstance* m = Place(0, -2, 100);
  m->SetImageXScale(2);
  m->SetHSpeed(-3);
  Motion_WrapBySprite(m, true, true);
  EXPECT_FLOAT_EQ(m->x, 640 - 2 + 32);
  Motion_WrapBySprite(m, true, true);  // moving left inside the room: stays
  EXPECT_FLOAT_EQ(m->x, 670);
  m->SetHSpeed(3);
  Motion_WrapBySprite(m, true, false);
  EXPECT_FLOAT_EQ(m->x, 670 - 640 - 32);
  m->SetHSpeed(0);
  m->SetVSpeed(1);
  m->SetPosition(10, 480);
  Motion_WrapBySprite(m, true, true);
  EXPECT_FLOAT_EQ(m->y, -8);
  CInstance* bare = Place(2, 10, 490);  // no sprite: width 0
  bare->SetVSpeed(1);
  Motion_WrapBySprite(bare, false, true);
  EXPECT_FLOAT_EQ(bare->y, 10);
  Motion_SetSpriteSizeHook(nullptr);
}

TEST_F(MotionTest, ContactAndOutsideStopAtTheSolidEdge) {
  Place(1, 100, 0);  // box 100..115
  CInstance* mover = Place(0, 0, 0);
  Motion_MoveContact(mover, 0, 0, false);  // up to 1000 unit steps
  EXPECT_FLOAT_EQ(mover->x, 84);
  mover->SetPosition(0, 0);
  Motion_MoveContact(mover, 0, 10, false);
  EXPECT_FLOAT_EQ(mover->x, 10);

  mover->SetPosition(95, 0);  // inside the wall: contact does not move
  Motion_MoveContact(mover, 0, 0, false);
  EXPECT_FLOAT_EQ(mover->x, 95);
  EXPECT_TRUE(Motion_MoveOutside(mover, 180, 0, false));
  EXPECT_FLOAT_EQ(mover->x, 84);
  EXPECT_TRUE(Motion_MoveOutside(mover, 180, 0, false));  // already free: stays
  EXPECT_FLOAT_EQ(mover->x, 84);
  mover->SetPosition(95, 0);
  EXPECT_FALSE(Motion_MoveOutside(mover, 180, 3, false));
  EXPECT_FLOAT_EQ(mover->x, 92);

  // A non-solid blocks only the _all forms.
  Place(0, 200, 0);
  mover->SetPosition(150, 0);
  Motion_MoveContact(mover, 0, 0, true);
  EXPECT_FLOAT_EQ(mover->x, 184);
  mover->SetPosition(150, 0);
  Motion_MoveContact(mover, 0, 100, false);
  EXPECT_FLOAT_EQ(mover->x, 250);
}

TEST_F(MotionTest, SimpleBounceNegatesTheBlockedComponents) {
  Place(1, 100, 0);
  CInstance* m = Place(0, 80, 0);
  m->SetHSpeed(10);
  m->SetVSpeed(30);
  Motion_Bounce(m, false, false);  // only the horizontal neighbour is blocked
  EXPECT_FLOAT_EQ(m->hspeed, -10);
  EXPECT_FLOAT_EQ(m->vspeed, 30);

  m->SetPosition(70, -20);
  m->SetHSpeed(20);
  m->SetVSpeed(20);
  Motion_Bounce(m, false, false);  // only the diagonal is blocked
  EXPECT_FLOAT_EQ(m->hspeed, -20);
  EXPECT_FLOAT_EQ(m->vspeed, -20);

  m->SetPosition(300, 300);
  m->SetHSpeed(5);
  m->SetVSpeed(5);
  Motion_Bounce(m, true, false);  // open space: nothing changes
  EXPECT_FLOAT_EQ(m->hspeed, 5);
  EXPECT_FLOAT_EQ(m->vspeed, 5);
}

TEST_F(MotionTest, AdvancedBounceTurnsAwayFromAWall) {
  for (int y = -64; y <= 64; y += 16) Place(1, 100, static_cast<float>(y));  // a wall to the right
  CInstance* m = Place(0, 80, 0);
  m->SetDirection(0);
  m->SetSpeed(8);
  Motion_Bounce(m, true, false);
  // Headed straight at the wall: it comes back the way it came.
  EXPECT_NEAR(std::fmod(m->direction + 360.0f, 360.0f), 180, 1e-3);
}

TEST_F(MotionTest, RandomPlacesStayInsideTheRoomOrLeaveTheInstance) {
  RandomSetSeed(7);
  room_.width = 64;
  room_.height = 64;
  CInstance* m = Place(0, 200, 200);
  for (int n = 0; n < 20; ++n) {
    Motion_Random(m, 8, 0);
    EXPECT_GE(m->x, 0);
    EXPECT_LE(m->x, 48);
    EXPECT_EQ(std::fmod(m->x, 8.0f), 0);
    EXPECT_LE(m->y, 48);
  }
  for (int x = 0; x < 64; x += 16)
    for (int y = 0; y < 64; y += 16) Place(1, static_cast<float>(x), static_cast<float>(y));
  m->SetPosition(200, 200);
  Motion_Random(m, 0, 0);  // every place is blocked
  EXPECT_FLOAT_EQ(m->x, 200);
  room_.width = 10;  // narrower than the box: the range is empty
  Motion_Random(m, 0, 0);
  EXPECT_FLOAT_EQ(m->x, 200);
}

RValue Call(CInstance* self, const char* name, std::initializer_list<double> numbers) {
  return test_support::CallBuiltinNamed(name, test_support::NumberArgs(numbers), self, nullptr);
}

TEST_F(MotionTest, BuiltinsReachTheCores) {
  Builtin_FreeTable();
  RegisterMotionBuiltins();
  CInstance* m = Place(2, 48, 16);
  Call(m, "move_snap", {32, 0});
  EXPECT_FLOAT_EQ(m->x, 64);
  Call(m, "motion_set", {90, 4});
  EXPECT_NEAR(m->vspeed, -4, 1e-5);
  Call(m, "move_towards_point", {64, 116, 2});
  EXPECT_NEAR(m->vspeed, 2, 1e-5);
  EXPECT_NEAR(m->hspeed, 0, 1e-5);
  m->path_index = 3;
  Call(m, "path_end", {});
  EXPECT_EQ(m->path_index, -1);
  EXPECT_FLOAT_EQ(m->x, 64);
  Builtin_FreeTable();
}

}  // namespace
}  // namespace kv
