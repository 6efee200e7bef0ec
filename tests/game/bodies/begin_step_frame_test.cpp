// The body begin step's frame: nothing without a controller, only the
// engine speed cleared while paused, the phases in their fixed order
// behind their guards, who skips which half, and the think cycle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "game/core/enums.h"
#include "tests/game/bodies/begin_step_world.h"

namespace kv::game::test {
namespace {

namespace bs = enums::body_state;
using World = BeginStepWorld;

TEST(BeginStepFrame, NothingMovesWithoutAControllerOrWhilePaused) {
  struct Case {
    const char* name;
    bool removeController;
    bool paused;
  };
  const Case cases[] = {{"no global controller", true, false}, {"the game is paused", false, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    CInstance* body = t.Npc(kGuard, 100, 100);
    t.Moving(body, 2);
    t.Set(body, v::hsp, 2);
    t.Set(body, v::vsp, 3);
    t.Set(body, bv::speed, 4);
    if (k.removeController) t.w.Call("instance_destroy", {t.Id(t.controller)});
    if (k.paused) t.Set(t.controller, v::paused, 1);
    EXPECT_TRUE(t.BeginStep(body).empty());
    EXPECT_EQ(t.Get(body, v::globalControllerExists), k.removeController ? 0 : 1);
    EXPECT_EQ(t.Get(body, v::paused), k.paused ? 1 : 0);
    EXPECT_EQ(t.Get(body, bv::speed), k.paused ? 0 : 4);
    EXPECT_EQ(t.Get(body, bv::x), 100);
    EXPECT_EQ(t.Get(body, bv::y), 100);
    EXPECT_EQ(t.Get(body, v::hsp), 2);
    EXPECT_EQ(t.Get(body, v::vsp), 3);
    EXPECT_EQ(t.Get(body, v::thinkrement), 0);
  }
}

TEST(BeginStepFrame, ThePhasesRunInTheirOrderBehindTheirGuards) {
  const std::vector<std::string> collisionHalfInAir = {
      "StageThrowFlight",      "StageHorizontalProbe", "StagePlayerLedgeCatch", "StageNpcLedgeCatch",
      "StageHorizontalMotion", "StageFloorProbe",      "stub air_branch",       "StageVerticalMotion",
      "stub end_of_step_bookkeeping"};
  auto with = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  struct Case {
    const char* name;
    const char* object;
    std::function<void(World&, CInstance*)> arrange;
    std::vector<std::string> trace;
  };
  auto set = [](VarSlot slot, const Val& value) { return [=](World& t, CInstance* b) { t.Set(b, slot, value); }; };
  const std::vector<Case> cases = {
      {"a body at rest in the air", kBody, set(v::hsp, 0),
       with({"StageThinkCycle", "StageGravity", "StageMovement", "StageFacing", "StageRisingCap"}, collisionHalfInAir)},
      {"a removed body skips the movement half only", kBody, set(v::removed, 1), collisionHalfInAir},
      {"an element capture runs nothing", kBody, set(v::isElementCapture, 1), {}},
      {"a swimming body gets buoyancy",
       kBody,
       [](World& t, CInstance* b) {
         t.Put(b, bs::kSwimming);
         t.Set(b, v::verticalState, 4);
       },
       with({"StageThinkCycle", "StageBuoyancy", "StageMovement", "StageFacing", "StageRisingCap"},
            collisionHalfInAir)},
      {"a body under no vertical rule has no floor probe", kBody, set(v::verticalState, 0),
       with({"StageThinkCycle", "StageMovement", "StageFacing", "StageRisingCap", "StageThrowFlight",
             "StageHorizontalProbe", "StagePlayerLedgeCatch", "StageNpcLedgeCatch", "StageHorizontalMotion",
             "stub air_branch", "StageVerticalMotion"},
            {"stub end_of_step_bookkeeping"})},
      {"a held body keeps its facing, follows and has no floor probe",
       kBody,
       [](World& t, CInstance* b) {
         t.Put(b, bs::kHeld);
         t.Set(b, v::parent, t.Id(t.Body(300, 100)));
       },
       {"StageThinkCycle", "StageGravity", "StageMovement", "StageHeldBody", "StageRisingCap", "StageThrowFlight",
        "StageHorizontalProbe", "StagePlayerLedgeCatch", "StageNpcLedgeCatch", "StageHorizontalMotion",
        "stub air_branch", "StageVerticalMotion", "stub end_of_step_bookkeeping"}},
      {"a thrown body keeps its facing and knocks out",
       kBody,
       [](World& t, CInstance* b) { t.Thrown(b, 4); },
       with({"StageThinkCycle", "StageGravity", "StageMovement", "StageThrowKnockout"}, collisionHalfInAir)},
      {"the free player's slow fall",
       "obj_player",
       [](World& t, CInstance* b) { t.Set(b, v::move, 0); },
       with({"StageThinkCycle", "StageGravity", "StageMovement", "StageFacing", "StageRisingCap", "StageSlowFall"},
            collisionHalfInAir)},
      {"a fast fall", kBody, set(v::vsp, 7),
       with({"StageThinkCycle", "StageGravity", "StageMovement", "StageFacing", "StageRisingCap", "StageFastFall"},
            collisionHalfInAir)},
      {"an NPC walking in the air is checked against walls ahead", kGuard,
       [](World& t, CInstance* b) { t.Moving(b, 1); },
       with({"StageThinkCycle", "StageGravity", "StageMovement", "StageFacing", "StageRisingCap",
             "StageNpcWalkingIntoWall"},
            collisionHalfInAir)},
      {"an NPC backing away in the air", kGuard,
       [](World& t, CInstance* b) {
         t.Set(b, v::moveSpeed, -1);
         t.Set(b, v::moveSpeedIntended, -1);
       },
       with({"StageThinkCycle", "StageGravity", "StageMovement", "StageFacing", "StageRisingCap",
             "StageNpcBackingIntoWall"},
            collisionHalfInAir)},
      {"a wandering NPC outside the village only looks ahead",
       kGuard,
       [](World& t, CInstance*) { t.RoomType(1); },
       {"StageThinkCycle", "StageGravity", "StageMovement", "StageFacing", "StageRisingCap", "StageThrowFlight",
        "StageHorizontalProbe", "StageHorizontalMotion", "StageFloorProbe", "stub air_branch", "StageVerticalMotion",
        "stub end_of_step_bookkeeping"}},
      {"a body standing on a floor takes the ground branch", kBody,
       [](World& t, CInstance* b) { t.Set(b, v::vC, t.Id(t.Wall(100, 124))); },
       {"StageThinkCycle", "StageGravity", "StageMovement", "StageFacing", "StageRisingCap", "StageThrowFlight",
        "StageHorizontalProbe", "StagePlayerLedgeCatch", "StageNpcLedgeCatch", "StageHorizontalMotion",
        "StageFloorProbe", "stub ground_branch", "StageVerticalMotion", "stub end_of_step_bookkeeping"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    CInstance* body = t.w.Create(k.object, 100, 100);
    k.arrange(t, body);
    EXPECT_EQ(t.BeginStep(body), k.trace);
  }
}

TEST(BeginStepFrame, ARemovedBodyStillCollidesAndMoves) {
  World t;
  ASSERT_TRUE(t.Start());
  CInstance* body = t.Body(100, 100);
  t.Set(body, v::removed, 1);
  t.Set(body, v::hsp, 3);  // no movement rule recomputes it
  t.Set(body, v::vsp, 2);
  t.BeginStep(body);
  EXPECT_EQ(t.Get(body, v::vsp), 2) << "no gravity";
  EXPECT_EQ(t.Get(body, bv::x), 103);
  EXPECT_EQ(t.Get(body, bv::y), 102);
}

TEST(BeginStepFrame, TheThinkCycleFollowsTheFrameRate) {
  struct Case {
    const char* name;
    const char* object;
    std::function<void(World&, CInstance*)> arrange;
    double fps;
    std::vector<double> counts;  // thinkrement after each of 7 steps
    double max;                  // thinkrementMax afterwards
  };
  auto set = [](VarSlot slot, const Val& value) { return [=](World& t, CInstance* b) { t.Set(b, slot, value); }; };
  auto none = [](World&, CInstance*) {};
  const Case cases[] = {
      {"an entity at full speed", kGuard, none, 60, {1, 2, 3, 4, 0, 1, 2}, 4},
      {"an entity while the game falls behind", kGuard, none, 59, {1, 2, 3, 4, 5, 0, 1}, 5},
      {"a chunk keeps its own cycle", kBody, set(v::chunkObject, 1), 60, {1, 2, 3, 4, 5, 0, 1}, 5},
      {"a thrown element ball", kBody, set(v::isElement, 1), 60, {1, 2, 3, 4, 5, 0, 1}, 5},
      {"a plain body never thinks", kBody, none, 60, {0, 0, 0, 0, 0, 0, 0}, 5},
      {"an entity without collisions", kGuard, set(v::collisionType, 2), 60, {0, 0, 0, 0, 0, 0, 0}, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    t.w.PinBuiltinVariable("fps_real", k.fps);
    CInstance* body = t.w.Create(k.object, 100, 100);
    k.arrange(t, body);
    std::vector<double> counts;
    for (int i = 0; i < 7; ++i) {
      t.Set(body, v::vsp, 0);  // it stays where it is
      t.Set(body, bv::y, 100);
      t.BeginStep(body);
      counts.push_back(num(t.Get(body, v::thinkrement)));
    }
    EXPECT_EQ(counts, k.counts);
    EXPECT_EQ(t.Get(body, v::thinkrementMax), k.max);
  }
}

}  // namespace
}  // namespace kv::game::test
