// The controller's interface upkeep in its begin step: the mouse cursor
// and the menus' mouse sample, the impaled walls put back under their
// bodies, the shared icon frames, the master reset on a held select
// button, the late load of the fast enemies' voices and the looping sounds
// kept paused while the game is paused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

using controller::BeginStepLocals;

// A controller made in the start room, its stages called one at a time,
// with two bare players (the players' own code is a later part of the game).
class InterfaceUpkeep : public ::testing::Test {
 protected:
  void SetUp() override {
    w.AddObject(ObjectSpec{.name = "obj_test_player"});
    w.UseObject("obj_wall_passable");
    ASSERT_TRUE(cw.Start());
    controllerInstance = w.Create("obj_global_controller", 0, 0);
    player1 = w.Create("obj_test_player", 100, 100);
    player2 = w.Create("obj_test_player", 200, 100);
    SetCtl(v::player1, player1->id);
    SetCtl(v::player2, player2->id);
  }

  // Runs a stage; none of these ends the begin step.
  void Run(Flow (*stage)(Ctx&, BeginStepLocals&)) {
    Ctx c = w.CtxOf(controllerInstance);
    BeginStepLocals l;
    EXPECT_EQ(stage(c, l), Flow::kContinue);
  }
  Val Ctl(VarSlot slot) const { return w.Get(controllerInstance, slot); }
  void SetCtl(VarSlot slot, const Val& value) { w.Set(controllerInstance, slot, value); }
  Val Cursor() const { return w.Global("cursor_sprite"); }
  void SetCursor(const Val& sprite) { w.SetGlobal("cursor_sprite", sprite); }
  double Grey() const { return w.SpriteIndex("spr_cursor_grey_default"); }

  ControllerWorld cw;
  GameWorld& w = cw.w;
  CInstance* controllerInstance = nullptr;
  CInstance* player1 = nullptr;
  CInstance* player2 = nullptr;
};

// --- mouse cursor ----------------------------------------------------------------

TEST_F(InterfaceUpkeep, TheCursorFollowsMenusGamepadsAndAiming) {
  enum Look { kHidden, kGrey, kOther };  // kOther: some other sprite set elsewhere
  struct Case {
    const char* name;
    double menu, paused, coop, p1Exists, p2Exists, pad1, pad2, aim1, aim2, drawGUI;
    Look before, after;
  };
  const std::vector<Case> cases = {
      // Menus and the pause.
      {"a menu shows the grey cursor", 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, kHidden, kGrey},
      {"a menu replaces another cursor", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, kOther, kGrey},
      {"paused without a menu leaves it", 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, kHidden, kHidden},
      {"a menu flag of 0.7 is no menu", 0.7, 0, 0, 1, 0, 0, 0, 0, 0, 1, kHidden, kGrey},
      // One player.
      {"a gamepad hides it", 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, kGrey, kHidden},
      {"aiming hides it", 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, kOther, kHidden},
      {"mouse, not aiming: back", 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, kHidden, kGrey},
      {"mouse, not aiming, no interface: stays hidden", 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, kHidden, kHidden},
      {"another cursor is not replaced by the show rule", 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, kOther, kOther},
      {"a gamepad flag of 0.7 neither hides nor shows", 0, 0, 0, 1, 0, 0.7, 0, 0, 0, 1, kHidden, kHidden},
      {"no player 1: untouched", 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, kGrey, kGrey},
      // Two players.
      {"both on gamepads", 0, 0, 1, 1, 1, 1, 1, 0, 0, 1, kGrey, kHidden},
      {"mouse player 1 aims, player 2 on a pad", 0, 0, 1, 1, 1, 0, 1, 1, 0, 1, kGrey, kHidden},
      {"player 1 on a pad aims, mouse player 2 does not", 0, 0, 1, 1, 1, 1, 0, 1, 0, 1, kHidden, kGrey},
      {"mouse player 2 aims, player 1 on a pad", 0, 0, 1, 1, 1, 1, 0, 0, 1, 1, kGrey, kHidden},
      {"both on the mouse, both aiming: unchanged", 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, kHidden, kHidden},
      {"both on the mouse, one aiming: back", 0, 0, 1, 1, 1, 0, 0, 1, 0, 1, kHidden, kGrey},
      {"no player 2: untouched", 0, 0, 1, 1, 0, 1, 1, 0, 0, 1, kGrey, kGrey},
  };
  const double other = w.SpriteIndex("spr_menu_background");
  const auto value = [&](Look look) { return look == kHidden ? -4.0 : look == kGrey ? Grey() : other; };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetCtl(v::menu, k.menu);
    SetCtl(v::paused, k.paused);
    SetCtl(v::coop, k.coop);
    SetCtl(v::player1Exists, k.p1Exists);
    SetCtl(v::player2Exists, k.p2Exists);
    w.SetGlobal(v::player1gamepad, k.pad1);
    w.SetGlobal(v::player2gamepad, k.pad2);
    w.Set(player1, v::aiming, k.aim1);
    w.Set(player2, v::aiming, k.aim2);
    w.SetGlobal(v::drawGUI, k.drawGUI);
    SetCursor(value(k.before));
    Run(controller::StageMouseCursor);
    EXPECT_EQ(Cursor(), value(k.after));
  }
}

