// Motion actions: the 8-way random move, the relative flag on amounts and
// positions, and the wrappers' argument mapping.
#include <cmath>

#include "action_fixture.h"
#include "engine/world/instance.h"

namespace kv {
namespace {

using ActionMotionTest = ActionTest;

TEST_F(ActionMotionTest, MoveReadsTheGridAndRefusesBadTexts) {
  struct Case {
    const char* directions;
    double expectDirection, expectSpeed;
  };
  const Case cases[] = {
      {"000010000", 0, 0},    // the centre stops the instance
      {"010000000", 270, 3},  // straight down
      {"000000001", 45, 3},
      {"000001000", 0, 3},
      {"000000000", 90, 1},   // no cell set: untouched
  };
  for (const Case& c : cases) {
    CInstance* i = Plain();
    i->SetDirection(90);
    i->SetSpeed(1);
    Call("action_move", i, {Text(c.directions), Num(3)});
    EXPECT_FLOAT_EQ(i->direction, c.expectDirection) << c.directions;
    EXPECT_FLOAT_EQ(i->speed, c.expectSpeed) << c.directions;
  }
  CInstance* i = Plain();
  for (RValue bad : {Text("01000"), Text("0100000000"), Num(1)}) {
    ResetErrorState();
    Call("action_move", i, {bad, Num(3)});
    EXPECT_TRUE(ErrorSaid("Wrong argument to action_move().")) << "bad directions accepted";
    EXPECT_FLOAT_EQ(i->speed, 0);
  }
  Action_RelativeFlag() = true;
  i->SetSpeed(2);
  Call("action_move", i, {Text("010000000"), Num(3)});
  EXPECT_FLOAT_EQ(i->speed, 5);
}

TEST_F(ActionMotionTest, RelativeFlagAddsAmountsAndOffsetsPositions) {
  struct Case {
    const char* name;
    std::vector<double> args;
    float CInstance::*field;
    float before, absolute, relative;
  };
  const Case cases[] = {
      {"action_set_hspeed", {2}, &CInstance::hspeed, 3, 2, 5},
      {"action_set_vspeed", {-2}, &CInstance::vspeed, 3, -2, 1},
      {"action_set_friction", {0.5}, &CInstance::friction, 0.25f, 0.5f, 0.75f},
      {"action_set_gravity", {10, 1}, &CInstance::gravity, 2, 1, 3},
      {"action_set_gravity", {10, 1}, &CInstance::gravity_direction, 270, 10, 280},
      {"action_move_to", {5, 7}, &CInstance::x, 100, 5, 105},
      {"action_move_to", {5, 7}, &CInstance::y, 100, 7, 107},
      {"action_path_speed", {2}, &CInstance::path_speed, 1, 2, 3},
  };
  for (bool relative : {false, true}) {
    for (const Case& c : cases) {
      CInstance* i = Plain();
      if (c.field == &CInstance::hspeed) i->SetHSpeed(c.before);
      else if (c.field == &CInstance::vspeed) i->SetVSpeed(c.before);
      else if (c.field != &CInstance::x && c.field != &CInstance::y) i->*c.field = c.before;
      std::vector<RValue> args;
      for (double a : c.args) args.push_back(Num(a));
      Action_RelativeFlag() = relative;
      Call(c.name, i, std::move(args));
      Action_RelativeFlag() = false;
      EXPECT_FLOAT_EQ(i->*c.field, relative ? c.relative : c.absolute) << c.name << " relative " << relative;
    }
  }
}

TEST_F(ActionMotionTest, SetMotionReplacesOrAddsAVector) {
  CInstance* i = Plain();
  Call("action_set_motion", i, {Num(0), Num(4)});
  EXPECT_FLOAT_EQ(i->hspeed, 4);
  Action_RelativeFlag() = true;
  Call("action_set_motion", i, {Num(90), Num(3)});
  EXPECT_NEAR(i->hspeed, 4, 1e-4);
  EXPECT_NEAR(i->vspeed, -3, 1e-4);
  EXPECT_NEAR(i->speed, 5, 1e-4);
}

TEST_F(ActionMotionTest, ReverseStartAndPathEnd) {
  CInstance* i = Plain(10, 20);
  i->SetHSpeed(3);
  i->SetVSpeed(-2);
  Call("action_reverse_xdir", i);
  Call("action_reverse_ydir", i);
  EXPECT_FLOAT_EQ(i->hspeed, -3);
  EXPECT_FLOAT_EQ(i->vspeed, 2);
  i->SetPosition(50, 60);
  Call("action_move_start", i);
  EXPECT_FLOAT_EQ(i->x, 10);
  EXPECT_FLOAT_EQ(i->y, 20);
  i->path_index = 4;
  Call("action_path_end", i);
  EXPECT_EQ(i->path_index, -1);
}

TEST_F(ActionMotionTest, MoveRandomLandsOnAFreeSnappedPlaceInsideTheRoom) {
  CInstance* i = Plain(-50, -50);
  Call("action_move_random", i, {Num(32), Num(16)});
  EXPECT_GE(i->x, 0);
  EXPECT_LE(i->x, room_.width);
  EXPECT_GE(i->y, 0);
  EXPECT_LE(i->y, room_.height);
  EXPECT_EQ(std::fmod(i->x, 32.0f), 0.0f);
  EXPECT_EQ(std::fmod(i->y, 16.0f), 0.0f);
}

TEST_F(ActionMotionTest, ActionsWithoutSelfDoNothing) {
  for (const char* name : {"action_move_start", "action_reverse_xdir", "action_path_end", "action_move_random"}) {
    const RValue r = Call(name, nullptr, {Num(1), Num(1)});
    EXPECT_EQ(KindOf(&r), static_cast<uint32_t>(KIND_UNDEFINED)) << name;
  }
  Call("action_set_hspeed", nullptr, {Num(1)});
  Call("action_move_to", nullptr, {Num(1), Num(1)});
  EXPECT_TRUE(LastErrorText().empty());
}

}  // namespace
}  // namespace kv
