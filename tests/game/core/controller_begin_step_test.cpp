// The controller's begin step as a whole: its sections in their fixed order
// behind their gates, the four early ends, the per-frame copies of the
// global options with the focus mute, the three frame counters, the
// start-up room's reset and the gate of the level-start checkpoint.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

using Lines = std::vector<std::string>;

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The sections of one frame, as the stage trace names them.
const Lines kHead = {"StageEntry", "StageFrameCounters"};
const Lines kFirstFrame = {"StageFirstFramePass",
                           "StageFirstFramePlayersAndNight",
                           "StageFirstFrameDoors",
                           "StageFirstFrameMantlePoints",
                           "StageFirstFrameTerrainTiling",
                           "stub first_frame_keys_lockets_lanterns",
                           "StageFirstFrameStoneGrassAndDirt",
                           "stub first_frame_grass_tiles",
                           "stub first_frame_falling_leaves",
                           "StageFirstFrameSideVines",
                           "stub first_frame_statue_horizon_and_voice_groups",
                           "StageEditorPlayStart"};
const Lines kCheckpoint = {"StageLevelStartCheckpoint", "stub scr_checkpoint", "StageRejuvenationBurn"};
const Lines kWindow = {"StageSettleWindow", "StageMapToken", "StageSnowSettling"};
// The window's frame on which the counter reaches 3.
const Lines kWindowAtThree = {"StageSettleWindow", "StageMapToken", "StageSnowSettling", "StageCheckpointLocks"};
const Lines kGlow = {"StageGlowDistanceWindow"};
const Lines kUnpaused = {"stub culling_pass", "StageStuckBodies", "stub smoke_cleanup"};
const Lines kStatistics = {"stub frame_rate_zoom_keys_and_play_time"};
const Lines kEditor = {"stub editor_mode_switch_and_play_test", "StageEditorKeysViewAndPalette",
                       "stub editor_keys_view_and_palette", "stub editor_cursor_cell_and_links",
                       "stub editor_placement_validity", "stub editor_placement", "stub editor_deletion"};
const Lines kRecount = {"StageDynamicMusicSafetyRecount"};
// Not while paused.
const Lines kObjectives = {"StageObjectiveCheck"};
// The ambient sections of a forest level: the cursor every frame, the
// impaled walls and the icon frames while not paused, the leaves once the
// settle window is over.
const Lines kAmbient = {"StageMouseCursor", "StageImpaledWalls", "StageIconCounters"};
const Lines kAmbientPaused = {"StageMouseCursor"};
const Lines kLeaves = {"StageFallingLeaves"};
const Lines kSaves = {"StageQuicksaveKeys", "StageAutosave", "StageInteractiveRefresh", "stub control_rebinding"};
const Lines kAudio = {"StageAudioGroupCheck"};
const Lines kAudioPaused = {"StagePausedSoundLoops"};
// Everything after the objective check on an unpaused frame after the window.
const Lines kTail = [] {
  Lines tail = kAmbient;
  for (const Lines& part : {kLeaves, kSaves, kAudio}) tail.insert(tail.end(), part.begin(), part.end());
  return tail;
}();

// How a frame is set up before its trace is taken.
struct FrameSetup {
  double timer = 0;      // viewStartTimer at the frame's start
  bool paused = false;   // global.paused
  bool editor = false;   // the controller's levelEditor
  bool player = false;   // player 1 exists
};

void Prepare(StoryLevelWorld& lw, const FrameSetup& s) {
  lw.w.Set(lw.controller, v::viewStartTimer, s.timer);
  lw.w.SetGlobal(v::paused, s.paused ? 1 : 0);
  lw.w.Set(lw.controller, v::levelEditor, s.editor ? 1 : 0);
  if (s.player) lw.w.Set(lw.controller, v::player1, lw.w.Create("obj_test_player", 0, 0)->id);
}

