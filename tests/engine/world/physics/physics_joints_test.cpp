// Joints: what they hold together, their ids, their values and the joint
// built-ins' errors.
#include <cmath>

#include "tests/engine/world/physics/physics_fixture.h"

namespace kv {
namespace {

class PhysicsJointsTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    MakeObject(0, "obj_part");
    MakeObject(1, "obj_floor");
    Bind(0, EVENT_COLLISION, 1, [](CInstance*, CInstance*) {});
    ObjectLists_Rebuild();
  }
  double Id(CInstance* i) { return i->id; }
};

// Two boxes hinged at their touching edges, the first spun, fall onto a
// floor: the hinge points stay together (the landing jolts them apart by
// at most a pixel and a half for a frame); unhinged, the spin parts them.
TEST_F(PhysicsJointsTest, RevoluteJointKeepsTwoBodiesTogetherWhileTheyFallAndSwing) {
  Box(1, 0, 200, 500, 10, 0);
  struct Run {
    float maxGap = 0, lastGap = 0;
  };
  auto fall = [&](bool hinged) {
    CInstance* a = Box(0, 0, 0, 10, 5, 1);
    CInstance* b = Box(0, 20, 0, 10, 5, 1);
    BodyOf(a)->ApplyAngularImpulse(5, true);
    if (hinged) {
      EXPECT_GT(Call("physics_joint_revolute_create", {Id(a), Id(b), 10, 0, 0, 0, 0, 0, 0, 0, 0}), 0);
    }
    Run run;
    for (int frame = 0; frame < 120; ++frame) {
      W().Update(60, false);
      run.lastGap = (BodyOf(a)->GetWorldPoint(b2Vec2(1, 0)) - BodyOf(b)->GetWorldPoint(b2Vec2(-1, 0))).Length();
      run.maxGap = std::max(run.maxGap, run.lastGap);
    }
    EXPECT_GT(a->y, 150);  // they did fall onto the floor
    Instance_Delete(a);
    Instance_Delete(b);
    return run;
  };
  const Run hinged = fall(true), free = fall(false);
  EXPECT_LT(hinged.maxGap, 0.2f);     // metres
  EXPECT_LT(hinged.lastGap, 0.001f);  // at rest: together
  EXPECT_GT(free.maxGap, 1.0f);
}

TEST_F(PhysicsJointsTest, IdsAreNeverReusedAndDieWithTheirBodies) {
  CInstance* a = Circle(0, 0, 0, 5, 1);
  CInstance* b = Circle(0, 30, 0, 5, 1);
  EXPECT_EQ(Call("physics_joint_distance_create", {Id(a), Id(b), 0, 0, 30, 0, 0}), 1);
  EXPECT_EQ(Call("physics_joint_weld_create", {Id(a), Id(b), 15, 0, 0, 0, 0, 0}), 2);
  Call("physics_joint_delete", {1});
  EXPECT_EQ(Call("physics_joint_rope_create", {Id(a), Id(b), 0, 0, 30, 0, 50, 0}), 3);
  Instance_Delete(b);
  EXPECT_EQ(PhysicsJoint_Count(), 0);
  ResetErrorState();
  EXPECT_TRUE(std::isnan(Call("physics_joint_get_value", {3, 0})));
  EXPECT_TRUE(ErrorSaid("A joint does not exist"));
}

