// The physics world's step: bodies fall and rest, the substeps follow the
// update speed, the write-back, pausing and the frame rate of 0.
#include <cmath>

#include "tests/engine/world/physics/physics_fixture.h"

namespace kv {
namespace {

using PhysicsWorldTest = PhysicsTest;

// The library's own reference: a 2 x 2 metre box dropped from 4 metres
// above a static ground rests with its centre 1.015 metres above the
// ground's top after one second (here y grows downwards, 10 px a metre).
TEST_F(PhysicsWorldTest, BoxDroppedOnStaticFloorComesToRest) {
  TwoCollidingObjects();
  Box(1, 0, 100, 500, 100, 0);  // top at y = 0
  CInstance* box = Box(0, 0, -40, 10, 10, 1);
  const struct {
    int frame;
    float y;  // pixels, as the library steps it
  } trail[] = {{1, -39.97f}, {10, -38.47f}, {20, -34.17f}, {30, -27.08f}, {40, -17.22f}, {50, -10.15f}, {60, -10.15f}};
  int done = 0;
  for (const auto& t : trail) {
    Frames(t.frame - done);
    done = t.frame;
    EXPECT_NEAR(box->y, t.y, 0.02f) << "frame " << t.frame;
  }
  EXPECT_NEAR(box->x, 0, 1e-3);
  EXPECT_NEAR(box->image_angle, 0, 1e-3);
  Frames(60);  // resting: no drift, and the body goes to sleep
  EXPECT_NEAR(box->y, -10.15f, 0.02f);
  EXPECT_FALSE(BodyOf(box)->IsAwake());
}

TEST_F(PhysicsWorldTest, WithoutCollisionEventsBodiesPassThroughEachOther) {
  MakeObject(0, "obj_box");
  MakeObject(1, "obj_floor");
  ObjectLists_Rebuild();
  Box(1, 0, 100, 500, 100, 0);
  CInstance* box = Box(0, 0, -40, 10, 10, 1);
  Frames(60);
  EXPECT_GT(box->y, 0);  // fell into the floor
}

TEST_F(PhysicsWorldTest, SubstepsFollowTheUpdateSpeed) {
  MakeObject(0, "obj_ball");
  struct Case {
    int32_t updateSpeed;
    int32_t frameRate;
    float seconds;  // simulated per frame
  } cases[] = {{60, 60, 1 / 60.0f}, {120, 60, 1 / 60.0f}, {90, 60, 1.5f / 90}, {30, 60, 1 / 60.0f}, {0, 60, 0}};
  for (const Case& c : cases) {
    CInstance* ball = Circle(0, 0, 0, 5, 1);
    W().updateSpeed = c.updateSpeed;
    W().Update(c.frameRate, false);
    // Free fall from rest: the velocity is gravity times the time stepped.
    EXPECT_NEAR(BodyOf(ball)->GetLinearVelocity().y, 10 * c.seconds, 1e-4) << c.updateSpeed;
    Instance_Delete(ball);
  }
}

TEST_F(PhysicsWorldTest, WriteBackTakesThePositionAngleAndTurnedOffset) {
  MakeObject(0, "obj_wheel");
  CInstance* i = Instance_Create(100, 50, 0);
  i->SetImageAngle(90);
  CPhysicsFixture* d = PhysicsFixture_New();
  d->SetCircleShape(0.5f);
  ASSERT_EQ(W().BindFixture(*d, i, 16, 0), 0);
  // The body angle is -90 degrees: the offset (16, 0) turns to (0, -16), so
  // the body origin lies 16 pixels below the instance on the screen.
  EXPECT_NEAR(BodyOf(i)->GetPosition().x, 10.0f, 1e-5);
  EXPECT_NEAR(BodyOf(i)->GetPosition().y, 6.6f, 1e-5);
  W().World().SetGravity(b2Vec2(0, 0));
  i->x = 0;  // the body wins at the next step
  W().Update(60, false);
  EXPECT_NEAR(i->x, 100, 1e-3);
  EXPECT_NEAR(i->y, 50, 1e-3);
  EXPECT_NEAR(i->image_angle, 90, 1e-3);
}

TEST_F(PhysicsWorldTest, PausedOrFramelessWorldsWriteNothingBack) {
  MakeObject(0, "obj_ball");
  CInstance* ball = Circle(0, 0, 0, 5, 1);
  W().paused = true;
  ball->x = 33;
  W().Update(60, false);
  EXPECT_EQ(ball->x, 33);  // kept: nothing written back
  EXPECT_EQ(BodyOf(ball)->GetLinearVelocity().y, 0);
  W().paused = false;
  W().Update(0, false);
  EXPECT_EQ(ball->x, 33);
  W().Update(60, false);
  EXPECT_EQ(ball->x, 0);
}

TEST_F(PhysicsWorldTest, UpdateSpeedZeroStillWritesBackAndKeepsPreviousPositions) {
  MakeObject(0, "obj_ball");
  CInstance* ball = Circle(0, 20, 30, 5, 1);
  BodyOf(ball)->SetTransform(b2Vec2(5, 6), 0);
  W().updateSpeed = 0;
  W().Update(60, false);
  EXPECT_FLOAT_EQ(ball->x, 50);
  EXPECT_FLOAT_EQ(ball->y, 60);
  EXPECT_FLOAT_EQ(ball->physics_object->previousX, 5);  // saved before the (empty) step
}

TEST_F(PhysicsWorldTest, GravityWakesSleepingDynamicBodies) {
  MakeObject(0, "obj_ball");
  CInstance* ball = Circle(0, 0, 0, 5, 1);
  BodyOf(ball)->SetAwake(false);
  W().SetGravity(0, 0);
  EXPECT_FALSE(BodyOf(ball)->IsAwake());
  W().SetGravity(3, 0);
  EXPECT_TRUE(BodyOf(ball)->IsAwake());
  EXPECT_EQ(W().World().GetGravity().x, 3);
}

TEST_F(PhysicsWorldTest, CopyTakesSettingsButNoBodies) {
  MakeObject(0, "obj_ball");
  Circle(0, 0, 0, 5, 1);
  W().iterations = 4;
  W().updateSpeed = 45;
  W().SetGravity(1, 2);
  std::unique_ptr<CPhysicsWorld> copy = CPhysicsWorld::CopyOf(W());
  EXPECT_EQ(copy->iterations, 4);
  EXPECT_EQ(copy->updateSpeed, 45);
  EXPECT_EQ(copy->scale, 0.1f);
  EXPECT_EQ(copy->World().GetGravity().y, 2);
  EXPECT_EQ(copy->World().GetBodyCount(), 0);
}

TEST_F(PhysicsWorldTest, DestroyedWorldLetsGoOfItsInstancesBodiesAndJoints) {
  MakeObject(0, "obj_ball");
  CInstance* a = Circle(0, 0, 0, 5, 1);
  CInstance* b = Circle(0, 30, 0, 5, 1);
  const int32_t joint = PhysicsJoint_CreateDistance(W(), BodyOf(a), BodyOf(b), b2Vec2(0, 0), b2Vec2(3, 0), false);
  ASSERT_GT(joint, 0);
  PhysicsWorld_Delete(room_.physics);
  room_.physics = nullptr;
  EXPECT_EQ(a->physics_object, nullptr);
  EXPECT_EQ(b->physics_object, nullptr);
  EXPECT_EQ(PhysicsJoint_Find(joint), nullptr);
}

}  // namespace
}  // namespace kv
