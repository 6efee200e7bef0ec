// What a new controller gives the level's two snapshots and its own level
// state: the followers' copies, pause resume and the restart count, the
// upgrade points and charm slots with their copies, the music handles and
// the map's music variant, the copies of the element, dialogue and
// awareness, the vine and ice tables with their counters; and which slot a
// snapshot call names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "game/core/snapshot/snapshot_slot.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

struct Value {
  VarSlot name;
  Val value;
};

TEST(ControllerSnapshotSeeds, TheFollowerCopiesBecomeNineEmptyEntries) {
  struct Case {
    const char* name;
    Val before;            // what an earlier snapshot left in both copies
    std::vector<double> after;
  };
  Val longer;
  for (int i = 0; i < 12; ++i) longer[i] = 100001 + i;
  const std::vector<Case> cases = {
      {"never set", Val(), std::vector<double>(9, -4)},
      {"a number", 5, std::vector<double>(9, -4)},
      {"a longer array keeps its tail", longer, {-4, -4, -4, -4, -4, -4, -4, -4, -4, 100010, 100011, 100012}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    if (!is_undefined(k.before)) {
      w.SetGlobal(v::saveAllyFollowing, k.before);
      w.SetGlobal(v::quicksaveAllyFollowing, k.before);
    }
    cw.CreateIn("room_test");
    for (VarSlot copy : {v::saveAllyFollowing, v::quicksaveAllyFollowing}) {
      const Val array = w.Global(copy);
      ASSERT_EQ(w.Call("array_length_1d", {array}), static_cast<double>(k.after.size())) << copy.slot;
      for (size_t i = 0; i < k.after.size(); ++i) EXPECT_EQ(array[static_cast<int>(i)], k.after[i]) << i;
    }
  }
}

// An array the copy shares with another variable is copied before it is
// emptied: the other holder keeps its entries.
TEST(ControllerSnapshotSeeds, ASharedFollowerArrayIsCopiedBeforeItIsEmptied) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  ASSERT_TRUE(cw.Start());
  Val allies;
  for (int i = 0; i < 9; ++i) allies[i] = 100001 + i;
  w.SetGlobal(v::saveAllyFollowing, allies);
  const Val otherHolder = w.Global(v::saveAllyFollowing);
  cw.CreateIn("room_test");
  EXPECT_EQ(w.Global(v::saveAllyFollowing)[0], -4);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(otherHolder[i], 100001 + i) << i;
}

// Every room's controller starts the level's state again, also when the
// same room is entered once more.
TEST(ControllerSnapshotSeeds, TheLevelStateStartsAgainInEveryRoom) {
  for (const char* room : {"room_init", "room_test"}) {
    SCOPED_TRACE(room);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    for (int entry = 0; entry < 2; ++entry) {
      // What the previous room (or the restarts in it) left behind.
      for (VarSlot g : {v::pauseResumeTimer, v::pauseResumeTimerMax, v::pauseResume, v::totalRestarts,
                        v::musicMapTransition, v::iceNumber}) {
        w.SetGlobal(g, 3);
      }
      CInstance* controller = cw.CreateIn(room);
      for (const Value& g : {Value{v::pauseResumeTimer, 0}, Value{v::pauseResumeTimerMax, 20},
                             Value{v::pauseResume, 0}, Value{v::totalRestarts, 0}, Value{v::musicMapTransition, 0},
                             Value{v::iceNumber, 0}}) {
        EXPECT_EQ(w.Global(g.name), g.value) << g.name.slot;
      }
      std::vector<Value> own = {
          {v::detachedControlIcon, -4},     {v::upgradePointsFire, 0},      {v::upgradePointsWater, 0},
          {v::upgradePointsEarth, 0},       {v::upgradePointsSpirit, 0},    {v::charmCollectedMax, 5},
          {v::charmSlot0, -1},              {v::charmSlot1, -1},            {v::charmSlot2, -1},
          {v::drawCharmChangePrompt, 0},    {v::allowCharmChange, 0},       {v::nearestCharmCheckpoint, -4},
          {v::underwaterLoop, -4},          {v::readablePopupExists, 0},    {v::distanceWarningPopup, -4},
          {v::save_upgradePointsFire, 0},   {v::save_upgradePointsWater, 0}, {v::save_upgradePointsEarth, 0},
          {v::save_upgradePointsSpirit, 0}, {v::quicksave_upgradePointsFire, 0},
          {v::quicksave_upgradePointsWater, 0}, {v::quicksave_upgradePointsEarth, 0},
          {v::quicksave_upgradePointsSpirit, 0}};
      for (VarSlot charm : {v::charmCollected0, v::charmCollected1, v::charmCollected2, v::charmCollected3,
                            v::charmCollected4, v::save_charmCollected0, v::save_charmCollected1,
                            v::save_charmCollected2, v::save_charmCollected3, v::save_charmCollected4,
                            v::quicksave_charmCollected0, v::quicksave_charmCollected1,
                            v::quicksave_charmCollected2, v::quicksave_charmCollected3,
                            v::quicksave_charmCollected4}) {
        own.push_back({charm, -1});
      }
      for (VarSlot music : {v::musicAmbienceBase, v::musicAmbienceEnemy, v::musicAmbienceFire, v::musicCautionBase,
                            v::musicCautionEnemy, v::musicCautionFire, v::musicCautionMelody, v::musicAlertBase,
                            v::musicAlertEnemy, v::musicAlertFire, v::musicAlertMelody, v::musicDeath}) {
        own.push_back({music, -4});
      }
      for (const Value& o : own) EXPECT_EQ(w.Get(controller, o.name), o.value) << o.name.slot;
    }
  }
}

