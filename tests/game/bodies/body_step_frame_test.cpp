// The body step's frame: one gate (a controller, not paused, not removed),
// then the stages in their fixed order behind their own tests; the
// swimming and mantling hand-offs and a captured ally freed by fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/core/api/api.h"
#include "game/core/enums.h"
#include "tests/game/bodies/body_world.h"

namespace kv::game::test {
namespace {

namespace bs = enums::body_state;

class BodyStepFrame : public ::testing::Test, public BodyWorld {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    swims = &w.SpyScript("scr_swim");
    mantles = &w.SpyScript("scr_player_mantle");
    w.FakeScript("scr_ally_free", [this](Ctx&, Args a) {  // its code comes later
      freed.push_back(a[0].text() + "," + a[1].text());
      return Val(0);
    });
    Trace_Enable(true);
  }
  void TearDown() override {
    Trace_Clear();
    Trace_Enable(false);
  }
  // A body whose begin step (a later part of the game) found the controller.
  CInstance* Ready(CInstance* body) {
    Set(body, v::globalControllerExists, 1);
    return body;
  }
  // The stages and stage stubs of one step (the scripts the stages call
  // are left out: those not written yet trace as stubs too).
  std::vector<std::string> TraceOfStep(CInstance* body) {
    Trace_Clear();
    w.RunEvent(body, ev::Step);
    std::vector<std::string> stages;
    for (const std::string& line : Trace_Lines()) {
      if (line.rfind("stub scr_", 0) != 0) stages.push_back(line);
    }
    return stages;
  }

