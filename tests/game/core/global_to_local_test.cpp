// The controller's copies of the per-room globals: taken by a later room's
// Create and again at room start, the value of that moment under the same
// name; the counters and music values reset with each copy; the forest
// ruin always a forest; the score-screen object seen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

// Every copied name; for those a later stretch of the Create sets again,
// what the global and the controller's own copy hold after the Create
// (unset: the value the global had when the copy was taken).
struct Copied {
  VarSlot name;
  std::optional<double> globalAfter = std::nullopt;
  std::optional<double> ownAfter = std::nullopt;
};
const std::vector<Copied>& CopiedNames() {
  static const std::vector<Copied> names = {
      {v::paused, 0},
      {v::menu, 0},
      {v::allowMenu},
      {v::currentMenu},
      {v::levelEditor},
      {v::menuPosition},
      {v::scoreScreen, 0, 0},
      // the globals start again after the copy; the room start copies them
      {v::pauseResume, 0},
      {v::pauseResumeTimer, 0},
      {v::pauseResumeTimerMax, 20},
      {v::menuActivateDelay},
      {v::masterVolume},
      {v::musicVolume},
      {v::soundVolume},
      {v::voiceVolume},
      {v::singleScreenHeight},
      {v::singleScreenWidth},
      {v::singleScreenOffset},
      {v::allowCameraMovement, 0},
      {v::allowPlayerMovement, 0},
      {v::cameraOffsetYGrass, -100},
      {v::cameraOffsetYGrassDefault, -100},
      {v::closeGrassOffset, 0},  // the test room is 480 high
      {v::closeGrassOffset2, 0},
      {v::viewStartTimer, 0, 0},
      {v::viewStartTimerMax, 10, 10},
      {v::zoom, 0},
      {v::roomType},
      {v::tutorialLevel, std::nullopt, 0},
      {v::snowfall},
      {v::night, 0, 0},
      {v::verticalParallax},
      {v::backgroundScrollAmount},
      {v::horizonLine},
      {v::backgroundOffset1},
      {v::backgroundOffset2},
      {v::backgroundOffset3},
      {v::backgroundOffset4},
      {v::backgroundOffset5},
      {v::backgroundOffset6},
      {v::backgroundOffset7},
      {v::detected, 0, 0},
      {v::incognito, 1, 1},
  };
  return names;
}

// A distinct value for each global, none of them the Create's own.
Val Seed(size_t i) { return Val(500 + static_cast<double>(i)); }

TEST(GlobalToLocal, AfterALaterRoomsCreateEachCopyHoldsItsGlobal) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  ASSERT_TRUE(cw.Start());
  const std::vector<Copied>& names = CopiedNames();
  for (size_t i = 0; i < names.size(); ++i) w.SetGlobal(names[i].name, Seed(i));
  w.SetGlobal(v::horizonLine, "a text");  // copies take any kind of value
  CInstance* controller = cw.CreateIn("room_test");

  for (size_t i = 0; i < names.size(); ++i) {
    const Copied& n = names[i];
    const Val seeded = n.name.slot == v::horizonLine.slot ? Val("a text") : Seed(i);
    SCOPED_TRACE(testing::Message() << "variable slot " << n.name.slot << ", seeded " << seeded);
    const Val global = w.Global(n.name);
    const Val own = w.Get(controller, n.name);
    EXPECT_EQ(global, n.globalAfter ? Val(*n.globalAfter) : seeded);
    EXPECT_EQ(own, n.ownAfter ? Val(*n.ownAfter) : seeded);
    if (!n.globalAfter && !n.ownAfter) {
      EXPECT_EQ(own, global) << "the copy equals its global";
    }
  }

  // The room-start event copies again: then every copy equals its global.
  w.CallScript("scr_global_to_local", {}, controller);
  for (const Copied& n : names) {
    EXPECT_EQ(w.Get(controller, n.name), w.Global(n.name)) << "variable slot " << n.name.slot;
  }
}

TEST(GlobalToLocal, EachCopyResetsTheCountersAndMusicValues) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  ASSERT_TRUE(cw.Start());
  CInstance* controller = cw.CreateIn("room_test");
  const std::vector<ScriptCall>& caveSpeeds = w.SpyScript("scr_background_cave_speeds");
  struct Reset {
    VarSlot name;
    double value;
  };
  const std::vector<Reset> resets = {
      {v::menuActivateDelayMax, 15}, {v::timeThisLevel, 0},     {v::cameraObject, -4},
      {v::grassLeaves, 1},           {v::fallingLeaves, 1},     {v::searchingEnemies, 0},
      {v::alertedEnemies, 0},        {v::allowAlertMelody, 1},  {v::allowCautionMelody, 1},
      {v::musicMelodyVolume, 1},     {v::musicBaseFadeIn, 600}, {v::musicBaseFadeOut, 1200}};
  for (const Reset& r : resets) w.Set(controller, r.name, 9999);  // as play leaves them
  for (int call = 1; call <= 2; ++call) {
    const Val result = w.CallScript("scr_global_to_local", {}, controller);
    EXPECT_EQ(result, 0);
    for (const Reset& r : resets) EXPECT_EQ(w.Get(controller, r.name), r.value) << r.name.slot << ", call " << call;
    EXPECT_EQ(caveSpeeds.size(), static_cast<size_t>(call));
  }
  // Later changes of a global reach the copy only with the next call.
  w.SetGlobal(v::menuPosition, 3);
  EXPECT_NE(w.Get(controller, v::menuPosition), 3);
  w.CallScript("scr_global_to_local", {}, controller);
  EXPECT_EQ(w.Get(controller, v::menuPosition), 3);
}

TEST(GlobalToLocal, TheForestRuinIsAForestWhateverTheGlobalSays) {
  struct Case {
    const char* room;
    double global;
    double own;
  };
  for (const Case& k : {Case{"room_ruv_forest", 0, 1}, Case{"room_ruv_forest", 3, 1}, Case{"room_test", 0, 0},
                        Case{"room_test", 3, 3}}) {
    SCOPED_TRACE(std::string(k.room) + ", " + std::to_string(k.global));
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::roomType, k.global);
    CInstance* controller = cw.CreateIn(k.room);
    EXPECT_EQ(w.Get(controller, v::roomType), k.own);
    EXPECT_EQ(w.Global(v::roomType), k.global) << "the global is not changed";
  }
}

TEST(GlobalToLocal, AScoreScreenObjectCountsWhateverTheFlagSays) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  ASSERT_TRUE(cw.Start());
  CInstance* controller = cw.CreateIn("room_test");
  EXPECT_EQ(w.Get(controller, v::scoreScreenExists), 0);
  CInstance* screen = w.Create("obj_score_screen", 0, 0);
  w.SetGlobal(v::scoreScreen, 0);
  w.CallScript("scr_global_to_local", {}, controller);
  EXPECT_EQ(w.Get(controller, v::scoreScreenExists), 1);
  EXPECT_EQ(w.Get(controller, v::scoreScreen), 0);
  w.Call("instance_destroy", {static_cast<double>(screen->id)});
  w.Step();
  w.SetGlobal(v::scoreScreen, 1);
  w.CallScript("scr_global_to_local", {}, controller);
  EXPECT_EQ(w.Get(controller, v::scoreScreenExists), 0);
  EXPECT_EQ(w.Get(controller, v::scoreScreen), 1);
}

}  // namespace
}  // namespace kv::game::test
