// The phy_* instance variables over an instance's body.
#include <cmath>

#include "tests/engine/world/physics/physics_fixture.h"

namespace kv {
namespace {

class PhysicsVariablesTest : public PhysicsTest {
 protected:
  RValue ReadValue(CInstance* self, const char* name) {
    RValue out;
    MakeReal(&out, 5);
    EXPECT_TRUE(BuiltinVariable_Read(self, BuiltinVariable_Find(name), kNoArrayIndex, &out)) << name;
    return out;
  }
  bool Undefined(CInstance* self, const char* name) {
    const RValue v = ReadValue(self, name);
    return KindOf(&v) == KIND_UNDEFINED;
  }
  double Get(CInstance* self, const char* name) {
    const RValue v = ReadValue(self, name);
    return KindOf(&v) == KIND_NUMBER ? v.real : std::nan("");
  }
  bool Set(CInstance* self, const char* name, double d) {
    RValue v;
    MakeReal(&v, d);
    return BuiltinVariable_Write(self, BuiltinVariable_Find(name), kNoArrayIndex, &v);
  }
};

TEST_F(PhysicsVariablesTest, WritesMoveTheBodyAndReadsComeBackInPixelsAndDegrees) {
  MakeObject(0, "obj_crate");
  W().SetGravity(0, 0);
  CInstance* i = Box(0, 50, 60, 10, 5, 1);
  struct Case {
    const char* name;
    double write;
    double read;  // after the write
  } cases[] = {
      {"phy_position_x", 120, 120},   {"phy_position_y", 80, 80},      {"phy_rotation", 30, 30},
      {"phy_angular_velocity", 90, 90}, {"phy_linear_velocity_x", 40, 40}, {"phy_linear_velocity_y", -20, -20},
      {"phy_speed_x", 2, 2},          {"phy_speed_y", 1, 1},           {"phy_angular_damping", 0.5, 0.5},
      {"phy_linear_damping", 0.25, 0.25}, {"phy_bullet", 1, 1},         {"phy_fixed_rotation", 0.7, 1},
      {"phy_active", 0.2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Set(i, c.name, c.write)) << c.name;
    EXPECT_NEAR(Get(i, c.name), c.read, 1e-4) << c.name;
  }
  EXPECT_NEAR(BodyOf(i)->GetPosition().x, 12, 1e-5);
  EXPECT_NEAR(BodyOf(i)->GetLinearVelocity().x, 2 * 0.1 * 60, 1e-5);  // 2 px a frame at 60 frames a second
  EXPECT_NEAR(Get(i, "phy_speed"), std::sqrt(5.0), 1e-5);
  EXPECT_FALSE(Set(i, "phy_mass", 3));  // read-only
}

TEST_F(PhysicsVariablesTest, ReadOnlyValuesDescribeTheBody) {
  MakeObject(0, "obj_crate");
  CInstance* i = Box(0, 50, 60, 10, 5, 2);  // 2 x 1 metres, density 2
  struct Case {
    const char* name;
    double want;
  } cases[] = {
      {"phy_mass", 4}, {"phy_inertia", 4 * (4 + 1) / 12.0}, {"phy_com_x", 50}, {"phy_com_y", 60},
      {"phy_dynamic", 1}, {"phy_kinematic", 0}, {"phy_sleeping", 0}, {"phy_position_xprevious", 50},
  };
  for (const Case& c : cases) EXPECT_NEAR(Get(i, c.name), c.want, 1e-4) << c.name;
  W().Update(60, false);
  EXPECT_NEAR(Get(i, "phy_position_yprevious"), 60, 1e-4);  // before the step
  EXPECT_GT(Get(i, "phy_position_y"), 60);
}

TEST_F(PhysicsVariablesTest, WithoutBodyOrWorldReadsAreUndefinedAndWritesRaise) {
  MakeObject(0, "obj_crate");
  CInstance* bare = Instance_Create(0, 0, 0);
  CInstance* body = Box(0, 0, 0, 10, 10, 1);
  EXPECT_TRUE(Undefined(bare, "phy_mass"));
  EXPECT_EQ(Get(bare, "phy_collision_points"), 0);  // needs only the world
  struct Case {
    bool world;
    CInstance* who;
    const char* message;
  } cases[] = {
      {true, bare,
       "Can not set the physics property for object \"obj_crate\", as physics have not been enabled for this "
       "object."},
      {false, body, "Can not set any physics properties as physics has not been in this room."},
  };
  for (const Case& c : cases) {
    CPhysicsWorld* kept = room_.physics;
    if (!c.world) room_.physics = nullptr;
    try {
      Set(c.who, "phy_rotation", 45);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    if (!c.world) {
      // Readers that need the scale are undefined; the others still read.
      EXPECT_TRUE(Undefined(body, "phy_position_x"));
      EXPECT_TRUE(Undefined(body, "phy_collision_points"));
      EXPECT_EQ(Get(body, "phy_dynamic"), 1);
    }
    room_.physics = kept;
  }
}

}  // namespace
}  // namespace kv