  const std::vector<ScriptCall>* swims = nullptr;
  const std::vector<ScriptCall>* mantles = nullptr;
  std::vector<std::string> freed;
};

TEST_F(BodyStepFrame, TheStagesRunInTheirOrderBehindTheGate) {
  const std::vector<std::string> plainBody = {
      "StageCapturedAllyFreedByFire", "stub warming_or_cooling", "stub catching_fire_ignition_and_self_fire",
      "stub own_fire_and_burn_damage", "stub coffin_check", "stub collision_sides", "stub dead_time"};
  const std::vector<std::string> guard = {
      "StageSwimmingHandOff", "StageMantlingHandOff", "StageCapturedAllyFreedByFire", "stub warming_or_cooling",
      "stub catching_fire_ignition_and_self_fire", "stub own_fire_and_burn_damage", "stub coffin_check",
      "stub collision_sides", "stub gauge_offset", "stub dead_time"};
  struct Case {
    const char* name;
    const char* object;
    std::function<void(BodyStepFrame&, CInstance*)> arrange;
    std::vector<std::string> trace;
  };
  auto set = [](VarSlot slot, const Val& value) {
    return [=](BodyStepFrame& t, CInstance* b) { t.Set(b, slot, value); };
  };
  auto none = [](BodyStepFrame&, CInstance*) {};
  const std::vector<Case> cases = {
      {"a plain body", kBody, none, plainBody},
      {"no global controller", kBody, set(v::globalControllerExists, 0), {}},
      {"paused", kGuard, set(v::paused, 1), {}},
      {"removed", kGuard, set(v::removed, 1), {}},
      {"a guard", kGuard, none, guard},
      {"a fire demon skips the temperature section",
       kDemon,
       none,
       {"StageSwimmingHandOff", "StageMantlingHandOff", "StageCapturedAllyFreedByFire", "stub collision_sides",
        "stub gauge_offset", "stub dead_time"}},
      {"an element capture never reaches the mantling",
       kGuard,
       set(v::isElementCapture, 1),
       {"StageSwimmingHandOff", "StageCapturedAllyFreedByFire", "stub warming_or_cooling",
        "stub catching_fire_ignition_and_self_fire", "stub own_fire_and_burn_damage", "stub coffin_check",
        "stub collision_sides", "stub gauge_offset", "stub dead_time"}},
      {"an entity that is neither player nor NPC only swims",
       kBody,
       set(v::isEntity, 1),
       {"StageSwimmingHandOff", "StageCapturedAllyFreedByFire", "stub warming_or_cooling",
        "stub catching_fire_ignition_and_self_fire", "stub own_fire_and_burn_damage", "stub coffin_check",
        "stub collision_sides", "stub dead_time"}},
      {"a body that cannot burn",
       kBody,
       set(v::flammable, 0),
       {"stub warming_or_cooling", "stub catching_fire_ignition_and_self_fire", "stub own_fire_and_burn_damage",
        "stub coffin_check", "stub collision_sides", "stub dead_time"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* body = Ready(w.Create(k.object, 100, 100));
    k.arrange(*this, body);
    const Val temperature = Get(body, v::temperature);
    EXPECT_EQ(TraceOfStep(body), k.trace);
    EXPECT_EQ(Get(body, v::temperature), temperature);
  }
}

TEST_F(BodyStepFrame, EachLaterStageStandsBehindItsOwnTest) {
  struct Case {
    const char* name;
    const char* object;
    std::function<void(BodyStepFrame&, CInstance*)> arrange;
    const char* stage;
    bool runs;
  };
  auto set = [](VarSlot slot, const Val& value) {
    return [=](BodyStepFrame& t, CInstance* b) { t.Set(b, slot, value); };
  };
  auto both = [](auto a, auto b) {
    return [=](BodyStepFrame& t, CInstance* i) {
      a(t, i);
      b(t, i);
    };
  };
  const std::vector<Case> cases = {
      {"a warm body cools", kBody, set(v::temperature, 10), "catching_fire_cooling_step", true},
      {"not a burning one", kBody, both(set(v::temperature, 10), set(v::onFire, 1)), "catching_fire_cooling_step",
       false},
      {"not a water body", kBody, both(set(v::temperature, 10), set(v::thisElement, 1)),
       "catching_fire_cooling_step", false},
      {"not a loose chunk", kBody, both(set(v::temperature, 10), set(v::chunkObject, 1)),
       "catching_fire_cooling_step", false},
      {"a water body keeps no fire", kBody, set(v::thisElement, 1), "own_fire_and_burn_damage", false},
      {"the second's end freezes", kBody, set(v::thinkrementSecond, 60), "freezing_trigger", true},
      {"below the minimum temperature", kBody, set(v::temperature, -101), "freezing_trigger", true},
      {"neither", kBody, set(v::thinkrementSecond, 59), "freezing_trigger", false},
      {"hiding in a coffin", kGuard, set(v::isHidingInCoffin, 1), "coffin_smothering", true},
      {"a glow trail", kBody, set(v::glowTrail, 1), "glow_trail", true},
      {"an NPC with drips",
       kGuard,
       [](BodyStepFrame& t, CInstance* b) { t.Set(b, v::drips, t.Id(t.w.Create("obj_particle", 0, 0))); },
       "drips_follow", true},
      {"drips that are gone", kGuard, set(v::drips, 123456), "drips_follow", false},
      {"a body in its first flight", kBody, both(set(v::launched, 1), set(v::collisionType, 2)),
       "thrown_body_arrival", true},
      {"launched with collisions on", kBody, set(v::launched, 1), "thrown_body_arrival", false},
      {"a befriended bobcat just landed", kBobcat, both(set(v::alignment, 0), set(v::justLandedTimer, 0)),
       "landing_push_out", true},
      {"the same bobcat held", kBobcat,
       [](BodyStepFrame& t, CInstance* b) {
         t.Set(b, v::alignment, 0);
         t.Set(b, v::justLandedTimer, 0);
         t.Set(b, v::bodyState, bs::kHeld);
       },
       "landing_push_out", false},
      {"an enemy bobcat", kBobcat, set(v::justLandedTimer, 0), "landing_push_out", false},
      {"a living NPC floating", kGuard, set(v::floodFloatTimer, 0), "flood_float_timer", true},
      {"a dead NPC floating", kGuard, both(set(v::floodFloatTimer, 0), set(v::hp, 0)), "flood_float_timer", false},
      {"a plain body floating", kBody, set(v::floodFloatTimer, 0), "flood_float_timer", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* body = Ready(w.Create(k.object, 100, 100));
    k.arrange(*this, body);
    const std::vector<std::string> trace = TraceOfStep(body);
    const bool ran = std::find(trace.begin(), trace.end(), std::string("stub ") + k.stage) != trace.end();
    EXPECT_EQ(ran, k.runs);
  }
}

TEST_F(BodyStepFrame, EveryEntitySwimsEveryFrameAndOnlyPlayersAndNpcsMantle) {
  Controller();  // whole frames: the begin step finds the controller itself
  CInstance* guard = Ready(Npc(kGuard, 100, 100));
  CInstance* capture = Ready(Npc(kGuard, 200, 100));
  Set(capture, v::isElementCapture, 1);
  Ready(Body(300, 100));  // no entity
  w.Step(3);
  EXPECT_EQ(swims->size(), 6u) << "two entities, three frames, in water or not";
  EXPECT_EQ(mantles->size(), 3u) << "the guard only";
  (void)guard;
}

TEST_F(BodyStepFrame, ABodyRemovedDuringTheStepFinishesTheFrame) {
  w.FakeScript("scr_swim", [](Ctx& c, Args) {  // a later part of the game; here it takes the body out
    c[v::removed] = 1;
    return Val(0);
  });
  CInstance* guard = Ready(Npc(kGuard, 100, 100));
  const std::vector<std::string> first = TraceOfStep(guard);
  EXPECT_EQ(first.back(), "stub dead_time") << "the later stages still run";
  EXPECT_TRUE(TraceOfStep(guard).empty()) << "and none from the next frame on";
}

TEST_F(BodyStepFrame, ACapturedAllyIsFreedByAnUncontainedFireOnItsThinkFrame) {
  struct Case {
    const char* name;
    std::function<void(BodyStepFrame&, CInstance* ally, CInstance* fire)> arrange;
    bool freed;
  };
  auto none = [](BodyStepFrame&, CInstance*, CInstance*) {};
  const std::vector<Case> cases = {
      {"a captured ally in an open fire", none, true},
      {"not on its think frame",
       [](BodyStepFrame& t, CInstance* ally, CInstance*) { t.Set(ally, v::thinkrement, 4); }, false},
      {"a contained fire", [](BodyStepFrame& t, CInstance*, CInstance* fire) { t.Set(fire, v::contained, 1); },
       false},
      {"no fire there", [](BodyStepFrame& t, CInstance*, CInstance* fire) { t.w.Set(fire, bv::x, 400); }, false},
      {"an ally that is not captured",
       [](BodyStepFrame& t, CInstance* ally, CInstance*) { t.Set(ally, v::bodyState, bs::kFree); }, false},
      {"a loose chunk", [](BodyStepFrame& t, CInstance* ally, CInstance*) { t.Set(ally, v::chunkObject, 1); },
       false},
      {"an ally that cannot burn",
       [](BodyStepFrame& t, CInstance* ally, CInstance*) { t.Set(ally, v::flammable, 0); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    freed.clear();
    CInstance* ally = Ready(Npc(kAlly, 100, 100));
    Set(ally, v::bodyState, bs::kCaptured);
    Set(ally, v::thinkrement, 5);
    CInstance* fire = w.Create("obj_fire", 104, 100);
    k.arrange(*this, ally, fire);
    w.RunEvent(ally, ev::Step);
    EXPECT_EQ(freed, k.freed ? std::vector<std::string>{std::to_string(ally->id) + ",1"}
                             : std::vector<std::string>{});
    w.Call("instance_destroy", {Id(ally)});
    w.Call("instance_destroy", {Id(fire)});
    w.Step();
  }
}

}  // namespace
}  // namespace kv::game::test
