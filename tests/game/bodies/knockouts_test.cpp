// Knock-outs: a body falling onto a standing NPC, or flying sideways into
// one, knocks it out, stuns it, frees it from capture or leaves it alone,
// by weight, class and the length of the fall; the faller or thrown body
// reacts in its turn.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/api/api.h"
#include "game/core/enums.h"
#include "tests/game/bodies/body_world.h"

namespace kv::game::test {
namespace {

namespace bs = enums::body_state;
namespace ms = enums::movement_state;

using Arrange = std::function<void(BodyWorld&, CInstance* self, CInstance* target)>;

class Knockouts : public ::testing::Test, public BodyWorld {
 protected:
  void SetUp() override {
    w.AddRoom(RoomSpec{.name = "room_village_start_backup"});
    ASSERT_TRUE(Start());
    controller = Controller();
    w.Set(controller, v::roomType, 1);
    // Stand-ins for the awareness and combat scripts (later parts of the
    // game): they record on whom they ran.
    for (const char* script : {"scr_fall_asleep", "scr_enemy_stun", "scr_unfreeze", "scr_screenshake"}) {
      w.FakeScript(script, [this, script](Ctx& c, Args a) {
        calls.push_back(std::string(script) + "@" + std::to_string(c.self->id) +
                        (a.count() > 0 ? "(" + a[0].text() + (a.count() > 1 ? "," + a[1].text() : "") + ")" : ""));
        return Val(0);
      });
    }
    w.FakeScript("scr_ally_free", [this](Ctx&, Args a) {
      calls.push_back("scr_ally_free(" + a[0].text() + "," + a[1].text() + ")");
      return Val(0);
    });
    achievements = &w.SpyScript("scr_achievement");
    sounds = &w.SpyScript("scr_sound");
  }
  std::string At(const char* script, CInstance* i) const { return std::string(script) + "@" + std::to_string(i->id); }