// In a menu or paused the mouse position is sampled once every 31 frames;
// in play the count stands still.
TEST_F(InterfaceUpkeep, TheMenusMouseSampleIsTakenEvery31Frames) {
  w.PinBuiltinVariable("mouse_x", 321);
  w.PinBuiltinVariable("mouse_y", 123);
  SetCtl(v::mouseXPrevious, 0);
  SetCtl(v::mouseYPrevious, 0);
  SetCtl(v::player1Exists, 0);
  SetCtl(v::menu, 0);
  SetCtl(v::paused, 1);
  for (int i = 0; i < 12; ++i) Run(controller::StageMouseCursor);
  SetCtl(v::paused, 0);
  for (int i = 0; i < 50; ++i) Run(controller::StageMouseCursor);
  EXPECT_EQ(Ctl(v::mousePreviousTimer), 12) << "play does not count";
  SetCtl(v::menu, 1);
  for (int i = 0; i < 18; ++i) Run(controller::StageMouseCursor);
  EXPECT_EQ(Ctl(v::mousePreviousTimer), 30);
  EXPECT_EQ(Ctl(v::mouseXPrevious), 0);
  Run(controller::StageMouseCursor);
  EXPECT_EQ(Ctl(v::mousePreviousTimer), 0);
  EXPECT_EQ(Ctl(v::mouseXPrevious), 321);
  EXPECT_EQ(Ctl(v::mouseYPrevious), 123);
}

// --- impaled walls ----------------------------------------------------------------

TEST_F(InterfaceUpkeep, ImpaledWallsGoBackUnderTheirBodiesEvery1201Frames) {
  CInstance* body = w.Create("obj_test_player", 500, 300);
  CInstance* impaled = w.Create("obj_wall_passable", 480, 330);
  w.Set(impaled, v::parent, body->id);
  CInstance* gone = w.Create("obj_test_player", 700, 300);
  CInstance* orphan = w.Create("obj_wall_passable", 690, 330);
  w.Set(orphan, v::parent, gone->id);
  w.Call("instance_destroy", {gone->id});
  CInstance* placed = w.Create("obj_wall_passable", 900, 330);  // parent noone
  CInstance* neverTold = w.Create("obj_wall_passable", 950, 330);
  w.SetVar(neverTold, "parent", Val());  // a parent never given: no instance
  w.Set(body, bv::x, 540);
  w.Set(body, bv::y, 280);
  EXPECT_EQ(Ctl(v::impaledWallTimerMax), 1200);
  for (int i = 0; i < 1200; ++i) Run(controller::StageImpaledWalls);
  EXPECT_EQ(w.Get(impaled, bv::x), 480) << "not before the 1201st frame";
  Run(controller::StageImpaledWalls);
  EXPECT_EQ(w.Get(impaled, bv::x), 540);
  EXPECT_EQ(w.Get(impaled, bv::y), 299);
  EXPECT_EQ(w.Get(orphan, bv::x), 690);
  EXPECT_EQ(w.Get(placed, bv::x), 900);
  EXPECT_EQ(w.Get(neverTold, bv::x), 950);
  EXPECT_EQ(Ctl(v::impaledWallTimer), 0);

  // Without walls the timer still comes round.
  for (CInstance* wall : w.InstancesOf("obj_wall_passable")) w.Call("instance_destroy", {wall->id});
  w.Step();
  SetCtl(v::impaledWallTimer, 1200);
  Run(controller::StageImpaledWalls);
  EXPECT_EQ(Ctl(v::impaledWallTimer), 0);
}

