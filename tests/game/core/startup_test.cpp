// The game's start-up as the start-up room runs it: the settings read from
// the profile file, the active slot and the defaults file, what is written
// back, the lockets dealt into a fresh slot, the display options applied to
// the window, the controllers the room adds, the room it leaves for, and
// every global's first value (a golden file beside this test).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "game/core/api/stubs.h"
#include "tests/game/core/controller_world.h"
#include "tests/game/core/save_slot_support.h"

namespace kv::game::test {
namespace {

std::string SourceDir() {
  if (const char* env = std::getenv("KV_SOURCE_DIR")) return env;
  const std::string f = __FILE__;  // <source>/tests/game/core/startup_test.cpp
  const size_t at = f.rfind("tests/game/core/");
  return at == 0 || at == std::string::npos ? "." : f.substr(0, at - 1);
}

// The lockets scripts as their own work will give them (stand-ins until
// then), enough to see which of them the start-up runs and what reaches the
// slot: the defaults are read from the defaults file, a fresh slot is dealt
// the remaining lockets and one record per level, a dealt slot is read back.
struct LocketStandIns {
  explicit LocketStandIns(GameWorld& w) {
    w.FakeScript("scr_lockets_default_init", [this](Ctx& c, Args) {
      calls.push_back("default_init");
      scr::scr_save_default_open(c);
      for (int i = 0; i <= 48; ++i) {
        bi::ds_list_add(c, global[v::locketsDefault],
                        bi::ini_read_string(c, "locketsDefault", bi::string(c, i), "SCR_NEW_GAME_INIT_DEFAULT_ERROR"));
      }
      bi::ini_close(c);
      return Val(0);
    });
    w.FakeScript("scr_lockets_default_remaining_init", [this](Ctx& c, Args) {
      calls.push_back("default_remaining_init");
      scr::scr_save_file_open(c);
      for (int i = 0; i < bi::ds_list_size(c, global[v::locketsDefault]).num(); ++i) {
        const Val locket = bi::ds_list_find_value(c, global[v::locketsDefault], i);
        bi::ds_list_add(c, global[v::locketsRemaining], locket);
        bi::ini_write_string(c, "locketsRemaining", bi::string(c, i), locket);
      }
      bi::ini_close(c);
      return Val(0);
    });
    w.FakeScript("scr_lockets_default_per_level", [this](Ctx& c, Args) {
      calls.push_back("default_per_level");
      scr::scr_save_file_open(c);
      bi::ini_write_string(c, bi::room_get_name(c, global[v::levels].at(1, 0)), "locketsInThisRoom", "1");
      bi::ini_close(c);
      return Val(0);
    });
    w.FakeScript("scr_lockets_local_remaining_init", [this](Ctx&, Args) {
      calls.push_back("local_remaining_init");
      return Val(0);
    });
  }
  std::vector<std::string> calls;
};

// The archive the start-up needs: the level rooms, the rooms it leaves for,
// the start-up room with its placed controllers, the controllers its code
// adds (persistent, as their own definitions will make them), the cursor
// and controller-icon sprites, the tutorial font and the two saturation
// shaders, and what the placed global controller's Create needs. The first
// store runs on the fake client; the second store's library is absent, so
// its extension functions answer 0.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    AddLevelRooms(w_);
    w_.AddRoom(RoomSpec{.name = "room_performance"});
    w_.AddRoom(RoomSpec{.name = "room_title"});
    w_.UseRoom("room_init");
    for (const char* controller : {"obj_text_controller", "obj_input_controller", "obj_gog_controller"}) {
      w_.UseObject(controller);
    }
    for (archive::ObjectDesc& o : w_.desc().objects) {
      if (o.name == "obj_text_controller" || o.name == "obj_input_controller") o.persistent = true;
    }
    for (const char* sprite : {"spr_cursor_grey_default", "spr_control_icon_pc", "spr_gamepad_icon_xbox_one"}) {
      w_.AddSprite(sprite);
    }
    w_.AddFont("font_m6x11_12");
    w_.AddShader("shader_bw").AddShader("shader_sepia");
    for (const char* fn : {"gog_init", "gog_get_error_text", "gog_update"}) {
      w_.FakeBuiltin(fn, [](const Ctx&, const std::vector<Val>&) { return Val(0); });
    }
    UseGlobalController(w_);  // the start-up room places one
  }

