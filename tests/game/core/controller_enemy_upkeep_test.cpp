// The controller's enemy bookkeeping in its begin step: the periodic
// recount of searching and alerted enemies, the enemies' interactivity
// refresh and the staggered fire distances of bobcats hunting a player who
// carries fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

using controller::BeginStepLocals;

// A controller made in the start room (60 steps a second), its stages called
// one at a time.
class EnemyUpkeep : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cw.Start());
    controllerInstance = w.Create("obj_global_controller", 0, 0);
  }

  CInstance* Enemy(const Val& cls, const Val& bodyState, const Val& hp, const Val& state,
                   const char* object = "obj_enemy") {
    CInstance* e = w.Create(object, 0, 0);
    w.Set(e, v::class_, cls);
    w.Set(e, v::bodyState, bodyState);
    w.Set(e, v::hp, hp);
    w.Set(e, v::state, state);
    return e;
  }

  Flow Run(Flow (*stage)(Ctx&, BeginStepLocals&)) {
    Ctx c = w.CtxOf(controllerInstance);
    BeginStepLocals l;
    return stage(c, l);
  }
  Flow Recount() { return Run(controller::StageDynamicMusicSafetyRecount); }

  // The controller's counts and tallies.
  Val Ctl(VarSlot slot) const { return w.Get(controllerInstance, slot); }
  void SetCtl(VarSlot slot, const Val& value) { w.Set(controllerInstance, slot, value); }

  // Makes the next call of the recount stage the recount.
  void RecountDue() {
    SetCtl(v::dynamicMusicSafetyTimer, Ctl(v::dynamicMusicSafetyTimerMax));
    SetCtl(v::dynamicMusicSafety, 0);
  }

  void DestroyAll(const char* object) {
    for (CInstance* e : w.InstancesOf(object)) w.Call("instance_destroy", {e->id});
    w.Step();
  }

  ControllerWorld cw;
  GameWorld& w = cw.w;
  CInstance* controllerInstance = nullptr;
};

Val Text(const char* s) { return Val(s); }

