// The free state's entry after an attack (an NPC stands down or chases on,
// seeing its target, losing it where it stands or at cover ahead) and after
// a mantle (the player at the end of its mantle with what it carries, an
// NPC on the ledge top getting going again).
#include <gtest/gtest.h>

#include <functional>

#include "game/core/api/api.h"
#include "game/core/enums.h"
#include "tests/game/bodies/body_world.h"

namespace kv::game::test {
namespace {

namespace bs = enums::body_state;

class FreeAfterAttackAndMantle : public ::testing::Test, public BodyWorld {
 protected:
  void SetUp() override {
    w.AddSprite(SpriteSpec{.name = "spr_test_idle", .width = 16, .height = 16, .origin_x = 8, .origin_y = 8});
    w.AddSprite(SpriteSpec{.name = "spr_test_alert", .width = 16, .height = 16, .origin_x = 8, .origin_y = 8});
    ASSERT_TRUE(Start());
    turns = &w.SpyScript("scr_turn");
    spotted = &w.SpyScript("scr_spot_player");
    idle = w.SpriteIndex("spr_test_idle");
    alert = w.SpriteIndex("spr_test_alert");
  }
  CInstance* Attacker(const char* object, double x, double dir) {
    CInstance* npc = Npc(object, x, 200);
    Set(npc, v::idleSprite, idle);
    Set(npc, v::alertSprite, alert);
    Set(npc, v::walkingSprite, idle);
    Set(npc, v::imageSpeedDefault, 0.25);
    Set(npc, v::dir, dir);
    Set(npc, v::detectionTimerMax, 60);
    Set(npc, v::detectionLostTimerMax, 180);
    Set(npc, v::lastKnownPositionOffset, 4);
    Set(npc, v::stateSpriteScaleDefault, 1.5);
    Set(npc, v::moveSpeedIntended, 9);
    OnFloor(npc);
    return npc;
  }
  void Free(CInstance* body, double from) {
    Put(body, from);
    ChangeState(body, bs::kFree);
  }