TEST(ControllerBeginStep, OneFrameRunsTheSectionsInTheirOrderBehindTheirGates) {
  Lines firstFrameInEditor = kFirstFrame;
  firstFrameInEditor.erase(std::find(firstFrameInEditor.begin(), firstFrameInEditor.end(),
                                     "StageFirstFrameTerrainTiling"));
  struct Case {
    const char* name;
    FrameSetup setup;
    Lines trace;
  };
  const std::vector<Case> cases = {
      {"the room's first frame",
       {},
       Join({kHead, kFirstFrame, kWindow, kGlow, kUnpaused, kStatistics, kRecount, kObjectives, kAmbient, kSaves,
             kAudio})},
      {"the third counted frame with player 1",
       {.timer = 2, .player = true},
       Join({kHead, kCheckpoint, kWindowAtThree, kGlow, kUnpaused, kStatistics, kRecount, kObjectives, kAmbient,
             kSaves, kAudio})},
      {"the third counted frame without player 1",
       {.timer = 2},
       Join({kHead, kWindowAtThree, kGlow, kUnpaused, kStatistics, kRecount, kObjectives, kAmbient, kSaves, kAudio})},
      {"after the window",
       {.timer = 10},
       Join({kHead, kGlow, kUnpaused, kStatistics, kRecount, kObjectives, kTail})},
      {"paused after the window",
       {.timer = 10, .paused = true},
       Join({kHead, kGlow, kStatistics, kRecount, kAmbientPaused, kSaves, kAudioPaused})},
      {"the editor's first frame, paused",
       {.paused = true, .editor = true},
       Join({kHead, firstFrameInEditor, kWindow, kGlow, kStatistics, kEditor, kRecount, kAmbientPaused, kSaves,
             kAudioPaused})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StoryLevelWorld lw;
    ASSERT_TRUE(lw.Enter(0));
    Prepare(lw, k.setup);
    EXPECT_EQ(lw.TraceOfOneFrame(), k.trace);
  }
}

// Each section that may end the event stops every later one for that
// frame; the next frame runs from the top again. The stuck-enemy rescue,
// the objective check and the autosave are the real ones; the palette pick
// belongs to a later part of the game, and a stand-in ends the event in its
// place.
TEST(ControllerBeginStep, AnEventEndingSectionStopsTheRestOfTheFrame) {
  const Lines afterTheWindow = Join({kHead, kGlow, kUnpaused, kStatistics, kRecount, kObjectives, kTail});
  const Lines inTheEditor = Join({kHead, kGlow, kUnpaused, kStatistics, kEditor, kRecount, kObjectives, kTail});
  struct Case {
    const char* stage;
    bool editor;
    bool standIn;
  };
  for (const Case& k : {Case{"StageStuckBodies", false, false}, Case{"StageEditorKeysViewAndPalette", true, true},
                        Case{"StageObjectiveCheck", false, false}, Case{"StageAutosave", false, false}}) {
    SCOPED_TRACE(k.stage);
    StoryLevelWorld lw;
    GameWorld& w = lw.w;
    w.AddSprite(SpriteSpec{.name = "spr_test_block", .width = 32, .height = 32});
    w.AddSprite(SpriteSpec{.name = "spr_test_body", .width = 16, .height = 16, .origin_x = 8, .origin_y = 8});
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_wall") o.sprite = "spr_test_block";
      if (o.name == "obj_enemy") o.sprite = "spr_test_body";
    }
    ASSERT_TRUE(lw.Enter(0));
    Prepare(lw, {.timer = 10, .editor = k.editor});
    if (k.standIn) {
      w.FakeStage(k.stage, [](Ctx&) { return Flow::kExitEvent; });
    } else if (std::string(k.stage) == "StageAutosave") {
      // An autosave due at a calm moment, with an alerted enemy in the room.
      // The player check stands in for the checkpoint code of a later part.
      w.FakeScript("scr_autosave_player_check", [](Ctx&, Args) { return Val(1); });
      w.Set(lw.controller, v::player1, w.Create("obj_test_player", 0, 0)->id);
      w.Set(lw.controller, v::timeSinceLastQuicksave, 5000);
      w.SetGlobal(v::allowMenu, 1);
      w.SetGlobal(v::menu, 0);
      w.Set(w.Create("obj_enemy", 300, 100), v::state, 5);
    } else if (std::string(k.stage) == "StageObjectiveCheck") {
      // An objective not met yet, to be checked.
      Val objectives;
      objectives[0] = 0;
      w.SetGlobal(v::objectives, objectives);
      w.SetGlobal(v::objectivesCheck, 1);
      // The exit-door routine it calls belongs to a later part of the game.
      w.FakeScript("scr_exit_door", [](Ctx&, Args) { return Val(0); });
    } else {
      // An enemy inside a solid wall when the rescue's period is due, at full speed.
      w.PinBuiltinVariable("fps_real", 60);
      w.Set(lw.controller, v::enemyStuckTimer, 600);
      w.Set(lw.controller, v::enemyStuckTimerMax, 600);
      w.Set(w.Create("obj_wall", 100, 100), v::passable, 0);
      CInstance* enemy = w.Create("obj_enemy", 116, 116);
      w.Set(enemy, v::hp, 10);
      w.Set(enemy, v::temperature, 0);
      w.Set(enemy, v::temperatureMin, -10);
      w.Set(enemy, v::freezeBlock, k::noone);
    }
    const Lines& full = k.editor ? inTheEditor : afterTheWindow;
    Lines expected(full.begin(), std::find(full.begin(), full.end(), k.stage) + 1);
    expected.push_back(std::string(k.stage) + ": exit");
    EXPECT_EQ(lw.TraceOfOneFrame(), expected);
    const Lines next = lw.TraceOfOneFrame();
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.front(), "StageEntry");
  }
}