  // The start-up room's creation code: the start-up, then the controllers.
  void Start() { w_.GoToRoom("room_init"); }
  std::optional<std::string> Slot(const std::string& section, const std::string& key, int slot = 0) {
    return w_.ReadIni("save" + std::to_string(slot) + ".ini", section, key);
  }

  GameWorld w_;
  StoreFakes stores_{w_};
};

TEST_F(StartUp, WithNoFilesTheFirstSlotIsDealtItsLocketsAndTakesTheMachineFireLifetime) {
  LocketStandIns lockets(w_);
  const std::vector<BuiltinCall>& shuffles = w_.SpyBuiltin("ds_list_shuffle");
  const std::vector<BuiltinCall>& seeds = w_.SpyBuiltin("randomize");
  ASSERT_TRUE(w_.Load());
  Start();

  EXPECT_EQ(w_.Global(v::profile), 0);
  EXPECT_EQ(w_.Global(v::platform), 5);
  EXPECT_EQ(w_.Global(v::clientPC), 2);
  EXPECT_EQ(Slot("options_gameplay", "emberlashLifetimeTimer"), "6");
  EXPECT_EQ(w_.Global(v::emberlashLifetimeTimer), 6);
  EXPECT_EQ(w_.Global(v::emberlashLifetimeTimerMax), 1200);  // the start-up room runs at 60 steps

  // A fresh seed, the defaults shuffled, then dealt into the slot.
  EXPECT_EQ(lockets.calls, (std::vector<std::string>{"default_init", "default_remaining_init", "default_per_level"}));
  EXPECT_EQ(seeds.size(), 1u);
  ASSERT_EQ(shuffles.size(), 1u);
  EXPECT_EQ(shuffles[0].args.at(0), w_.Global(v::locketsDefault));
  EXPECT_EQ(Slot("locketsRemaining", "0"), "SCR_NEW_GAME_INIT_DEFAULT_ERROR");
  EXPECT_EQ(Slot("locketsRemaining", "48"), "SCR_NEW_GAME_INIT_DEFAULT_ERROR");
  EXPECT_EQ(Slot("room_forest_iria_plain", "locketsInThisRoom"), "1");

  // Seven lists, kept for the run.
  std::vector<double> lists;
  for (VarSlot list : {v::locketsDefault, v::locketsRemaining, v::locketsCollected, v::locketsInThisRoomCollected,
                       v::locketsInThisRoomRemaining, v::save_locketsInThisRoomCollected,
                       v::quicksave_locketsInThisRoomCollected}) {
    const Val id = w_.Global(list);
    EXPECT_TRUE(truthy(w_.Call("ds_exists", {id, 2})));  // 2: a list
    for (double other : lists) EXPECT_NE(id.num(), other);
    lists.push_back(id.num());
  }
  EXPECT_EQ(w_.Call("ds_list_size", {w_.Global(v::locketsRemaining)}), 49);

  // The first room after start-up; the profile file records the test.
  w_.Step();
  EXPECT_EQ(w_.CurrentRoom(), "room_performance");
  EXPECT_EQ(w_.ReadIni("profile.ini", "profile", "performanceTestPassed"), "0.000000");
}

TEST_F(StartUp, ADealtSlotIsReadBackNotShuffledAgain) {
  LocketStandIns lockets(w_);
  const std::vector<BuiltinCall>& shuffles = w_.SpyBuiltin("ds_list_shuffle");
  const std::vector<BuiltinCall>& seeds = w_.SpyBuiltin("randomize");
  const std::string slot = "[locketsRemaining]\r\n0=\"lockNorth\"\r\n";
  w_.WriteSave("save0.ini", slot);
  ASSERT_TRUE(w_.Load());
  Start();
  EXPECT_EQ(lockets.calls, (std::vector<std::string>{"default_init", "local_remaining_init"}));
  EXPECT_TRUE(shuffles.empty());
  EXPECT_TRUE(seeds.empty());
  EXPECT_EQ(Slot("locketsRemaining", "0"), "lockNorth");
}

