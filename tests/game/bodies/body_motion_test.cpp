// The movement half of the begin step: gravity and its limits, a thrown
// body's straight flight, the jump hold, the player's vine jump, buoyancy,
// facing, held bodies, the rising cap, the slow fall, the fast fall with
// the fall timer, the knock-outs, and an NPC stopped against a wall in the
// air.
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
using Arrange = std::function<void(World&, CInstance*)>;

Arrange Sets(std::vector<std::pair<VarSlot, Val>> values) {
  return [=](World& t, CInstance* b) {
    for (const auto& [slot, value] : values) t.Set(b, slot, value);
  };
}

TEST(BodyMotion, GravityAndItsLimits) {
  struct Case {
    const char* name;
    const char* object;
    Arrange arrange;
    double vsp;  // after one begin step
  };
  // A passable platform with its top at row 100 (a body at y 93 rests on it).
  auto onPlatform = [](double bodyY, double vsp) {
    return [=](World& t, CInstance* b) {
      t.Set(b, v::vC, t.Id(t.Wall(100, 116, "obj_wall_passable")));
      t.Set(b, bv::y, bodyY);
      t.Set(b, v::vsp, vsp);
    };
  };
  const Case cases[] = {
      {"free fall", kBody, Sets({{v::vsp, 0}}), 0.6},
      {"a solid floor holds the body", kBody, [](World& t, CInstance* b) { t.OnFloor(b); }, 0},
      {"rising through a platform, bottom below its top", kBody, onPlatform(97, -2), -1.4},
      {"rising, bottom at its top", kBody, onPlatform(93, -2), -2},
      {"not rising, bottom at its top", kBody, onPlatform(93, 0), 0.6},
      {"at the fall limit", kBody, Sets({{v::vsp, 7}}), 7},
      {"just below it, then capped", kBody, Sets({{v::vsp, 6.9}}), 7},
      {"a thrown body falls faster", kBody, Sets({{v::vsp, 18.9}, {v::movementState, 1}}), 19},
      {"a stunned thrown body is not capped", kBody, Sets({{v::vsp, 18.9}, {v::movementState, 1}, {v::stun, 1}}),
       19.5},
      {"a held jump falls at most 0.3", kBody, Sets({{v::vsp, 0.2}, {v::jumpHoldTimer, 0}}), 0.3},
      {"a held jump may still rise", kBody, Sets({{v::vsp, -3}, {v::jumpHoldTimer, 0}}), -2.4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    CInstance* body = t.w.Create(k.object, 100, 100);
    t.Set(body, v::moveSpeed, 0);
    k.arrange(t, body);
    t.BeginStep(body);
    EXPECT_NEAR(num(t.Get(body, v::vsp)), k.vsp, 1e-9);
  }
}

TEST(BodyMotion, AThrownBodyFliesStraightForItsFirstSteps) {
  World t;
  ASSERT_TRUE(t.Start());
  CInstance* body = t.Body(100, 100);
  t.Thrown(body, 0);
  t.Set(body, v::useMinimumStraightDistance, 1);
  t.Set(body, v::minimumStraightDistanceStep, 0);
  t.Set(body, v::minimumStraightDistanceStepMax, 2);
  std::vector<double> vsp, steps;
  for (int i = 0; i < 5; ++i) {
    t.BeginStep(body);
    vsp.push_back(num(t.Get(body, v::vsp)));
    steps.push_back(num(t.Get(body, v::minimumStraightDistanceStep)));
  }
  EXPECT_EQ(steps, (std::vector<double>{1, 2, 3, 3, 3}));
  EXPECT_NEAR(vsp[2], 0, 1e-9) << "three steps straight";
  EXPECT_NEAR(vsp[3], 0.6, 1e-9);
  EXPECT_NEAR(vsp[4], 1.2, 1e-9);
}

TEST(BodyMotion, TheJumpHoldCountsAndEnds) {
  for (bool onFloor : {false, true}) {
    SCOPED_TRACE(onFloor ? "gravity blocked by a floor: the hold counts all the same" : "in the air");
    World t;
    ASSERT_TRUE(t.Start());
    CInstance* body = t.Body(100, 100);
    if (onFloor) t.OnFloor(body);
    t.Set(body, v::jumpHoldTimer, 0);
    t.Set(body, v::jumpHoldTimerMax, 2);
    t.Set(body, v::jumpHoldTimerMaxDefault, 16);
    t.Set(body, v::moveSpeed, 1);
    std::vector<double> timer;
    for (int i = 0; i < 4; ++i) {
      t.BeginStep(body);
      timer.push_back(num(t.Get(body, v::jumpHoldTimer)));
      if (i == 1 && !onFloor) {
        EXPECT_NEAR(num(t.Get(body, v::moveSpeed)), 1.1, 1e-9) << "0.05 a step while it runs";
      }
    }
    EXPECT_EQ(timer, (std::vector<double>{1, 2, -1, -1}));
    EXPECT_EQ(t.Get(body, v::jumpHoldTimerMax), 16) << "back to its default";
  }
}

TEST(BodyMotion, ThePlayersVineJumpNeverFalls) {
  struct Case {
    const char* name;
    double vsp;
    const char* wallAbove;  // the object of a block right above the head, or none
    double after;
  };
  const Case cases[] = {
      {"rising slower than the jump's limit: no fall", 0, nullptr, 0},
      {"rising faster than the limit keeps its speed", -3, nullptr, -2.4},
      {"between: slowed by the jump's speed", -1.5, nullptr, -1.1},
      {"a solid block above stops it", -3, "obj_wall", 0},
      {"a passable block above does not", -3, "obj_wall_passable", -2.4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    CInstance* player = t.Player(100, 100);
    t.Set(player, v::move, 0);
    t.Set(player, v::vsp, k.vsp);
    t.Set(player, v::horizontalVineJumpTimer, 0);
    if (k.wallAbove != nullptr) t.Wall(100, 76, k.wallAbove);  // bottom row 91, the row above the head
    t.BeginStep(player);
    EXPECT_NEAR(num(t.Get(player, v::vsp)), k.after, 1e-9);
  }
}

TEST(BodyMotion, SwimmingBodiesFloatOrSink) {
  struct Case {
    const char* name;
    const char* object;
    Arrange arrange;
    double vsp;
  };
  const Case cases[] = {
      {"a crate sinks", kBody, Sets({{v::vsp, 0}}), 0.2},
      {"sinking is held at 1", kBody, Sets({{v::vsp, 1.5}}), 1},
      {"a light body floats", kBody, Sets({{v::vsp, 0}, {v::weight, 1}}), -0.2},
      {"a chunk floats", kBody, Sets({{v::vsp, 0}, {v::chunkObject, 1}}), -0.2},
      {"the player floats", "obj_player", Sets({{v::vsp, 0}, {v::move, 0}}), -0.2},
      {"the player holding up swims by itself", "obj_player", Sets({{v::vsp, 0}, {v::move, 0}, {v::key_up, 1}}), 0},
      {"a living NPC that floats", kGuard, Sets({{v::vsp, 0}, {v::floatUp, 1}, {v::move, 0}}), -0.2},
      {"a dead one sinks", kGuard, Sets({{v::vsp, 0}, {v::floatUp, 1}, {v::hp, 0}, {v::move, 0}}), 0.2},
      {"a solid ceiling keeps a light body down", kBody,
       [](World& t, CInstance* b) {
         t.Set(b, v::weight, 1);
         t.Set(b, v::tC, t.Id(t.Wall(100, 60)));
       },
       0.2},
      {"frozen in a block: neither", kBody, [](World& t, CInstance* b) { t.Set(b, v::freezeBlock, t.Id(t.Body(300, 300))); },
       0},
      {"too cold: neither", kBody, Sets({{v::temperature, -100}}), 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    CInstance* body = t.w.Create(k.object, 100, 100);
    t.Put(body, bs::kSwimming);
    t.Set(body, v::verticalState, 4);
    k.arrange(t, body);
    t.BeginStep(body);
    EXPECT_NEAR(num(t.Get(body, v::vsp)), k.vsp, 1e-9);
  }
}

TEST(BodyMotion, SwimmingNpcsPaddleAndABobcatBacksAwayFromFire) {
  struct Case {
    const char* name;
    const char* object;
    double targetX;  // the alert target's x, or 0 for none
    double fireNotClose;
    double intended, dir;
  };
  const Case cases[] = {
      {"a guard paddles", kGuard, 0, 1, 1, 1},
      {"an ally does not", kAlly, 0, 1, 0, 1},
      {"a bobcat with fire close faces its target and backs away", kBobcat, 300, 0, -1, 1},
      {"a target at its own x: it faces left", kBobcat, 100, 0, -1, -1},
      {"no fire close: it paddles", kBobcat, 300, 1, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    // The bobcat's fire check comes with the enemies; here it answers as the case says.
    t.w.FakeScript("scr_enemy_bobcat_fire_not_close", [&](Ctx&, Args) { return Val(k.fireNotClose); });
    CInstance* npc = t.Npc(k.object, 100, 100);
    t.Put(npc, bs::kSwimming);
    t.Set(npc, v::verticalState, 4);
    t.Set(npc, v::movementState, 1);  // keeps its facing
    t.Set(npc, v::dir, 1);
    t.Set(npc, v::moveSpeedIntended, 0);
    if (k.targetX != 0) t.Set(npc, v::alertTarget, t.Id(t.Body(k.targetX, 100)));
    t.BeginStep(npc);
    EXPECT_EQ(t.Get(npc, v::moveSpeedIntended), k.intended);
    EXPECT_EQ(t.Get(npc, v::dir), k.dir);
  }
}

TEST(BodyMotion, FacingFollowsTheDirectionOfMovement) {
  struct Case {
    const char* name;
    const char* object;
    double move;
    Arrange arrange;
    double dir;
  };
  const Arrange none = [](World&, CInstance*) {};
  const Case cases[] = {
      {"moving right", kBody, 1, none, 1},
      {"moving left", kBody, -1, none, -1},
      {"a body standing still faces right", kBody, 0, none, 1},
      {"the player standing still keeps its facing", "obj_player", 0, none, -1},
      {"a held body keeps its facing", kBody, 1, [](World& t, CInstance* b) {
         t.Put(b, bs::kHeld);
         t.Set(b, v::parent, t.Id(t.Body(300, 100)));
       }, -1},
      {"a thrown body keeps its facing", kBody, 1, Sets({{v::movementState, 1}}), -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    CInstance* body = t.w.Create(k.object, 100, 100);
    t.Set(body, v::dir, -1);
    t.Set(body, v::move, k.move);
    k.arrange(t, body);
    t.BeginStep(body);
    EXPECT_EQ(t.Get(body, v::dir), k.dir);
  }
}

TEST(BodyMotion, AHeldBodyFollowsItsHolderOrDropsFree) {
  World t;
  ASSERT_TRUE(t.Start());
  const std::vector<ScriptCall>& holding = t.w.SpyScript("scr_throwable_holding");
  const std::vector<ScriptCall>& changes = t.w.SpyScript("scr_body_state_change");
  CInstance* held = t.Body(100, 100);
  CInstance* holder = t.Body(300, 100);
  t.Put(held, bs::kHeld);
  t.Set(held, v::parent, t.Id(holder));
  t.Set(held, bv::visible, 0);
  t.Set(held, v::inView, 0);
  t.BeginStep(held);
  EXPECT_EQ(holding.size(), 1u);
  EXPECT_EQ(t.Get(held, v::bodyState), bs::kHeld);

  t.w.Call("instance_destroy", {t.Id(holder)});
  t.BeginStep(held);
  EXPECT_EQ(holding.size(), 1u);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].args[0], bs::kFree);
  EXPECT_EQ(t.Get(held, v::bodyState), bs::kFree) << "free in the same step";
  EXPECT_EQ(t.Get(held, bv::visible), 1);
  EXPECT_EQ(t.Get(held, v::inView), 1);
}

TEST(BodyMotion, NoBodyRisesFasterThanItsJump) {
  struct Case {
    const char* name;
    const char* object;
    Arrange arrange;
    double vsp;  // after the step (gravity adds 0.6 first)
  };
  const Case cases[] = {
      {"a body", kBody, Sets({{v::vsp, -10.6}}), -8.6},
      {"a demon jumping over a ledge keeps its speed", kDemon, Sets({{v::vsp, -10.6}, {v::jumpOverLedge, 1}}), -10},
      {"a demon otherwise does not", kDemon, Sets({{v::vsp, -10.6}}), -8.6},
      {"an ally villager rises up to 1.4 jumps", kAlly, Sets({{v::vsp, -13.6}}), -1.4 * 8.6},
      {"an ally villager below that keeps its speed", kAlly, Sets({{v::vsp, -10.6}}), -10},
      {"a thrown body is not capped", kBody, Sets({{v::vsp, -10.6}, {v::movementState, 1}}), -10},
      {"nor a body moving to a target", kBody, Sets({{v::vsp, -10.6}, {v::movementState, 2}}), -10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    CInstance* body = t.w.Create(k.object, 100, 100);
    t.Set(body, v::moveSpeed, 0);
    t.Set(body, v::moveSpeedIntended, 0);
    k.arrange(t, body);
    t.BeginStep(body);
    EXPECT_NEAR(num(t.Get(body, v::vsp)), k.vsp, 1e-9);
  }
}

TEST(BodyMotion, TheFreePlayerFallsSlowlyUnderAParachuteOrWithAChicken) {
  struct Case {
    const char* name;
    bool parachute;
    bool chicken;
    double bodyState;
    double vsp;
    bool underhangSprite;
  };
  const Case cases[] = {
      {"a parachute", true, false, bs::kFree, 1, true},
      {"a chicken", false, true, bs::kFree, 1.5, true},
      {"neither", false, false, bs::kFree, 5.6, false},
      {"not while jumping", true, false, bs::kJumping, 5.6, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    // Carrying is the player's own business (later); here the chicken is there or not.
    t.w.FakeScript("scr_player_carrying_chicken", [&](Ctx&, Args) { return Val(k.chicken ? 1 : 0); });
    const std::vector<ScriptCall>& chickenChecks = t.w.SpyScript("scr_player_carrying_chicken");
    CInstance* player = t.Player(100, 100);
    t.Set(player, v::move, 0);
    t.Put(player, k.bodyState);
    t.Set(player, v::vsp, 5);
    t.Set(player, v::abilityParachute, 1);
    if (k.parachute) t.Set(player, v::parachute, t.Id(t.Body(300, 100)));
    t.Set(player, v::parachuteTerminalVelocity, 1);
    t.Set(player, v::parachuteTerminalVelocityDefault, 1.5);
    t.Set(player, v::underhangIdleSprite, t.w.SpriteIndex("spr_player_idle"));
    t.Set(player, bv::sprite_index, t.w.SpriteIndex("spr_test_body"));
    t.BeginStep(player);
    EXPECT_NEAR(num(t.Get(player, v::vsp)), k.vsp, 1e-9);
    EXPECT_EQ(t.Get(player, bv::sprite_index) == t.w.SpriteIndex("spr_player_idle"), k.underhangSprite);
    EXPECT_EQ(chickenChecks.size(), k.bodyState == bs::kFree ? 1u : 0u) << "asked on every free step";
  }
}

TEST(BodyMotion, AFastFallIsCappedTimedAndKnocksOut) {
  struct Case {
    const char* name;
    const char* object;
    Arrange arrange;
    double vsp;
    bool knockout;
  };
  const Case cases[] = {
      {"an ordinary body at 7.5 falls at 7", kBody, Sets({{v::vsp, 7.5}}), 7, true},
      {"at 6.3 it is below the fast fall", kBody, Sets({{v::vsp, 6.3}}), 6.9, false},
      {"an element keeps its speed", kBody, Sets({{v::vsp, 10}, {v::isElement, 1}}), 10, true},
      {"an inanimate body keeps its speed", kBody, Sets({{v::vsp, 10}, {v::inanimate, 1}}), 10, true},
      {"a thrown body falls at up to 19", kBody, Sets({{v::vsp, 25}, {v::movementState, 1}}), 19, true},
      {"a stunned thrown body is not capped", kBody, Sets({{v::vsp, 25}, {v::movementState, 1}, {v::stun, 1}}), 25,
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& knockouts = t.w.SpyScript("scr_fall_ko");
    CInstance* body = t.w.Create(k.object, 100, 100);
    t.Set(body, v::moveSpeed, 0);
    k.arrange(t, body);
    t.BeginStep(body);
    EXPECT_NEAR(num(t.Get(body, v::vsp)), k.vsp, 1e-9);
    EXPECT_EQ(knockouts.size(), k.knockout ? 1u : 0u);
    EXPECT_EQ(t.Get(body, v::vspTimer), k.knockout ? 1 : 0);
  }
}

TEST(BodyMotion, TheFallTimerStopsAtTheLargerBound) {
  struct Case {
    const char* name;
    const char* object;
    double earthBond;
    double stopsAt;  // vspTimerMax 20
  };
  const Case cases[] = {
      {"a body stops at 10 over the maximum", kBody, 0, 30},
      {"the player without the earth bond too", "obj_player", 0, 30},
      {"the earth bond lengthens the player's", "obj_player", 3, 35},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    CInstance* body = t.w.Create(k.object, 100, 100);
    t.Set(body, v::move, 0);
    t.Set(body, v::moveSpeed, 0);
    t.Set(body, v::abilityEarthBond, k.earthBond);
    t.Set(body, v::vspTimer, 25);
    for (int i = 0; i < 15; ++i) {
      t.Set(body, v::vsp, 8);
      t.BeginStep(body);
    }
    EXPECT_EQ(t.Get(body, v::vspTimer), k.stopsAt);
  }
}

TEST(BodyMotion, AThrownOrTargetedBodyMovingSidewaysMayKnockOut) {
  struct Case {
    const char* name;
    double movementState;
    double speed;
    bool knockout;
  };
  const Case cases[] = {
      {"thrown", 1, 3, true}, {"moving to a target", 2, 3, true}, {"thrown, no sideways speed", 1, 0, false},
      {"walking", 0, 3, false}, {"decaying", 3, 3, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& knockouts = t.w.SpyScript("scr_throw_ko");
    CInstance* body = t.Body(100, 100);
    t.Thrown(body, k.speed);
    t.Set(body, v::movementState, k.movementState);
    t.BeginStep(body);
    EXPECT_EQ(knockouts.size(), k.knockout ? 1u : 0u);
  }
}

// An NPC at (100, 100) moving 3 a step; the probe point lies one pixel
// beyond its leading edge after the move (x 111 moving right, 90 moving
// left), at the height its top reaches. A wall whose side is at the probe
// stops it flush (x 102 or 99); unstopped it moves on (103 or 97), unless
// the wall contact stops it later in the step.
TEST(BodyMotion, AnNpcInTheAirIsStoppedFlushAgainstAWall) {
  struct Case {
    const char* name;
    const char* wallObject;
    double wallX, wallY;
    double move, moveSpeed;  // Free movement: hsp = move * moveSpeed
    Arrange arrange;
    const char* phase;  // the phase that runs, or ""
    bool stopped;
    double x;  // afterwards
  };
  const Arrange none = [](World&, CInstance*) {};
  const Case cases[] = {
      {"walking right into a wall", "obj_wall", 126, 84, 1, 3, none, "StageNpcWalkingIntoWall", true, 102},
      {"walking left into a wall", "obj_wall", 75, 84, -1, 3, none, "StageNpcWalkingIntoWall", true, 99},
      {"facing right, backing left", "obj_wall", 75, 84, 1, -3, none, "StageNpcBackingIntoWall", true, 99},
      {"facing left, backing right", "obj_wall", 126, 84, -1, -3, none, "StageNpcBackingIntoWall", true, 102},
      {"a passable wall stops nothing", "obj_wall_passable", 126, 100, 1, 3, none, "StageNpcWalkingIntoWall", false,
       103},
      {"no wall at the probe", "obj_wall", 140, 84, 1, 3, none, "StageNpcWalkingIntoWall", false, 103},
      {"walking on a floor: only the wall contact stops it", "obj_wall", 126, 84, 1, 3,
       [](World& t, CInstance* b) { t.OnFloor(b); }, "", true, 102},
      {"falling fast past a floor", "obj_wall", 126, 84, 1, 3,
       [](World& t, CInstance* b) {
         t.OnFloor(b);
         t.Set(b, v::vsp, 2.5);
       },
       "StageNpcWalkingIntoWall", true, 102},
      {"a dead NPC: only the wall contact stops it", "obj_wall", 126, 84, 1, 3, Sets({{v::hp, 0}}), "", true, 102},
      {"a swimming NPC is never stopped here", "obj_wall", 126, 84, 1, 3,
       [](World& t, CInstance* b) { t.Put(b, bs::kSwimming); }, "", true, 102},
      {"an NPC in water", "obj_wall", 126, 84, 1, 3,
       [](World& t, CInstance* b) { t.Set(b, v::waterCollision, t.Id(t.Body(300, 300))); }, "", true, 102},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World t;
    ASSERT_TRUE(t.Start());
    t.Wall(k.wallX, k.wallY, k.wallObject);
    CInstance* npc = t.Npc(kGuard, 100, 100);
    t.Set(npc, v::move, k.move);
    t.Set(npc, v::moveSpeed, k.moveSpeed);
    t.Set(npc, v::moveSpeedIntended, k.moveSpeed);
    t.Set(npc, v::vsp, 0);
    k.arrange(t, npc);
    const std::vector<std::string> trace = t.BeginStep(npc);
    for (const char* phase : {"StageNpcWalkingIntoWall", "StageNpcBackingIntoWall"}) {
      EXPECT_EQ(Ran(trace, phase), std::string(k.phase) == phase) << phase;
    }
    EXPECT_EQ(t.Get(npc, v::moveSpeed) == 0, k.stopped);
    if (k.stopped) {
      EXPECT_EQ(t.Get(npc, v::moveSpeedIntended), 0);
      EXPECT_EQ(t.Get(npc, v::hsp), 0);
    }
    EXPECT_EQ(t.Get(npc, bv::x), k.x);
  }
}

}  // namespace
}  // namespace kv::game::test
