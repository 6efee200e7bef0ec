// The body-state machine: the one entry that changes a body's state, its
// refusals and redirects, the clean-up of the state left, the entry routine
// that sees the new state with the old modes, the movement and vertical
// modes of each state, and nested changes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/core/api/api.h"
#include "game/core/enums.h"
#include "tests/game/bodies/body_world.h"

namespace kv::game::test {
namespace {

namespace bs = enums::body_state;
namespace ms = enums::movement_state;
namespace vs = enums::vertical_state;

class BodyStateChange : public ::testing::Test, public BodyWorld {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
};

TEST_F(BodyStateChange, TheSameStateIsRefusedAndNothingChanges) {
  CInstance* body = Npc(kGuard, 100, 100);
  const std::vector<ScriptCall>& climbing = w.SpyScript("scr_body_state_climbing");
  Put(body, bs::kClimbing);
  Set(body, v::movementState, ms::kTarget);
  Set(body, v::verticalState, vs::kMaintain);
  Set(body, v::isHiddenInGrass, 1);
  ChangeState(body, bs::kClimbing);
  EXPECT_TRUE(climbing.empty()) << "no entry routine";
  EXPECT_EQ(Get(body, v::movementState), ms::kTarget);
  EXPECT_EQ(Get(body, v::verticalState), vs::kMaintain);
  EXPECT_EQ(Get(body, v::isHiddenInGrass), 1);

  // A dead body asked to be free while in free: refused before any redirect.
  Put(body, bs::kFree);
  Set(body, v::hp, 0);
  ChangeState(body, bs::kFree);
  EXPECT_EQ(Get(body, v::bodyState), bs::kFree);
}

TEST_F(BodyStateChange, ARequestForFreeIsRedirectedForSleepersAndTheDead) {
  struct Case {
    const char* name;
    double from;
    double requested;
    std::function<void(BodyStateChange&, CInstance*)> arrange;
    double expected;
  };
  auto asleep = [](double pips, double vsp, bool onFloor) {
    return [=](BodyStateChange& t, CInstance* b) {
      t.Set(b, v::state, 10);
      t.Set(b, v::sleepingPips, pips);
      if (onFloor) t.OnFloor(b);
      t.Set(b, v::vsp, vsp);
    };
  };
  const std::vector<Case> cases = {
      {"asleep, standing, no pips left: it wakes", bs::kStunned, bs::kFree, asleep(0, 0, true), bs::kSleepWake},
      {"asleep with pips left: back into the sleep fall", bs::kStunned, bs::kFree, asleep(2, 0, true),
       bs::kSleepFall},
      {"asleep and falling", bs::kStunned, bs::kFree, asleep(0, 3, true), bs::kSleepFall},
      {"asleep with nothing below", bs::kStunned, bs::kFree, asleep(0, 0, false), bs::kSleepFall},
      {"asleep in the sleep fall already: free after all", bs::kSleepFall, bs::kFree, asleep(2, 0, true), bs::kFree},
      {"waking already: free without a redirect", bs::kSleepWake, bs::kFree, asleep(2, 0, true), bs::kFree},
      {"asleep without hp: dead", bs::kStunned, bs::kFree,
       [&](BodyStateChange& t, CInstance* b) {
         asleep(2, 0, true)(t, b);
         t.Set(b, v::hp, 0);
       },
       bs::kDead},
      {"no hp left: dead", bs::kStunned, bs::kFree, [](BodyStateChange& t, CInstance* b) { t.Set(b, v::hp, 0); },
       bs::kDead},
      {"no hp left and dead already: free", bs::kDead, bs::kFree,
       [](BodyStateChange& t, CInstance* b) { t.Set(b, v::hp, -5); }, bs::kFree},
      {"no hp left, asked to crouch: never redirected", bs::kStunned, bs::kCrouching,
       [](BodyStateChange& t, CInstance* b) { t.Set(b, v::hp, 0); }, bs::kCrouching},
      {"asleep, asked to be held: never redirected", bs::kStunned, bs::kHeld, asleep(2, 0, true), bs::kHeld},
      {"an awareness that is no number: no redirect", bs::kStunned, bs::kFree,
       [](BodyStateChange& t, CInstance* b) { t.Set(b, v::state, Val("sleep")); }, bs::kFree},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* body = Npc(kGuard, 100, 100);
    Put(body, k.from);
    k.arrange(*this, body);
    ChangeState(body, k.requested);
    EXPECT_EQ(Get(body, v::bodyState), k.expected);
  }
}

TEST_F(BodyStateChange, AnNpcAskedToBeFreeLeavesItsHidingPlaces) {
  for (const char* object : {kGuard, kBody}) {
    SCOPED_TRACE(object);
    CInstance* body = w.Create(object, 100, 100);
    Put(body, bs::kCrouching);
    Set(body, v::isHiddenInGrass, 1);
    Set(body, v::isHidingInCoffin, 1);
    ChangeState(body, bs::kFree);
    const double expected = object == std::string(kGuard) ? 0 : 1;
    EXPECT_EQ(Get(body, v::isHiddenInGrass), expected);
    EXPECT_EQ(Get(body, v::isHidingInCoffin), expected);
  }
}

// The entry routine runs with the new state stored and the old modes still
// in place; the modes of the new state come last.
TEST_F(BodyStateChange, TheEntryRoutineSeesTheNewStateWithTheOldModes) {
  struct Seen {
    Val state, movement, vertical, previousArg;
  };
  std::optional<Seen> seen;
  // The climbing and mantling entries come with later parts of the game.
  w.FakeScript("scr_body_state_climbing", [&](Ctx& c, Args) {
    seen = Seen{c[v::bodyState], c[v::movementState], c[v::verticalState], Val()};
    return Val(0);
  });
  w.FakeScript("scr_body_state_mantling", [&](Ctx& c, Args a) {
    seen = Seen{c[v::bodyState], c[v::movementState], c[v::verticalState], a[0]};
    return Val(0);
  });
  CInstance* body = Body(100, 100);
  Set(body, v::movementState, ms::kDecay);
  Set(body, v::verticalState, vs::kSwimming);
  ChangeState(body, bs::kClimbing);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->state, bs::kClimbing);
  EXPECT_EQ(seen->movement, ms::kDecay);
  EXPECT_EQ(seen->vertical, vs::kSwimming);
  EXPECT_EQ(Get(body, v::movementState), ms::kLock);
  EXPECT_EQ(Get(body, v::verticalState), vs::kFree);