// The options and states copied into the controller each frame, and player
// 1 copied the other way.
TEST(ControllerBeginStep, TheOpeningCopiesTheGlobalsIntoTheController) {
  StoryLevelWorld lw;
  GameWorld& w = lw.w;
  ASSERT_TRUE(lw.Enter(0));
  struct Copy {
    VarSlot name;
    double value;
  };
  const std::vector<Copy> copies = {{v::paused, 1},       {v::menu, 1},           {v::currentMenu, 15},
                                    {v::menuPosition, 4}, {v::scoreScreen, -4},   {v::debug, 1},
                                    {v::releaseBuild, 0}, {v::allowPlayerMovement, 1}, {v::allowMenu, 1},
                                    {v::cameraCutscene, 1}, {v::cold, 1},         {v::coop, 1},
                                    {v::soundVolume, 0.3}, {v::voiceVolume, 0.6}, {v::masterVolume, 0.9}};
  for (const Copy& k : copies) w.SetGlobal(k.name, k.value);
  w.SetGlobal(v::focusVolume, 0.9);  // the master volume the focus step restores
  w.SetGlobal(v::musicVolume, 0.5);
  w.SetGlobal(v::musicVolumeVantrel, 0.8);
  CInstance* player = w.Create("obj_test_player", 0, 0);
  w.Set(lw.controller, v::player1, player->id);
  w.Set(lw.controller, v::player2, k::noone);
  w.Set(lw.controller, v::cameraObject, player->id);
  CInstance* popup = w.Create("obj_readable_popup", 0, 0);
  CInstance* score = w.Create("obj_score_screen", 0, 0);
  const std::vector<BuiltinCall>& gains = w.SpyBuiltin("audio_master_gain");
  w.Step();
  for (const Copy& k : copies) EXPECT_EQ(w.Get(lw.controller, k.name), k.value) << k.name.slot;
  EXPECT_DOUBLE_EQ(w.Get(lw.controller, v::musicVolume).num(), 0.4);
  EXPECT_EQ(w.Global(v::player1), player->id);
  EXPECT_EQ(w.Get(lw.controller, v::player1Exists), 1);
  EXPECT_EQ(w.Get(lw.controller, v::player2Exists), 0);
  EXPECT_EQ(w.Get(lw.controller, v::cameraObjectExists), 1);
  EXPECT_EQ(w.Get(lw.controller, v::scoreScreenExists), 1);
  EXPECT_EQ(w.Get(lw.controller, v::readablePopupExists), 1);
  ASSERT_EQ(gains.size(), 1u);
  EXPECT_DOUBLE_EQ(gains[0].args.at(0).num(), 0.9);

  w.Call("instance_destroy", {popup->id});
  w.Call("instance_destroy", {score->id});
  w.Call("instance_destroy", {player->id});
  w.Step(2);
  EXPECT_EQ(w.Get(lw.controller, v::player1Exists), 0);
  EXPECT_EQ(w.Get(lw.controller, v::scoreScreenExists), 0);
  EXPECT_EQ(w.Get(lw.controller, v::readablePopupExists), 0);
}