// --- shared icon frames ------------------------------------------------------------

TEST_F(InterfaceUpkeep, TheSymbolAndTheBallIconsRunThroughTheirFrames) {
  EXPECT_EQ(w.Global(v::symbolTargetTimerMax), 10);
  EXPECT_EQ(Ctl(v::imageIndexFireballMax), 8);
  EXPECT_EQ(Ctl(v::imageIndexWaterballMax), 8);
  EXPECT_EQ(Ctl(v::imageIndexSpiritballMax), 24);
  std::vector<double> symbolFrames;
  for (int step = 1; step <= 121; ++step) {
    Run(controller::StageIconCounters);
    if (step == 11 || step == 22 || step == 33 || step == 44) {
      symbolFrames.push_back(w.Global(v::symbolTargetImageIndex).num());
    }
    if (step == 40) {
      EXPECT_NEAR(Ctl(v::imageIndexWaterball).num(), 8, 1e-9);
    }
    if (step == 41) {
      for (VarSlot ball : {v::imageIndexFireball, v::imageIndexWaterball, v::imageIndexEarthball}) {
        EXPECT_EQ(Ctl(ball), 0) << ball.slot;
      }
    }
    if (step == 120) {
      EXPECT_NEAR(Ctl(v::imageIndexSpiritball).num(), 24, 1e-9);
    }
  }
  EXPECT_EQ(symbolFrames, (std::vector<double>{1, 2, 3, 0}));
  EXPECT_EQ(Ctl(v::imageIndexSpiritball), 0) << "the spirit ball comes round after 121 frames";
  // A symbol frame past 3 goes back to 0 at its next change.
  w.SetGlobal(v::symbolTargetImageIndex, 5);
  w.SetGlobal(v::symbolTargetTimer, 10);
  Run(controller::StageIconCounters);
  EXPECT_EQ(w.Global(v::symbolTargetImageIndex), 0);
}

