// The dead state's entry: the mantling snap, an NPC's death (corpse,
// senses, own fire, speech, carrier, follow slots and objectives, torch,
// the alert bookkeeping, the restoring charm), a player's death (the
// last-hit fire charm, the checkpoint charm, the ordinary death with its
// co-op camera hand-over) and the common tail.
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
namespace vs = enums::vertical_state;

class DeadEntry : public ::testing::Test, public BodyWorld {
 protected:
  void SetUp() override {
    w.AddSprite(SpriteSpec{.name = "spr_test_corpse", .frames = 6, .width = 16, .height = 16, .origin_x = 8,
                           .origin_y = 8});
    w.AddSprite(SpriteSpec{.name = "spr_test_fall", .frames = 6, .width = 16, .height = 16, .origin_x = 8,
                           .origin_y = 8});
    ASSERT_TRUE(Start());
    controller = Controller();
    w.Set(controller, v::roomType, 1);
    w.Set(controller, v::searchingEnemies, 0);
    w.Set(controller, v::alertedEnemies, 0);
    w.Set(controller, v::allowPlayerMovement, 1);
    w.Set(controller, v::singleScreenWidth, 640);
    w.Set(controller, v::singleScreenHeight, 480);
    // Stand-ins for scripts of later parts of the game.
    w.FakeScript("scr_state_change", [](Ctx& c, Args a) {
      c[v::state] = a[0];
      return Val(0);
    });
    corpse = w.SpriteIndex("spr_test_corpse");
    fall = w.SpriteIndex("spr_test_fall");
  }
  CInstance* Guard(const char* object = kGuard) {
    CInstance* npc = Npc(object, 100, 100);
    Set(npc, v::deathSprite, corpse);
    Set(npc, v::depthDeath, 7);
    Set(npc, v::stateSpriteScale, 3);
    Set(npc, v::stateSpriteScaleDefault, 1.5);
    return npc;
  }
  CInstance* DyingPlayer() {
    CInstance* player = Player(100, 100);
    Set(player, v::deathSpriteDefault, corpse);
    Set(player, v::deathFallSprite, fall);
    return player;
  }


 public:
  CInstance* controller = nullptr;
  double corpse = -1, fall = -1;
};

TEST_F(DeadEntry, EveryBodyCountsItsDeathAndAnImpaledOneStops) {
  CInstance* body = Body(100, 100);
  Set(body, v::hsp, 3);
  Set(body, v::moveSpeed, 2);
  ChangeState(body, bs::kDead);
  EXPECT_EQ(Get(body, v::deathCount), 1);
  EXPECT_EQ(Get(body, v::hsp), 3) << "not impaled";
  EXPECT_EQ(Get(body, v::hp), 100) << "a body of no kind keeps its hp";

  CInstance* impaled = Body(200, 100);
  Set(impaled, v::impaled, 1);
  Set(impaled, v::hsp, 3);
  Set(impaled, v::vsp, 4);
  Set(impaled, v::moveSpeed, 2);
  Set(impaled, v::moveSpeedIntended, 2);
  ChangeState(impaled, bs::kDead);
  for (VarSlot slot : {v::hsp, v::vsp, v::moveSpeed, v::moveSpeedIntended, v::hp}) EXPECT_EQ(Get(impaled, slot), 0);

  // Called without an argument, the previous state is free: no snap.
  CInstance* snapped = Body(103, 50);
  Set(snapped, v::mantlingOriginX, 100);
  Set(snapped, v::mantlingOriginY, 32);
  Script("scr_body_state_dead", snapped);
  EXPECT_EQ(w.Get(snapped, bv::x), 103);
  EXPECT_EQ(Get(snapped, v::deathCount), 1);
  // Dying while mantling snaps to multiples of the mantling origin.
  Script("scr_body_state_dead", snapped, {bs::kMantling});
  EXPECT_EQ(w.Get(snapped, bv::x), 100);
  EXPECT_EQ(w.Get(snapped, bv::y), 64);
  EXPECT_EQ(Get(snapped, v::deathCount), 2);
}

