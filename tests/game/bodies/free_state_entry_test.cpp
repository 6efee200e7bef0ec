// The free state's entry: what a body settles depends on the state it
// leaves (standing up, leaving water, a transplant, a climb, a crouch, a
// carrier's hands, a grapple, aiming, a turn, sheathing, a hang, the
// default look), and the turning entry's animation.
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

class FreeStateEntry : public ::testing::Test, public BodyWorld {
 protected:
  void SetUp() override {
    w.AddSprite(SpriteSpec{.name = "spr_test_idle", .width = 16, .height = 16, .origin_x = 8, .origin_y = 8});
    w.AddSprite(SpriteSpec{.name = "spr_test_alert", .width = 16, .height = 16, .origin_x = 8, .origin_y = 8});
    w.AddRoom(RoomSpec{.name = "room_village_meteor"});
    ASSERT_TRUE(Start());
    // Stand-ins for scripts of later parts of the game.
    w.FakeScript("scr_inview", [this](Ctx&, Args) { return Val(inView ? 1 : 0); });
    w.FakeScript("scr_state_change", [this](Ctx& c, Args a) {
      awarenessChanges.push_back(a[0].num());
      c[v::state] = a[0];
      return Val(0);
    });
    sounds = &w.SpyScript("scr_sound");
    interactiveChecks = &w.SpyScript("scr_is_interactive");
    idle = w.SpriteIndex("spr_test_idle");
    alert = w.SpriteIndex("spr_test_alert");
  }
  // An NPC with its look and speeds (idle and alert sprites, default 1,
  // walk 1.5, sprint 3, panic 2.5, animation 0.25).
  CInstance* Guard(double x = 100, double y = 100, const char* object = kGuard) {
    CInstance* npc = Npc(object, x, y);
    Set(npc, v::idleSprite, idle);
    Set(npc, v::alertSprite, alert);
    Set(npc, v::walkingSprite, idle);
    Set(npc, v::imageSpeedDefault, 0.25);
    return npc;
  }
  void Free(CInstance* body, double from) {
    Put(body, from);
    ChangeState(body, bs::kFree);
  }

  bool inView = true;
  std::vector<double> awarenessChanges;
  const std::vector<ScriptCall>* sounds = nullptr;
  const std::vector<ScriptCall>* interactiveChecks = nullptr;
  double idle = -1, alert = -1;
};

