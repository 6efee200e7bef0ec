// The later wall reactions of the begin step: the reaction chain (the
// player's slam, NPCs bouncing in the air, an ally climbing out, walking on
// at mantle speed), the stop or the sprint slide, the crouch under a low
// gap, and the NPCs' last reactions (alert strikes, bounces, bobcat
// climbing, the ledge-jump hand-over).
//
// A body at (100, 100) on a floor, moving right, meets a wall flush on its
// right at head height (124, 100) unless a case says otherwise. A low gap:
// a block at (124, 84) over the head with nothing at the feet.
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
using Arrange = std::function<void(BeginStepWorld&, CInstance*)>;

class StopWorld : public BeginStepWorld {
 public:
  StopWorld() : BeginStepWorld({"obj_gate_wood", "obj_ice"}) {
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_gate" || o.name == "obj_gate_wood" || o.name == "obj_ice") o.sprite = archive::Ref("spr_wall");
      if (o.name == "obj_gate_wood") o.parent = "obj_gate";
      if (o.name == "obj_ice") o.parent = "obj_wall";
    }
    w.AddRoom(RoomSpec{.name = "room_village_movement2"});
  }
  CInstance* Walker(const char* object, double speed) {
    CInstance* body = w.Create(object, 100, 100);
    Moving(body, speed);
    OnFloor(body);
    return body;
  }
  CInstance* Flyer(const char* object, double speed) {
    CInstance* body = w.Create(object, 100, 100);
    Moving(body, speed);
    Set(body, v::vsp, 0);
    return body;
  }
  void LowGap() { Wall(124, 84); }
};

const Arrange kNone = [](BeginStepWorld&, CInstance*) {};

Arrange Sets(std::vector<std::pair<VarSlot, Val>> values) {
  return [=](BeginStepWorld& t, CInstance* b) {
    for (const auto& [slot, value] : values) t.Set(b, slot, value);
  };
}

Arrange Both(Arrange a, Arrange b) {
  return [=](BeginStepWorld& t, CInstance* i) {
    a(t, i);
    b(t, i);
  };
}

Arrange InState(double state) {
  return [=](BeginStepWorld& t, CInstance* b) { t.Put(b, state); };
}