  CInstance* controller = nullptr;
  std::vector<std::string> calls;
  const std::vector<ScriptCall>* achievements = nullptr;
  const std::vector<ScriptCall>* sounds = nullptr;
};

auto SetTo(VarSlot slot, double value, bool onTarget = false) {
  return [=](BodyWorld& t, CInstance* self, CInstance* target) { t.Set(onTarget ? target : self, slot, value); };
}

Arrange Both(Arrange a, Arrange b) {
  return [=](BodyWorld& t, CInstance* s, CInstance* o) {
    a(t, s, o);
    b(t, s, o);
  };
}

TEST_F(Knockouts, AFallOntoAnNpcKnocksItOutOrStunsIt) {
  enum Outcome { kNothing, kStun, kAsleep, kFreed, kCapturedStays };
  struct Case {
    const char* name;
    const char* faller;
    const char* below;
    Arrange arrange;
    Outcome outcome;
  };
  auto none = [](BodyWorld&, CInstance*, CInstance*) {};
  auto lightItem = Both(SetTo(v::weight, 1), SetTo(v::inanimate, 1));
  auto barrel = Both(SetTo(v::weight, 3), SetTo(v::inanimate, 1));
  auto captured = SetTo(v::bodyState, bs::kCaptured, true);
  const std::vector<Case> cases = {
      {"the player after a short fall stuns a guard", "obj_player", kGuard, none, kStun},
      {"the player after a long fall knocks it out", "obj_player", kGuard, SetTo(v::vspTimer, 20), kAsleep},
      {"a guard after 20 steps only stuns", kGuard, kGuard, SetTo(v::vspTimer, 20), kStun},
      {"a guard after 30 steps knocks out", kGuard, kGuard, SetTo(v::vspTimer, 30), kAsleep},
      {"the player knocks out a heavy", "obj_player", kHeavy, none, kAsleep},
      {"a light item does nothing", kBody, kGuard, lightItem, kNothing},
      {"a barrel knocks out a guard", kBody, kGuard, barrel, kAsleep},
      {"a bobcat on a bobcat does nothing", kBobcat, kBobcat, none, kNothing},
      {"an ally on an ally does nothing", kAlly, kAlly, none, kNothing},
      {"an ally of weight 3 on an ally counts", kAlly, kAlly, SetTo(v::weight, 3), kAsleep},
      {"never the boss", "obj_player", kBoss, none, kNothing},
      {"not a sleeper", "obj_player", kGuard, SetTo(v::state, 10, true), kNothing},
      {"not the dead", "obj_player", kGuard, SetTo(v::hp, 0, true), kNothing},
      {"not a mantling NPC", "obj_player", kGuard, SetTo(v::bodyState, bs::kMantling, true), kNothing},
      {"not a swimming NPC", "obj_player", kGuard, SetTo(v::bodyState, bs::kSwimming, true), kNothing},
      {"not a vertically locked NPC", "obj_player", kGuard, SetTo(v::verticalState, 5, true), kNothing},
      {"not one hidden in a coffin", "obj_player", kGuard, SetTo(v::isHidingInCoffin, 1, true), kNothing},
      {"not one hidden in grass", "obj_player", kGuard, SetTo(v::isHiddenInGrass, 1, true), kNothing},
      {"not one standing on nothing", "obj_player", kGuard, SetTo(v::vC, -4, true), kNothing},
      {"not a frozen NPC", "obj_player", kGuard,
       [](BodyWorld& t, CInstance*, CInstance* target) { t.Set(target, v::freezeBlock, t.Id(t.Wall(900, 900))); },
       kNothing},
      {"a befriended bobcat in the forest", "obj_player", kBobcat, SetTo(v::alignment, 0, true), kStun},
      {"a captured ally is freed by a knock-out", kBody, kAlly, Both(barrel, captured), kFreed},
      {"a stun leaves a captured ally captured", "obj_player", kAlly, captured, kCapturedStays},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    calls.clear();
    CInstance* below = Npc(k.below, 200, 200);
    OnFloor(below);
    CInstance* faller = w.Create(k.faller, 200, 180);  // its bottom edge 13 pixels above the NPC's origin
    Set(faller, v::vsp, 7);
    k.arrange(*this, faller, below);
    Script("scr_fall_ko", faller);
    EXPECT_EQ(Get(faller, v::throwableCollision), Id(below)) << "the NPC below is found";
    std::vector<std::string> expected;
    switch (k.outcome) {
      case kNothing: break;
      case kStun: expected = {At("scr_enemy_stun", below)}; break;
      case kAsleep: expected = {At("scr_fall_asleep", below)}; break;
      case kFreed: expected = {"scr_ally_free(" + std::to_string(below->id) + ",0)"}; break;
      case kCapturedStays: break;
    }
    const bool npcFaller = truthy(Get(faller, v::npc));
    if (k.outcome != kNothing && npcFaller) expected.push_back(At("scr_enemy_stun", faller));
    const bool reacted = k.outcome != kNothing;
    if (reacted) expected.push_back(At("scr_screenshake", faller) + "(1,3)");
    EXPECT_EQ(calls, expected);
    const bool player = k.faller == std::string("obj_player");
    EXPECT_EQ(Get(faller, v::vsp), !reacted ? 7 : player ? -3.5 : -0.7) << "the faller bounces";
    if (reacted) {
      EXPECT_EQ(Get(faller, v::vspTimer), 0);
    }
    if (reacted && truthy(Get(faller, v::inanimate))) {
      EXPECT_EQ(Get(faller, v::hp), 0);
    }
    w.Call("instance_destroy", {Id(below)});
    w.Call("instance_destroy", {Id(faller)});
  }
}

TEST_F(Knockouts, ThePlayerEarnsTheAchievementOnlyWhenTheNpcFallsAsleep) {
  struct Case {
    const char* name;
    double vspTimer;
    std::vector<int> charms;
    size_t achievements;
  };
  for (const Case& k : std::vector<Case>{{"a long fall", 20, {}, 1},
                                         {"the landing-stun charm", 0, {25}, 1},
                                         {"a short fall", 0, {}, 0}}) {
    SCOPED_TRACE(k.name);
    equippedCharms = k.charms;
    const size_t before = achievements->size();
    CInstance* below = Npc(kGuard, 200, 200);
    OnFloor(below);
    CInstance* faller = Player(200, 180);
    Set(faller, v::vsp, 7);
    Set(faller, v::vspTimer, k.vspTimer);
    Script("scr_fall_ko", faller);
    ASSERT_EQ(achievements->size() - before, k.achievements);
    if (k.achievements > 0) {
      EXPECT_EQ(achievements->back().args[0], 21);
    }
    w.Call("instance_destroy", {Id(below)});
    w.Call("instance_destroy", {Id(faller)});
  }
}

TEST_F(Knockouts, AnOrangeAlwaysGivesTheFullSleepAndIsSpent) {
  CInstance* guard = Npc(kGuard, 200, 200);
  OnFloor(guard);
  Set(guard, v::inView, 1);
  CInstance* orange = w.Create("obj_orange", 200, 180);
  Set(orange, v::vsp, 7);
  Set(orange, v::inView, 0);
  const size_t soundsBefore = sounds->size();
  Script("scr_fall_ko", orange);
  EXPECT_EQ(calls, std::vector<std::string>{At("scr_fall_asleep", guard)});
  EXPECT_EQ(Get(orange, v::hp), 0);
  EXPECT_EQ(sounds->size(), soundsBefore) << "no thud for the orange's victim";

  // Thrown, the same.
  calls.clear();
  CInstance* other = Npc(kGuard, 300, 200);
  OnFloor(other);
  CInstance* thrown = w.Create("obj_orange", 280, 200);
  Set(thrown, v::movementState, ms::kMaintain);
  Set(thrown, v::hsp, 5);
  Set(thrown, v::inView, 0);
  Script("scr_throw_ko", thrown);
  EXPECT_EQ(calls, std::vector<std::string>{At("scr_fall_asleep", other)});
  EXPECT_EQ(Get(thrown, v::hp), 0);
}

TEST_F(Knockouts, TheThudPlaysInViewOnceTheOpeningCameraIsOver) {
  struct Case {
    const char* name;
    double inView;
    double viewStartTimer;
    bool plays;
  };
  for (const Case& k : std::vector<Case>{{"in view, after the opening", 1, 10, true},
                                         {"out of view", 0, 10, false},
                                         {"during the opening", 1, 9, false}}) {
    SCOPED_TRACE(k.name);
    w.Set(controller, v::viewStartTimer, k.viewStartTimer);
    CInstance* guard = Npc(kGuard, 200, 200);
    OnFloor(guard);
    Set(guard, v::inView, k.inView);
    CInstance* player = Player(200, 180);
    Set(player, v::vsp, 7);
    Set(player, v::inView, 0);
    const size_t before = sounds->size();
    Script("scr_fall_ko", player);
    ASSERT_EQ(sounds->size() - before, k.plays ? 1u : 0u);
    if (k.plays) {
      EXPECT_EQ(sounds->back().args[0], Val(snd::snd_body_land_high));
      EXPECT_EQ(sounds->back().args[1], Get(guard, v::emitterLoud));
    }
    w.Call("instance_destroy", {Id(guard)});
    w.Call("instance_destroy", {Id(player)});
  }
}

TEST_F(Knockouts, NoFallKnockOutForBodiesThatCannotFallOnto) {
  struct Case {
    const char* name;
    Arrange arrange;
  };
  const std::vector<Case> cases = {
      {"rising", SetTo(v::vsp, 1)},
      {"vertically free", SetTo(v::verticalState, 0)},
      {"vertically locked", SetTo(v::verticalState, 5)},
      {"weightless", SetTo(v::weight, 0)},
      {"an element ball", SetTo(v::isElement, 1)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* guard = Npc(kGuard, 200, 200);
    OnFloor(guard);
    CInstance* player = Player(200, 180);
    Set(player, v::vsp, 7);
    k.arrange(*this, player, guard);
    Set(player, v::throwableCollision, 12345);
    Script("scr_fall_ko", player);
    EXPECT_EQ(Get(player, v::throwableCollision), 12345) << "not even a search";
    EXPECT_TRUE(calls.empty());
    w.Call("instance_destroy", {Id(guard)});
    w.Call("instance_destroy", {Id(player)});
  }
  // The villagers' opening room knows no fall knock-out.
  w.GoToRoom("room_village_start_backup");
  CInstance* guard = Npc(kGuard, 200, 200);
  OnFloor(guard);
  CInstance* player = Player(200, 180);
  Set(player, v::vsp, 7);
  Script("scr_fall_ko", player);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Knockouts, ABefriendedBobcatAtHomeIsNeverKnockedOut) {
  w.Set(controller, v::roomType, 0);  // the village
  CInstance* bobcat = Npc(kBobcat, 200, 200);
  OnFloor(bobcat);
  Set(bobcat, v::alignment, 0);
  CInstance* player = Player(200, 180);
  Set(player, v::vsp, 7);
  Script("scr_fall_ko", player);
  CInstance* thrower = Npc(kAlly, 180, 200);
  Set(thrower, v::movementState, ms::kMaintain);
  Set(thrower, v::hsp, 5);
  Script("scr_throw_ko", thrower);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Knockouts, ABodyThrownIntoAnNpcStunsIt) {
  enum Outcome { kNothing, kStun, kSoundOnly };
  struct Case {
    const char* name;
    const char* thrown;
    const char* hit;
    Arrange arrange;
    Outcome outcome;
  };
  auto none = [](BodyWorld&, CInstance*, CInstance*) {};
  auto barrel = SetTo(v::weight, 3);
  const std::vector<Case> cases = {
      {"an ally thrown at a guard", kAlly, kGuard, none, kStun},
      {"a guard thrown at an ally", kGuard, kAlly, none, kStun},
      {"a guard thrown at a guard", kGuard, kGuard, none, kNothing},
      {"a barrel thrown at a guard", kBody, kGuard, barrel, kStun},
      {"a light body thrown at a guard", kBody, kGuard, SetTo(v::weight, 1), kNothing},
      {"an ally thrown at a heavy", kAlly, kHeavy, none, kNothing},
      {"a barrel at the boss", kBody, kBoss, barrel, kStun},
      {"in the Target mode", kAlly, kGuard, SetTo(v::movementState, ms::kTarget), kNothing},
      {"while held", kAlly, kGuard, SetTo(v::bodyState, bs::kHeld), kNothing},
      {"while sliding", kAlly, kGuard, SetTo(v::bodyState, bs::kSliding), kNothing},
      {"an element ball", kBody, kGuard, Both(barrel, SetTo(v::isElement, 1)), kNothing},
      {"an attacking NPC", kBody, kGuard, Both(barrel, SetTo(v::bodyState, bs::kAttacking, true)), kNothing},
      {"a recovering NPC", kBody, kGuard, Both(barrel, SetTo(v::bodyState, bs::kAttackingCooldown, true)),
       kNothing},
      {"an NPC standing on nothing", kBody, kGuard, Both(barrel, SetTo(v::vC, -4, true)), kNothing},
      {"a sleeping NPC", kBody, kGuard, Both(barrel, SetTo(v::state, 10, true)), kNothing},
      {"a captured ally only thuds", kBody, kAlly, Both(barrel, SetTo(v::bodyState, bs::kCaptured, true)),
       kSoundOnly},
      {"a dead NPC only thuds", kBody, kGuard, Both(barrel, SetTo(v::bodyState, bs::kDead, true)), kSoundOnly},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    calls.clear();
    CInstance* hit = Npc(k.hit, 200, 200);
    OnFloor(hit);
    Set(hit, v::inView, 1);
    CInstance* thrown = w.Create(k.thrown, 180, 200);  // 20 pixels left, flying right
    Set(thrown, v::movementState, ms::kMaintain);
    Set(thrown, v::hsp, 5);
    Set(thrown, v::vsp, 2);
    Set(thrown, v::moveSpeedIntended, 5);
    Set(thrown, v::vspTimer, 9);
    Set(thrown, v::collisionType, 2);
    k.arrange(*this, thrown, hit);
    const size_t soundsBefore = sounds->size();
    Script("scr_throw_ko", thrown);
    std::vector<std::string> expected;
    if (k.outcome == kStun) expected.push_back(At("scr_enemy_stun", hit));
    const bool reacted = k.outcome != kNothing;
    if (reacted && truthy(Get(thrown, v::npc))) expected.push_back(At("scr_enemy_stun", thrown));
    if (reacted) expected.push_back(At("scr_screenshake", thrown) + "(1,10)");
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(sounds->size() - soundsBefore, reacted ? 1u : 0u);
    if (reacted) {  // a weak rebound
      EXPECT_EQ(Get(thrown, v::vsp), -0.2);
      EXPECT_EQ(Get(thrown, v::moveSpeedIntended), 0.5);
      EXPECT_EQ(Get(thrown, v::dir), -1);
      EXPECT_EQ(Get(thrown, v::move), -1);
      EXPECT_EQ(Get(thrown, v::hsp), 0.5);
      EXPECT_EQ(Get(thrown, v::movementState), ms::kMaintain);
      EXPECT_EQ(Get(thrown, v::vspTimer), 0);
      EXPECT_EQ(Get(thrown, v::collisionType), 0);
    } else {
      EXPECT_EQ(Get(thrown, v::hsp), 5);
      EXPECT_EQ(Get(thrown, v::vspTimer), 9);
    }
    w.Call("instance_destroy", {Id(hit)});
    w.Call("instance_destroy", {Id(thrown)});
  }
}

TEST_F(Knockouts, OnlyAnNpcAheadIsHit) {
  struct Case {
    const char* name;
    double thrownX;
    double hsp;
    bool hits;
  };
  // The guard stands at x 200; the thrown body's next box reaches it in each case.
  for (const Case& k : std::vector<Case>{{"ahead, flying right", 190, 5, true},
                                         {"behind, flying right", 205, 5, false},
                                         {"ahead, flying left", 210, -5, true},
                                         {"behind, flying left", 195, -5, false}}) {
    SCOPED_TRACE(k.name);
    calls.clear();
    CInstance* guard = Npc(kGuard, 200, 200);
    OnFloor(guard);
    CInstance* barrel = Body(k.thrownX, 200);
    Set(barrel, v::weight, 3);
    Set(barrel, v::movementState, ms::kMaintain);
    Set(barrel, v::hsp, k.hsp);
    Script("scr_throw_ko", barrel);
    EXPECT_EQ(Get(barrel, v::throwableCollisionSide), Id(guard));
    EXPECT_EQ(!calls.empty(), k.hits);
    w.Call("instance_destroy", {Id(guard)});
    w.Call("instance_destroy", {Id(barrel)});
  }
}

}  // namespace
}  // namespace kv::game::test