  seen.reset();
  ChangeState(body, bs::kMantling);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->previousArg, bs::kClimbing) << "the mantling entry gets the previous state";
  EXPECT_EQ(seen->movement, ms::kLock);
  EXPECT_EQ(seen->vertical, vs::kFree);
}

TEST_F(BodyStateChange, EachStateSetsItsMovementAndVerticalModes) {
  // Modes that the table never chooses mark "unchanged".
  const double kKeptM = ms::kTarget, kKeptV = vs::kMaintain;
  struct Case {
    const char* name;
    const char* object;
    double state;
    std::function<void(BodyStateChange&, CInstance*)> arrange;
    double movement, vertical;
  };
  auto impaled = [](BodyStateChange& t, CInstance* b) { t.Set(b, v::impaled, 1); };
  auto still = [](BodyStateChange& t, CInstance* b) { t.OnFloor(b); };
  auto inAir = [](BodyStateChange& t, CInstance* b) { t.Set(b, v::vsp, 4); };
  auto none = [](BodyStateChange&, CInstance*) {};
  auto stun = [](double timer) {
    return [timer](BodyStateChange& t, CInstance* b) {
      t.OnFloor(b);
      t.Set(b, v::stunTimerMax, 40);
      t.Set(b, v::stunTimer, timer);
    };
  };
  auto slide = [](double timer, double end) {
    return [=](BodyStateChange& t, CInstance* b) {
      t.Set(b, v::slideTimer, timer);
      t.Set(b, v::slideEndTime, 35);
      t.Set(b, v::slideEnd, end);
    };
  };
  const std::vector<Case> cases = {
      {"free", kBody, 0, none, ms::kFree, vs::kGrav},
      {"free, impaled", kBody, 0, impaled, ms::kFree, vs::kLock},
      {"jumping", kBody, 1, none, kKeptM, kKeptV},
      {"swimming", kBody, 2, none, ms::kDecay, vs::kSwimming},
      {"mantling", kBody, 3, none, ms::kLock, vs::kLock},
      {"hanging", kBody, 4, none, ms::kLock, vs::kLock},
      {"climbing", kBody, 5, none, ms::kLock, vs::kFree},
      {"attacking, guard", kGuard, 6, none, ms::kLock, vs::kGrav},
      {"attacking, archer", kArcher, 6, none, ms::kLock, vs::kGrav},
      {"attacking, demon", kDemon, 6, none, ms::kLock, vs::kGrav},
      {"attacking, heavy", kHeavy, 6, none, kKeptM, vs::kGrav},
      {"attacking, bobcat", kBobcat, 6, none, kKeptM, vs::kGrav},
      {"attacking, ally", kAlly, 6, none, kKeptM, vs::kGrav},
      {"attacking, boss", kBoss, 6, none, kKeptM, vs::kGrav},
      {"attacking, the player", "obj_player", 6, none, kKeptM, vs::kGrav},
      {"attackingCooldown", kGuard, 7, none, ms::kLock, vs::kGrav},
      {"aiming", kArcher, 8, none, ms::kLock, vs::kGrav},
      {"firing", kArcher, 9, none, ms::kLock, vs::kGrav},
      {"throwing", kBody, 10, none, kKeptM, kKeptV},
      {"sheathing", kGuard, 11, none, ms::kLock, vs::kGrav},
      {"unsheathing", kGuard, 12, none, ms::kLock, vs::kGrav},
      {"skidding", kBody, 13, none, kKeptM, kKeptV},
      {"turning", kGuard, 14, none, ms::kLock, vs::kGrav},
      {"dead, impaled", kBody, 15, impaled, ms::kLock, vs::kLock},
      {"dead, standing still", kBody, 15, still, ms::kDecay, vs::kGrav},
      {"dead, in the air", kBody, 15, inAir, ms::kMaintain, vs::kGrav},
      {"sleepFall, the player", "obj_player", 16, still, ms::kDecay, vs::kGrav},
      {"sleepFall, standing still", kGuard, 16, still, ms::kLock, vs::kGrav},
      {"sleepFall in the air, maintaining",
       kGuard, 16,
       [](BodyStateChange& t, CInstance* b) {
         t.Set(b, v::vsp, 4);
         t.Set(b, v::movementState, ms::kMaintain);
       },
       ms::kMaintain, vs::kGrav},
      {"sleepFall in the air", kGuard, 16, inAir, ms::kDecay, vs::kGrav},
      {"sleepWake", kGuard, 17, none, ms::kLock, vs::kGrav},
      {"impaled", kBody, 18, none, kKeptM, kKeptV},
      {"stunned at half its stun", kGuard, 19, stun(20), ms::kDecay, vs::kGrav},
      {"stunned at the end of its stun", kGuard, 19, stun(40), ms::kMaintain, vs::kGrav},
      {"stunned early", kGuard, 19, stun(19), ms::kMaintain, vs::kGrav},
      {"stunned in the air", kGuard, 19, inAir, ms::kMaintain, vs::kGrav},
      {"wallClimbing", kBobcat, 20, none, kKeptM, vs::kGrav},
      {"crouching", kBody, 21, none, ms::kFree, vs::kGrav},
      {"prowling", kBody, 22, none, kKeptM, kKeptV},
      {"backingAway", kBody, 23, none, kKeptM, kKeptV},
      {"held", kBody, 24, none, ms::kLock, vs::kLock},
      {"captured", kAlly, 25, none, ms::kLock, vs::kGrav},
      {"doorWaiting", kBody, 26, none, ms::kLock, vs::kLock},
      {"doorTravelling", kBody, 27, none, ms::kLock, vs::kLock},
      {"pullingDown", kBody, 28, none, kKeptM, kKeptV},
      {"grappling", "obj_player", 29, none, ms::kGrapple, vs::kFree},
      {"transplanting", kBody, 30, none, ms::kLock, vs::kLock},
      {"droppingDown", "obj_player", 31, none, ms::kDecay, vs::kLock},
      {"sliding, past its end time", kBody, 32, slide(36, 0), ms::kDecay, vs::kGrav},
      {"sliding, ending", kBody, 32, slide(36, 1), ms::kMaintain, vs::kGrav},
      {"sliding, early", kBody, 32, slide(35, 0), ms::kMaintain, vs::kGrav},
      {"frozen", kBody, 33, none, ms::kLock, vs::kGrav},
      {"underhang", kBody, 34, none, kKeptM, kKeptV},
      {"a boss state", kBoss, 47, none, kKeptM, kKeptV},
      {"a value outside the table", kBody, 60, none, kKeptM, kKeptV},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* body = w.Create(k.object, 100, 100);
    Put(body, bs::kSkidding);  // leaves nothing to clean up
    Set(body, v::movementState, kKeptM);
    Set(body, v::verticalState, kKeptV);
    k.arrange(*this, body);
    ChangeState(body, k.state);
    EXPECT_EQ(Get(body, v::bodyState), k.state);
    EXPECT_EQ(Get(body, v::movementState), k.movement);
    EXPECT_EQ(Get(body, v::verticalState), k.vertical);
  }
}