TEST_F(StartUp, OnlyASlotWithoutProgressTakesTheMachineFireLifetime) {
  struct Case {
    const char* environmentMax;
    const char* levelMax;
    bool written;
  };
  ASSERT_TRUE(w_.Load());
  w_.WriteSave("savedefault.ini", "[options_gameplay]\r\nemberlashLifetimeTimer=\"4\"\r\n");
  for (const Case& k : {Case{"0", "0", true}, Case{"0", "1", false}, Case{"1", "0", false}, Case{"2", "5", false},
                        Case{"-1", "-1", true}, Case{"0.00000000001", "0", true}, Case{"0.001", "0", false}}) {
    w_.WriteSave("save0.ini", std::string("[levels]\r\ncurrentEnvironmentMax=\"") + k.environmentMax +
                                  "\"\r\ncurrentLevelMax=\"" + k.levelMax +
                                  "\"\r\n[options_gameplay]\r\nemberlashLifetimeTimer=\"9\"\r\n"
                                  "[locketsRemaining]\r\n0=\"lockNorth\"\r\n");
    Start();
    EXPECT_EQ(Slot("options_gameplay", "emberlashLifetimeTimer"), k.written ? "4" : "9")
        << k.environmentMax << ", " << k.levelMax;
    // The global is always the machine's: the slot's key is never read.
    EXPECT_EQ(w_.Global(v::emberlashLifetimeTimer), 4);
  }
}

TEST_F(StartUp, FullScreenAsSavedAgainstTheWindow) {
  double windowFullscreen = 0;
  std::vector<std::string> calls;
  w_.FakeBuiltin("window_get_fullscreen", [&](const Ctx&, const std::vector<Val>&) { return Val(windowFullscreen); });
  // The window scripts of the camera's own work (stand-ins that record).
  w_.FakeScript("scr_fullscreen", [&](Ctx&, Args a) {
    calls.push_back("fullscreen " + a[0].text());
    return Val(0);
  });
  w_.FakeScript("scr_display_window_scale", [&](Ctx&, Args a) {
    calls.push_back("scale " + a[0].text() + " " + a[1].text());
    return Val(0);
  });
  ASSERT_TRUE(w_.Load());

  struct Case {
    std::optional<std::string> saved;  // none: no key
    double window;
    std::vector<std::string> calls;
  };
  const std::vector<std::string> scaleOnly = {"scale 2 1"};
  const std::vector<std::string> toWindow = {"fullscreen 0", "scale 2 1"};
  const std::vector<std::string> toFullscreen = {"fullscreen 1"};
  const Case cases[] = {
      {"1", 0, toFullscreen},  {"1", 1, scaleOnly},   {"0", 1, toWindow},     {"0", 0, scaleOnly},
      {"0.7", 1, toWindow},    {"0.7", 0, toWindow},  {"1.5", 0, toFullscreen}, {"1.5", 1, toFullscreen},
      {"2", 1, toFullscreen},  {"-1", 0, toWindow},   {"-1", 1, toWindow},    {std::nullopt, 0, toFullscreen},
      {std::nullopt, 1, scaleOnly}, {"abc", 0, scaleOnly}, {"1.00000000001", 1, scaleOnly},
  };
  for (const Case& k : cases) {
    std::string text = "[options_visual]\r\nwindowScale=\"2\"\r\n";
    if (k.saved) text += "fullscreen=\"" + *k.saved + "\"\r\n";
    w_.WriteSave("savedefault.ini", text);
    windowFullscreen = k.window;
    calls.clear();
    Start();
    EXPECT_EQ(calls, k.calls) << "saved " << k.saved.value_or("(none)") << ", window " << k.window;
  }
}