TEST_F(DeadEntry, AnNpcBecomesACorpseThatSensesNothing) {
  const std::vector<ScriptCall>& interactive = w.SpyScript("scr_is_interactive");
  CInstance* npc = Guard();
  CInstance* fire = w.Create("obj_particle", 100, 100);
  CInstance* embers = w.Create("obj_particle", 100, 100);
  CInstance* key = w.Create("obj_particle", 100, 100);
  CInstance* marker = w.Create("obj_last_known_position", 0, 0);
  Set(npc, v::selfFire, Id(fire));
  Set(npc, v::selfFireEmbers, Id(embers));
  Set(npc, v::key, Id(key));
  Set(npc, v::onFire, 1);
  Set(npc, v::hasSelfFire, 1);
  Set(npc, v::sight, 1);
  Set(npc, v::pursue, 1);
  Set(npc, v::hostile, 1);
  Set(npc, v::alertTarget, 100001);
  Set(npc, v::hC, 100001);
  Set(npc, v::type, 3);
  Set(npc, v::dir, -1);
  Set(npc, v::maxBounce, 3);
  Set(npc, v::temperature, -100);
  Set(npc, v::temperatureMin, -100);
  w.Set(npc, bv::image_index, 4);
  const std::vector<ScriptCall>& unfreezes = w.SpyScript("scr_unfreeze");
  const double fireId = Id(fire), embersId = Id(embers), markerId = Id(marker);
  ChangeState(npc, bs::kDead);
  EXPECT_EQ(Get(npc, v::hp), 0);
  EXPECT_EQ(w.Get(npc, bv::sprite_index), corpse);
  EXPECT_EQ(w.Get(npc, bv::mask_index), corpse);
  EXPECT_EQ(w.Get(npc, bv::image_speed), 0.13f);
  EXPECT_EQ(w.Get(npc, bv::depth), 7);
  EXPECT_EQ(w.Get(npc, bv::image_index), 0);
  EXPECT_EQ(Get(npc, v::bounceCount), 3);
  EXPECT_EQ(unfreezes.size(), 1u) << "a frozen NPC thaws on its first death";
  EXPECT_EQ(interactive.size(), 1u);
  EXPECT_EQ(Get(npc, v::stateSpriteScale), 1.5);
  EXPECT_EQ(Get(npc, v::sight), 0);
  EXPECT_EQ(Get(npc, v::hearing), 0);
  EXPECT_EQ(Get(npc, v::move), -1);
  EXPECT_EQ(Get(npc, v::pursue), 0);
  EXPECT_EQ(Get(npc, v::alertConcealer), k::noone);
  EXPECT_FALSE(w.Alive(fireId));
  EXPECT_FALSE(w.Alive(embersId));
  EXPECT_EQ(Get(npc, v::onFire), 0);
  EXPECT_EQ(Get(npc, v::hasSelfFire), 0);
  EXPECT_EQ(Get(npc, v::state), 0);
  EXPECT_EQ(Get(npc, v::hostile), 0);
  EXPECT_EQ(Get(npc, v::alertTarget), k::noone);
  EXPECT_EQ(Get(controller, v::alertCheck), 1);
  EXPECT_EQ(Get(controller, v::searchCheck), 1);
  EXPECT_FALSE(w.Alive(markerId)) << "nobody searches any more";
  EXPECT_EQ(w.Get(key, bv::depth), 5) << "in front of the corpse";
  EXPECT_EQ(Get(npc, v::hC), k::noone);
  EXPECT_EQ(Get(npc, v::type), 1);
  EXPECT_EQ(Get(npc, v::hasAlreadyDied), 1);
  EXPECT_EQ(Get(npc, v::deathCount), 1);
  EXPECT_EQ(Get(npc, v::movementState), ms::kMaintain) << "died in the air";

  // A later death of the same corpse keeps its frame and stays frozen.
  w.Set(npc, bv::image_index, 2);
  Put(npc, bs::kHeld);
  ChangeState(npc, bs::kDead);
  EXPECT_EQ(w.Get(npc, bv::image_index), 2);
  EXPECT_EQ(unfreezes.size(), 1u);
  EXPECT_EQ(Get(npc, v::deathCount), 2);
}