TEST_F(BodyStateChange, TheStateLeftIsTidiedUp) {
  struct Case {
    const char* name;
    const char* object;
    double from, to;
    std::function<void(BodyStateChange&, CInstance*)> arrange;
    std::vector<std::pair<VarSlot, double>> expected;
  };
  const std::vector<Case> cases = {
      {"leaving underhang restores the depth", kBody, bs::kUnderhang, bs::kFree,
       [](BodyStateChange& t, CInstance* b) {
         t.Set(b, v::depthDefault, -12);
         t.w.Set(b, bv::depth, -40);
       },
       {}},
      {"leaving a hang clears its timer", kBody, bs::kHanging, bs::kSkidding,
       [](BodyStateChange& t, CInstance* b) { t.Set(b, v::hangingTimer, 25); }, {{v::hangingTimer, 0}}},
      {"a player leaving free clears the jump delay", "obj_player", bs::kFree, bs::kSkidding,
       [](BodyStateChange& t, CInstance* b) {
         t.Set(b, v::jumpDelayTimer, 4);
         t.Set(b, v::jumpFireCancelled, 1);
       },
       {{v::jumpDelayTimer, -1}, {v::jumpFireCancelled, 0}}},
      {"an NPC leaving free keeps it", kGuard, bs::kFree, bs::kSkidding,
       [](BodyStateChange& t, CInstance* b) {
         t.Set(b, v::jumpDelayTimer, 4);
         t.Set(b, v::jumpFireCancelled, 1);
       },
       {{v::jumpDelayTimer, 4}, {v::jumpFireCancelled, 1}}},
      {"a player with the tap dodge leaving a slide", "obj_player", bs::kSliding, bs::kSkidding,
       [](BodyStateChange& t, CInstance* b) {
         t.Set(b, v::allowTapDodge, 1);
         t.Set(b, v::tapDodgeDelay, 9);
       },
       {{v::tapDodgeDelay, 0}}},
      {"without the tap dodge the delay stays", "obj_player", bs::kSliding, bs::kSkidding,
       [](BodyStateChange& t, CInstance* b) { t.Set(b, v::tapDodgeDelay, 9); }, {{v::tapDodgeDelay, 9}}},
      {"a player leaving a mantle may move again", "obj_player", bs::kMantling, bs::kSkidding,
       [](BodyStateChange& t, CInstance* b) { t.Set(b, v::allowMovement, 0); }, {{v::allowMovement, 1}}},
      {"a heavy leaving an attack", kHeavy, bs::kAttacking, bs::kSkidding,
       [](BodyStateChange& t, CInstance* b) {
         t.Set(b, v::chargeAttack, 1);
         t.Set(b, v::doDamage, 0);
         t.Set(b, v::delayedAttackTimer, 7);
       },
       {{v::chargeAttack, 0}, {v::doDamage, 1}, {v::delayedAttackTimer, 0}}},
      {"a guard leaving an attack keeps its charge flag", kGuard, bs::kAttacking, bs::kSkidding,
       [](BodyStateChange& t, CInstance* b) {
         t.Set(b, v::chargeAttack, 1);
         t.Set(b, v::doDamage, 0);
         t.Set(b, v::delayedAttackTimer, 7);
       },
       {{v::chargeAttack, 1}, {v::doDamage, 1}, {v::delayedAttackTimer, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* body = w.Create(k.object, 100, 100);
    Put(body, k.from);
    k.arrange(*this, body);
    ChangeState(body, k.to);
    for (const auto& [slot, value] : k.expected) EXPECT_EQ(Get(body, slot), value);
  }
  CInstance* body = Body(100, 100);
  Put(body, bs::kUnderhang);
  Set(body, v::depthDefault, -12);
  w.Set(body, bv::depth, -40);
  ChangeState(body, bs::kSkidding);
  EXPECT_EQ(w.Get(body, bv::depth), -12);
}

TEST_F(BodyStateChange, OnlyTheBossRestartsItsAnimation) {
  for (const char* object : {kBoss, kGuard}) {
    SCOPED_TRACE(object);
    CInstance* body = Npc(object, 100, 100);
    w.Set(body, bv::image_index, 3);
    ChangeState(body, bs::kSkidding);
    EXPECT_EQ(w.Get(body, bv::image_index), object == std::string(kBoss) ? 0 : 3);
  }
}

TEST_F(BodyStateChange, APlayerLeavingADoorDropsItsIconAndDoorFields) {
  struct Case {
    const char* name;
    double from, to;
    double playerNumber;
    bool leaves;
  };
  const std::vector<Case> cases = {
      {"player 1 from waiting to free", bs::kDoorWaiting, bs::kFree, 1, true},
      {"player 2 from travelling to skidding", bs::kDoorTravelling, bs::kSkidding, 2, true},
      {"from waiting to travelling: still at the door", bs::kDoorWaiting, bs::kDoorTravelling, 1, false},
      {"from travelling to waiting", bs::kDoorTravelling, bs::kDoorWaiting, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* player = Player(100, 100);
    CInstance* carried = Body(100, 90);
    CInstance* icon1 = w.Create("obj_particle", 0, 0);
    CInstance* icon2 = w.Create("obj_particle", 0, 0);
    w.SetGlobal(v::player1controlIcon, Id(icon1));
    w.SetGlobal(v::player2controlIcon, Id(icon2));
    Set(player, v::playerNumber, k.playerNumber);
    Put(player, k.from);
    Set(player, v::interactiveDoor, 123456);
    Set(player, v::doorFadeInTimer, 4);
    Set(player, v::doorWaiting, 1);
    Set(player, v::doorTravelling, 1);
    w.Set(player, bv::image_alpha, 0.5);
    Set(player, v::throwable, Id(carried));
    w.Set(carried, bv::visible, 0);
    Set(carried, v::inView, 0);
    const double icon1Id = Id(icon1), icon2Id = Id(icon2);
    ChangeState(player, k.to);
    const bool mine1 = k.leaves && k.playerNumber == 1, mine2 = k.leaves && k.playerNumber == 2;
    EXPECT_EQ(w.Alive(icon1Id), !mine1);
    EXPECT_EQ(w.Alive(icon2Id), !mine2);
    EXPECT_EQ(Get(player, v::interactiveDoor), k.leaves ? Val(k::noone) : Val(123456));
    EXPECT_EQ(Get(player, v::doorFadeInTimer), k.leaves ? -1 : 4);
    EXPECT_EQ(Get(player, v::doorWaiting), k.leaves ? 0 : 1);
    EXPECT_EQ(Get(player, v::doorTravelling), k.leaves ? 0 : 1);
    EXPECT_EQ(w.Get(player, bv::image_alpha), k.leaves ? 1 : 0.5);
    EXPECT_EQ(w.Get(carried, bv::visible), k.leaves ? 1 : 0);
    EXPECT_EQ(Get(carried, v::inView), k.leaves ? 1 : 0);
  }
}

TEST_F(BodyStateChange, AnNpcLeavingADoorReturnsToItsDepth) {
  struct Case {
    const char* name;
    double depth;
    double expectedDepth;
  };
  for (const Case& k : std::vector<Case>{{"drawn inside the doorway", 18, -3}, {"drawn elsewhere", 5, 5}}) {
    SCOPED_TRACE(k.name);
    CInstance* guard = Npc(kGuard, 100, 100);
    Put(guard, bs::kDoorTravelling);
    Set(guard, v::depthDoor, 18);
    Set(guard, v::depthDefault, -3);
    w.Set(guard, bv::depth, k.depth);
    Set(guard, v::doorFadeInTimerMax, 10);
    Set(guard, v::hasSeenAlertTargetHide, 1);
    Set(guard, v::doorToEnter, 100001);
    Set(guard, v::doorToExit, 100002);
    Set(guard, v::doorY, 77);
    ChangeState(guard, bs::kSkidding);
    EXPECT_EQ(w.Get(guard, bv::depth), k.expectedDepth);
    EXPECT_EQ(Get(guard, v::doorFadeInTimer), 10);
    EXPECT_EQ(Get(guard, v::hasSeenAlertTargetHide), 0);
    EXPECT_EQ(Get(guard, v::doorToEnter), k::noone);
    EXPECT_EQ(Get(guard, v::doorToExit), k::noone);
    EXPECT_EQ(Get(guard, v::doorY), 0);
  }
}

TEST_F(BodyStateChange, APlayerCrawlingOutOfAnUnderhangShowsWhatItCarries) {
  struct Case {
    const char* name;
    const char* sprite;
    double to;
    bool shows;
  };
  const std::vector<Case> cases = {
      {"crawling", "spr_player_crawl_outline", bs::kSkidding, true},
      {"ducking", "spr_player_duck_outline", bs::kSkidding, true},
      {"another pose", "spr_player_idle", bs::kSkidding, false},
      {"into a door", "spr_player_crawl_outline", bs::kDoorWaiting, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* player = Player(100, 100);
    CInstance* carried = Body(100, 90);
    Put(player, bs::kUnderhang);
    Set(player, v::sprite, w.SpriteIndex(k.sprite));
    Set(player, v::throwable, Id(carried));
    w.Set(carried, bv::visible, 0);
    Set(carried, v::inView, 0);
    w.Set(carried, bv::depth, 50);
    ChangeState(player, k.to);
    EXPECT_EQ(w.Get(carried, bv::visible), k.shows ? 1 : 0);
    EXPECT_EQ(Get(carried, v::inView), k.shows ? 1 : 0);
    EXPECT_EQ(w.Get(carried, bv::depth), k.shows ? -33 : 50) << "its depthHolding";
  }
}

// An entry routine that changes the state again: the inner change runs to
// its end, and the modes set last are those of the state the body ends in.
TEST_F(BodyStateChange, ChangesNestAndTheLastModesFollowTheFinalState) {
  // The sleep-wake entry (a later part of the game) sends the body into the water.
  int wakes = 0;
  w.FakeScript("scr_body_state_sleepwake", [&](Ctx& c, Args) {
    ++wakes;
    scr::scr_body_state_change(c, bs::kSwimming);
    return Val(0);
  });
  CInstance* guard = Npc(kGuard, 100, 100);
  Put(guard, bs::kStunned);
  Set(guard, v::state, 10);
  Set(guard, v::sleepingPips, 0);
  OnFloor(guard);
  ChangeState(guard, bs::kFree);  // redirected to sleepWake
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(Get(guard, v::bodyState), bs::kSwimming);
  EXPECT_EQ(Get(guard, v::movementState), ms::kDecay);
  EXPECT_EQ(Get(guard, v::verticalState), vs::kSwimming);
}

}  // namespace
}  // namespace kv::game::test
