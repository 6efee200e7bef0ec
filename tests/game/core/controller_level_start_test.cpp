// A room's first frames: the settle counter viewStartTimer moves on only on
// unpaused frames up to its maximum; a story level of a release build
// holds at 3 behind the load screen, pages tips and waits for a confirm;
// rooms without the hold give movement and the menu at once; the first
// village room fades in from black.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

constexpr int kSpace = 32, kEnter = 13, kAlt = 18, kLeftButton = 1, kFace1 = 32769;

// Runs frames and gives viewStartTimer after each.
std::vector<double> Timers(StoryLevelWorld& lw, int frames) {
  std::vector<double> timers;
  for (int i = 0; i < frames; ++i) {
    lw.w.Step();
    timers.push_back(lw.w.Get(lw.controller, v::viewStartTimer).num());
  }
  return timers;
}

// Pads by slot: connected ones, and the buttons pressed this frame (the
// pad built-ins stand in for pads the harness has not).
struct Pads {
  std::vector<double> connected;
  std::vector<std::pair<double, double>> pressed;  // (slot, button)

  void Install(GameWorld& w) {
    w.FakeBuiltin("gamepad_is_connected", [this](const Ctx&, const std::vector<Val>& a) {
      for (double s : connected) {
        if (a.at(0) == s) return Val(1);
      }
      return Val(0);
    });
    w.FakeBuiltin("gamepad_button_check_pressed", [this](const Ctx&, const std::vector<Val>& a) {
      for (auto [slot, button] : pressed) {
        if (a.at(0) == slot && a.at(1) == button) return Val(1);
      }
      return Val(0);
    });
  }
};

// The counter goes 0 to 10 on unpaused frames only; a room that starts
// paused runs its first-frame block on each paused frame at 0.
TEST(ControllerLevelStart, TheSettleCounterMovesOnlyOnUnpausedFrames) {
  StoryLevelWorld lw;
  GameWorld& w = lw.w;
  ASSERT_TRUE(lw.Enter(0));
  EXPECT_EQ(w.Get(lw.controller, v::viewStartTimer), 0) << "after the room start";
  EXPECT_EQ(w.Get(lw.controller, v::viewStartTimerMax), 10);
  w.SetGlobal(v::paused, 1);
  Stubs_ClearCalled();
  Trace_Enable(true);
  Trace_Clear();
  EXPECT_EQ(Timers(lw, 2), (std::vector<double>{0, 0}));
  EXPECT_EQ(lw.StubCalls("first_frame_keys_lockets_lanterns"), 2u);
  w.SetGlobal(v::paused, 0);
  EXPECT_EQ(Timers(lw, 3), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(lw.StubCalls("first_frame_keys_lockets_lanterns"), 3u);
  w.SetGlobal(v::paused, 1);
  EXPECT_EQ(Timers(lw, 2), (std::vector<double>{3, 3}));
  w.SetGlobal(v::paused, 0);
  EXPECT_EQ(Timers(lw, 9), (std::vector<double>{4, 5, 6, 7, 8, 9, 10, 10, 10}));
  const std::vector<std::string>& trace = Trace_Lines();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "StageMapToken"), 14) << "the window's sections ran while it was open";
}