// With muting on (whole-number test), an unfocused window mutes the master
// volume and keeps the level to restore; focus brings it back.
TEST(ControllerBeginStep, AnUnfocusedWindowMutesTheMasterVolume) {
  struct Frame {
    bool focus;
    double masterBefore;  // global.masterVolume set before the frame; < 0: left alone
    double master;        // after the frame
    double focusVolume;
  };
  struct Case {
    const char* name;
    double mute;
    double focusVolume;  // at the start
    std::vector<Frame> frames;
  };
  const std::vector<Case> cases = {
      {"muting on", 1, 0.5, {{false, 0.8, 0, 0.8}, {false, -1, 0, 0.8}, {true, -1, 0.8, 0.8}}},
      {"already silent when focus goes", 1, 0.5, {{false, 0, 0, 0.5}, {true, -1, 0.5, 0.5}}},
      {"muting of 0.7 counts as off", 0.7, 0.5, {{false, 0.8, 0.5, 0.5}}},
      {"muting off restores the kept volume", 0, 0.6, {{true, 0.2, 0.6, 0.6}, {false, 0.3, 0.6, 0.6}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StoryLevelWorld lw;
    GameWorld& w = lw.w;
    ASSERT_TRUE(lw.Enter(0));
    bool focus = true;
    w.FakeBuiltin("window_has_focus", [&focus](const Ctx&, const std::vector<Val>&) { return Val(focus ? 1 : 0); });
    const std::vector<BuiltinCall>& gains = w.SpyBuiltin("audio_master_gain");
    w.SetGlobal(v::muteWhenNotFocused, k.mute);
    w.SetGlobal(v::focusVolume, k.focusVolume);
    for (const Frame& f : k.frames) {
      focus = f.focus;
      if (f.masterBefore >= 0) w.SetGlobal(v::masterVolume, f.masterBefore);
      w.Step();
      EXPECT_DOUBLE_EQ(w.Global(v::masterVolume).num(), f.master);
      EXPECT_DOUBLE_EQ(w.Global(v::focusVolume).num(), f.focusVolume);
      EXPECT_DOUBLE_EQ(gains.back().args.at(0).num(), f.master);
    }
  }
}

TEST(ControllerBeginStep, TheFrameCountersCountToTheirLimits) {
  StoryLevelWorld lw;
  GameWorld& w = lw.w;
  ASSERT_TRUE(lw.Enter(0));
  CInstance* c = lw.controller;

  // The restart guard rests at its limit.
  w.Set(c, v::timeSinceRestart, 57);
  w.Set(c, v::timeSinceRestartMax, 60);
  std::vector<double> guard;
  for (int i = 0; i < 5; ++i) {
    w.Step();
    guard.push_back(w.Get(c, v::timeSinceRestart).num());
  }
  EXPECT_EQ(guard, (std::vector<double>{58, 59, 60, 60, 60}));

  // A resume window of 3 lasts four begin steps.
  w.Set(c, v::pauseResume, 1);
  w.Set(c, v::pauseResumeTimer, 0);
  w.Set(c, v::pauseResumeTimerMax, 3);
  std::vector<double> resume, timer;
  for (int i = 0; i < 5; ++i) {
    w.Step();
    resume.push_back(w.Get(c, v::pauseResume).num());
    timer.push_back(w.Get(c, v::pauseResumeTimer).num());
  }
  EXPECT_EQ(resume, (std::vector<double>{1, 1, 1, 0, 0}));
  EXPECT_EQ(timer, (std::vector<double>{1, 2, 3, 0, 0}));

  // The menu delay counts 1..15 and goes idle; the global follows; a
  // negative delay other than -1 goes idle too.
  w.Set(c, v::menuActivateDelay, 0);
  std::vector<double> own, copy;
  for (int i = 0; i < 17; ++i) {
    w.Step();
    own.push_back(w.Get(c, v::menuActivateDelay).num());
    copy.push_back(w.Global(v::menuActivateDelay).num());
  }
  std::vector<double> expected;
  for (int i = 1; i <= 15; ++i) expected.push_back(i);
  expected.push_back(-1);
  expected.push_back(-1);
  EXPECT_EQ(own, expected);
  EXPECT_EQ(copy, expected);
  w.Set(c, v::menuActivateDelay, -5);
  w.SetGlobal(v::menuActivateDelay, 3);  // a value written only into the global is overwritten
  w.Step();
  EXPECT_EQ(w.Get(c, v::menuActivateDelay), -1);
  EXPECT_EQ(w.Global(v::menuActivateDelay), -1);
}

// In the start-up room the copies only reset: player 1 is nobody and the
// room-start counter starts every frame at 0 (the window counts it to 1),
// so the first-frame pass runs every frame.
TEST(ControllerBeginStep, TheStartupRoomResetsTheCopiesEveryFrame) {
  StoryLevelWorld lw("room_init");
  GameWorld& w = lw.w;
  ASSERT_TRUE(lw.Enter(0));
  w.SetGlobal(v::allowPlayerMovement, 1);
  w.SetGlobal(v::allowMenu, 1);
  w.SetGlobal(v::coop, 1);
  w.SetGlobal(v::paused, 1);
  w.SetGlobal(v::masterVolume, 0.25);
  w.SetGlobal(v::focusVolume, 0.75);
  const std::vector<BuiltinCall>& gains = w.SpyBuiltin("audio_master_gain");
  for (int frame = 0; frame < 3; ++frame) {
    w.Set(lw.controller, v::player1, 100123);
    w.Set(lw.controller, v::player1Exists, 1);
    w.Set(lw.controller, v::currentMenu, 7);
    w.Step();
    struct Own {
      VarSlot name;
      double value;
    };
    for (const Own& o : {Own{v::paused, 0}, Own{v::menu, 0}, Own{v::currentMenu, -1}, Own{v::menuPosition, -1},
                         Own{v::scoreScreen, -4}, Own{v::scoreScreenExists, 0}, Own{v::debug, 0},
                         Own{v::allowPlayerMovement, 1}, Own{v::allowMenu, 1},
                         Own{v::coop, 1}, Own{v::player1Exists, 0}, Own{v::player2Exists, 0},
                         Own{v::cameraObjectExists, 0}, Own{v::viewStartTimer, 1}}) {
      EXPECT_EQ(w.Get(lw.controller, o.name), o.value) << o.name.slot;
    }
    EXPECT_EQ(w.Get(lw.controller, v::releaseBuild), w.Global(v::releaseBuild));
    EXPECT_EQ(w.Global(v::player1), k::noone);
  }
  EXPECT_EQ(lw.StubCalls("first_frame_keys_lockets_lanterns"), 3u);
  EXPECT_TRUE(gains.empty()) << "no focus step in the start-up room";
  EXPECT_EQ(w.Global(v::masterVolume), 0.25);
}

TEST(ControllerBeginStep, TheTitleRoomChecksTheClientEveryFrame) {
  for (const char* room : {"room_title", kLevel}) {
    SCOPED_TRACE(room);
    StoryLevelWorld lw(room);
    ASSERT_TRUE(lw.Enter(0));
    const std::vector<ScriptCall>& checks = lw.w.SpyScript("scr_init_client_pc");
    lw.w.Step(3);
    EXPECT_EQ(checks.size(), std::string(room) == "room_title" ? 3u : 0u);
  }
}

// The level-start checkpoint waits for the counter's 2 in a playable room
// with player 1 and no checkpoint yet, outside the editor.
TEST(ControllerBeginStep, TheLevelStartCheckpointHasItsGate) {
  struct Case {
    const char* name;
    const char* room;
    double timer;
    bool player;
    bool editor;
    bool checkpointThere;
    bool due;
  };
  const std::vector<Case> cases = {
      {"due", kLevel, 2, true, false, false, true},
      {"not at 1", kLevel, 1, true, false, false, false},
      {"not at 3", kLevel, 3, true, false, false, false},
      {"no player 1", kLevel, 2, false, false, false, false},
      {"in the editor", kLevel, 2, true, true, false, false},
      {"a checkpoint is kept", kLevel, 2, true, false, true, false},
      {"not in the title", "room_title", 2, true, false, false, false},
      {"not in the performance test", "room_performance", 2, true, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StoryLevelWorld lw(k.room);
    GameWorld& w = lw.w;
    ASSERT_TRUE(lw.Enter(0));
    Prepare(lw, {.timer = k.timer, .editor = k.editor, .player = k.player});
    w.SetGlobal(v::checkpoint, k.checkpointThere ? w.Create("obj_test_player", 0, 0)->id : k::noone);
    const std::vector<ScriptCall>& snapshots = w.SpyScript("scr_checkpoint");
    w.Step();
    EXPECT_EQ(snapshots.size(), k.due ? 1u : 0u);
  }
}

}  // namespace
}  // namespace kv::game::test