// Which enemies count, and as what.
TEST_F(EnemyUpkeep, TheRecountCountsLivingSearchingAndAlertEnemiesOnly) {
  struct Case {
    const char* name;
    Val cls, bodyState, hp, state;
    int searching, alerted;
  };
  const std::vector<Case> cases = {
      {"alert guard", 0, 0, 3, 5, 0, 1},
      {"suspicious bobcat class", 2, 22, 1, 4, 1, 0},
      {"searching archer", 1, 0, 2, 6, 1, 0},
      {"the boss counts too", 5, 0, 3, 5, 0, 1},
      {"an ally villager never", 6, 0, 3, 5, 0, 0},
      {"a class within the tolerance of 6", 6.00000000005, 0, 3, 5, 0, 0},
      {"a dead body never", 0, 15, 3, 6, 0, 0},
      {"no hit points", 0, 0, 0, 5, 0, 0},
      {"hit points within the tolerance of 0", 0, 0, 0.00000000005, 5, 0, 0},
      {"half a hit point is enough", 0, 0, 0.5, 5, 0, 1},
      {"hit points as text", 0, 0, Text("3"), 6, 1, 0},
      {"surprise", 0, 0, 3, 2, 0, 0},
      {"idle", 0, 0, 3, 0, 0, 0},
      {"patrol", 0, 0, 3, 1, 0, 0},
      {"panic", 0, 0, 3, 3, 0, 0},
      {"follow", 0, 0, 3, 7, 0, 0},
      {"sleep", 0, 0, 3, 10, 0, 0},
      {"a state held as text", 3, 0, 3, Text("5"), 0, 0},
      {"a class held as text is no ally", Text("6"), 0, 3, 5, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Enemy(k.cls, k.bodyState, k.hp, k.state);
    SetCtl(v::searchingEnemies, 7);
    SetCtl(v::alertedEnemies, 7);
    RecountDue();
    EXPECT_EQ(Recount(), Flow::kContinue);
    EXPECT_EQ(Ctl(v::searchingEnemies), k.searching);
    EXPECT_EQ(Ctl(v::alertedEnemies), k.alerted);
    DestroyAll("obj_enemy");
  }
}

TEST_F(EnemyUpkeep, TheRecountAddsUpEveryEnemyKindAndReplacesDriftedCounts) {
  Enemy(0, 0, 3, 6);
  Enemy(0, 0, 3, 6);
  Enemy(0, 0, 3, 5);
  Enemy(2, 0, 3, 4, "obj_enemy_fast");  // a bobcat is an enemy too
  Enemy(0, 15, 3, 6);                   // dead
  SetCtl(v::searchingEnemies, 0);
  SetCtl(v::alertedEnemies, 9);
  SetCtl(v::searchCheck, 0);
  SetCtl(v::alertCheck, 0);
  RecountDue();
  ASSERT_EQ(Recount(), Flow::kContinue);
  EXPECT_EQ(Ctl(v::searchingEnemies), 3);
  EXPECT_EQ(Ctl(v::alertedEnemies), 1);
  EXPECT_EQ(Ctl(v::safetySearching), 3);
  EXPECT_EQ(Ctl(v::safetyAlerted), 1);
  EXPECT_EQ(Ctl(v::searchCheck), 1);
  EXPECT_EQ(Ctl(v::alertCheck), 1);
  EXPECT_EQ(Ctl(v::dynamicMusicSafetyTimer), 0);
  EXPECT_EQ(Ctl(v::dynamicMusicSafety), 0);
}

TEST_F(EnemyUpkeep, WithoutEnemiesTheCountsAreZeroAndTheTalliesKeptAsTheyWere) {
  SetCtl(v::searchingEnemies, 4);
  SetCtl(v::alertedEnemies, 2);
  SetCtl(v::safetySearching, 5);
  SetCtl(v::safetyAlerted, 6);
  RecountDue();
  ASSERT_EQ(Recount(), Flow::kContinue);
  EXPECT_EQ(Ctl(v::searchingEnemies), 0);
  EXPECT_EQ(Ctl(v::alertedEnemies), 0);
  EXPECT_EQ(Ctl(v::safetySearching), 5);
  EXPECT_EQ(Ctl(v::safetyAlerted), 6);
  EXPECT_EQ(Ctl(v::searchCheck), 1);
  EXPECT_EQ(Ctl(v::alertCheck), 1);
}

// The timer and the due flag: when a call counts, when it recounts.
TEST_F(EnemyUpkeep, TheRecountIsDueWhenTheTimerHasReachedItsMaximum) {
  struct Case {
    const char* name;
    double timer, max, flag;
    bool recounts;
    double timerAfter;
  };
  const std::vector<Case> cases = {
      {"below the maximum: counts", 5, 10, 0, false, 6},
      {"at the maximum", 10, 10, 0, true, 0},
      {"within the tolerance below the maximum", 10 - 1e-11, 10, 0, true, 0},
      {"above the maximum", 12, 10, 0, true, 0},
      {"a maximum of 0: every call", 0, 0, 0, true, 0},
      {"already due: the timer stays, the recount runs", 3, 10, 1, true, 0},
      {"a flag of 0.5 is not raised", 5, 10, 0.5, false, 6},
  };
  Enemy(0, 0, 3, 5);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetCtl(v::alertedEnemies, 7);
    SetCtl(v::dynamicMusicSafetyTimer, k.timer);
    SetCtl(v::dynamicMusicSafetyTimerMax, k.max);
    SetCtl(v::dynamicMusicSafety, k.flag);
    ASSERT_EQ(Recount(), Flow::kContinue);
    EXPECT_EQ(Ctl(v::alertedEnemies), k.recounts ? 1 : 7);
    EXPECT_DOUBLE_EQ(Ctl(v::dynamicMusicSafetyTimer).num(), k.timerAfter);
    EXPECT_EQ(Ctl(v::dynamicMusicSafety), k.recounts ? Val(0) : Val(k.flag));
  }
}