TEST_F(PhysicsJointsTest, ValuesReadAndWriteInGameUnits) {
  CInstance* a = Circle(0, 0, 0, 5, 1);
  CInstance* b = Circle(0, 20, 0, 5, 1);
  const double distance = Call("physics_joint_distance_create", {Id(a), Id(b), 0, 0, 20, 0, 0});
  const double revolute = Call("physics_joint_revolute_create", {Id(a), Id(b), 10, 0, -45, 45, 1, 7, 2, 0, 0});
  const double rope = Call("physics_joint_rope_create", {Id(a), Id(b), 0, 0, 20, 0, 35, 0});
  const double friction = Call("physics_joint_friction_create", {Id(a), Id(b), 10, 0, 3, 4, 0});
  struct Case {
    double joint;
    int number;
    double want;
  } reads[] = {
      {distance, 15, 20},  // 2 metres at 0.1 metres a pixel
      {distance, 2, 20},   // anchor B x in pixels
      {distance, 7, 0},    // no motor speed on a distance joint
      {revolute, 19, -45}, {revolute, 20, 45}, {revolute, 21, 1}, {revolute, 10, 7}, {revolute, 7, 2},
      {revolute, 0, 10},   {rope, 22, 35},     {rope, 15, 0},      {friction, 23, 4}, {friction, 24, 3},
      {friction, 99, 0},
  };
  for (const Case& c : reads) {
    EXPECT_NEAR(Call("physics_joint_get_value", {c.joint, static_cast<double>(c.number)}), c.want, 1e-4)
        << "joint " << c.joint << " value " << c.number;
  }
  Call("physics_joint_set_value", {distance, 15, 20});  // metres, unscaled
  EXPECT_NEAR(Call("physics_joint_get_value", {distance, 15}), 200, 1e-3);
  Call("physics_joint_set_value", {revolute, 19, 30});
  const auto* rev = static_cast<const b2RevoluteJoint*>(PhysicsJoint_Find(2)->joint);
  EXPECT_FLOAT_EQ(rev->GetLowerLimit(), kPhysicsPi / 6);
  EXPECT_FLOAT_EQ(rev->GetUpperLimit(), kPhysicsPi / 4);
  Call("physics_joint_set_value", {revolute, 19, 60});  // above the upper limit: refused
  EXPECT_FLOAT_EQ(rev->GetLowerLimit(), kPhysicsPi / 6);
  Call("physics_joint_set_value", {distance, 7, 5});  // nothing to write
  EXPECT_EQ(Call("physics_joint_get_value", {distance, 7}), 0);
  Call("physics_joint_set_value", {rope, 22, 4});
  EXPECT_NEAR(Call("physics_joint_get_value", {rope, 22}), 40, 1e-3);
  Call("physics_joint_set_value", {friction, 24, -1});  // the library takes no negative force
  EXPECT_EQ(Call("physics_joint_get_value", {friction, 24}), 3);
}

TEST_F(PhysicsJointsTest, SpringsGoToTheLibraryAsStiffness) {
  CInstance* a = Circle(0, 0, 0, 5, 1);
  CInstance* b = Circle(0, 20, 0, 5, 1);
  const double distance = Call("physics_joint_distance_create", {Id(a), Id(b), 0, 0, 20, 0, 0});
  const auto* d = static_cast<const b2DistanceJoint*>(PhysicsJoint_Find(1)->joint);
  EXPECT_EQ(d->GetMinLength(), d->GetMaxLength());  // rigid
  Call("physics_joint_set_value", {distance, 18, 4});
  Call("physics_joint_set_value", {distance, 17, 0.5});
  EXPECT_EQ(Call("physics_joint_get_value", {distance, 18}), 4);
  EXPECT_EQ(Call("physics_joint_get_value", {distance, 17}), 0.5);
  EXPECT_GT(d->GetStiffness(), 0);
  EXPECT_GT(d->GetDamping(), 0);
  EXPECT_LT(d->GetMinLength(), d->GetMaxLength());  // a spring about its length
  Call("physics_joint_set_value", {distance, 18, 0});
  EXPECT_EQ(d->GetMinLength(), d->GetMaxLength());
  EXPECT_FLOAT_EQ(d->GetLength(), 2);
}