TEST_F(StartUp, VisualOptionsReachTheDisplayDevice) {
  const std::vector<BuiltinCall>& method = w_.SpyBuiltin("display_set_windows_vertex_buffer_method");
  const std::vector<BuiltinCall>& alternate = w_.SpyBuiltin("display_set_windows_alternate_sync");
  const std::vector<BuiltinCall>& reset = w_.SpyBuiltin("display_reset");
  const std::vector<BuiltinCall>& gui = w_.SpyBuiltin("display_set_gui_size");
  const std::vector<BuiltinCall>& cursor = w_.SpyBuiltin("window_set_cursor");
  ASSERT_TRUE(w_.Load());

  struct Case {
    const char* options;  // lines of "options_visual"
    double method, alternate, vsync;
  };
  for (const Case& k : {Case{"", 0, 0, 1}, Case{"vertexBufferMethod=\"1\"\r\n", 0, 0, 1},
                        Case{"vertexBufferMethod=\"0\"\r\n", 1, 0, 1}, Case{"vertexBufferMethod=\"0.4\"\r\n", 1, 0, 1},
                        Case{"vertexBufferMethod=\"0.6\"\r\n", 0, 0, 1},
                        Case{"vsync=\"0\"\r\nalternateVsync=\"1\"\r\n", 0, 1, 0}}) {
    w_.WriteSave("savedefault.ini", std::string("[options_visual]\r\n") + k.options);
    const size_t before = reset.size();
    Start();
    ASSERT_EQ(reset.size(), before + 1) << k.options;
    EXPECT_EQ(method.back().args.at(0), k.method) << k.options;
    EXPECT_EQ(alternate.back().args.at(0), k.alternate) << k.options;
    EXPECT_EQ(reset.back().args.at(0), 0) << k.options;  // no anti-aliasing
    EXPECT_EQ(reset.back().args.at(1), k.vsync) << k.options;
  }
  ASSERT_FALSE(gui.empty());
  EXPECT_EQ(gui.back().args, (std::vector<Val>{960, 540}));
  ASSERT_FALSE(cursor.empty());
  EXPECT_EQ(cursor.back().args.at(0), -1);  // no system cursor
  EXPECT_EQ(w_.Global("cursor_sprite"), w_.SpriteIndex("spr_cursor_grey_default"));
}

TEST_F(StartUp, ShadersAreReadOnlyWhereTheMachineHasThem) {
  bool supported = false;
  w_.FakeBuiltin("shaders_are_supported", [&](const Ctx&, const std::vector<Val>&) { return Val(supported); });
  ASSERT_TRUE(w_.Load());
  struct Case {
    bool supported;
    std::optional<std::string> saved;
    double shaders;
  };
  for (const Case& k : {Case{false, "1", 0}, Case{false, std::nullopt, 0}, Case{true, "1", 1}, Case{true, "0", 0},
                        Case{true, std::nullopt, 1}}) {
    const std::string text =
        "[options_visual]\r\nfluidDynamics=\"1\"\r\n" + (k.saved ? "shaders=\"" + *k.saved + "\"\r\n" : "");
    w_.WriteSave("savedefault.ini", text);
    supported = k.supported;
    Start();
    EXPECT_EQ(w_.Global(v::shaders), k.shaders) << k.supported << " " << k.saved.value_or("(none)");
    EXPECT_EQ(w_.ReadSave("savedefault.ini"), text);  // the defaults file is only read
  }
  // Unsupported or not, the uniform handles are asked of the two shaders
  // (the archive's placeholder programs have no such uniform).
  EXPECT_EQ(w_.Global(v::saturationShader), -1);
  EXPECT_EQ(w_.Global(v::sepiaShader), -1);
}