// The awareness counts are rebuilt from the enemies once every 1801 frames
// of a level at 60 frames a second, and only then, paused or not.
TEST(ControllerEnemyCounts, TheCountsAreRebuiltEvery1801Frames) {
  StoryLevelWorld lw;
  GameWorld& w = lw.w;
  ASSERT_TRUE(lw.Enter(0));
  w.PinBuiltinVariable("fps_real", 60);  // the stuck-enemy rescue reads it
  EXPECT_EQ(w.Get(lw.controller, v::dynamicMusicSafetyTimerMax), 1800);
  std::vector<CInstance*> enemies;
  for (double state : {6, 5, 4}) {
    CInstance* e = w.Create("obj_enemy", 300, 0);
    w.Set(e, v::class_, 0);
    w.Set(e, v::bodyState, 0);
    w.Set(e, v::hp, 100);
    w.Set(e, v::state, state);
    enemies.push_back(e);
  }
  const auto drift = [&] {
    w.Set(lw.controller, v::searchingEnemies, 9);
    w.Set(lw.controller, v::alertedEnemies, 0);
  };
  drift();
  w.Step(1800);
  EXPECT_EQ(w.Get(lw.controller, v::searchingEnemies), 9) << "not before the 1801st frame";
  w.Step();
  EXPECT_EQ(w.Get(lw.controller, v::searchingEnemies), 2);
  EXPECT_EQ(w.Get(lw.controller, v::alertedEnemies), 1);

  // The next period, part of it paused; an enemy leaving does not bring the
  // recount forward.
  w.Set(enemies[0], v::state, 5);
  w.Call("instance_destroy", {enemies[2]->id});
  drift();
  w.SetGlobal(v::paused, 1);
  w.Step(900);
  w.SetGlobal(v::paused, 0);
  w.Step(900);
  EXPECT_EQ(w.Get(lw.controller, v::searchingEnemies), 9);
  w.Step();
  EXPECT_EQ(w.Get(lw.controller, v::searchingEnemies), 0);
  EXPECT_EQ(w.Get(lw.controller, v::alertedEnemies), 2);
}

// --- interactivity refresh ---------------------------------------------------

TEST_F(EnemyUpkeep, EveryEnemyRefreshesItsInteractivityOnceEveryPeriod) {
  // Stand-in for the combat code's interactivity check (a later part of the game).
  std::vector<double> refreshed;
  w.FakeScript("scr_is_interactive", [&](Ctx& c, Args) {
    refreshed.push_back(c.self->id);
    return Val(0);
  });
  EXPECT_EQ(Ctl(v::interactiveCheckTimerMax), 1200);
  std::vector<double> ids;
  for (CInstance* e : {Enemy(0, 0, 3, 0), Enemy(2, 0, 3, 0, "obj_enemy_fast"), Enemy(6, 0, 3, 7)}) {
    ids.push_back(e->id);
  }
  for (int i = 0; i < 1200; ++i) ASSERT_EQ(Run(controller::StageInteractiveRefresh), Flow::kContinue);
  EXPECT_TRUE(refreshed.empty());
  EXPECT_EQ(Ctl(v::interactiveCheckTimer), 1200);
  ASSERT_EQ(Run(controller::StageInteractiveRefresh), Flow::kContinue);
  std::sort(ids.begin(), ids.end());
  std::sort(refreshed.begin(), refreshed.end());
  EXPECT_EQ(refreshed, ids);
  EXPECT_EQ(Ctl(v::interactiveCheckTimer), 0);

  // Without enemies the timer still comes round.
  refreshed.clear();
  DestroyAll("obj_enemy");
  DestroyAll("obj_enemy_fast");
  SetCtl(v::interactiveCheckTimer, 1200);
  ASSERT_EQ(Run(controller::StageInteractiveRefresh), Flow::kContinue);
  EXPECT_TRUE(refreshed.empty());
  EXPECT_EQ(Ctl(v::interactiveCheckTimer), 0);
}

TEST(ControllerEnemyUpkeep, TheInteractivityRefreshRunsWhilePausedOrInAMenu) {
  StoryLevelWorld lw;
  GameWorld& w = lw.w;
  ASSERT_TRUE(lw.Enter(0));
  int calls = 0;
  w.FakeScript("scr_is_interactive", [&](Ctx&, Args) {  // stand-in, as above
    ++calls;
    return Val(0);
  });
  w.Create("obj_enemy", 300, 0);
  w.SetGlobal(v::paused, 1);
  w.SetGlobal(v::menu, 1);
  w.Set(lw.controller, v::interactiveCheckTimer, 1199);
  w.Step();
  EXPECT_EQ(w.Get(lw.controller, v::interactiveCheckTimer), 1200);
  EXPECT_EQ(calls, 0);
  w.Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(w.Get(lw.controller, v::interactiveCheckTimer), 0);
}

// --- bobcats' fire distances ------------------------------------------------