TEST_F(DeadEntry, TheMarkersStayWhileSomeoneStillSearches) {
  w.Set(controller, v::alertedEnemies, 1);
  CInstance* marker = w.Create("obj_last_known_position", 0, 0);
  ChangeState(Guard(), bs::kDead);
  EXPECT_TRUE(w.Alive(Id(marker)));
}

TEST_F(DeadEntry, ASpeakingNpcStopsItsLine) {
  const std::vector<BuiltinCall>& stops = w.SpyBuiltin("audio_stop_sound");
  for (bool current : {true, false}) {
    SCOPED_TRACE(current ? "its line plays" : "another's line plays");
    CInstance* npc = Guard();
    Set(npc, v::speech, 2);
    w.SetGlobal(v::someoneIsSpeaking, 1);
    w.SetGlobal(v::currentDialogue, 55);
    w.SetGlobal(v::currentDialogueSpeaker, current ? Val(Id(npc)) : Val(123456));
    const size_t before = stops.size();
    ChangeState(npc, bs::kDead);
    EXPECT_EQ(w.Global(v::someoneIsSpeaking), 0);
    EXPECT_EQ(stops.size() - before, current ? 1u : 0u);
    EXPECT_EQ(w.Global(v::currentDialogue), current ? Val(k::noone) : Val(55));
    EXPECT_EQ(w.Global(v::currentDialogueSpeaker), current ? Val(k::noone) : Val(123456));
  }
}

TEST_F(DeadEntry, AnNpcKilledInACarriersHandsLeavesThem) {
  CInstance* carrier = Player(100, 90);
  CInstance* npc = Guard();
  Set(carrier, v::throwable, Id(npc));
  Set(carrier, v::carrying, 1);
  Set(npc, v::parent, Id(carrier));
  Put(npc, bs::kHeld);
  ChangeState(npc, bs::kDead);
  EXPECT_EQ(Get(carrier, v::throwable), k::noone);
  EXPECT_EQ(Get(carrier, v::carrying), 0);
  EXPECT_EQ(Get(npc, v::parent), k::noone);
  // A carrier that is gone: the parent stays.
  CInstance* other = Guard();
  Set(other, v::parent, 123456);
  Put(other, bs::kHeld);
  ChangeState(other, bs::kDead);
  EXPECT_EQ(Get(other, v::parent), 123456);
}

TEST_F(DeadEntry, AllysFollowSlotsAndObjectives) {
  const std::vector<ScriptCall>& reassign = w.SpyScript("scr_follow_position_reassign");
  const std::vector<ScriptCall>& rescue = w.SpyScript("scr_objective_ally_rescue_check");
  CInstance* follower = Guard(kAlly);
  Set(follower, v::state, 7);
  ChangeState(follower, bs::kDead);
  EXPECT_EQ(reassign.size(), 1u);
  EXPECT_EQ(rescue.size(), 1u);
  ChangeState(Guard(kAlly), bs::kDead);
  EXPECT_EQ(reassign.size(), 1u) << "only a follower re-packs the slots";
  EXPECT_EQ(rescue.size(), 2u);
  ChangeState(Guard(kArcher), bs::kDead);
  EXPECT_EQ(rescue.size(), 2u);
}