TEST_F(StartUp, ThePlatformOffThePcReplacesTheControllerIcons) {
  ASSERT_TRUE(w_.Load());
  w_.WriteSave("save0.ini",
               "[options_controls]\r\nplayer1AutoDetectIcons=\"1\"\r\nplayer2AutoDetectIcons=\"0\"\r\n"
               "player1ControllerPlatform=\"2\"\r\n");
  struct Case {
    const char* platform;
    double icons1, icons2, detect1, detect2;
  };
  const double pc = w_.SpriteIndex("spr_control_icon_pc"), xbox = w_.SpriteIndex("spr_gamepad_icon_xbox_one");
  for (const Case& k : {Case{"5", pc, xbox, 1, 0}, Case{"3", 3, 3, 0, 0}, Case{"0", 0, 0, 0, 0},
                        Case{"5.00000000001", pc, xbox, 1, 0}, Case{"5.1", 5.1, 5.1, 0, 0}}) {
    w_.WriteSave("profile.ini", std::string("[profile]\r\nplatform=\"") + k.platform + "\"\r\n");
    Start();
    EXPECT_EQ(w_.Global(v::player1ControllerIcons), k.icons1) << k.platform;
    EXPECT_EQ(w_.Global(v::player2ControllerIcons), k.icons2) << k.platform;
    EXPECT_EQ(w_.Global(v::player1AutoDetectIcons), k.detect1) << k.platform;
    EXPECT_EQ(w_.Global(v::player2AutoDetectIcons), k.detect2) << k.platform;
    EXPECT_EQ(w_.Global(v::player1ControllerPlatform), 2) << k.platform;
    EXPECT_EQ(w_.Global(v::clientPC), 2) << k.platform;  // no store is ready
  }
}

TEST_F(StartUp, TheVillageHoldsEnemiesFromTutorialStageEight) {
  ASSERT_TRUE(w_.Load());
  struct Case {
    std::optional<std::string> progress;
    double populate;
  };
  for (const Case& k : {Case{std::nullopt, 0}, Case{"7", 0}, Case{"7.9", 0}, Case{"7.99999999999", 1}, Case{"8", 1},
                        Case{"13", 1}}) {
    w_.WriteSave("save0.ini", k.progress ? "[tutorials]\r\ntutorialProgress=\"" + *k.progress + "\"\r\n" : "");
    Start();
    EXPECT_EQ(w_.Global(v::tutorialPopulateEnemies), k.populate) << k.progress.value_or("(none)");
  }
}

// Every read uses its own file: a key stored in the other file is not seen.
TEST_F(StartUp, EachSettingComesFromItsOwnFile) {
  ASSERT_TRUE(w_.Load());
  w_.WriteSave("profile.ini", "[profile]\r\ndefaultProfile=\"2\"\r\nclientPC=\"0\"\r\n");
  w_.WriteSave("save2.ini",
               "[options_gameplay]\r\ntutorialLength=\"1\"\r\noneHitKill=\"1\"\r\nfallDamage=\"0\"\r\n"
               "[options_controls]\r\nenableVibration=\"0\"\r\nplayer2aimMode=\"2\"\r\nalternateAimMode=\"1\"\r\n"
               "stickSwap=\"1\"\r\nps4buttonSwap=\"1\"\r\n"
               "[options_audio]\r\nmasterVolume=\"0.4\"\r\nmusicVolumeVantrel=\"0.25\"\r\n"
               "[options_visual]\r\nembers=\"0\"\r\n"
               "[tutorials]\r\ntutorialAbilityIce=\"1\"\r\n[stats]\r\ntimeTotal=\"1234.5\"\r\n"
               "[options]\r\ntimeHoursTotal=\"3\"\r\n[upgrades]\r\nupgradePointsWater=\"2\"\r\n"
               "[story]\r\ngeneratorEarth=\"1\"\r\n[locketsRemaining]\r\n0=\"lockNorth\"\r\n");
  w_.WriteSave("savedefault.ini",
               "[options_visual]\r\nheatHaze=\"0\"\r\nwindowScale=\"3\"\r\ncolourblind=\"1\"\r\n"
               "[options_audio]\r\nsoundVolume=\"0.2\"\r\n[options_gameplay]\r\nemberlashLifetimeTimer=\"8\"\r\n"
               "tutorialLength=\"0\"\r\n");
  Start();
  struct Case {
    VarSlot global;
    double value;
    const char* what;
  };
  for (const Case& k : {
           Case{v::profile, 2, "the active slot"},
           Case{v::clientPC, 2, "recomputed from the stores"},
           Case{v::tutorialType, 1, "slot gameplay"},
           Case{v::oneHitKill, 1, "slot gameplay"},
           Case{v::fallDamage, 0, "slot gameplay"},
           Case{v::enableVibration, 0, "slot controls"},
           Case{v::player2aimMode, 2, "slot controls"},
           Case{v::alternateAimMode, 1, "slot controls"},
           Case{v::stickSwap, 0, "not read at start-up"},
           Case{v::ps4buttonSwap, 0, "not read at start-up"},
           Case{v::masterVolume, 0.4, "slot audio"},
           Case{v::focusVolume, 0.4, "the master volume"},
           Case{v::musicVolumeVantrel, 0.25, "slot audio"},
           Case{v::soundVolume, 1, "audio is never read from the defaults file"},
           Case{v::embers, 1, "visual options are never read from the slot"},
           Case{v::heatHaze, 0, "defaults visual"},
           Case{v::windowScale, 3, "defaults visual"},
           Case{v::colourblind, 1, "defaults visual"},
           Case{v::emberlashLifetimeTimer, 8, "defaults gameplay"},
           Case{v::tutorialAbilityIce, 1, "slot tutorials"},
           Case{v::timeTotal, 1234.5, "slot stats"},
           Case{v::timeHoursTotal, 3, "slot play time"},
           Case{v::upgradePointsWater, 2, "slot upgrades"},
           Case{v::generatorEarth, 1, "slot story"},
           Case{v::lastVisitedPalaceRoom, -1, "slot story default"},
       }) {
    EXPECT_EQ(w_.Global(k.global), k.value) << k.what;
  }
  // The fire life time went to the active slot only.
  EXPECT_EQ(Slot("options_gameplay", "emberlashLifetimeTimer", 2), "8");
  EXPECT_FALSE(w_.ReadSave("save0.ini").has_value());
}