// The map's second music variant once the palace (environment 5) has been
// reached; never in the start-up room, whose environment is not set up.
TEST(ControllerSnapshotSeeds, TheMapMusicVariantFollowsTheProgress) {
  struct Case {
    const char* room;
    Val environmentMax, levelMax;
    double type;
  };
  const std::vector<Case> cases = {
      {"room_test", 5, 0, 1},     {"room_test", 6, 3, 1},  {"room_test", 5 - 1e-11, 0, 1},
      {"room_test", 4, 0, 0},     {"room_test", 5, -1, 0}, {"room_test", 5, -1e-11, 1},
      {"room_init", 5, 0, 0},     {"room_map", 5, 2, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.room) + " " + std::to_string(k.environmentMax.num()) + " " +
                 std::to_string(k.levelMax.num()));
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    const std::vector<ScriptCall>& environments = w.SpyScript("scr_room_create_environment");
    w.SetGlobal(v::musicMapType, 7);
    w.SetGlobal(v::currentEnvironmentMax, k.environmentMax);
    w.SetGlobal(v::currentLevelMax, k.levelMax);
    cw.CreateIn(k.room);
    EXPECT_EQ(w.Global(v::musicMapType), k.type);
    EXPECT_EQ(environments.size(), std::string(k.room) == "room_init" ? 0u : 1u);
  }
}

// The copies take the live values as they stand after the room's
// environment is set up (a stand-in for that later script changes them).
TEST(ControllerSnapshotSeeds, TheSnapshotCopiesTakeTheRoomsStartingValues) {
  struct Case {
    const char* name;
    bool environmentChangesThem;
  };
  for (const Case& k : {Case{"starting values", false}, Case{"values the environment set", true}}) {
    SCOPED_TRACE(k.name);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    if (k.environmentChangesThem) {
      w.FakeScript("scr_room_create_environment", [](Ctx& c, Args) {
        global[v::capturableElement] = 2;
        global[v::someoneIsSpeaking] = 1;
        global[v::currentDialogue] = 100007;
        global[v::sleepingEnemies] = 4;
        c[v::alertedEnemies] = 3;
        c[v::searchingEnemies] = 5;
        c[v::detected] = 1;
        c[v::incognito] = 0;
        return Val();
      });
    }
    ASSERT_TRUE(cw.Start());
    // Older copies, and the copies this stretch leaves alone.
    for (VarSlot g : {v::save_capturableElement, v::quicksave_capturableElement, v::quicksave_someoneIsSpeaking,
                      v::quicksave_currentDialogue, v::quicksave_sleepingEnemies, v::save_someoneIsSpeaking,
                      v::save_currentDialogue, v::quicksave_alertedEnemies, v::quicksave_incognito}) {
      w.SetGlobal(g, 9);
    }
    w.SetGlobal(v::sleepingEnemies, 6);
    CInstance* controller = cw.CreateIn("room_test");
    const bool changed = k.environmentChangesThem;
    for (const Value& g : {Value{v::save_capturableElement, changed ? 2 : 0},
                           Value{v::quicksave_capturableElement, changed ? 2 : 0},
                           Value{v::quicksave_someoneIsSpeaking, changed ? 1 : 0},
                           Value{v::quicksave_currentDialogue, changed ? 100007 : -4},
                           Value{v::quicksave_sleepingEnemies, changed ? 4 : 0},
                           // the checkpoint copies of speaking and dialogue, and the globals
                           // named like the controller's awareness copies, are other variables
                           Value{v::save_someoneIsSpeaking, 9}, Value{v::save_currentDialogue, 9},
                           Value{v::quicksave_alertedEnemies, 9}, Value{v::quicksave_incognito, 9}}) {
      EXPECT_EQ(w.Global(g.name), g.value) << g.name.slot;
    }
    for (const Value& o : {Value{v::quicksave_alertedEnemies, changed ? 3 : 0},
                           Value{v::quicksave_searchingEnemies, changed ? 5 : 0},
                           Value{v::quicksave_detected, changed ? 1 : 0}, Value{v::quicksave_incognito, changed ? 0 : 1},
                           Value{v::save_alertedEnemies, changed ? 3 : 0},
                           Value{v::save_searchingEnemies, changed ? 5 : 0}, Value{v::save_detected, changed ? 1 : 0},
                           Value{v::save_incognito, changed ? 0 : 1}}) {
      EXPECT_EQ(w.Get(controller, o.name), o.value) << o.name.slot;
    }
  }
}