// A story level of a release build holds at 3, paused, with the level clock
// at 0, until a confirm: the confirm adds 1 and the counter step of the
// same frame 1 more, so the frame ends at 5.
TEST(ControllerLevelStart, AStoryLevelHoldsAtThreeUntilAConfirm) {
  StoryLevelWorld lw;
  GameWorld& w = lw.w;
  ASSERT_TRUE(lw.Enter(1));
  CInstance* c = lw.controller;
  w.SetGlobal(v::allowMenu, 0);
  w.SetGlobal(v::allowPlayerMovement, 0);
  w.Set(c, v::allowQuicksave, 0);
  w.Set(c, v::fadeInFromBlack, 0);
  w.Set(c, v::fadeInFromBlackTimer, 0);
  w.BeforeFrame(8, [](GameWorld& g) { g.KeyDown(kSpace); });
  w.BeforeFrame(9, [](GameWorld& g) { g.KeyUp(kSpace); });
  const std::vector<BuiltinCall>& clears = w.SpyBuiltin("io_clear");

  EXPECT_EQ(Timers(lw, 6), (std::vector<double>{1, 2, 3, 3, 3, 3}));
  EXPECT_EQ(w.Get(c, v::paused), 1);
  EXPECT_EQ(w.Global(v::paused), 0) << "the hold pauses the controller's copy only";
  w.Set(c, v::timeThisLevel, 50);
  EXPECT_EQ(Timers(lw, 1), (std::vector<double>{3}));
  EXPECT_EQ(w.Get(c, v::timeThisLevel), 0);
  for (VarSlot name : {v::allowMenu, v::allowPlayerMovement}) {
    EXPECT_EQ(w.Global(name), 0);
    EXPECT_EQ(w.Get(c, name), 0);
  }
  EXPECT_TRUE(clears.empty());

  EXPECT_EQ(Timers(lw, 1), (std::vector<double>{5})) << "the confirm frame";
  EXPECT_EQ(w.Get(c, v::paused), 0);
  EXPECT_EQ(w.Get(c, v::pauseResume), 1);
  for (VarSlot name : {v::allowMenu, v::allowPlayerMovement}) {
    EXPECT_EQ(w.Global(name), 1);
    EXPECT_EQ(w.Get(c, name), 1);
  }
  EXPECT_EQ(w.Get(c, v::allowQuicksave), 1);
  EXPECT_EQ(w.Get(c, v::fadeInFromBlack), 1);
  // Started at its length, the fade in ran once in the same frame's GUI pass.
  EXPECT_EQ(w.Get(c, v::fadeInFromBlackTimer), w.Get(c, v::fadeInFromBlackTimerMax) - 1);
  EXPECT_EQ(clears.size(), 1u);
  EXPECT_FALSE(truthy(w.Call("keyboard_check", {kSpace}))) << "the confirming key is cleared";
  EXPECT_EQ(Timers(lw, 6), (std::vector<double>{6, 7, 8, 9, 10, 10}));
}