TEST_F(StartUp, TheTextControllerGivesTheFontsOnceItExists) {
  std::vector<std::pair<int, Val>> fontCalls;  // (self's object, language)
  // The text script of the text work (a stand-in that records).
  w_.FakeScript("scr_text_set_fonts", [&](Ctx& c, Args a) {
    fontCalls.push_back({c.self != nullptr ? c.self->object_index : -1, a[0]});
    global[v::fontMain] = 99;
    return Val(0);
  });
  ASSERT_TRUE(w_.Load());
  const double font = w_.Call("asset_get_index", {"font_m6x11_12"}).num();
  ASSERT_GE(font, 0);

  // The first start: the start-up gives the English font; the text
  // controller, made after it, applies its start language (English here).
  Start();
  ASSERT_EQ(fontCalls.size(), 1u);
  EXPECT_EQ(fontCalls[0].first, w_.ObjectIndex("obj_text_controller"));
  EXPECT_EQ(fontCalls[0].second, 0);
  for (VarSlot f : {v::tutorialFont, v::fontAlt}) EXPECT_EQ(w_.Global(f), font);
  EXPECT_EQ(w_.Global(v::fontMain), 99);
  ASSERT_EQ(w_.InstancesOf("obj_text_controller").size(), 1u);

  // Entering the start-up room again (a profile change): the controller
  // lives on and the start-up gives the fonts of the language through it.
  w_.SetGlobal(v::language, 3);
  w_.SetGlobal(v::fontAlt, 7);
  w_.SetGlobal(v::fontMain, 0);
  Start();
  ASSERT_EQ(fontCalls.size(), 2u);
  EXPECT_EQ(fontCalls[1].first, w_.ObjectIndex("obj_text_controller"));
  EXPECT_EQ(fontCalls[1].second, 3);
  EXPECT_EQ(w_.Global(v::fontMain), 99);
  EXPECT_EQ(w_.Global(v::fontAlt), 7);
  EXPECT_EQ(w_.Global(v::tutorialFont), font);
}

TEST_F(StartUp, TheStartUpRoomAddsEachControllerOnce) {
  ASSERT_TRUE(w_.Load());
  for (int entry = 1; entry <= 2; ++entry) {
    Start();
    for (const char* controller : {"obj_text_controller", "obj_input_controller", "obj_gog_controller"}) {
      EXPECT_EQ(w_.InstancesOf(controller).size(), 1u) << controller << ", entry " << entry;
    }
    for (const char* placed : {"obj_global_controller", "obj_display_controller", "obj_camera_controller",
                               "obj_music_controller", "obj_controller_stealth_outline"}) {
      EXPECT_EQ(w_.InstancesOf(placed).size(), 1u) << placed << ", entry " << entry;
    }
  }
  // The text and input controllers were made at (0, 0).
  EXPECT_EQ(w_.Var(w_.InstancesOf("obj_text_controller")[0], "x"), 0);
  EXPECT_EQ(w_.Var(w_.InstancesOf("obj_input_controller")[0], "y"), 0);
}