TEST_F(DeadEntry, TheLastGuardsDeathFailsAKidnapLevel) {
  struct Case {
    const char* name;
    const char* dying;
    bool kidnapLevel;
    bool anotherGuardLives;
    double objectiveBefore;
    bool fails;
  };
  const std::vector<Case> cases = {
      {"the last guard", kGuard, true, false, 0, true},
      {"another guard lives", kGuard, true, true, 0, false},
      {"not a kidnap level", kGuard, false, false, 0, false},
      {"an archer", kArcher, true, false, 0, false},
      {"failed already", kGuard, true, false, 2, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (CInstance* i : w.InstancesOf(kGuard)) w.Call("instance_destroy", {Id(i)});
    for (CInstance* i : w.InstancesOf("obj_objectives_kidnap_enemy")) w.Call("instance_destroy", {Id(i)});
    w.Step();
    if (k.kidnapLevel) w.Create("obj_objectives_kidnap_enemy", 0, 0);
    if (k.anotherGuardLives) Guard();
    CInstance* dead = Guard();
    Set(dead, v::hp, 0);  // a dead guard does not count
    CInstance* dying = Guard(k.dying);
    Val objectives;
    objectives[0] = k.objectiveBefore;
    objectives[1] = -1;
    w.SetGlobal(v::objectives, objectives);
    w.SetGlobal(v::objectivesCheck, 0);
    ChangeState(dying, bs::kDead);
    EXPECT_EQ(w.Global(v::objectives)[0], k.fails ? 2 : k.objectiveBefore);
    EXPECT_EQ(w.Global(v::objectivesCheck), k.fails ? 1 : 0);
  }
}

TEST_F(DeadEntry, AnNpcsTorchFallsFree) {
  CInstance* npc = Guard();
  CInstance* torch = Body(100, 90);
  Put(torch, bs::kHeld);
  Set(npc, v::torch, Id(torch));
  ChangeState(npc, bs::kDead);
  EXPECT_EQ(Get(torch, v::bodyState), bs::kFree);
  EXPECT_EQ(Get(torch, v::movementState), ms::kMaintain);
  EXPECT_EQ(Get(torch, v::verticalState), vs::kGrav);
}

TEST_F(DeadEntry, TheRestoringCharmHelpsPlayersThatNeverDied) {
  const std::vector<ScriptCall>& revives = w.SpyScript("scr_player_checkpoint_revive");
  struct Case {
    const char* name;
    bool equipped;
    double playerHp;
    double playerDeaths;
    bool restored, revived;
  };
  const std::vector<Case> cases = {
      {"a hurt player is healed", true, 40, 0, true, false},
      {"a dead player revives where it lies", true, 0, 0, false, true},
      {"a player who died before gets nothing", true, 40, 1, false, false},
      {"without the charm nothing", false, 40, 0, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    equippedCharms = k.equipped ? std::vector<int>{46} : std::vector<int>{};
    for (CInstance* i : w.InstancesOf("obj_player")) w.Call("instance_destroy", {Id(i)});
    w.Step();
    CInstance* player = Player(300, 200);
    Set(player, v::hp, k.playerHp);
    Set(player, v::hpDefault, 100);
    Set(player, v::deathCount, k.playerDeaths);
    const size_t revivesBefore = revives.size();
    CInstance* npc = Guard();
    ChangeState(npc, bs::kDead);
    EXPECT_EQ(Get(player, v::hp), k.restored ? 100 : k.playerHp);
    ASSERT_EQ(revives.size() - revivesBefore, k.revived ? 1u : 0u);
    if (k.revived) {
      EXPECT_EQ(revives.back().args[0], Id(player));
      EXPECT_EQ(revives.back().args[1], Id(player));
    }
    if (k.restored) {
      EXPECT_EQ(Get(player, v::hpVisible), 1);
      CInstance* particle = w.Find(Get(player, v::checkpointParticle).num());
      ASSERT_NE(particle, nullptr);
      EXPECT_EQ(w.Get(particle, bv::sprite_index), w.SpriteIndex("sprMagicEffect2"));
      EXPECT_EQ(w.Get(particle, bv::image_index), 10);
      EXPECT_LT(w.Get(particle, bv::image_speed).num(), 0) << "plays backwards";
      EXPECT_EQ(w.Get(particle, bv::y), 203);
      // The corpse's later deaths restore nothing.
      Set(player, v::hp, 40);
      Put(npc, bs::kHeld);
      ChangeState(npc, bs::kDead);
      EXPECT_EQ(Get(player, v::hp), 40);
    }
  }
}

TEST_F(DeadEntry, TheLastHitCharmSavesAPlayerThatIsNotBurning) {
  const std::vector<ScriptCall>& sounds = w.SpyScript("scr_sound");
  struct Case {
    const char* name;
    std::function<void(DeadEntry&, CInstance*)> arrange;
    bool saved;
    bool ring;
  };
  auto set = [](VarSlot slot, double value) {
    return [=](DeadEntry& t, CInstance* p) { t.Set(p, slot, value); };
  };
  const std::vector<Case> cases = {
      {"saved, with a noise ring", [](DeadEntry&, CInstance*) {}, true, true},
      {"saved in the village: no ring",
       [](DeadEntry& t, CInstance*) { t.w.Set(t.controller, v::roomType, 0); }, true, false},
      {"saved, its fire the scripted one: no ring",
       [](DeadEntry& t, CInstance* p) { t.Set(p, v::selfFireSprite, t.w.SpriteIndex("sprFire")); }, true, false},
      {"already burning", set(v::onFire, 1), false, false},
      {"impaled", set(v::impaled, 1), false, false},
      {"at its maximum temperature", set(v::temperature, 100), false, false},
      {"without oxygen", set(v::oxygen, 0), false, false},
      {"with a fire of its own",
       [](DeadEntry& t, CInstance* p) { t.Set(p, v::selfFire, t.Id(t.w.Create("obj_particle", 0, 0))); }, false,
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    equippedCharms = {3};
    w.Set(controller, v::roomType, 1);
    CInstance* player = DyingPlayer();
    Set(player, v::selfFireXOffset, 2);
    Set(player, v::selfFireYOffset, -6);
    w.Set(player, bv::depth, -10);
    Put(player, bs::kCrouching);
    k.arrange(*this, player);
    const size_t soundsBefore = sounds.size();
    const size_t rings = w.InstancesOf("obj_audioring256").size();
    ChangeState(player, bs::kDead);
    EXPECT_EQ(Get(player, v::deathCount), 1) << "counted either way";
    if (!k.saved) {
      EXPECT_EQ(Get(player, v::hp), 0);
      EXPECT_EQ(Get(player, v::bodyState), bs::kDead);
      continue;
    }
    EXPECT_EQ(Get(player, v::bodyState), bs::kCrouching) << "back in its state by a plain write";
    EXPECT_EQ(Get(player, v::movementState), ms::kFree) << "the modes follow the state it ends in";
    EXPECT_EQ(Get(player, v::hp), 100);
    EXPECT_EQ(Get(player, v::temperature), 101);
    EXPECT_EQ(Get(player, v::hasSelfFire), 1);
    CInstance* fire = w.Find(Get(player, v::selfFire).num());
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(w.Get(fire, bv::object_index), w.ObjectIndex("obj_fire"));
    EXPECT_EQ(w.Get(fire, bv::x), 102);
    EXPECT_EQ(w.Get(fire, bv::y), 94);
    EXPECT_EQ(w.Get(fire, bv::sprite_index), Get(player, v::selfFireSprite));
    EXPECT_EQ(Get(fire, v::spriteChange), 0);
    EXPECT_EQ(Get(fire, v::fireGlowSprite), Get(player, v::glowSprite));
    EXPECT_EQ(Get(fire, v::parent), Id(player));
    EXPECT_EQ(Get(fire, v::canGrow), 0);
    EXPECT_EQ(w.Get(fire, bv::depth), -9);
    EXPECT_EQ(Get(fire, v::isSelfFire), 1);
    EXPECT_EQ(Get(fire, v::temperatureRateModifier), 4);
    ASSERT_GT(sounds.size(), soundsBefore);
    EXPECT_EQ(sounds[soundsBefore].args[0], Val(snd::snd_fire_whoosh1));
    EXPECT_EQ(w.InstancesOf("obj_audioring256").size() - rings, k.ring ? 1u : 0u);
  }
}

TEST_F(DeadEntry, TheCheckpointCharmRevivesAFirstDeathAtTheActiveCheckpoint) {
  const std::vector<ScriptCall>& revives = w.SpyScript("scr_player_checkpoint_revive");
  equippedCharms = {45};
  w.Create("obj_checkpoint", 10, 10);
  CInstance* active = w.Create("obj_checkpoint", 20, 10);
  Set(active, v::active, 1);
  CInstance* player = DyingPlayer();
  Set(player, v::cameraObject, Id(player));
  ChangeState(player, bs::kDead);
  ASSERT_EQ(revives.size(), 1u);
  EXPECT_EQ(revives[0].args[0], Id(player));
  EXPECT_EQ(revives[0].args[1], Id(active));
  EXPECT_EQ(Get(player, v::deathCount), 1);
  EXPECT_EQ(Get(player, v::cameraResettle), 1);
  EXPECT_EQ(Get(player, v::hp), 100) << "none of the ordinary death";
  // A second death is an ordinary one.
  Put(player, bs::kStunned);
  ChangeState(player, bs::kDead);
  EXPECT_EQ(revives.size(), 1u);
  EXPECT_EQ(Get(player, v::hp), 0);
  EXPECT_EQ(Get(player, v::deathCount), 2);
}

TEST_F(DeadEntry, APlayerDiesLettingGoOfEverything) {
  const std::vector<ScriptCall>& vibrations = w.SpyScript("scr_vibrate");
  const std::vector<ScriptCall>& throwClears = w.SpyScript("scr_throw_clear");
  w.FakeScript("scr_carrying", [](Ctx& c, Args) { return Val(exists(c, c[v::throwable]) ? 1 : 0); });
  CInstance* player = DyingPlayer();
  CInstance* icon = w.Create("obj_particle", 0, 0);
  CInstance* held = Guard();
  Set(held, v::hp, 0);  // a corpse: the request for free makes it dead again
  Set(held, v::depthDeath, 12);
  Set(held, v::parent, Id(player));
  Put(held, bs::kHeld);
  Set(player, v::throwable, Id(held));
  Set(player, v::carrying, 1);
  Set(player, v::elementBall, 100001);
  Set(player, v::captureIconFire, Id(icon));
  Set(player, v::gamepad, 2);
  Set(player, v::move, 1);
  Set(player, v::climbingVine, 100001);
  Set(player, v::climbingReattach, 1);
  Set(player, v::interactive, 100001);
  Set(player, v::mantlingDestinationX, 250);
  Set(player, v::mantlingDestinationY, 60);
  CInstance* enemy = Guard();
  CInstance* cone = w.Create("obj_particle", 0, 0);
  w.Set(cone, bv::image_angle, 45);
  Set(enemy, v::visionCone, Id(cone));
  const double iconId = Id(icon);
  Put(player, bs::kMantling);
  ChangeState(player, bs::kDead);
  EXPECT_FALSE(w.Alive(iconId));
  EXPECT_EQ(throwClears.size(), 1u);
  EXPECT_EQ(Get(held, v::bodyState), bs::kDead) << "let go, the corpse dies again";
  EXPECT_EQ(Get(held, v::movementState), ms::kMaintain);
  EXPECT_EQ(Get(held, v::verticalState), vs::kGrav);
  EXPECT_EQ(Get(held, v::launchTime), 1);
  EXPECT_EQ(w.Get(held, bv::depth), 12) << "a corpse is drawn at its death depth";
  EXPECT_EQ(Get(player, v::throwable), k::noone);
  EXPECT_EQ(Get(player, v::elementBall), k::noone);
  EXPECT_EQ(Get(player, v::carrying), 0);
  EXPECT_EQ(w.Get(player, bv::sprite_index), corpse);
  EXPECT_EQ(Get(player, v::deathSprite), corpse);
  EXPECT_EQ(w.Get(player, bv::image_speed), 0.13f);
  EXPECT_EQ(Get(controller, v::allowPlayerMovement), 0) << "a one-player game";
  EXPECT_EQ(Get(player, v::move), 0);
  EXPECT_EQ(Get(player, v::allowMovement), 0);
  EXPECT_EQ(Get(player, v::climbingVine), k::noone);
  EXPECT_EQ(Get(player, v::climbingReattach), 0);
  EXPECT_EQ(w.Get(player, bv::x), 250) << "at the top of the ledge";
  EXPECT_EQ(w.Get(player, bv::y), 60);
  EXPECT_EQ(Get(controller, v::alertCheck), 1);
  EXPECT_EQ(Get(player, v::interactive), k::noone);
  ASSERT_EQ(vibrations.size(), 1u);
  EXPECT_EQ(vibrations[0].args[2], 2);
  EXPECT_EQ(Get(player, v::hp), 0);
  EXPECT_EQ(Get(player, v::deathCount), 1);
  EXPECT_EQ(w.Get(cone, bv::image_angle), 0) << "no player left standing";
}

TEST_F(DeadEntry, APlayerWhoDiedBeforeFallsFromTheThirdFrameAfterAStunOrASwim) {
  struct Case {
    const char* name;
    double hasAlreadyDied;
    double previous;
    double sprite;
    double frame;
  };
  for (const Case& k : std::vector<Case>{{"first death", 0, bs::kStunned, 0, 0},
                                         {"died before, stunned", 1, bs::kStunned, 1, 2},
                                         {"died before, swimming", 1, bs::kSwimming, 1, 2},
                                         {"died before, jumping", 1, bs::kJumping, 1, 0}}) {
    SCOPED_TRACE(k.name);
    CInstance* player = DyingPlayer();
    Set(player, v::hasAlreadyDied, k.hasAlreadyDied);
    w.Set(player, bv::image_index, 5);
    Put(player, k.previous);
    ChangeState(player, bs::kDead);
    EXPECT_EQ(w.Get(player, bv::sprite_index), k.sprite == 0 ? corpse : fall);
    EXPECT_EQ(w.Get(player, bv::image_index), k.frame);
  }
}

TEST_F(DeadEntry, InTwoPlayerPlayTheCameraGoesToTheSurvivor) {
  struct Case {
    const char* name;
    double playerNumber;
    double otherHp;
    int roomWidth;
    bool handsOver;
  };
  const std::vector<Case> cases = {
      {"player 1 dies, player 2 lives, a wide room", 1, 50, 1280, true},
      {"player 2 dies, player 1 lives", 2, 50, 1280, true},
      {"the other is down already", 1, 0, 1280, false},
      {"a room of one screen", 1, 50, 640, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.Set(controller, v::singleScreenWidth, k.roomWidth == 640 ? 640 : 600);
    CInstance* dying = DyingPlayer();
    CInstance* survivor = Player(300, 100);
    Set(survivor, v::hp, k.otherHp);
    Set(survivor, v::cameraResettle, 0);
    Set(dying, v::coop, 1);
    Set(dying, v::playerNumber, k.playerNumber);
    Set(dying, k.playerNumber == 1 ? v::player2Exists : v::player1Exists, 1);
    Set(dying, k.playerNumber == 1 ? v::player2 : v::player1, Id(survivor));
    w.SetGlobal("view_object", Id(dying));
    ChangeState(dying, bs::kDead);
    EXPECT_EQ(Get(controller, v::allowPlayerMovement), 1) << "two-player play keeps moving";
    EXPECT_EQ(w.Global("view_object"), k.handsOver ? Val(k::noone) : Val(Id(dying)));
    EXPECT_EQ(Get(dying, v::cameraResettle), k.handsOver ? Val(1) : Val());
    EXPECT_EQ(Get(survivor, v::cameraResettle), k.handsOver ? 1 : 0);
  }
}

}  // namespace
}  // namespace kv::game::test
