// Movement easing: one call of scr_movement per step eases `moveSpeed` by
// the body's movement mode, turns it into `hsp`, ends decays and flies
// bodies to a point with the engine's motion.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/api/api.h"
#include "game/core/enums.h"
#include "tests/game/bodies/body_world.h"

namespace kv::game::test {
namespace {

namespace bs = enums::body_state;
namespace ms = enums::movement_state;

class MovementEasing : public ::testing::Test, public BodyWorld {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
  void Move(CInstance* body) { Script("scr_movement", body); }
};

struct Setting {
  VarSlot slot;
  double value;
};

TEST_F(MovementEasing, EachModeEasesTheSpeedStepByStep) {
  struct Case {
    const char* name;
    const char* object;
    std::vector<Setting> settings;
    bool onFloor;
    std::vector<double> speeds;  // moveSpeed after each step
    std::vector<double> hsps;    // hsp after each step
    double modeAfter;
  };
  const std::vector<Case> cases = {
      {"Free on a block: overshoots and swings around the target",
       kGuard,
       {{v::movementState, ms::kFree}, {v::moveSpeed, 3}, {v::moveSpeedIntended, 4}, {v::moveSpeedLerp, 0.75},
        {v::move, -1}},
       true,
       {3.75, 4.5, 3.75, 4.5},
       {-3.75, -4.5, -3.75, -4.5},
       ms::kFree},
      {"Free, an NPC with nothing below keeps its speed",
       kGuard,
       {{v::movementState, ms::kFree}, {v::moveSpeed, 3}, {v::moveSpeedIntended, 4}, {v::move, 1}},
       false,
       {3, 3},
       {3, 3},
       ms::kFree},
      {"Free, the player eases in the air",
       "obj_player",
       {{v::movementState, ms::kFree}, {v::moveSpeed, 1}, {v::moveSpeedIntended, 2}, {v::moveSpeedLerp, 0.5},
        {v::move, 1}},
       false,
       {1.5, 2, 2},
       {1.5, 2, 2},
       ms::kFree},
      {"Free, a swimmer eases",
       kGuard,
       {{v::movementState, ms::kFree}, {v::bodyState, bs::kSwimming}, {v::moveSpeed, 1}, {v::moveSpeedIntended, 0},
        {v::moveSpeedLerp, 0.5}, {v::move, 0}},
       false,
       {0.5, 0, 0},
       {0, 0, 0},
       ms::kFree},
      {"Target eases down by the step, facing left",
       kBody,
       {{v::movementState, ms::kTarget}, {v::moveSpeed, 3}, {v::moveSpeedIntended, 1}, {v::moveSpeedLerp, 0.5},
        {v::dir, -1}},
       false,
       {2.5, 2, 1.5, 1, 1},
       {-2.5, -2, -1.5, -1, -1},
       ms::kTarget},
      {"a mode of 2.9 is Target",
       kBody,
       {{v::movementState, 2.9}, {v::moveSpeed, 0}, {v::moveSpeedIntended, 1}, {v::moveSpeedLerp, 0.5}},
       false,
       {0.5, 1},
       {0.5, 1},
       2.9},
      {"Decay runs down to the threshold, then ends",
       kBody,
       {{v::movementState, ms::kDecay}, {v::moveSpeed, 3.2}, {v::moveSpeedLerp, 0.5}, {v::hsp, 1}},
       false,
       {2.7, 2.2, 1.7, 0},
       {2.7, 2.2, 1.7, 0},
       ms::kFree},
      {"Decay of a body stopped by a wall ends at once",
       kBody,
       {{v::movementState, ms::kDecay}, {v::moveSpeed, 3.2}, {v::moveSpeedLerp, 0.5}, {v::hsp, 0}},
       false,
       {0},
       {0},
       ms::kFree},
      {"Decay backwards",
       kBody,
       {{v::movementState, ms::kDecay}, {v::moveSpeed, -1}, {v::moveSpeedLerp, 0.2}, {v::hsp, -1}, {v::dir, 1}},
       false,
       {-0.8, 0},
       {-0.8, 0},
       ms::kFree},
      {"Decay in a fall landing keeps sliding right while facing left",
       kBoss,
       {{v::movementState, ms::kDecay}, {v::bodyState, bs::kBossFallLand}, {v::moveSpeed, 2}, {v::moveSpeedLerp, 0.1},
        {v::dir, -1}, {v::hsp, 2}},
       false,
       {1.9, 1.8},
       {1.9, 1.8},
       ms::kDecay},
      {"Decay in a fall landing moving left",
       kBoss,
       {{v::movementState, ms::kDecay}, {v::bodyState, bs::kBossFallLand}, {v::moveSpeed, 2}, {v::moveSpeedLerp, 0.1},
        {v::dir, -1}, {v::hsp, -2}},
       false,
       {1.9},
       {-1.9},
       ms::kDecay},
      {"Maintain holds the intended speed",
       kBody,
       {{v::movementState, ms::kMaintain}, {v::moveSpeed, 0}, {v::moveSpeedIntended, 5}, {v::dir, -1}},
       false,
       {5, 5},
       {-5, -5},
       ms::kMaintain},
      {"Maintain, a dead NPC thrown no more faces its speed",
       kGuard,
       {{v::movementState, ms::kMaintain}, {v::bodyState, bs::kDead}, {v::hp, 0}, {v::launchTime, 0},
        {v::moveSpeedIntended, 2}, {v::dir, -1}},
       false,
       {2},
       {-2},
       ms::kMaintain},
      {"Maintain, a dead NPC still in its throw keeps the signed speed",
       kGuard,
       {{v::movementState, ms::kMaintain}, {v::bodyState, bs::kDead}, {v::hp, 0}, {v::launchTime, 3},
        {v::moveSpeedIntended, 2}, {v::dir, -1}},
       false,
       {2},
       {2},
       ms::kMaintain},
      {"Maintain, a stunned body that is no NPC keeps the signed speed",
       kBody,
       {{v::movementState, ms::kMaintain}, {v::bodyState, bs::kStunned}, {v::hp, 0}, {v::moveSpeedIntended, 2},
        {v::dir, -1}},
       false,
       {2},
       {2},
       ms::kMaintain},
      {"Lock stops everything",
       kBody,
       {{v::movementState, ms::kLock}, {v::moveSpeed, 3}, {v::moveSpeedIntended, 4}, {v::hsp, 3}, {v::vsp, 2}},
       false,
       {0},
       {0},
       ms::kLock},
      {"a mode of 7 does nothing",
       kBody,
       {{v::movementState, 7}, {v::moveSpeed, 3}, {v::moveSpeedIntended, 4}, {v::hsp, 9}},
       false,
       {3},
       {9},
       7},
      {"a mode of -1 does nothing",
       kBody,
       {{v::movementState, -1}, {v::moveSpeed, 3}, {v::moveSpeedIntended, 4}, {v::hsp, 9}},
       false,
       {3},
       {9},
       -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* body = w.Create(k.object, 100, 100);
    if (k.onFloor) OnFloor(body);
    for (const Setting& s : k.settings) Set(body, s.slot, s.value);
    w.Set(body, bv::speed, 2);
    for (size_t i = 0; i < k.speeds.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << i + 1);
      Move(body);
      EXPECT_EQ(Get(body, v::moveSpeed), k.speeds[i]);
      EXPECT_EQ(Get(body, v::hsp), k.hsps[i]);
    }
    EXPECT_EQ(Get(body, v::movementState), k.modeAfter);
    const bool untouched = k.modeAfter == 7 || k.modeAfter == -1;
    EXPECT_EQ(w.Get(body, bv::speed), untouched ? 2 : 0) << "the engine's motion is stopped";
  }
}

TEST_F(MovementEasing, ADecayEndsInTheModeItsStateCallsFor) {
  struct Case {
    const char* name;
    const char* object;
    double bodyState;
    double awareness;
    double mode;
    double intended;  // moveSpeedIntended afterwards (it starts at 9)
  };
  // The stand-in speeds: default 1, walk 1.5, sprint 3.
  const std::vector<Case> cases = {
      {"grappling", kBody, bs::kGrappling, -4, ms::kGrapple, 9},
      {"stunned", kGuard, bs::kStunned, 1, ms::kLock, 9},
      {"sleepFall", kGuard, bs::kSleepFall, 10, ms::kLock, 9},
      {"sleepWake", kGuard, bs::kSleepWake, 10, ms::kLock, 9},
      {"droppingDown", kBody, bs::kDroppingDown, -4, ms::kLock, 9},
      {"breathing fire", kDemon, bs::kBreathingFire, 5, ms::kLock, 9},
      {"the boss landing", kBoss, bs::kBossJumpLand, 5, ms::kLock, 9},
      {"the boss's idle throw", kBoss, bs::kBossIdleThrow, 5, ms::kLock, 9},
      {"a body that is no NPC", kBody, bs::kFree, -4, ms::kFree, 9},
      {"a patrolling guard", kGuard, bs::kFree, 1, ms::kFree, 1},
      {"an idle guard", kGuard, bs::kFree, 0, ms::kFree, 0},
      {"an alert guard", kGuard, bs::kFree, 5, ms::kFree, 3},
      {"a surprised guard", kGuard, bs::kFree, 2, ms::kFree, 1},
      {"a searching guard", kGuard, bs::kFree, 6, ms::kFree, 1},
      {"a searching demon", kDemon, bs::kFree, 6, ms::kFree, 1.5},
      {"an alert ally villager", kAlly, bs::kFree, 5, ms::kFree, 0},
      {"a patrolling ally villager", kAlly, bs::kFree, 1, ms::kFree, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* body = w.Create(k.object, 100, 100);
    Set(body, v::bodyState, k.bodyState);
    Set(body, v::state, k.awareness);
    Set(body, v::movementState, ms::kDecay);
    Set(body, v::moveSpeed, 0.1);
    Set(body, v::moveSpeedIntended, 9);
    Move(body);
    EXPECT_EQ(Get(body, v::moveSpeed), 0);
    EXPECT_EQ(Get(body, v::movementState), k.mode);
    EXPECT_EQ(Get(body, v::moveSpeedIntended), k.intended);
  }
}

TEST_F(MovementEasing, APositionedBodyFliesToWholePixelsOnly) {
  struct Case {
    const char* name;
    const char* object;
    double startX, targetX;
    double bodyState;
    double modeAfter;
  };
  const std::vector<Case> cases = {
      {"arrives inside the target pixel", kBody, 100.6, 100, bs::kFree, ms::kFree},
      {"a fractional target is never reached", kBody, 100.5, 100.5, bs::kFree, ms::kPosition},
      {"still on its way", kBody, 90, 100, bs::kFree, ms::kPosition},
      {"grappling bodies do not arrive", kBody, 100.2, 100, bs::kGrappling, ms::kPosition},
      {"the boss stops and stays", kBoss, 100.2, 100, bs::kFree, ms::kPosition},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* body = w.Create(k.object, k.startX, 40);
    Set(body, v::bodyState, k.bodyState);
    Set(body, v::movementState, ms::kPosition);
    Set(body, v::movementPositionX, k.targetX);
    Set(body, v::movementPositionY, 40);
    Set(body, v::movementPositionSpeed, 2);
    Set(body, v::moveSpeed, 3);
    Set(body, v::hsp, 3);
    Set(body, v::vsp, 3);
    Set(body, v::vC, 100001);
    Set(body, v::hC, 100001);
    Move(body);
    EXPECT_EQ(Get(body, v::movementState), k.modeAfter);
    EXPECT_EQ(Get(body, v::moveSpeed), 0);
    EXPECT_EQ(Get(body, v::hsp), 0);
    EXPECT_EQ(Get(body, v::vsp), 0);
    EXPECT_EQ(Get(body, v::vC), k::noone);
    EXPECT_EQ(Get(body, v::hC), k::noone);
    EXPECT_EQ(Get(body, v::verticalCollisionFirstCheck), k::noone);
    const bool bossArrived = k.object == std::string(kBoss);
    EXPECT_EQ(w.Get(body, bv::speed), bossArrived ? 0 : 2) << "the engine motion heads for the point";
  }
}

TEST_F(MovementEasing, AGrappleEasesSlowlyAndFreesTheBodyOnArrival) {
  CInstance* body = Player(300, 300);
  Set(body, v::bodyState, bs::kGrappling);
  Set(body, v::movementState, ms::kGrapple);
  Set(body, v::movementPositionX, 500);
  Set(body, v::movementPositionY, 500);
  Set(body, v::moveSpeed, 1);
  Set(body, v::moveSpeedIntended, 0);
  int steps = 0;
  while (Get(body, v::moveSpeed) > 0 && steps < 100) {
    Move(body);
    ++steps;
  }
  EXPECT_EQ(steps, 50) << "steps of 0.02";
  EXPECT_EQ(Get(body, v::hsp), Get(body, v::moveSpeed));
  // Arrival (rounded position) outside the grappling state frees the body.
  Set(body, v::bodyState, bs::kSkidding);
  w.Set(body, bv::x, 499.6);
  w.Set(body, bv::y, 500.4);
  Move(body);
  EXPECT_EQ(Get(body, v::bodyState), bs::kFree);
  EXPECT_EQ(Get(body, v::movementState), ms::kFree);
}

}  // namespace
}  // namespace kv::game::test