// Which inputs confirm, and when. The hold begins on frame 4.
TEST(ControllerLevelStart, TheConfirmInputs) {
  struct Case {
    const char* name;
    std::vector<int> keys;  // held down from before frame 5
    bool mouse;             // the left button held from before frame 2
    Pads pads;              // from frame 5 on
    bool player1Pad;        // player 1 on pad 1, jump button 32770 pressed there
    double afterFrame4, afterFrame5;
  };
  const std::vector<Case> cases = {
      {"space", {kSpace}, false, {}, false, 3, 5},
      {"enter", {kEnter}, false, {}, false, 3, 5},
      {"alt and enter", {kAlt, kEnter}, false, {}, false, 3, 3},
      {"another key", {65}, false, {}, false, 3, 3},
      {"the left button held before the hold", {}, true, {}, false, 5, 6},
      {"face button on pad 0", {}, false, {{0}, {{0, kFace1}}}, false, 3, 5},
      {"face button on pad 4", {}, false, {{4}, {{4, kFace1}}}, false, 3, 5},
      {"face button on pad 1, no player there", {}, false, {{1}, {{1, kFace1}}}, false, 3, 3},
      {"a face button not connected", {}, false, {{}, {{0, kFace1}}}, false, 3, 3},
      {"player 1's jump on its own pad", {}, false, {{1}, {{1, 32770}}}, true, 3, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StoryLevelWorld lw;
    GameWorld& w = lw.w;
    ASSERT_TRUE(lw.Enter(1));
    Pads pads;
    pads.Install(w);
    if (k.player1Pad) {
      CInstance* player = w.Create("obj_test_player", 0, 0);
      w.Set(player, v::gamepad, 1);
      w.Set(player, v::myGamepadJumpButton, 32770);
      w.Set(lw.controller, v::player1, player->id);
    }
    if (k.mouse) w.BeforeFrame(2, [](GameWorld& g) { g.MouseDown(kLeftButton); });
    w.BeforeFrame(5, [&k, &pads](GameWorld& g) {
      for (int key : k.keys) g.KeyDown(key);
      pads = k.pads;
    });
    const std::vector<double> timers = Timers(lw, 5);
    EXPECT_EQ(timers[3], k.afterFrame4);
    EXPECT_EQ(timers[4], k.afterFrame5);
  }
}

// Where the hold applies, and where the room gives movement and the menu at
// once instead (on every frame of the window).
TEST(ControllerLevelStart, TheHoldAndTheDirectStartDependOnTheRoom) {
  struct Case {
    const char* name;
    const char* room;
    double releaseBuild, tutorialLevel, roomType, levelEditor, lastPalace, burning;
    bool held;
    bool granted;
  };
  const std::vector<Case> cases = {
      {"a story level", kLevel, 1, 0, 1, 0, -1, 0, true, false},
      {"a development build", kLevel, 0, 0, 1, 0, -1, 0, false, true},
      {"a release flag of 0.7 is not a release build", kLevel, 0.7, 0, 1, 0, -1, 0, false, false},
      {"a tutorial level", kLevel, 1, 1, 1, 0, -1, 0, false, true},
      {"a tutorial flag of 0.7 only skips the hold", kLevel, 1, 0.7, 1, 0, -1, 0, false, false},
      {"a village room", kLevel, 1, 0, 0, 0, -1, 0, false, true},
      {"the level editor", kLevel, 1, 0, 1, 1, -1, 0, false, false},
      {"a burning-village room", kLevel, 1, 0, 1, 0, -1, 1, false, false},
      {"a palace wing", "room_palace_labs", 1, 0, 5, 0, -1, 0, false, false},
      {"a cutscene", "room_cutscene_boss_start", 1, 0, 5, 0, -1, 0, false, false},
      {"the palace lobby before any wing", "room_palace_lobby", 1, 0, 5, 0, -1, 0, true, false},
      {"the palace lobby after a wing", "room_palace_lobby", 1, 0, 5, 0, 58, 0, false, false},
      {"the map of a development build", "room_map", 0, 0, 1, 0, -1, 0, false, false},
      {"the title crawl of a development build", "room_title_crawl", 0, 0, 1, 0, -1, 0, false, false},
      {"the first chicken tutorial", "room_tutorial_chicken1", 1, 1, 0, 0, -1, 0, false, false},
      {"the credits of a development build", "room_credits", 0, 0, 1, 0, -1, 0, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StoryLevelWorld lw(k.room);
    GameWorld& w = lw.w;
    lw.burningVillage = k.burning;
    ASSERT_TRUE(lw.Enter(k.releaseBuild));
    w.SetGlobal(v::lastVisitedPalaceRoom, k.lastPalace);
    w.SetGlobal(v::allowMenu, 0);
    w.SetGlobal(v::allowPlayerMovement, 0);
    w.Set(lw.controller, v::tutorialLevel, k.tutorialLevel);
    w.Set(lw.controller, v::roomType, k.roomType);
    w.Set(lw.controller, v::levelEditor, k.levelEditor);
    w.Set(lw.controller, v::allowMenu, 0);
    w.Set(lw.controller, v::allowPlayerMovement, 0);
    w.Step(4);
    EXPECT_EQ(w.Get(lw.controller, v::viewStartTimer), k.held ? 3 : 4);
    EXPECT_EQ(w.Get(lw.controller, v::paused), k.held ? 1 : 0);
    for (VarSlot name : {v::allowMenu, v::allowPlayerMovement}) {
      EXPECT_EQ(w.Global(name), k.granted ? 1 : 0) << name.slot;
      EXPECT_EQ(w.Get(lw.controller, name), k.granted ? 1 : 0) << name.slot;
    }
  }
}

// While held, the capture-water input of player 1 (or a pad's capture
// button) pages the tips, never to tip 3.
TEST(ControllerLevelStart, TheHoldPagesTheTips) {
  struct Case {
    const char* name;
    Val before;
    bool player;
    bool keyPressed;
    Pads pads;
    Val after;
  };
  const std::vector<Case> cases = {
      {"1 to 2", 1, true, true, {}, 2},
      {"2 skips 3", 2, true, true, {}, 4},
      {"29 to 30", 29, true, true, {}, 30},
      {"30 back to 1", 30, true, true, {}, 1},
      {"45 to 1", 45, true, true, {}, 1},
      {"a tip number never set to 1", Val(), true, true, {}, 1},
      {"nothing pressed", 5, true, false, {}, 5},
      {"the capture button on pad 4", 5, true, false, {{4}, {{4, 7}}}, 6},
      {"the capture button on player 2's pad", 5, true, false, {{2}, {{2, 7}}}, 6},
      {"the capture button on a pad not connected", 5, true, false, {{}, {{0, 7}}}, 5},
      {"no player 1, no paging", 5, false, true, {{0}, {{0, 7}}}, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StoryLevelWorld lw;
    GameWorld& w = lw.w;
    ASSERT_TRUE(lw.Enter(1));
    // The language lookup comes with a later part of the game.
    w.FakeScript("lang", [](Ctx&, Args a) { return Val("text of ") + a[0]; });
    Pads pads;
    pads.Install(w);
    w.SetGlobal(v::key_capture_water_gamepad, 7);
    w.SetGlobal(v::player1InputAssign, -1);
    w.SetGlobal(v::player2InputAssign, 2);
    w.SetGlobal(v::currentTip, "unchanged");
    CInstance* player = w.Create("obj_test_player", 0, 0);
    w.Set(player, v::key_capture_water_pressed, 0);
    w.Set(lw.controller, v::player1, k.player ? player->id : k::noone);
    w.Step(3);  // the hold begins with the next frame
    w.SetGlobal(v::currentTipNumber, k.before);
    w.Set(player, v::key_capture_water_pressed, k.keyPressed ? 1 : 0);
    pads = k.pads;
    w.Step();
    EXPECT_EQ(w.Get(lw.controller, v::viewStartTimer), 3) << "paging does not end the hold";
    EXPECT_EQ(w.Global(v::currentTipNumber), k.after);
    const bool paged = !(k.after == k.before);
    EXPECT_EQ(w.Global(v::currentTip),
              paged ? Val("text of generalTip") + w.Call("string", {k.after}) : Val("unchanged"));
  }
}

// While held, every pad's rumble is stopped each frame, as player 1.
TEST(ControllerLevelStart, TheHoldStopsEveryPadsRumbleAsPlayerOne) {
  for (double pads : {0.0, 3.0}) {
    SCOPED_TRACE(pads);
    StoryLevelWorld lw;
    GameWorld& w = lw.w;
    ASSERT_TRUE(lw.Enter(1));
    CInstance* player = w.Create("obj_test_player", 0, 0);
    w.Set(player, v::gamepad, -1);  // no pad of its own
    w.Set(lw.controller, v::player1, player->id);
    w.SetGlobal(v::gamepads, pads);
    // The player and vibration scripts come with later parts of the game.
    w.FakeScript("scr_player", [](Ctx&, Args a) { return Val(a[0] == 1 ? 1 : 0); });
    std::vector<std::pair<double, std::vector<Val>>> calls;  // (self, arguments)
    w.FakeScript("scr_vibrate", [&calls](Ctx& c, Args a) {
      calls.push_back({static_cast<double>(c.self->id), {a[0], a[1], a[2]}});
      return Val();
    });
    w.Step(3);
    EXPECT_TRUE(calls.empty()) << "before the hold";
    w.Step(2);
    ASSERT_EQ(calls.size(), static_cast<size_t>(2 * pads));
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].first, player->id);
      EXPECT_EQ(calls[i].second, (std::vector<Val>{0, 0, static_cast<double>(i % 3)}));
    }
  }
}

// The first village room of a release build fades in from black on its
// first frame.
TEST(ControllerLevelStart, TheFirstVillageRoomFadesInFromBlack) {
  struct Case {
    const char* room;
    double releaseBuild;
    bool fades;
  };
  for (const Case& k : {Case{"room_village_start", 1, true}, Case{"room_village_start", 0, false},
                        Case{"room_village_start", 0.7, false}, Case{kLevel, 1, false}}) {
    SCOPED_TRACE(std::string(k.room) + " " + std::to_string(k.releaseBuild));
    StoryLevelWorld lw(k.room);
    GameWorld& w = lw.w;
    ASSERT_TRUE(lw.Enter(k.releaseBuild));
    w.Set(lw.controller, v::fadeInFromBlack, 0);
    w.Set(lw.controller, v::fadeInFromBlackTimer, 0);
    w.Step();
    EXPECT_EQ(w.Get(lw.controller, v::fadeInFromBlack), k.fades ? 1 : 0);
    // Started at 60, the fade ran once in the frame's GUI pass.
    EXPECT_EQ(w.Get(lw.controller, v::fadeInFromBlackTimer), k.fades ? 59 : 0);
  }
}

}  // namespace
}  // namespace kv::game::test