  const std::vector<ScriptCall>* turns = nullptr;
  const std::vector<ScriptCall>* spotted = nullptr;
  double idle = -1, alert = -1;
};

TEST_F(FreeAfterAttackAndMantle, AnNpcWithoutALivingTargetStandsDown) {
  struct Case {
    const char* name;
    const char* object;
    bool targetExists;
    bool standsDown;
  };
  for (const Case& k : std::vector<Case>{{"an archer whose target is gone", kArcher, false, true},
                                         {"an archer whose target is dead", kArcher, true, true},
                                         {"a guard keeps its look and speed", kGuard, true, false}}) {
    SCOPED_TRACE(k.name);
    CInstance* npc = Attacker(k.object, 200, 1);
    w.Set(npc, bv::sprite_index, alert);
    if (k.targetExists) {
      CInstance* target = Player(260, 200);
      Set(target, v::hp, 0);
      Set(npc, v::alertTarget, Id(target));
    }
    Set(npc, v::doDamage, 0);
    Set(npc, v::delayedAttackTimer, 6);
    w.Set(npc, bv::image_index, 3);
    Free(npc, bs::kAttacking);
    EXPECT_EQ(w.Get(npc, bv::sprite_index), k.standsDown ? idle : alert);
    EXPECT_EQ(Get(npc, v::moveSpeedIntended), k.standsDown ? 0 : 9);
    // Re-armed in every case.
    EXPECT_EQ(w.Get(npc, bv::image_index), 0);
    EXPECT_EQ(Get(npc, v::doDamage), 1);
    EXPECT_EQ(Get(npc, v::delayedAttackTimer), 0);
  }
}

TEST_F(FreeAfterAttackAndMantle, AChasingNpcSeesItsTargetOrLosesIt) {
  enum Result { kSees, kLosesWhereItStands, kKeepsWhatItHad, kCoverAhead };
  struct Case {
    const char* name;
    double targetX;
    std::function<void(FreeAfterAttackAndMantle&, CInstance* npc, CInstance* target)> arrange;
    Result result;
    double coverX = 0;  // the cover's x for kCoverAhead
  };
  auto lostBefore = [](FreeAfterAttackAndMantle& t, CInstance* npc, CInstance*) { t.Set(npc, v::detectionLost, 1); };
  auto wallBetween = [](FreeAfterAttackAndMantle& t, CInstance*, CInstance*) { t.Wall(230, 200); };
  const std::vector<Case> cases = {
      {"a visible target ahead", 260, [](auto&, auto*, auto*) {}, kSees},
      {"a target behind, sighted before", 140, [](auto&, auto*, auto*) {}, kSees},
      {"a target behind after losing it", 140, lostBefore, kLosesWhereItStands},
      {"an invisible target",
       260,
       [](FreeAfterAttackAndMantle& t, CInstance*, CInstance* target) { t.Set(target, v::isVisible, 0); },
       kLosesWhereItStands},
      {"a target behind a wall", 260, wallBetween, kLosesWhereItStands},
      {"a target behind a wall, kept",
       260,
       [&](FreeAfterAttackAndMantle& t, CInstance* npc, CInstance* target) {
         wallBetween(t, npc, target);
         t.Set(npc, v::keepAlertTarget, 1);
       },
       kKeepsWhatItHad},
      {"lost in grass 48 pixels ahead",
       140,
       [&](FreeAfterAttackAndMantle& t, CInstance* npc, CInstance* target) {
         lostBefore(t, npc, target);
         t.Set(npc, v::cutAdditionalGrass, 1);
         t.w.Create("obj_grass", 248, 200);
         t.w.Create("obj_grass", 264, 200);
       },
       kCoverAhead, 248},
      {"lost, grass only 64 pixels ahead",
       140,
       [&](FreeAfterAttackAndMantle& t, CInstance* npc, CInstance* target) {
         lostBefore(t, npc, target);
         t.Set(npc, v::cutAdditionalGrass, 1);
         t.w.Create("obj_grass", 264, 200);
       },
       kCoverAhead, 264},
      {"lost, grass preferred to a snow pile",
       140,
       [&](FreeAfterAttackAndMantle& t, CInstance* npc, CInstance* target) {
         lostBefore(t, npc, target);
         t.Set(npc, v::cutAdditionalGrass, 1);
         t.w.Create("obj_snow_pile", 248, 200);
         t.w.Create("obj_grass", 264, 200);
       },
       kCoverAhead, 264},
      {"lost without looking for cover",
       140,
       [&](FreeAfterAttackAndMantle& t, CInstance* npc, CInstance* target) {
         lostBefore(t, npc, target);
         t.w.Create("obj_grass", 248, 200);
       },
       kLosesWhereItStands},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* npc = Attacker(kGuard, 200, 1);
    CInstance* target = Player(k.targetX, 200);
    Set(npc, v::alertTarget, Id(target));
    Set(npc, v::myLastKnownPositionX, 7);
    Set(npc, v::myLastKnownPositionY, 8);
    Set(npc, v::detectionLostTimer, 5);
    Set(npc, v::stateSpriteScale, 3);
    CInstance* marker = w.Create("obj_last_known_position", 0, 0);
    const double markerId = Id(marker);
    k.arrange(*this, npc, target);
    Free(npc, bs::kAttacking);
    EXPECT_EQ(w.Get(npc, bv::sprite_index), alert);
    switch (k.result) {
      case kSees:
        EXPECT_EQ(Get(npc, v::myLastKnownPositionX), k.targetX + 4);
        EXPECT_EQ(Get(npc, v::myLastKnownPositionY), 200);
        EXPECT_EQ(Get(npc, v::grassCutX), k.targetX + 4);
        EXPECT_EQ(Get(npc, v::detectionLost), 0);
        EXPECT_EQ(Get(npc, v::detectionTimer), 0);
        EXPECT_EQ(Get(npc, v::detectionLostTimer), 0);
        EXPECT_EQ(Get(npc, v::stateSpriteScale), 1.5);
        EXPECT_EQ(Get(npc, v::moveSpeedIntended), 3);
        break;
      case kLosesWhereItStands:
        EXPECT_EQ(Get(npc, v::detectionLost), 1);
        EXPECT_EQ(Get(npc, v::detectionTimer), 60);
        EXPECT_EQ(Get(npc, v::detectionLostTimer), 180);
        EXPECT_EQ(Get(npc, v::myLastKnownPositionX), 200);
        EXPECT_EQ(Get(npc, v::grassCutX), 200);
        break;
      case kKeepsWhatItHad:
        EXPECT_EQ(Get(npc, v::detectionLost), 0);
        EXPECT_EQ(Get(npc, v::detectionTimer), 0);
        EXPECT_EQ(Get(npc, v::detectionLostTimer), 5);
        EXPECT_EQ(Get(npc, v::myLastKnownPositionX), 7);
        break;
      case kCoverAhead:
        EXPECT_EQ(Get(npc, v::myLastKnownPositionX), k.coverX);
        EXPECT_EQ(Get(npc, v::grassCutX), k.coverX);
        EXPECT_EQ(Get(npc, v::detectionTimer), 60);
        EXPECT_EQ(Get(npc, v::detectionLostTimer), 0);
        EXPECT_EQ(Get(npc, v::moveSpeedIntended), 3);
        EXPECT_FALSE(w.Alive(markerId)) << "the old markers go";
        break;
    }
    if (k.result != kCoverAhead) {
      EXPECT_TRUE(w.Alive(markerId));
    }
    for (const char* o : {"obj_grass", "obj_snow_pile", "obj_wall", "obj_last_known_position"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
    w.Step();
  }
}

TEST_F(FreeAfterAttackAndMantle, AStandingChaserTurnsToItsTarget) {
  struct Case {
    const char* name;
    double dir, targetX;
    bool inAir;
    std::vector<double> turns;
  };
  for (const Case& k : std::vector<Case>{{"target right, facing left", -1, 260, false, {1}},
                                         {"target left, facing right", 1, 140, false, {-1}},
                                         {"already facing it", 1, 260, false, {}},
                                         {"level with it", 1, 200, false, {}},
                                         {"in the air", -1, 260, true, {}}}) {
    SCOPED_TRACE(k.name);
    CInstance* npc = Attacker(kGuard, 200, k.dir);
    if (k.inAir) Set(npc, v::vsp, 2);
    Set(npc, v::alertTarget, Id(Player(k.targetX, 200)));
    const size_t before = turns->size();
    Free(npc, bs::kAttacking);
    std::vector<double> seen;
    for (size_t i = before; i < turns->size(); ++i) seen.push_back((*turns)[i].args[0].num());
    EXPECT_EQ(seen, k.turns);
  }
}

TEST_F(FreeAfterAttackAndMantle, APlayerStandsAtTheEndOfItsMantle) {
  for (bool down : {false, true}) {
    SCOPED_TRACE(down ? "mantle down" : "mantle up");
    CInstance* player = Player(100, 100);
    Set(player, v::idleSprite, idle);
    Set(player, v::hangingSprite, alert);
    Set(player, v::mantlingDown, down ? 1 : 0);
    Set(player, v::mantlingOriginX, 60);
    Set(player, v::mantlingOriginY, 70);
    Set(player, v::mantlingDestinationX, 80);
    Set(player, v::mantleOffsetY, 5);
    Set(player, v::crouching, 1);
    Set(player, v::forceCrouch, 1);
    Set(player, v::canStand, 0);
    Set(player, v::crouchTimer, 4);
    w.Set(player, bv::mask_index, w.SpriteIndex("spr_player_duck"));
    Free(player, bs::kMantling);
    EXPECT_EQ(w.Get(player, bv::x), down ? 60 : 80);
    EXPECT_EQ(w.Get(player, bv::y), down ? 70 : 75);
    EXPECT_EQ(w.Get(player, bv::sprite_index), down ? alert : idle);
    EXPECT_EQ(w.Get(player, bv::mask_index), w.SpriteIndex(down ? "spr_player_idle" : "spr_player_duck"));
    EXPECT_EQ(Get(player, v::canStand), down ? 1 : 0);
    EXPECT_EQ(Get(player, v::mantlingDown), 0);
    EXPECT_EQ(Get(player, v::justMantledTimer), 0);
  }
}

TEST_F(FreeAfterAttackAndMantle, WhatThePlayerCarriesFollowsItOffTheLedge) {
  w.FakeScript("scr_carrying", [](Ctx&, Args) { return Val(1); });  // its code comes later
  for (double carriedHp : {100.0, 0.0}) {
    SCOPED_TRACE(carriedHp);
    CInstance* player = Player(100, 100);
    Set(player, v::mantlingDestinationX, 80);
    Set(player, v::mantlingOriginY, 70);
    Set(player, v::mantleOffsetY, 0);
    Set(player, v::carryOffsetX, 2);
    Set(player, v::carryOffsetY, -10);
    Set(player, v::hsp, 3);
    Set(player, v::vsp, -5);
    CInstance* carried = Npc(kAlly, 300, 300);
    CInstance* arm = w.Create("obj_particle", 0, 0);
    Set(arm, v::parent, Id(carried));
    Set(carried, v::arm, Id(arm));
    Set(carried, v::hp, carriedHp);
    Set(carried, v::parent, Id(player));
    Set(player, v::throwable, Id(carried));
    Free(player, bs::kMantling);
    const bool follows = carriedHp > 0;
    EXPECT_EQ(w.Get(carried, bv::x), follows ? 80 + 2 + 3 : 300);
    EXPECT_EQ(w.Get(carried, bv::y), follows ? 70 - 10 - 3 : 300);
    EXPECT_EQ(w.Get(arm, bv::x), follows ? 85 : 0);
  }
}

TEST_F(FreeAfterAttackAndMantle, AnNpcIsSetDownOnTheLedgeTopAndGetsGoingAgain) {
  // The ledge block at (300, 132) has its top at 116; the NPC's destination
  // (300, 110) puts its bottom edge at 117, inside the block.
  struct Case {
    const char* name;
    bool passableLedge;
    double temperature;
    double awareness;
    double expectedY;
    double intended;  // 9: kept
  };
  const std::vector<Case> cases = {
      {"a solid ledge lifts it above the block", false, 0, 1, 108, 1},
      {"a passable ledge leaves it at the destination", true, 0, 1, 110, 1},
      {"alert", false, 0, 5, 108, 3},
      {"idle keeps its speed", false, 0, 0, 108, 9},
      {"searching", false, 0, 6, 108, 1},
      {"frozen stiff: placed, no new look or speed", false, -100, 5, 108, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* ledge = Wall(300, 132);
    Set(ledge, v::passable, k.passableLedge ? 1 : 0);
    CInstance* npc = Attacker(kGuard, 200, 1);
    Set(npc, v::state, k.awareness);
    Set(npc, v::temperature, k.temperature);
    Set(npc, v::mantlingDestinationX, 300);
    Set(npc, v::mantlingDestinationY, 110);
    Set(npc, v::vsp, 3);
    Set(npc, v::hC, 100001);
    Set(npc, v::jumpAttempts, 2);
    w.Set(npc, bv::mask_index, w.SpriteIndex("spr_test_body"));
    w.Set(npc, bv::sprite_index, -1);
    Free(npc, bs::kMantling);
    EXPECT_EQ(w.Get(npc, bv::x), 300);
    EXPECT_EQ(w.Get(npc, bv::y), k.expectedY);
    EXPECT_EQ(Get(npc, v::vsp), 0);
    EXPECT_EQ(Get(npc, v::moveSpeedIntended), k.intended);
    const bool warm = k.temperature > -100;
    EXPECT_EQ(w.Get(npc, bv::sprite_index), !warm ? -1 : k.awareness == 5 ? alert : idle);
    EXPECT_EQ(Get(npc, v::jumpAttempts), 0);
    EXPECT_EQ(Get(npc, v::verticalCollisionNext), 332);
    w.Call("instance_destroy", {Id(ledge)});
    w.Call("instance_destroy", {Id(npc)});
    w.Step();
  }
}

TEST_F(FreeAfterAttackAndMantle, AVisiblePlayerRightAheadFillsTheAlertMeterAtOnce) {
  struct Case {
    const char* name;
    double alignment;
    bool withCone;
    double playerVisible;
    bool spots;
  };
  for (const Case& k : std::vector<Case>{{"an enemy with its cone", 1, true, 1, true},
                                         {"an NPC of the player's side", 0, true, 1, false},
                                         {"without a cone", 1, false, 1, false},
                                         {"an invisible player", 1, true, 0, false}}) {
    SCOPED_TRACE(k.name);
    CInstance* npc = Attacker(kGuard, 200, 1);
    Set(npc, v::alignment, k.alignment);
    Set(npc, v::alertBuildTimer, 0);
    Set(npc, v::alertBuildTimerMax, 30);
    Set(npc, v::mantlingDestinationX, 300);
    Set(npc, v::mantlingDestinationY, 50);
    if (k.withCone) Set(npc, v::visionCone, Id(w.Create("obj_particle", 300, 50)));
    CInstance* player = Player(306, 50);  // overlapping a quarter width ahead
    Set(player, v::isVisible, k.playerVisible);
    const size_t before = spotted->size();
    Free(npc, bs::kMantling);
    EXPECT_EQ(Get(npc, v::alertBuildTimer), k.spots ? 30 : 0);
    ASSERT_EQ(spotted->size() - before, k.spots ? 1u : 0u);
    if (k.spots) {
      EXPECT_EQ(spotted->back().args[0], Id(player));
      EXPECT_EQ(spotted->back().args[1], Id(npc));
    }
    w.Call("instance_destroy", {Id(npc)});
    w.Call("instance_destroy", {Id(player)});
  }
}

}  // namespace
}  // namespace kv::game::test