// A player's stand-in that may carry a fireball (the carrying test belongs
// to the player's code, a later part of the game: its stand-in reads the
// test's own flag).
class FireDistanceOrder : public EnemyUpkeep {
 protected:
  void SetUp() override {
    EnemyUpkeep::SetUp();
    w.FakeScript("scr_carrying", [this](Ctx& c, Args a) {
      carryingCalls.push_back({a[0], a[1]});
      CInstance* carrier = w.Find(a[1].num());
      if (carrier == nullptr || c.self == nullptr) return Val(0);
      return Val(a[0] == obj::obj_fireball && truthy(w.Get(carrier, v::testCarriesFire)) ? 1 : 0);
    });
  }

  CInstance* Target(double x, bool player, bool fire) {
    CInstance* t = w.Create("obj_enemy", x, 0);  // any body will do
    w.Set(t, v::player, player ? 1 : 0);
    w.Set(t, v::testCarriesFire, fire ? 1 : 0);
    return t;
  }

  CInstance* Bobcat(double x, const Val& target, double state = 5) {
    CInstance* b = w.Create("obj_enemy_fast", x, 0);
    w.Set(b, v::state, state);
    w.Set(b, v::alertTarget, target);
    w.Set(b, v::myOrder, 0);
    w.Set(b, v::orderOffset, 32);
    w.Set(b, v::fireDistanceMinDefault, 192);
    w.Set(b, v::fireDistanceMaxDefault, 288);
    w.Set(b, v::fireDistanceMin, 192);
    w.Set(b, v::fireDistanceMax, 288);
    return b;
  }

  void Band(CInstance* b, double order, double min, double max) {
    w.Set(b, v::myOrder, order);
    w.Set(b, v::fireDistanceMin, min);
    w.Set(b, v::fireDistanceMax, max);
  }

  // The pass, with the timer at its maximum.
  void Order() {
    SetCtl(v::orderTimer, Ctl(v::orderTimerMax));
    ASSERT_EQ(Run(controller::StageFireDistanceOrder), Flow::kContinue);
    EXPECT_EQ(Ctl(v::orderTimer), 0);
  }

  struct Seen {
    Val object, carrier;
  };
  std::vector<Seen> carryingCalls;
};

TEST_F(FireDistanceOrder, AlertBobcatsOnEachSideOfAFireCarrierTakeStaggeredBands) {
  CInstance* player = Target(500, true, true);
  CInstance* r1 = Bobcat(600, player->id);
  CInstance* r2 = Bobcat(700, player->id);
  CInstance* r3 = Bobcat(800, player->id);
  CInstance* level = Bobcat(500, player->id);  // exactly level: the left side
  CInstance* l1 = Bobcat(300, player->id);
  Order();
  std::map<double, std::vector<double>> orders;  // side -> numbers given
  for (CInstance* b : {r1, r2, r3}) orders[1].push_back(w.Get(b, v::myOrder).num());
  for (CInstance* b : {level, l1}) orders[-1].push_back(w.Get(b, v::myOrder).num());
  for (auto& [side, numbers] : orders) std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(orders[1], (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(orders[-1], (std::vector<double>{0, 1}));
  for (CInstance* b : {r1, r2, r3, level, l1}) {
    const double n = w.Get(b, v::myOrder).num();
    EXPECT_EQ(w.Get(b, v::fireDistanceMin), 192 + 32 * n);
    EXPECT_EQ(w.Get(b, v::fireDistanceMax), 288 + 32 * n);
  }
  ASSERT_FALSE(carryingCalls.empty());
  EXPECT_EQ(carryingCalls[0].object, obj::obj_fireball);
  EXPECT_EQ(carryingCalls[0].carrier, player->id);
}

TEST_F(FireDistanceOrder, BobcatsWhoseTargetCarriesNoFireGoBackToTheirOwnBand) {
  struct Case {
    const char* name;
    bool player, fire;
  };
  for (const Case& k : {Case{"a player without fire", true, false}, Case{"fire carried by no player", false, true}}) {
    SCOPED_TRACE(k.name);
    CInstance* target = Target(500, k.player, k.fire);
    CInstance* a = Bobcat(600, target->id);
    CInstance* b = Bobcat(700, target->id);
    Band(a, 2, 256, 352);
    Band(b, 1, 224, 320);
    w.Set(b, v::orderOffset, 40);  // each its own offset and defaults
    w.Set(b, v::fireDistanceMinDefault, 100);
    Order();
    for (CInstance* bobcat : {a, b}) EXPECT_EQ(w.Get(bobcat, v::myOrder), 0);
    EXPECT_EQ(w.Get(a, v::fireDistanceMin), 192);
    EXPECT_EQ(w.Get(a, v::fireDistanceMax), 288);
    EXPECT_EQ(w.Get(b, v::fireDistanceMin), 100);
    DestroyAll("obj_enemy_fast");
    DestroyAll("obj_enemy");
  }
}

TEST_F(FireDistanceOrder, BobcatsNotAlertOrWithoutTargetKeepWhatTheyHave) {
  CInstance* player = Target(500, true, true);
  CInstance* searching = Bobcat(600, player->id, 6);
  CInstance* alertAsText = Bobcat(650, player->id);
  w.Set(alertAsText, v::state, Val("5"));
  CInstance* lost = Bobcat(700, k::noone);
  CInstance* counted = Bobcat(800, player->id);
  for (CInstance* b : {searching, alertAsText, lost, counted}) Band(b, 3, 1, 2);
  Order();
  for (CInstance* b : {searching, alertAsText, lost}) {
    EXPECT_EQ(w.Get(b, v::myOrder), 3);
    EXPECT_EQ(w.Get(b, v::fireDistanceMin), 1);
    EXPECT_EQ(w.Get(b, v::fireDistanceMax), 2);
  }
  // The one counted bobcat is the first on its side.
  EXPECT_EQ(w.Get(counted, v::myOrder), 0);
  EXPECT_EQ(w.Get(counted, v::fireDistanceMin), 192);
}

TEST_F(FireDistanceOrder, TwoCarriersShareTheCountsOfEachSide) {
  CInstance* p1 = Target(500, true, true);
  CInstance* p2 = Target(1500, true, true);
  CInstance* a = Bobcat(600, p1->id);
  CInstance* b = Bobcat(1600, p2->id);
  Order();
  std::vector<double> numbers = {w.Get(a, v::myOrder).num(), w.Get(b, v::myOrder).num()};
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<double>{0, 1}));
}