TEST_F(PhysicsJointsTest, GearJointsCoupleRevoluteOrPrismaticJointsOnly) {
  CInstance* ground = Box(1, 0, 100, 50, 5, 0);
  CInstance* a = Circle(0, 0, 0, 5, 1);
  CInstance* b = Circle(0, 30, 0, 5, 1);
  const double r1 = Call("physics_joint_revolute_create", {Id(ground), Id(a), 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const double r2 = Call("physics_joint_revolute_create", {Id(ground), Id(b), 30, 0, 0, 0, 0, 0, 0, 0, 0});
  const double d = Call("physics_joint_distance_create", {Id(a), Id(b), 0, 0, 30, 0, 0});
  EXPECT_EQ(Call("physics_joint_gear_create", {Id(a), Id(b), r1, d, 1}), -1);
  ResetErrorState();
  EXPECT_EQ(Call("physics_joint_gear_create", {Id(a), Id(b), r1, 99, 1}), -1);
  EXPECT_TRUE(ErrorSaid("A joint does not exist"));
  const double gear = Call("physics_joint_gear_create", {Id(a), Id(b), r1, r2, 2});
  EXPECT_EQ(gear, 4);  // refused gears took no id
  // The gear goes first when a joint it couples goes.
  Call("physics_joint_delete", {r1});
  EXPECT_EQ(PhysicsJoint_Find(static_cast<int32_t>(gear)), nullptr);
  W().Update(60, false);
}

TEST_F(PhysicsJointsTest, CreationErrorsNameTheBuiltinAndLeaveMinusOne) {
  CInstance* body = Circle(0, 0, 0, 5, 1);
  CInstance* bare = Instance_Create(0, 0, 0);
  const double second = Circle(0, 9, 9, 1, 1)->id;
  struct Case {
    const char* name;
    std::initializer_list<double> args;
    const char* message;
  } cases[] = {
      {"physics_joint_distance_create", {Id(body), 123456, 0, 0, 0, 0, 0}, "Unable to find instance: 123456"},
      {"physics_joint_distance_create", {Id(body), Id(bare), 0, 0, 0, 0, 0},
       "physics_joint_distance_create: An instance does not have an associated physics representation"},
      {"physics_joint_rope_create", {Id(bare), Id(body), 0, 0, 0, 0, 0, 0},
       "physics_rope_distance_create: An instance does not have an associated physics representation"},
      {"physics_joint_wheel_create", {Id(bare), Id(body), 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
       "physics_joint_wheel_create: An instance does not have an associated physics representation"},
      {"physics_joint_revolute_create", {-1, Id(body), 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "def->bodyA != def->bodyB"},  // self and the body are one instance
      {"physics_joint_pulley_create", {Id(body), second, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "ratio > b2_epsilon"},
  };
  for (const Case& c : cases) {
    ResetErrorState();
    EXPECT_EQ(Call(c.name, c.args, body), -1) << c.name;
    EXPECT_TRUE(ErrorSaid(c.message)) << c.name << ": " << LastErrorText();
  }
  PhysicsWorld_Delete(room_.physics);
  room_.physics = nullptr;
  ResetErrorState();
  EXPECT_EQ(Call("physics_joint_weld_create", {Id(body), Id(bare), 0, 0, 0, 0, 0, 0}), -1);
  EXPECT_TRUE(ErrorSaid("The current room does not have a physics world representation"));
  ResetErrorState();
  Call("physics_joint_delete", {1});
  EXPECT_TRUE(ErrorSaid("The current room does not have a physics world representation"));
}

TEST_F(PhysicsJointsTest, ObjectArgumentsMeanTheirFirstInstance) {
  CInstance* first = Circle(0, 0, 0, 5, 1);
  Circle(0, 30, 0, 5, 1);
  CInstance* floor = Box(1, 0, 100, 50, 5, 0);
  EXPECT_EQ(Call("physics_joint_distance_create", {0, 1, 0, 0, 0, 100, 0}), 1);
  b2Joint* j = PhysicsJoint_Find(1)->joint;
  EXPECT_EQ(j->GetBodyA(), BodyOf(first));
  EXPECT_EQ(j->GetBodyB(), BodyOf(floor));
  EXPECT_EQ(Call("physics_joint_distance_create", {-2, -1, 0, 0, 0, 100, 0}, first, floor), 2);
  EXPECT_EQ(PhysicsJoint_Find(2)->joint->GetBodyA(), BodyOf(floor));
}

TEST_F(PhysicsJointsTest, MotorsSwitchOnlyForMotorKinds) {
  CInstance* a = Circle(0, 0, 0, 5, 1);
  CInstance* b = Circle(0, 30, 0, 5, 1);
  Call("physics_joint_wheel_create", {Id(a), Id(b), 30, 0, 0, 1, 0, 10, 3, 4, 0.7, 0});
  Call("physics_joint_weld_create", {Id(a), Id(b), 15, 0, 90, 0, 0, 0});
  Call("physics_joint_enable_motor", {1, 1});
  Call("physics_joint_enable_motor", {2, 1});
  EXPECT_TRUE(static_cast<const b2WheelJoint*>(PhysicsJoint_Find(1)->joint)->IsMotorEnabled());
  EXPECT_EQ(Call("physics_joint_get_value", {1, 18}), 4);
  EXPECT_FLOAT_EQ(Call("physics_joint_get_value", {2, 8}), -kPhysicsPi / 2);  // reference angle, negated
  ResetErrorState();
  Call("physics_joint_enable_motor", {7, 1});
  EXPECT_TRUE(ErrorSaid("A joint does not exist"));
}

}  // namespace
}  // namespace kv