// The player hitting the wall too fast is knocked back (or stops sliding)
// and its step ends; walking or sprinting freely it never is.
TEST(WallStops, ThePlayerSlamsIntoTheWallOnlyWhenPushedOrSliding) {
  struct Case {
    const char* name;
    double movementState, speed;
    Arrange arrange;
    bool slams, bounces;
  };
  const Case cases[] = {
      {"thrown faster than walking", 1, 2.1, kNone, true, true},
      {"thrown at exactly walking speed", 1, 2, kNone, false, false},
      {"sprinting freely, however fast", 0, 6, kNone, false, false},
      {"decaying faster than the stun speed", 3, 5, Sets({{v::hsp, 5}}), true, true},
      {"stunned and pushed", 0, 2.5, InState(bs::kStunned), true, true},
      {"sliding stops dead", 1, 3, InState(bs::kSliding), true, false},
      {"swimming never", 1, 3, InState(bs::kSwimming), false, false},
      {"falling asleep never", 1, 3, InState(bs::kSleepFall), false, false},
      {"just out of a fire", 1, 3, Sets({{v::timeSinceJumpFire, 10}}), false, false},
      {"while its jump fire burns", 1, 3,
       [](BeginStepWorld& t, CInstance* b) { t.Set(b, v::jumpFire, t.Id(t.Body(400, 400))); }, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StopWorld t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& bounces = t.w.SpyScript("scr_bounce_off_wall");
    t.Wall(124, 100);
    CInstance* player = t.Walker("obj_player", k.speed);
    if (k.movementState == 1) t.Thrown(player, k.speed);
    t.Set(player, v::movementState, k.movementState);
    t.Set(player, v::timeSinceJumpFire, 60);
    t.Set(player, v::launchTime, 7);
    k.arrange(t, player);
    const double state = num(t.Get(player, v::bodyState));
    const std::vector<std::string> trace = t.BeginStep(player);
    EXPECT_EQ(Ran(trace, "StageReactionChain: exit"), k.slams);
    EXPECT_EQ(bounces.size(), k.bounces ? 1u : 0u);
    if (!k.slams) continue;
    EXPECT_EQ(t.Get(player, v::hC), k::noone);
    EXPECT_EQ(t.Get(player, v::launchTime), 0);
    if (state == bs::kSliding) {
      EXPECT_EQ(t.Get(player, v::movementState), 3) << "Maintain becomes Decay";
      EXPECT_EQ(t.Get(player, v::moveSpeed), 0);
    }
  }
}

TEST(WallStops, AnNpcAtPanicSpeedBouncesInTheAirButNotOnTheGround) {
  struct Case {
    const char* name;
    bool inAir;
    Arrange arrange;
    const char* bouncesIn;  // the stage that ends the step, or ""
  };
  const Case cases[] = {
      {"panicking in the air", true, Sets({{v::state, 3}}), "StageReactionChain"},
      {"panicking on the ground: stopped instead", false, Sets({{v::state, 3}}), ""},
      {"panicking, slower than panic", true, Both(Sets({{v::state, 3}}), Sets({{v::moveSpeedPanic, 3}})), ""},
      {"panicking while swimming", true, Both(Sets({{v::state, 3}}), InState(bs::kSwimming)), ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StopWorld t;
    ASSERT_TRUE(t.Start());
    t.Wall(124, k.inAir ? 116 : 100);  // in the air: below the head, which the air stop would meet
    CInstance* guard = k.inAir ? t.Flyer(kGuard, 2.5) : t.Walker(kGuard, 2.5);
    k.arrange(t, guard);
    const std::vector<std::string> trace = t.BeginStep(guard);
    const std::string ends = std::string(k.bouncesIn) + ": exit";
    EXPECT_EQ(Ran(trace, ends), *k.bouncesIn != 0);
    if (*k.bouncesIn == 0) {
      EXPECT_EQ(t.Get(guard, v::moveSpeed), 0) << "it stops at the wall";
      EXPECT_EQ(t.Get(guard, v::hsp), 0);
    } else {
      EXPECT_EQ(t.Get(guard, v::vsp), 0);
      EXPECT_EQ(t.Get(guard, v::hC), k::noone);
    }
  }
}

// A slow ally jumping against a bank whose top (row 107) is at its feet,
// its head clear (or water below it): it is lifted onto the bank when the
// wall at its feet is solid, and walks on at its mantle speed.
TEST(WallStops, AnAllyClimbsOutOntoABank) {
  struct Case {
    const char* name;
    std::function<void(BeginStepWorld&)> walls;
    double vsp;  // after gravity
    Arrange arrange;
    bool climbs;
    double y;  // before its vertical move
  };
  const auto solidBank = [](BeginStepWorld& t) { t.Wall(124, 123); };
  // Falling onto a passable block whose top is at its feet (the wall it
  // meets), water below it.
  const auto passableAtFeet = [](BeginStepWorld& t) {
    t.Wall(125, 123, "obj_wall_passable");
    t.w.Create("obj_water_tile", 100, 132);
  };
  const Case cases[] = {
      {"jumping against a solid bank", solidBank, -2, kNone, true, 99},
      {"falling, a passable block at its feet: speeds only", passableAtFeet, 1, kNone, true, 100},
      {"its move would touch the bank", solidBank, -1, kNone, false, 100},
      {"not jumping", solidBank, -2, Sets({{v::jumping, 0}}), false, 100},
      {"not following or fleeing", solidBank, -2, Sets({{v::state, 1}}), false, 100},
      {"moving at 1", solidBank, -2, Sets({{v::moveSpeed, 1}, {v::moveSpeedIntended, 1}}), false, 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StopWorld t;
    for (archive::ObjectDesc& o : t.w.desc().objects) {
      if (o.name == "obj_water_tile") o.sprite = archive::Ref("spr_wall");
    }
    ASSERT_TRUE(t.Start());
    k.walls(t);
    CInstance* ally = t.Flyer(kAlly, 0.5);
    t.Set(ally, v::state, 7);
    t.Set(ally, v::jumping, 1);
    t.Set(ally, v::jumpAttempts, 1);  // no hop
    t.Set(ally, v::vsp, k.vsp - 0.6);
    k.arrange(t, ally);
    const std::vector<std::string> trace = t.BeginStep(ally);
    ASSERT_TRUE(Ran(trace, "StageReactionChain"));
    EXPECT_EQ(!Ran(trace, "StageSlideOrStop"), k.climbs);
    EXPECT_NEAR(num(t.Get(ally, bv::y)) - num(t.Get(ally, v::vsp)), k.y, 1e-4);
    if (k.climbs) {
      EXPECT_NEAR(num(t.Get(ally, v::moveSpeed)), 1.9, 1e-9);
      EXPECT_NEAR(num(t.Get(ally, v::moveSpeedIntended)), 1.9, 1e-9);
    }
  }
}

// A following or fleeing body, slow, in the air, with room ahead at its
// mantle speed walks on at that speed instead of stopping. Room ahead with
// a wall met happens when the wall is a ledge the NPC just caught, 16
// pixels ahead (the probe of a wall next to it always leaves too little).
TEST(WallStops, AFleeingNpcCatchingALedgeWalksOnAtMantleSpeed) {
  struct Case {
    const char* name;
    double state;
    double speed;
    bool walksOn;
  };
  const Case cases[] = {
      {"fleeing, slow", 3, 0.5, true},
      {"patrolling: it stops", 1, 0.5, false},
      {"fleeing at 1: it stops", 3, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StopWorld t;
    ASSERT_TRUE(t.Start());
    t.w.SetGlobal(v::playerMantlingSafety, 1);
    CInstance* ledge = t.Wall(136, 110);
    CInstance* guard = t.Flyer(kGuard, k.speed);
    t.Set(guard, v::state, k.state);
    t.Set(guard, v::vsp, 2);
    const std::vector<std::string> trace = t.BeginStep(guard);
    ASSERT_EQ(t.Get(guard, v::hC), t.Id(ledge)) << "the ledge caught";
    ASSERT_TRUE(Ran(trace, "StageReactionChain"));
    EXPECT_EQ(!Ran(trace, "StageSlideOrStop"), k.walksOn);
    if (k.walksOn) {
      EXPECT_NEAR(num(t.Get(guard, v::hsp)), 1.9, 1e-9);
      EXPECT_NEAR(num(t.Get(guard, v::moveSpeed)), 1.9, 1e-9);
      EXPECT_NEAR(num(t.Get(guard, v::moveSpeedIntended)), 1.9, 1e-9);
    } else {
      EXPECT_EQ(t.Get(guard, v::hsp), 0);
      EXPECT_EQ(t.Get(guard, v::moveSpeedIntended), 0);
    }
  }
}

TEST(WallStops, EveryOtherBodyStopsOrSlidesUnderALowGap) {
  struct Case {
    const char* name;
    const char* object;
    double speed;
    bool gap;
    Arrange arrange;
    bool slides;
  };
  const Arrange sprinting = Sets({{v::key_sprint, 1}});
  const Case cases[] = {
      {"a patrolling guard stops", kGuard, 1, false, kNone, false},
      {"a crate stops", kBody, 1, false, kNone, false},
      {"a sprinting player slides under a low gap", "obj_player", 3, true, sprinting, true},
      {"not under a full wall", "obj_player", 3, false, sprinting, false},
      {"not walking", "obj_player", 3, true, kNone, false},
      {"not at walking speed", "obj_player", 2, true, sprinting, false},
      {"not in the guard form", "obj_player", 3, true, Both(sprinting, Sets({{v::currentForm, 2}})), false},
      {"the bobcat form slides", "obj_player", 3, true, Both(sprinting, Sets({{v::currentForm, 1}})), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StopWorld t;
    ASSERT_TRUE(t.Start());
    t.LowGap();
    if (!k.gap) t.Wall(124, 116);
    CInstance* body = t.Walker(k.object, k.speed);
    k.arrange(t, body);
    t.BeginStep(body);
    EXPECT_EQ(t.Get(body, v::bodyState) == bs::kSliding, k.slides);
    if (!k.slides) {
      EXPECT_EQ(t.Get(body, v::hsp), 0);
      EXPECT_EQ(t.Get(body, v::moveSpeed), 0);
      EXPECT_EQ(t.Get(body, v::moveSpeedIntended), 0);
    }
  }
}

TEST(WallStops, ASprintingPlayerCarryingABodyStopsAndIsWarned) {
  StopWorld t;
  ASSERT_TRUE(t.Start());
  // Carrying is the player's own code (later); here the player carries.
  t.w.FakeScript("scr_carrying", [](Ctx&, Args) { return Val(1); });
  const std::vector<ScriptCall>& warnings = t.w.SpyScript("scr_text_popup_warning");
  const std::vector<ScriptCall>& texts = t.w.SpyScript("lang");
  t.LowGap();
  CInstance* player = t.Walker("obj_player", 3);
  t.Set(player, v::key_sprint, 1);
  t.BeginStep(player);
  EXPECT_NE(t.Get(player, v::bodyState), bs::kSliding);
  EXPECT_EQ(t.Get(player, v::hsp), 0);
  EXPECT_EQ(t.Get(player, v::forceCrouch), 0) << "no crouch lock";
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].args[0], t.Id(player));
  EXPECT_EQ(warnings[0].args[2], 1);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().args[0], Val("textPopupCrouchCarry"));
}

// An entity stopped against a low gap while standing in free movement is
// held in a crouch: the player loses its capture icons.
TEST(WallStops, ABodyStandingAgainstALowGapIsHeldInACrouch) {
  struct Case {
    const char* name;
    const char* object;
    Arrange arrange;
    bool crouches;
    bool iconsGone;
  };
  const Case cases[] = {
      {"a walking player", "obj_player", kNone, true, true},
      {"a sprinting player slides instead (sliding keeps its speed: no free movement)", "obj_player",
       Sets({{v::key_sprint, 1}}), false, false},
      {"an ally villager", kAlly, kNone, true, false},
      {"a guard never", kGuard, kNone, false, false},
      {"the player in the guard form", "obj_player", Sets({{v::currentForm, 2}}), false, false},
      {"the player hanging", "obj_player", InState(bs::kHanging), false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StopWorld t;
    ASSERT_TRUE(t.Start());
    t.LowGap();
    CInstance* body = t.Walker(k.object, 3);
    std::vector<CInstance*> icons;
    for (VarSlot icon : {v::captureIconFire, v::captureIconWater, v::captureIconEarth}) {
      icons.push_back(t.Body(400, 400));
      t.Set(body, icon, t.Id(icons.back()));
    }
    t.Set(body, v::sprintTimer, 9);
    t.Set(body, v::forceCrouch, 0);
    t.Set(body, v::canStand, 1);
    t.Set(body, v::allowJumping, 1);
    k.arrange(t, body);
    t.BeginStep(body);
    EXPECT_EQ(t.Get(body, v::sprintTimer), 0) << "every entity at a wall";
    EXPECT_EQ(t.Get(body, v::forceCrouch), k.crouches ? 1 : 0);
    EXPECT_EQ(t.Get(body, v::canStand), k.crouches ? 0 : 1);
    EXPECT_EQ(t.Get(body, v::allowJumping), k.crouches ? 0 : 1);
    for (CInstance* icon : icons) {
      EXPECT_EQ(t.w.Alive(t.Id(icon)), !k.iconsGone);
    }
  }
}

TEST(WallStops, InTheAirAThrownCharacterMayStandAgainOnceTheGapIsGone) {
  struct Case {
    const char* name;
    const char* object;
    bool gap;
    double forceCrouch;
    double state;
    bool released;
  };
  const Case cases[] = {
      {"crouch-locked, no gap any more", "obj_player", false, 1, -4, true},
      {"crouch-locked, the gap still there", "obj_player", true, 1, -4, false},
      {"not locked", "obj_player", true, 0, -4, true},
      {"an ally villager", kAlly, false, 1, 1, true},
      {"a following ally is left alone", kAlly, false, 1, 7, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StopWorld t;
    ASSERT_TRUE(t.Start());
    // A low gap: a block over the head only; otherwise a wall from the middle down.
    t.Wall(124, k.gap ? 84 : 116);
    CInstance* body = t.Flyer(k.object, 0);
    t.Thrown(body, 4);
    t.Set(body, v::isThrowable, 0);  // no thrown bounce: it stops at the wall
    t.Set(body, v::state, k.state);
    t.Set(body, v::forceCrouch, k.forceCrouch);
    t.Set(body, v::canStand, 0);
    t.BeginStep(body);
    EXPECT_EQ(t.Get(body, v::canStand), k.released ? 1 : 0);
    EXPECT_EQ(t.Get(body, v::forceCrouch), k.released ? 0 : k.forceCrouch);
  }
}

// An alert guard, bobcat, heavy or demon blocked by a breakable wall that is
// not exactly a gate strikes it: fresh detection, the attack, a shake and a
// hit sound; its step ends.
TEST(WallStops, AnAlertNpcStrikesABreakableWall) {
  struct Case {
    const char* name;
    const char* object;
    const char* wallObject;
    Arrange arrange;
    bool strikes;
    bool ice;
  };
  const Case cases[] = {
      {"an alert guard", kGuard, "obj_wall", kNone, true, false},
      {"an alert bobcat", kBobcat, "obj_wall", kNone, true, false},
      {"an alert heavy", kHeavy, "obj_wall", kNone, true, false},
      {"an alert demon", kDemon, "obj_wall", kNone, true, false},
      {"an archer never", kArcher, "obj_wall", kNone, false, false},
      {"an ally never", kAlly, "obj_wall", kNone, false, false},
      {"an ice wall: an ice sound", kGuard, "obj_ice", [](BeginStepWorld&, CInstance*) {}, true, true},
      {"exactly a gate is left alone", kGuard, "obj_gate", kNone, false, false},
      {"a wooden gate is struck", kGuard, "obj_gate_wood", kNone, true, false},
      {"not alert", kGuard, "obj_wall", Sets({{v::state, 6}}), false, false},
      {"no target", kGuard, "obj_wall", Sets({{v::alertTarget, k::noone}}), false, false},
      {"already attacking", kGuard, "obj_wall", InState(bs::kAttacking), false, false},
      {"dead", kGuard, "obj_wall", Sets({{v::hp, 0}}), false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StopWorld t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& shakes = t.w.SpyScript("scr_screenshake");
    const std::vector<ScriptCall>& sounds = t.w.SpyScript("scr_sound");
    CInstance* wall = t.w.Create(k.wallObject, 124, 100);
    t.Set(wall, v::breakable, 1);
    if (k.ice) t.Set(wall, v::surface, 6);
    CInstance* npc = t.Walker(k.object, 1);
    t.Thrown(npc, 1);  // thrown into it: no stop at the wall first
    t.Set(npc, v::state, 5);
    t.Set(npc, v::alertTarget, t.Id(t.Body(400, 100)));
    t.Set(npc, v::detectionTimer, 20);
    t.Set(npc, v::detectionLostTimer, 20);
    t.Set(npc, v::emitterLoud, 77);
    k.arrange(t, npc);
    const std::vector<std::string> trace = t.BeginStep(npc);
    EXPECT_EQ(Ran(trace, "StageAlertStrike: exit"), k.strikes);
    if (!k.strikes) continue;
    EXPECT_EQ(t.Get(npc, v::bodyState), bs::kAttacking);
    EXPECT_EQ(t.Get(npc, v::detectionTimer), 0);
    EXPECT_EQ(t.Get(npc, v::detectionLostTimer), 0);
    EXPECT_EQ(t.Get(npc, v::keepAlertTarget), 1);
    EXPECT_EQ(t.Get(npc, v::hC), k::noone);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0].args[0], 1);
    EXPECT_EQ(shakes[0].args[1], 2);
    ASSERT_FALSE(sounds.empty());
    const ScriptCall& hit = sounds.back();
    EXPECT_EQ(hit.args[1], 77);
    EXPECT_EQ(hit.args[2], 10);
    EXPECT_EQ(hit.args[4], 0.8);
    EXPECT_EQ(hit.args[5], 1.2);
    EXPECT_EQ(hit.args[7], 1);
    std::vector<std::string> family;
    if (k.ice) {
      family = {"snd_ice_melt_1", "snd_ice_melt_2", "snd_ice_melt_3"};
    } else {
      family = {"snd_step_wood_0", "snd_step_wood_1", "snd_step_wood_2", "snd_step_wood_3", "snd_step_wood_4",
                "snd_step_wood_5"};
    }
    bool inFamily = false;
    for (const std::string& s : family) inFamily |= hit.args[0] == t.w.Call("asset_get_index", {Val(s)});
    EXPECT_TRUE(inFamily);
  }
}

// An NPC in the air at panic speed or more that panics, is thrown, targets
// or charges bounces off (a thrown one gets here after its own bounce).
TEST(WallStops, AnAirborneNpcAtPanicSpeedBouncesOff) {
  struct Case {
    const char* name;
    const char* object;
    Arrange arrange;
    bool bounces;
  };
  const Case cases[] = {
      {"a thrown guard", kGuard, kNone, true},
      {"a thrown guard, slower than panic after its bounce", kGuard, Sets({{v::moveSpeedPanic, 2}}), false},
      {"a thrown guard swimming", kGuard, InState(bs::kSwimming), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StopWorld t;
    ASSERT_TRUE(t.Start());
    t.Wall(124, 116);
    CInstance* npc = t.Flyer(k.object, 0);
    t.Thrown(npc, 10);  // its bounce leaves 1 (a tenth) in mid-air
    t.Set(npc, v::moveSpeedPanic, 0.5);
    k.arrange(t, npc);
    const std::vector<std::string> trace = t.BeginStep(npc);
    EXPECT_EQ(Ran(trace, "StageAirbornePanicBounce: exit"), k.bounces);
    if (k.bounces) {
      EXPECT_EQ(t.Get(npc, v::vsp), 0);
      EXPECT_EQ(t.Get(npc, v::hC), k::noone);
    }
  }
}

// An NPC thrown at a wall while standing (or faster than its sprint) bounces
// off, unless a bobcat climbs it.
TEST(WallStops, ABobcatClimbsTheWallAnyOtherNpcBouncesOff) {
  struct Case {
    const char* name;
    const char* object;
    const char* room;
    Arrange arrange;
    bool wallAbove;  // the wall goes on 60 pixels above the block's origin
    const char* result;  // "climb", "bounce" or "none"
  };
  const Arrange friendly = Sets({{v::alignment, 0}});
  const Case cases[] = {
      {"a guard bounces", kGuard, nullptr, kNone, false, "bounce"},
      {"a following guard does not", kGuard, nullptr, Sets({{v::state, 7}}), false, "none"},
      {"a bobcat at a tall wall climbs", kBobcat, nullptr, kNone, true, "climb"},
      {"a bobcat at a low wall bounces", kBobcat, nullptr, kNone, false, "bounce"},
      {"a friendly bobcat climbs any wall", kBobcat, nullptr, friendly, false, "climb"},
      {"a bobcat near fire does neither", kBobcat, nullptr, Sets({{v::fireDistance, 100}}), true, "none"},
      {"a bobcat ignoring walls for a while", kBobcat, nullptr, Sets({{v::wallClimbingIgnore, 3}}), true, "bounce"},
      {"a friendly one climbs all the same", kBobcat, nullptr, Both(friendly, Sets({{v::wallClimbingIgnore, 3}})),
       true, "climb"},
      {"a bobcat that may not climb", kBobcat, nullptr, Sets({{v::allowWallClimbing, 0}}), true, "bounce"},
      {"a bobcat already climbing", kBobcat, nullptr, InState(bs::kWallClimbing), true, "bounce"},
      {"in room_village_movement2 a hostile bobcat bounces", kBobcat, "room_village_movement2", kNone, true,
       "bounce"},
      {"a friendly bobcat climbs there", kBobcat, "room_village_movement2", friendly, true, "climb"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StopWorld t;
    ASSERT_TRUE(t.Start());
    if (k.room != nullptr) {
      t.w.GoToRoom(k.room);
      t.controller = t.Controller();
      t.Set(t.controller, v::paused, 0);
      t.RoomType(0);
    }
    const std::vector<ScriptCall>& bounces = t.w.SpyScript("scr_bounce_off_wall");
    const std::vector<ScriptCall>& changes = t.w.SpyScript("scr_body_state_change");
    t.Wall(124, 100);
    if (k.wallAbove) t.Wall(124, 40);
    CInstance* npc = t.Walker(k.object, 1);
    t.Thrown(npc, 1);
    t.Set(npc, v::collisionType, 0);
    t.Set(npc, v::launchTime, 7);
    k.arrange(t, npc);
    const std::vector<std::string> trace = t.BeginStep(npc);
    const std::string result = k.result;
    EXPECT_EQ(Ran(trace, "StageFastRunAtWall: exit"), result == "bounce");
    EXPECT_EQ(t.Get(npc, v::bodyState) == bs::kWallClimbing, result == "climb" || k.name == std::string("a bobcat already climbing"));
    if (result == "bounce") {
      EXPECT_FALSE(bounces.empty());
      EXPECT_EQ(t.Get(npc, v::launchTime), 0);
      EXPECT_EQ(t.Get(npc, v::vsp), 0);
      EXPECT_NE(t.Get(npc, v::hC), k::noone) << "the wall stays";
    }
    if (result == "climb") {
      ASSERT_FALSE(changes.empty());
      EXPECT_EQ(changes.back().args[0], bs::kWallClimbing);
    }
  }
}

// A body short of the wall it detected, on a still floor or none, takes
// the wall's mantle coordinates and the NPC's ledge-jump decision.
TEST(WallStops, ABodyShortOfTheWallGetsTheLedgeJumpHandOver) {
  struct Case {
    const char* name;
    double dir;
    double wallX;
    Arrange arrange;
    bool handOver;
  };
  auto floorMoving = [](double moving, double yprevious) {
    return [=](BeginStepWorld& t, CInstance* b) {
      CInstance* floor = t.Wall(600, 600);
      t.Set(floor, v::moving, moving);
      t.Set(floor, bv::yprevious, yprevious);
      t.Set(b, v::vC, t.Id(floor));
    };
  };
  const Case cases[] = {
      {"a pixel of space to the right", 1, 125, kNone, true},
      {"flush against it", 1, 124, kNone, true},
      {"touching it", 1, 123, kNone, false},
      {"a pixel of space to the left", -1, 75, kNone, true},
      {"touching it on the left", -1, 77, kNone, false},
      {"on a moving platform", 1, 125, floorMoving(1, 600), false},
      {"on a platform that moved this step", 1, 125, floorMoving(0, 599), false},
      {"on a still platform", 1, 125, floorMoving(0, 600), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StopWorld t;
    ASSERT_TRUE(t.Start());
    const std::vector<ScriptCall>& coordinates = t.w.SpyScript("scr_hc_mantling_coordinates");
    const std::vector<ScriptCall>& jumps = t.w.SpyScript("scr_hc_npc_jump_up_ledge");
    CInstance* wall = t.Wall(k.wallX, 100);
    CInstance* guard = t.Walker(kGuard, 0);  // at rest: the wall given stays in hC
    t.Set(guard, v::move, k.dir);
    t.Set(guard, v::hC, t.Id(wall));
    t.Set(guard, v::surfaceCollisions, 1);  // no snap against the wall: the geometry stays as set
    k.arrange(t, guard);
    t.BeginStep(guard);
    EXPECT_EQ(jumps.size(), k.handOver ? 1u : 0u);
    EXPECT_EQ(coordinates.size(), k.handOver ? 2u : 1u) << "once at the wall, once more for the hand-over";
  }
}

}  // namespace
}  // namespace kv::game::test