// The icons move in play and on the paused screens that show them.
TEST(ControllerInterfaceUpkeep, TheIconFramesMoveOnlyWhereTheyAreShown) {
  struct Case {
    const char* name;
    const char* room;
    bool paused, menu;
    double currentMenu, previousMenu, debugMessage;
    bool scoreScreen;
    bool moves;
  };
  const std::vector<Case> cases = {
      {"in play", kLevel, false, false, 0, 0, 0, false, true},
      {"the pause menu", kLevel, true, true, 2, 0, 0, false, false},
      {"the options", kLevel, true, true, 10, 2, 0, false, false},
      {"the abilities grid", kLevel, true, true, 8, 2, 0, false, true},
      {"a confirmation from the abilities grid", kLevel, true, true, 24, 8, 0, false, true},
      {"a confirmation from elsewhere", kLevel, true, true, 24, 2, 0, false, false},
      {"the abilities grid without the menu flag", kLevel, true, false, 8, 2, 0, false, false},
      {"the score screen", kLevel, true, false, 0, 0, 0, true, true},
      {"an on-screen message", kLevel, true, false, 0, 0, 1, false, true},
      {"the title, paused", "room_title", true, true, 2, 0, 0, false, true},
      {"the world map, paused", "room_map", true, false, 0, 0, 0, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    cw.PlaceController(k.room);
    ASSERT_TRUE(cw.Start());
    CInstance* controller = cw.EnterWithController(k.room);
    ASSERT_NE(controller, nullptr);
    w.Set(controller, v::viewStartTimer, 10);
    if (k.scoreScreen) w.Create("obj_score_screen", 0, 0);
    w.SetGlobal(v::paused, k.paused ? 1 : 0);
    w.SetGlobal(v::menu, k.menu ? 1 : 0);
    w.SetGlobal(v::currentMenu, k.currentMenu);
    w.SetGlobal(v::previousMenu, k.previousMenu);
    w.SetGlobal(v::debugMessage, k.debugMessage);
    w.SetGlobal(v::symbolTargetTimer, 3);
    w.Set(controller, v::imageIndexEarthball, 2);
    w.Step();
    EXPECT_EQ(w.Global(v::symbolTargetTimer), k.moves ? 4 : 3);
    EXPECT_NEAR(w.Get(controller, v::imageIndexEarthball).num(), k.moves ? 2.2 : 2, 1e-9);
  }
}

// --- master reset --------------------------------------------------------------------

// Player 1's gamepad 0; the pad built-ins stand in for a gamepad held or
// let go, room_goto only records where the game would go.
class MasterReset : public InterfaceUpkeep {
 protected:
  void SetUp() override {
    InterfaceUpkeep::SetUp();
    w.FakeBuiltin("gamepad_is_connected", [this](const Ctx&, const std::vector<Val>& a) {
      return Val(a[0] == 0 && connected ? 1 : 0);
    });
    w.FakeBuiltin("gamepad_button_check", [this](const Ctx&, const std::vector<Val>& a) {
      EXPECT_EQ(a[1], k::gp_select);
      return Val(a[0] == 0 && held ? 1 : 0);
    });
    w.FakeBuiltin("gamepad_button_check_released", [this](const Ctx&, const std::vector<Val>& a) {
      return Val(a[0] == 0 && released ? 1 : 0);
    });
    w.FakeBuiltin("room_goto", [this](const Ctx&, const std::vector<Val>& a) {
      goneTo.push_back(a[0].num());
      return Val();
    });
    erased = &w.SpyScript("scr_erase_save_data");
    w.Set(player1, v::gamepad, 0);
    w.SetGlobal(v::randomLevel, 1);
  }

  // A frame of the begin step as far as the reset goes: its gate, then it.
  void Frame() {
    w.SetGlobal(v::debug, debug);  // the begin step's opening copies it
    w.SetGlobal(v::ruvBuild, ruvBuild);
    w.RunEvent(controllerInstance, ev::BeginStep);
  }

  double debug = 1, ruvBuild = 0;
  bool connected = true, held = false, released = false;
  std::vector<double> goneTo;
  const std::vector<ScriptCall>* erased = nullptr;
};

TEST_F(MasterReset, HoldingSelectFor181FramesErasesTheProgressAndStartsOver) {
  held = true;
  for (int i = 0; i < 180; ++i) Frame();
  EXPECT_EQ(Ctl(v::masterResetTimer), 180);
  EXPECT_TRUE(goneTo.empty());
  Frame();
  EXPECT_EQ(Ctl(v::masterResetTimer), 0);
  EXPECT_EQ(erased->size(), 1u);
  EXPECT_EQ(w.Global(v::randomLevel), 0);
  EXPECT_EQ(goneTo, (std::vector<double>{static_cast<double>(w.RoomIndex("room_init"))}));
}

TEST_F(MasterReset, LettingGoStartsTheCountAgain) {
  held = true;
  for (int i = 0; i < 179; ++i) Frame();
  held = false;
  released = true;
  Frame();
  EXPECT_EQ(Ctl(v::masterResetTimer), 0);
  released = false;
  held = true;
  for (int i = 0; i < 180; ++i) Frame();
  EXPECT_TRUE(goneTo.empty());
  EXPECT_TRUE(erased->empty());
}

TEST_F(MasterReset, ItArmsOnlyInDebugOrExpoBuildsWithPlayerOnesConnectedPad) {
  struct Case {
    const char* name;
    double debug, ruvBuild, gamepad;
    bool connected;
    bool counts;
  };
  const std::vector<Case> cases = {
      {"debug mode", 1, 0, 0, true, true},
      {"the expo build", 0, 1, 0, true, true},
      {"a normal build", 0, 0, 0, true, false},
      {"debug at 0.7 is off", 0.7, 0, 0, true, false},
      {"player 1 on the keyboard", 1, 0, -1, true, false},
      {"the pad disconnected", 1, 0, 0, false, false},
  };
  held = true;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetCtl(v::masterResetTimer, 50);
    debug = k.debug;
    ruvBuild = k.ruvBuild;
    connected = k.connected;
    w.Set(player1, v::gamepad, k.gamepad);
    Frame();
    EXPECT_EQ(Ctl(v::masterResetTimer), k.counts ? 51 : 50) << "a failed gate keeps the count";
  }
}