TEST_F(FireDistanceOrder, TheTimerCountsToItsMaximumBeforeAPass) {
  CInstance* player = Target(500, true, true);
  CInstance* a = Bobcat(600, player->id);
  Band(a, 4, 1, 2);
  SetCtl(v::orderTimer, 0);
  for (int i = 0; i < 120; ++i) ASSERT_EQ(Run(controller::StageFireDistanceOrder), Flow::kContinue);
  EXPECT_EQ(Ctl(v::orderTimer), 120);
  EXPECT_EQ(w.Get(a, v::myOrder), 4);
  ASSERT_EQ(Run(controller::StageFireDistanceOrder), Flow::kContinue);
  EXPECT_EQ(w.Get(a, v::myOrder), 0);
  EXPECT_EQ(Ctl(v::orderTimer), 0);
}

// The order's gate is in the begin step: the timer stands still while it
// fails.
TEST(ControllerEnemyUpkeep, TheBobcatOrderWaitsForTwoBobcatsAnAlertAndUnpausedPlay) {
  struct Case {
    const char* name;
    int bobcats;
    double alerted;
    bool paused, menu;
    bool counts;
  };
  const std::vector<Case> cases = {
      {"two bobcats, one alert enemy", 2, 1, false, false, true},
      {"one bobcat", 1, 1, false, false, false},
      {"no bobcat", 0, 1, false, false, false},
      {"nobody alert", 2, 0, false, false, false},
      {"an alert count within the tolerance of 0", 2, 1e-11, false, false, false},
      {"paused", 2, 1, true, false, false},
      {"a menu open", 2, 1, false, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StoryLevelWorld lw;
    GameWorld& w = lw.w;
    ASSERT_TRUE(lw.Enter(0));
    w.PinBuiltinVariable("fps_real", 60);
    w.FakeScript("scr_carrying", [](Ctx&, Args) { return Val(0); });  // stand-in, as above
    for (int i = 0; i < k.bobcats; ++i) w.Create("obj_enemy_fast", 100 + 50 * i, 0);
    w.SetGlobal(v::paused, k.paused ? 1 : 0);
    w.SetGlobal(v::menu, k.menu ? 1 : 0);
    w.Set(lw.controller, v::viewStartTimer, 10);  // the settle window is over
    w.Set(lw.controller, v::alertedEnemies, k.alerted);
    w.Set(lw.controller, v::orderTimer, 7);
    w.Step();
    EXPECT_EQ(w.Get(lw.controller, v::orderTimer), k.counts ? 8 : 7);
  }
}

}  // namespace
}  // namespace kv::game::test