// Each slot's vine table has one row of 11 columns and its ice table one
// of 13, in the form of the empty row a snapshot writes: noone, 0 in the
// vine's x-scale column, -1 everywhere else.
TEST(ControllerSnapshotSeeds, TheVineAndIceTablesHoldOneEmptyRow) {
  const std::vector<double> vineRow = {-4, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1};
  const std::vector<double> iceRow = {-4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  struct Table {
    VarSlot name;
    const std::vector<double>* row;
  };
  for (const char* room : {"room_init", "room_test"}) {
    SCOPED_TRACE(room);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    CInstance* controller = cw.CreateIn(room);
    for (const Table& t : {Table{v::vineArray, &vineRow}, Table{v::vineArray_quicksave, &vineRow},
                           Table{v::iceArray, &iceRow}, Table{v::iceArray_quicksave, &iceRow}}) {
      SCOPED_TRACE(t.name.slot);
      const Val table = w.Get(controller, t.name);
      EXPECT_EQ(w.Call("array_height_2d", {table}), 1);
      ASSERT_EQ(w.Call("array_length_2d", {table, 0}), static_cast<double>(t.row->size()));
      for (size_t column = 0; column < t.row->size(); ++column) {
        EXPECT_EQ(table.at(0, static_cast<int>(column)), (*t.row)[column]) << column;
      }
    }
  }
}

// The vine counter ends at the number of vines; the ice counter at 0.
TEST(ControllerSnapshotSeeds, TheVineCounterCountsTheRoomsVines) {
  for (int vines : {0, 1, 7}) {
    SCOPED_TRACE(vines);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    w.GoToRoom("room_test");
    for (int i = 0; i < vines; ++i) w.Create("obj_vine", 32 * i, 0);
    w.SetGlobal(v::vineNumber, 50);
    w.SetGlobal(v::iceNumber, 50);
    w.Create("obj_global_controller", 0, 0);
    EXPECT_EQ(w.Global(v::vineNumber), vines);
    EXPECT_EQ(w.Global(v::iceNumber), 0);
  }
}

// A snapshot or restart call with no argument, or with 1, names the
// checkpoint slot; 0 (what the quicksave passes) or anything else the
// quicksave slot. Each slot has its own vine and ice table.
Val Int32(int32_t i) {
  RValue r;
  MakeInt32(&r, i);
  return Val(r);
}
Val Int64(int64_t i) {
  RValue r;
  MakeInt64(&r, i);
  return Val(r);
}
Val Bool(bool b) {
  RValue r;
  MakeBool(&r, b);
  return Val(r);
}

TEST(ControllerSnapshotSeeds, TheSlotRuleNamesTheCheckpointForNoArgumentOrOne) {
  using snapshot::SnapshotSlot;
  struct Case {
    const char* name;
    std::vector<Val> args;
    SnapshotSlot slot;
  };
  const std::vector<Case> cases = {
      {"no argument", {}, SnapshotSlot::kCheckpoint},
      {"1", {1}, SnapshotSlot::kCheckpoint},
      {"1 within the tolerance", {1 + 1e-11}, SnapshotSlot::kCheckpoint},
      {"1 and a feedback flag", {1, 0}, SnapshotSlot::kCheckpoint},
      {"0", {0}, SnapshotSlot::kQuicksave},
      {"0 and a feedback flag", {0, 1}, SnapshotSlot::kQuicksave},
      {"2", {2}, SnapshotSlot::kQuicksave},
      {"0.9", {0.9}, SnapshotSlot::kQuicksave},
      {"the text 1", {"1"}, SnapshotSlot::kQuicksave},
      {"undefined", {Val()}, SnapshotSlot::kQuicksave},
      {"a 32-bit 1", {Int32(1)}, SnapshotSlot::kCheckpoint},
      {"a 64-bit 1", {Int64(1)}, SnapshotSlot::kCheckpoint},
      {"true", {Bool(true)}, SnapshotSlot::kCheckpoint},
      {"a 64-bit 0", {Int64(0)}, SnapshotSlot::kQuicksave},
      {"false", {Bool(false)}, SnapshotSlot::kQuicksave},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<Val> values = k.args;
    std::vector<RValue*> pointers;
    for (Val& value : values) pointers.push_back(value.raw());
    const Args args(static_cast<int>(pointers.size()), pointers.data());
    EXPECT_EQ(snapshot::SnapshotSlotOf(args), k.slot);
  }
  EXPECT_EQ(snapshot::VineTable(SnapshotSlot::kCheckpoint).slot, v::vineArray.slot);
  EXPECT_EQ(snapshot::VineTable(SnapshotSlot::kQuicksave).slot, v::vineArray_quicksave.slot);
  EXPECT_EQ(snapshot::IceTable(SnapshotSlot::kCheckpoint).slot, v::iceArray.slot);
  EXPECT_EQ(snapshot::IceTable(SnapshotSlot::kQuicksave).slot, v::iceArray_quicksave.slot);
}

}  // namespace
}  // namespace kv::game::test