// --- audio upkeep --------------------------------------------------------------------

// The fast enemies' voices are loaded once, on the room's sixth unpaused
// frame, unless loaded already; paused frames do not count.
TEST(ControllerInterfaceUpkeep, TheFastEnemiesVoicesLoadOnTheSixthUnpausedFrame) {
  for (bool loadedAlready : {false, true}) {
    SCOPED_TRACE(loadedAlready);
    StoryLevelWorld lw;
    GameWorld& w = lw.w;
    ASSERT_TRUE(lw.Enter(0));
    w.PinBuiltinVariable("fps_real", 60);
    w.FakeBuiltin("audio_group_is_loaded", [loadedAlready](const Ctx&, const std::vector<Val>&) {
      return Val(loadedAlready ? 1 : 0);
    });
    const std::vector<BuiltinCall>& loads = w.SpyBuiltin("audio_group_load");
    w.Step(2);
    w.SetGlobal(v::paused, 1);
    w.Step(4);
    EXPECT_EQ(w.Get(lw.controller, v::audioGroupCheckTimer), 2);
    w.SetGlobal(v::paused, 0);
    w.Step(3);
    EXPECT_EQ(w.Get(lw.controller, v::audioGroupCheckTimer), 5);
    EXPECT_TRUE(loads.empty());
    w.Step();
    EXPECT_EQ(w.Get(lw.controller, v::audioGroupCheckTimer), -1);
    if (loadedAlready) {
      EXPECT_TRUE(loads.empty());
    } else {
      ASSERT_EQ(loads.size(), 1u);
      EXPECT_EQ(loads[0].args, (std::vector<Val>{1}));
    }
    w.Step(10);
    EXPECT_EQ(loads.size(), loadedAlready ? 0u : 1u) << "once per room";
  }
}

// While the game is paused the looping sounds are held paused, also one
// started during the pause; the pause section never resumes them.
TEST(ControllerInterfaceUpkeep, LoopingSoundsStayPausedWhileTheGameIsPaused) {
  StoryLevelWorld lw;
  GameWorld& w = lw.w;
  w.UseNullAudio();
  for (const char* s : {"snd_meteor_hum", "snd_machine_power_loop", "snd_machine_power_loop2", "snd_magic_effect_loop",
                        "snd_teslacoil_hum_loop1", "snd_fire_spark_loop"}) {
    w.AddSound(s);
  }
  ASSERT_TRUE(lw.Enter(0));
  w.PinBuiltinVariable("fps_real", 60);
  // The volumes the begin step's opening hands to the audio engine.
  for (VarSlot volume : {v::focusVolume, v::musicVolumeVantrel, v::soundVolume, v::voiceVolume}) {
    w.SetGlobal(volume, 1);
  }
  w.Set(lw.controller, v::viewStartTimer, 10);
  const auto play = [&](const char* sound) {
    return w.Call("audio_play_sound", {w.Call("asset_get_index", {sound}), 10, true});
  };
  const auto paused = [&](const Val& voice) { return truthy(w.Call("audio_is_paused", {voice})); };
  const auto playing = [&](const Val& voice) { return truthy(w.Call("audio_is_playing", {voice})); };
  const Val hum = play("snd_meteor_hum");
  const Val suction = play("snd_ui_air_suction_loop");
  w.Step();
  EXPECT_FALSE(paused(hum)) << "in play nothing is paused";
  w.SetGlobal(v::paused, 1);
  w.Step();
  EXPECT_TRUE(paused(hum));
  EXPECT_FALSE(playing(suction)) << "the air suction stops";
  const Val sparks = play("snd_fire_spark_loop");
  w.Step();
  EXPECT_TRUE(paused(sparks)) << "a loop started during the pause is paused the next frame";
  w.SetGlobal(v::paused, 0);
  w.Step();
  EXPECT_TRUE(paused(hum)) << "resuming is not this section's";
}

}  // namespace
}  // namespace kv::game::test