// The scripts of later work run, in this order, as logging stubs: first
// those of the placed controller's Create, then the start-up's, then those
// of the text controller's language change.
TEST_F(StartUp, LaterScriptsAreCalledInTheStartUpOrder) {
  ASSERT_TRUE(w_.Load());
  Stubs_ClearCalled();
  Start();
  // Headless the window is not in full screen; the saved default (1) asks for it.
  EXPECT_EQ(Stubs_Called(),
            (std::vector<std::string>{"scr_background_cave_speeds", "scr_level_editor_menu_items",
                                      "scr_lockets_default_init", "scr_lockets_default_remaining_init",
                                      "scr_lockets_default_per_level", "scr_charms_init", "scr_fullscreen",
                                      "scr_gamepad_check", "scr_controls_init", "scr_horizon", "scr_init_barks",
                                      "scr_controls_strings"}));
}

TEST_F(StartUp, SnapshotCopiesTakeWhatTheirSourcesHold) {
  ASSERT_TRUE(w_.Load());
  w_.SetGlobal(v::alertedEnemies, 3);
  w_.SetGlobal(v::searchingEnemies, 1);
  w_.SetGlobal(v::detected, 1);
  w_.SetGlobal(v::incognito, 2);
  w_.SetGlobal(v::sleepingEnemies, 4);
  w_.SetGlobal(v::currentMenu, 6);
  Start();
  // The start-up room's controller, created before the room's code runs,
  // has just given the awareness values of a new room.
  EXPECT_EQ(w_.Global(v::quicksave_alertedEnemies), 0);
  EXPECT_EQ(w_.Global(v::quicksave_searchingEnemies), 0);
  EXPECT_EQ(w_.Global(v::quicksave_detected), 0);
  EXPECT_EQ(w_.Global(v::quicksave_incognito), 1);
  EXPECT_EQ(w_.Global(v::quicksave_sleepingEnemies), 0);
  // Copies of values the start-up sets take the new value.
  EXPECT_EQ(w_.Global(v::previousMenu), 0);
  EXPECT_EQ(w_.Global(v::quicksave_currentDialogue), -4);
  EXPECT_EQ(w_.Global(v::cameraOffsetYEdge), 100);
  // Copies are made once: later changes of the source do not follow.
  w_.SetGlobal(v::gamepadMenuTimerMax, 30);
  EXPECT_EQ(w_.Global(v::gamepadMenuTimerMaxDefault), 45);
}

TEST_F(StartUp, WithoutStartUpLogosTheTitleComesFirst) {
  ASSERT_TRUE(w_.Load());
  w_.WriteSave("savedefault.ini", "[options_visual]\r\nshowStartupLogos=\"0\"\r\n");
  Start();
  EXPECT_EQ(w_.ReadIni("profile.ini", "profile", "performanceTestPassed"), "0.000000");
  w_.Step();
  EXPECT_EQ(w_.CurrentRoom(), "room_title");
}

// Every global after a first start with no files, against the golden file
// beside this test (reviewed against the start-up's tables). Regenerate it
// with KV_UPDATE_GOLDEN=1 after a deliberate change and review the diff.
TEST_F(StartUp, EveryGlobalAfterAFirstStartMatchesTheGoldenFile) {
  ASSERT_TRUE(w_.Load());
  Start();
  const std::string dump = w_.GlobalsJson();
  const std::string path = SourceDir() + "/tests/game/core/startup_globals.golden.json";
  if (std::getenv("KV_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << dump;
    GTEST_SKIP() << "wrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << path;
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(dump, golden.str());
}

}  // namespace
}  // namespace kv::game::test