TEST_F(FreeStateEntry, StatesWithoutAHandlerGiveAnEntityItsIdleLook) {
  struct Case {
    const char* name;
    const char* object;
    double from;
    double isElement;
    bool idleLook;
  };
  const std::vector<Case> cases = {
      {"an NPC landing from a jump", kGuard, bs::kJumping, 0, true},
      {"an NPC at the end of a sleep fall", kGuard, bs::kSleepFall, 0, true},
      {"an NPC leaving a door", kGuard, bs::kDoorTravelling, 0, true},
      {"an NPC leaving underhang", kGuard, bs::kUnderhang, 0, true},
      {"an element body keeps its look", kGuard, bs::kJumping, 1, false},
      {"a body that is no entity keeps its look", kBody, bs::kJumping, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* body = w.Create(k.object, 100, 100);
    Set(body, v::idleSprite, idle);
    Set(body, v::imageSpeedDefault, 0.25);
    Set(body, v::isElement, k.isElement);
    w.Set(body, bv::sprite_index, alert);
    w.Set(body, bv::image_index, 3);
    Free(body, k.from);
    EXPECT_EQ(w.Get(body, bv::sprite_index), k.idleLook ? idle : alert);
    EXPECT_EQ(w.Get(body, bv::mask_index), k.idleLook ? idle : -1);
    EXPECT_EQ(w.Get(body, bv::image_index), k.idleLook ? 0 : 3);
    EXPECT_EQ(w.Get(body, bv::image_speed), static_cast<float>(k.idleLook ? 0.25 : 0.1));
  }
}

TEST_F(FreeStateEntry, APlayerStandsUpWithTheMaskItHasRoomFor) {
  struct Case {
    const char* name;
    double from, canStand, forceCrouch, camera;
    const char* mask;
    bool stops;
  };
  const std::vector<Case> cases = {
      {"after a stun", bs::kStunned, 1, 0, 0, "spr_player_idle", false},
      {"under a low gap", bs::kSliding, 1, 1, 0, "spr_player_duck", false},
      {"without head room", bs::kSleepWake, 0, 0, 0, "spr_player_duck", false},
      {"holding the camera key", bs::kStunned, 1, 0, 1, "spr_player_idle", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* player = Player(100, 100);
    Set(player, v::idleSprite, idle);
    Set(player, v::canStand, k.canStand);
    Set(player, v::forceCrouch, k.forceCrouch);
    Set(player, v::key_camera, k.camera);
    Set(player, v::moveSpeed, 2);
    Set(player, v::moveSpeedIntended, 2);
    Free(player, k.from);
    EXPECT_EQ(w.Get(player, bv::mask_index), w.SpriteIndex(k.mask));
    EXPECT_EQ(w.Get(player, bv::sprite_index), idle);
    EXPECT_EQ(Get(player, v::moveSpeed), k.stops ? 0 : 2);
    EXPECT_EQ(Get(player, v::moveSpeedIntended), k.stops ? 0 : 2);
  }
}

TEST_F(FreeStateEntry, ABurningNpcThatStandsUpPanicsUnlessItIsOnThePlayersSide) {
  for (double alignment : {1.0, 0.0}) {
    SCOPED_TRACE(alignment);
    awarenessChanges.clear();
    const size_t checks = interactiveChecks->size();
    CInstance* npc = Guard();
    Set(npc, v::onFire, 1);
    Set(npc, v::alignment, alignment);
    Free(npc, bs::kStunned);
    EXPECT_EQ(interactiveChecks->size() - checks, 1u);
    EXPECT_EQ(awarenessChanges, alignment == 1 ? std::vector<double>{3} : std::vector<double>{});
    EXPECT_EQ(w.Get(npc, bv::sprite_index), idle);
  }
}

TEST_F(FreeStateEntry, LeavingTheWaterSplashesInView) {
  struct Case {
    const char* name;
    const char* object;
    bool inView;
    double coop, reduce;
    double volume;  // 0: no splash
    bool floatKept;
  };
  const std::vector<Case> cases = {
      {"the player in view", "obj_player", true, 0, 1, 1, true},
      {"the player in two-player play, reduced", "obj_player", true, 1, 1, 0.5, true},
      {"the player in two-player play, not reduced", "obj_player", true, 1, 0, 1, true},
      {"an NPC on its loud emitter", kGuard, true, 0, 0, 1, false},
      {"off screen", kGuard, false, 0, 0, 0, false},
  };
  CInstance* controller = Controller();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    inView = k.inView;
    w.Set(controller, v::coop, k.coop);
    CInstance* body = w.Create(k.object, 100, 100);
    Set(body, v::reducePlayerSoundsInCoop, k.reduce);
    Set(body, v::coopSoundReduction, 0.5);
    Set(body, v::emitterLoud, 42);
    Set(body, v::floatUp, 1);
    Set(body, v::waterRestoreTimer, 9);
    const size_t before = sounds->size();
    Free(body, bs::kSwimming);
    EXPECT_EQ(Get(body, v::waterRestoreTimer), 0);
    EXPECT_EQ(Get(body, v::floatUp), k.floatKept ? 1 : 0);
    ASSERT_EQ(sounds->size() - before, k.volume > 0 ? 1u : 0u);
    if (k.volume > 0) {
      const ScriptCall& splash = sounds->back();
      const std::vector<Val> splashes = {snd::snd_water_exit_splash_1, snd::snd_water_exit_splash_2,
                                         snd::snd_water_exit_splash_3, snd::snd_water_exit_splash_4,
                                         snd::snd_water_exit_splash_5, snd::snd_water_exit_splash_6};
      EXPECT_NE(std::find(splashes.begin(), splashes.end(), splash.args[0]), splashes.end());
      EXPECT_EQ(splash.args[1], k.object == std::string(kGuard) ? Val(42) : Val(k::noone));
      EXPECT_EQ(splash.args[7], k.volume);
    }
  }
}

TEST_F(FreeStateEntry, StandingUpFromACrouchLeavesTheCoffinItListsIn) {
  struct Case {
    const char* name;
    const char* object;
    double crouchTimer;
    bool coffinListsIt;
    const char* mask;  // nullptr: unchanged
    bool sound;
    bool leavesCoffin;  // an NPC's request for free already cleared its hiding flag
  };
  const std::vector<Case> cases = {
      {"the player after a real crouch", "obj_player", 2, true, "spr_player_idle", true, true},
      {"a crouch of one step is silent", "obj_player", 1, true, "spr_player_idle", false, true},
      {"a coffin that lists someone else", "obj_player", 2, false, "spr_player_idle", true, false},
      {"an ally villager", kAlly, 2, true, "spr_ally_ombrel_idle", true, false},
      {"a guard keeps its mask", kGuard, 2, true, nullptr, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* body = w.Create(k.object, 100, 100);
    w.Set(body, bv::mask_index, idle);
    CInstance* coffin = w.Create("obj_particle", 100, 100);
    Set(coffin, v::contents, k.coffinListsIt ? Val(Id(body)) : Val(99999));
    Set(coffin, v::full, 1);
    Set(body, v::isHidingInCoffin, 1);
    Set(body, v::myCoffin, Id(coffin));
    Set(body, v::crouchTimer, k.crouchTimer);
    const size_t before = sounds->size();
    Free(body, bs::kCrouching);
    EXPECT_EQ(Get(body, v::isHidingInCoffin), 0);
    const Val listed = k.coffinListsIt ? Val(Id(body)) : Val(99999);
    EXPECT_EQ(Get(coffin, v::contents), k.leavesCoffin ? Val(k::noone) : listed);
    EXPECT_EQ(Get(coffin, v::full), k.leavesCoffin ? 0 : 1);
    EXPECT_EQ(w.Get(body, bv::mask_index), k.mask != nullptr ? w.SpriteIndex(k.mask) : idle);
    ASSERT_EQ(sounds->size() - before, k.sound ? 1u : 0u);
    if (k.sound) {
      EXPECT_EQ(sounds->back().args[0], Val(snd::snd_player_out_of_stealth));
    }
  }
}

TEST_F(FreeStateEntry, ABodyLetGoOfLeavesItsCarrier) {
  const std::vector<ScriptCall>& detaches = w.SpyScript("scr_holding_force_detach");
  const std::vector<ScriptCall>& stopAiming = w.SpyScript("scr_stop_aiming");
  struct Case {
    const char* name;
    const char* carrier;
    std::function<void(FreeStateEntry&, CInstance* carrier, CInstance* body)> arrange;
    bool placedAtLedge, detached, throwableCleared, stopsAiming;
  };
  const std::vector<Case> cases = {
      {"a player", "obj_player", [](FreeStateEntry&, CInstance*, CInstance*) {}, false, false, true, false},
      {"an aiming player", "obj_player",
       [](FreeStateEntry& t, CInstance* carrier, CInstance*) { t.Set(carrier, v::aiming, 1); }, false, false, true,
       true},
      {"a mantling player", "obj_player",
       [](FreeStateEntry& t, CInstance* carrier, CInstance*) {
         t.Set(carrier, v::bodyState, bs::kMantling);
         t.Set(carrier, v::mantlingDestinationX, 300);
         t.Set(carrier, v::mantlingDestinationY, 50);
       },
       true, false, true, false},
      {"Vesk carrying one of this kind", "obj_ally_vesk",
       [](FreeStateEntry& t, CInstance* carrier, CInstance* body) { t.Set(carrier, v::throwable, t.Id(body)); }, false,
       true, false, false},
      {"Vesk carrying another kind", "obj_ally_vesk",
       [](FreeStateEntry& t, CInstance* carrier, CInstance*) {
         t.Set(carrier, v::throwable, t.Id(t.Player(500, 500)));
       },
       false, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* carrier = w.Create(k.carrier, 100, 100);
    CInstance* body = Guard(100, 90);
    Set(carrier, v::throwable, Id(body));
    Set(carrier, v::carrying, 1);
    Set(body, v::parent, Id(carrier));
    k.arrange(*this, carrier, body);
    const Val carried = Get(carrier, v::throwable);
    const size_t detachesBefore = detaches.size(), stopsBefore = stopAiming.size();
    Free(body, bs::kHeld);
    EXPECT_EQ(Get(body, v::parent), k::noone);
    EXPECT_EQ(Get(carrier, v::carrying), 0);
    EXPECT_EQ(w.Get(body, bv::x), k.placedAtLedge ? 300 : 100);
    EXPECT_EQ(detaches.size() - detachesBefore, k.detached ? 1u : 0u);
    EXPECT_EQ(Get(carrier, v::throwable), k.throwableCleared ? Val(k::noone) : carried);
    EXPECT_EQ(stopAiming.size() - stopsBefore, k.stopsAiming ? 1u : 0u);
  }
  // A carrier that is gone is left alone, and the body keeps its parent.
  CInstance* body = Guard();
  Set(body, v::parent, 123456);
  Free(body, bs::kHeld);
  EXPECT_EQ(Get(body, v::parent), 123456);
  // An ally villager's piggyback arm goes with it.
  CInstance* ally = Guard(100, 100, kAlly);
  CInstance* arm = w.Create("obj_particle", 100, 100);
  Set(ally, v::arm, Id(arm));
  const double armId = Id(arm);
  Free(ally, bs::kHeld);
  EXPECT_FALSE(w.Alive(armId));
}

TEST_F(FreeStateEntry, AnNpcEndingATurnOrSheathingTakesItsSpeedFromItsAwareness) {
  struct Case {
    const char* name;
    const char* object;
    double from;
    double awareness;
    double intended;  // moveSpeedIntended afterwards (9 = kept)
    double speed;     // moveSpeed afterwards (5 = kept)
  };
  const std::vector<Case> cases = {
      {"turn, alert", kGuard, bs::kTurning, 5, 3, 5},
      {"turn, panicking", kGuard, bs::kTurning, 3, 2.5, 5},
      {"turn, idle", kGuard, bs::kTurning, 0, 0, 5},
      {"turn, suspicious", kGuard, bs::kTurning, 4, 0, 5},
      {"turn, patrolling", kGuard, bs::kTurning, 1, 1, 5},
      {"turn, searching far from the last known position", kGuard, bs::kTurning, 6, 1, 5},
      {"turn, a demon searching far away", kDemon, bs::kTurning, 6, 1.5, 5},
      {"turn, surprised: the current speed", kGuard, bs::kTurning, 2, 9, 1},
      {"sheathing, alert", kGuard, bs::kSheathing, 5, 3, 5},
      {"sheathing, searching: no distance test", kDemon, bs::kUnsheathing, 6, 1, 5},
      {"sheathing, following: the current speed", kGuard, bs::kSheathing, 7, 9, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* npc = Guard(100, 100, k.object);
    Set(npc, v::state, k.awareness);
    Set(npc, v::myLastKnownPositionX, 400);
    Set(npc, v::myLastKnownPositionY, 100);
    Set(npc, v::moveSpeedIntended, 9);
    Set(npc, v::moveSpeed, 5);
    Set(npc, v::dir, 1);
    Set(npc, v::intendedTurnDirection, -1);
    Free(npc, k.from);
    EXPECT_EQ(Get(npc, v::moveSpeedIntended), k.intended);
    EXPECT_EQ(Get(npc, v::moveSpeed), k.speed);
    EXPECT_EQ(w.Get(npc, bv::sprite_index), k.awareness == 5 ? alert : idle);
    const bool turned = k.from == bs::kTurning;
    EXPECT_EQ(Get(npc, v::dir), turned ? -1 : 1);
    EXPECT_EQ(Get(npc, v::move), turned ? -1 : 1);
    EXPECT_EQ(Get(npc, v::verticalCollisionLeft), turned ? 0 : 1) << "the side it faces is 0";
    EXPECT_EQ(Get(npc, v::verticalCollisionRight), turned ? 1 : 0);
    if (turned) {
      EXPECT_EQ(Get(npc, v::intendedTurnDirection), 0);
      EXPECT_EQ(Get(npc, v::allowTurn), 0);
      EXPECT_EQ(Get(npc, v::temporaryLanternPose), -1);
    }
  }
}

TEST_F(FreeStateEntry, ASearchingNpcStopsAtTheLastKnownPositionAfterATurn) {
  struct Case {
    const char* name;
    double lastKnownX;
    bool villageMeteor;
    double intended;
  };
  for (const Case& k : std::vector<Case>{{"within 8 pixels", 108, false, 0},
                                         {"9 pixels away", 109, false, 1},
                                         {"in the meteor tutorial nothing changes", 108, true, 9}}) {
    SCOPED_TRACE(k.name);
    if (k.villageMeteor) w.GoToRoom("room_village_meteor");
    CInstance* npc = Guard();
    Set(npc, v::state, 6);
    Set(npc, v::myLastKnownPositionX, k.lastKnownX);
    Set(npc, v::myLastKnownPositionY, 100);
    Set(npc, v::moveSpeedIntended, 9);
    Free(npc, bs::kTurning);
    EXPECT_EQ(Get(npc, v::moveSpeedIntended), k.intended);
  }
}

TEST_F(FreeStateEntry, APlayerEndingATurnKeepsEverything) {
  CInstance* player = Player(100, 100);
  w.Set(player, bv::sprite_index, alert);
  Set(player, v::dir, 1);
  Set(player, v::intendedTurnDirection, -1);
  Set(player, v::moveSpeed, 2);
  Free(player, bs::kTurning);
  EXPECT_EQ(w.Get(player, bv::sprite_index), alert);
  EXPECT_EQ(Get(player, v::dir), 1);
  EXPECT_EQ(Get(player, v::moveSpeed), 2);
}

TEST_F(FreeStateEntry, LeavingAHangLiftsABodySunkIntoItsFloor) {
  // The floor block at (200, 232) has its top at 216.
  CInstance* floor = Wall(200, 232);
  struct Case {
    const char* name;
    double y;
    bool withFloor;
    double expectedY;
  };
  for (const Case& k : std::vector<Case>{{"sunk 3 pixels", 211, true, 208},
                                         {"one pixel above", 208, true, 208},
                                         {"no floor body", 211, false, 211}}) {
    SCOPED_TRACE(k.name);
    CInstance* body = Body(200, k.y);  // its bottom at y + 7
    Set(body, v::vC, k.withFloor ? Val(Id(floor)) : Val(k::noone));
    Set(body, v::hC, 100001);
    Free(body, bs::kHanging);
    EXPECT_EQ(w.Get(body, bv::y), k.expectedY);
    EXPECT_EQ(Get(body, v::hC), k::noone);
    w.Call("instance_destroy", {Id(body)});
  }
}

TEST_F(FreeStateEntry, SmallerHandlers) {
  // Aiming and firing end an archer's ranged attack.
  for (double awareness : {5.0, 1.0}) {
    CInstance* archer = Guard(100, 100, kArcher);
    Set(archer, v::state, awareness);
    Set(archer, v::rangedPursuitTimerMax, 60);
    Set(archer, v::rangedAimingTimer, 4);
    Set(archer, v::hasPlayedDrawSound, 1);
    Free(archer, bs::kFiring);
    EXPECT_EQ(Get(archer, v::rangedPursuitTimer), awareness == 5 ? 0 : 60);
    EXPECT_EQ(Get(archer, v::rangedAimingTimer), 0);
    EXPECT_EQ(Get(archer, v::rangedFiringTimer), 0);
    EXPECT_EQ(Get(archer, v::moveSpeedIntended), 3);
    EXPECT_EQ(Get(archer, v::hasPlayedDrawSound), 0);
  }
  // Released from capture: the default animation again.
  CInstance* ally = Guard(100, 100, kAlly);
  Free(ally, bs::kCaptured);
  EXPECT_EQ(w.Get(ally, bv::image_speed), 0.25f);
  // The end of a grapple stops the engine's motion.
  CInstance* player = Player(300, 300);
  w.Set(player, bv::speed, 4);
  Free(player, bs::kGrappling);
  EXPECT_EQ(w.Get(player, bv::speed), 0);
  // Leaving a climb clears the speeds and the vine; the player stands.
  Set(player, v::hsp, 2);
  Set(player, v::climbingVine, 100001);
  Set(player, v::jumpBuffer, 1);
  Free(player, bs::kClimbing);
  EXPECT_EQ(Get(player, v::hsp), 0);
  EXPECT_EQ(Get(player, v::climbingVine), k::noone);
  EXPECT_EQ(Get(player, v::jumpBuffer), 0);
  EXPECT_EQ(w.Get(player, bv::sprite_index), w.SpriteIndex("spr_player_idle"));
  EXPECT_EQ(Get(player, v::vineSpaceTight), 0);
}

TEST_F(FreeStateEntry, ATransplantEndsAtItsGrowth) {
  const std::vector<ScriptCall>& effects = w.SpyScript("scr_player_transplant_effects");
  CInstance* player = Player(100, 100);
  CInstance* growth = w.Create("obj_particle", 300, 100);
  CInstance* growthIcon = w.Create("obj_particle", 300, 80);
  CInstance* playerIcon = w.Create("obj_particle", 100, 80);
  CInstance* carried = Guard(100, 90);
  Set(growth, v::playerParentControlIcon, Id(growthIcon));
  Set(player, v::transplant, Id(growth));
  Set(player, v::transplantControlIcon, Id(playerIcon));
  Set(player, v::transplantViewObject, Id(player));
  Set(player, v::transplantCameraObject, Id(growth));
  Set(player, v::transplantingTimer, 30);
  Set(player, v::throwable, Id(carried));
  w.Set(player, bv::visible, 0);
  w.Set(carried, bv::visible, 0);
  Set(carried, v::isVisible, 0);
  const double growthIconId = Id(growthIcon), playerIconId = Id(playerIcon);
  Free(player, bs::kTransplanting);
  EXPECT_EQ(effects.size(), 1u);
  EXPECT_FALSE(w.Alive(growthIconId));
  EXPECT_FALSE(w.Alive(playerIconId));
  EXPECT_EQ(Get(growth, v::removed), 1) << "the growth leaves play";
  EXPECT_EQ(Get(growth, v::transplantX), -1);
  EXPECT_EQ(Get(growth, v::transplantY), -1);
  EXPECT_EQ(w.Get(player, bv::visible), 1);
  EXPECT_EQ(Get(player, v::transplantingTimer), 0);
  EXPECT_EQ(w.Global("view_object"), Id(player));
  EXPECT_EQ(Get(player, v::transplantCameraObject), k::noone);
  EXPECT_EQ(w.Get(carried, bv::visible), 1);
  EXPECT_EQ(Get(carried, v::isVisible), 1);
}

TEST_F(FreeStateEntry, TheTurnAnimationStartsFromItsFirstFrame) {
  struct Case {
    const char* name;
    Val awareness;
    bool alertSprite;
  };
  for (const Case& k : std::vector<Case>{{"alert", 5, true}, {"patrolling", 1, false}, {"no number", "alert", false}}) {
    SCOPED_TRACE(k.name);
    CInstance* npc = Guard();
    Set(npc, v::state, k.awareness);
    Set(npc, v::turnSprite, idle);
    Set(npc, v::turnAlertSprite, alert);
    Set(npc, v::imageSpeedTurn, 0.5);
    w.Set(npc, bv::image_index, 3);
    Set(npc, v::dir, 1);
    ChangeState(npc, bs::kTurning);
    EXPECT_EQ(w.Get(npc, bv::sprite_index), k.alertSprite ? alert : idle);
    EXPECT_EQ(w.Get(npc, bv::image_index), 0);
    EXPECT_EQ(w.Get(npc, bv::image_speed), 0.5f);
    EXPECT_EQ(Get(npc, v::dir), 1) << "the facing changes when the turn ends";
  }
}

}  // namespace
}  // namespace kv::game::test
