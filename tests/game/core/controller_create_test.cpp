// The global controller's Create: the stretches it runs in the start-up
// room and in later rooms, the first-start values, the set-up of a later
// room (key names, thumbnails, the cold flag, the effect controllers and
// snowfall, the spark system), and the working state with the pause list
// and the quicksave buffer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "game/core/api/stubs.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

// The stretches in order, with the scripts of later work they call; only
// a later room counts its lockets and sets up its environment.
TEST(ControllerCreate, TheStartUpRoomGivesTheFirstStartAndLaterRoomsSetThemselvesUp) {
  struct Case {
    const char* room;
    std::vector<std::string> trace;
  };
  const std::vector<Case> cases = {
      {"room_init",
       {"StageFirstStart", "stub scr_background_cave_speeds", "StageWorkingState", "StageMenuAndRoomHousekeeping",
        "StageCutsceneAndSaveTimers", "StageDialogueCameraAndFades", "StageIconsObjectivesAndEditor",
        "stub scr_level_editor_menu_items", "StageAmbientAndWorld", "StageStealthFireAndMusic",
        "StageFollowerSnapshotsAndCharms", "StageMusicHandlesAndEnvironment", "StageSnapshotCopies",
        "StageVineAndIceTables", "StageRoomStartSoundReset", "StageClosing"}},
      {"room_test",
       {"StageLaterRoom", "stub scr_background_cave_speeds", "StageWorkingState", "StageMenuAndRoomHousekeeping",
        "StageCutsceneAndSaveTimers", "StageDialogueCameraAndFades", "StageIconsObjectivesAndEditor",
        "stub scr_level_editor_menu_items", "StageAmbientAndWorld", "stub scr_lockets_in_this_room",
        "StageStealthFireAndMusic", "StageFollowerSnapshotsAndCharms", "StageMusicHandlesAndEnvironment",
        "stub scr_room_create_environment", "StageSnapshotCopies", "StageVineAndIceTables",
        "StageRoomStartSoundReset", "StageClosing"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.room);
    ControllerWorld cw;
    ASSERT_TRUE(cw.Start());
    cw.w.GoToRoom(k.room);
    Trace_Enable(true);
    Trace_Clear();
    cw.w.Create("obj_global_controller", 0, 0);
    EXPECT_EQ(Trace_Lines(), k.trace);
    Trace_Enable(false);
  }
}

TEST(ControllerCreate, TheFirstStartGivesTheGameWideValues) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  ASSERT_TRUE(cw.Start());
  const std::vector<ScriptCall>& caveSpeeds = w.SpyScript("scr_background_cave_speeds");
  const std::vector<ScriptCall>& lockets = w.SpyScript("scr_lockets_in_this_room");
  CInstance* controller = cw.CreateIn("room_init");

  struct Global {
    VarSlot name;
    double value;
  };
  for (const Global& g : {Global{v::menuPositionTop, 56}, Global{v::letterboxingOffsetMax, 24},
                          Global{v::menuPositionMax, 0}, Global{v::singleScreenWidth, 1024},
                          Global{v::singleScreenHeight, 604}, Global{v::verticalParallax, 0},
                          Global{v::levelEditor, 0}, Global{v::cold, 0}, Global{v::circleWipe, -4},
                          Global{v::glow, -4}, Global{v::timeSinceLastCameraSortMax, 180}, Global{v::sunHue, 10},
                          Global{v::quicksaveExists, 0}, Global{v::save_quicksaveExists, 0},
                          Global{v::locketsInThisRoom, 0}, Global{v::quicksaveThumbnail, -4},
                          Global{v::checkpointThumbnail, -4}, Global{v::quicksaveSurface, -4},
                          Global{v::checkpointSurface, -4}}) {
    EXPECT_EQ(w.Global(g.name), g.value) << g.name.slot;
  }
  // An hour of steps at the start-up room's 60 steps per second.
  EXPECT_EQ(w.Get(controller, v::timeSinceLastSaveMax), 216000);
  struct Own {
    VarSlot name;
    double value;
  };
  for (const Own& o : {Own{v::dynamicMusic, 1}, Own{v::cameraObject, -4}, Own{v::gamepadMenuTimerActivate, 0},
                       Own{v::gamepadMenuTimer, 0}, Own{v::debugTextStartX, 32}, Own{v::debugTextStartY, 96},
                       Own{v::roomType, 1}, Own{v::frameSkip, 0}, Own{v::frameSkipAdvance, -1},
                       Own{v::debugControllers, 0}, Own{v::save_timeSinceLastQuicksave, 0},
                       Own{v::quicksave_timeSinceLastSave, 0}}) {
    EXPECT_EQ(w.Get(controller, o.name), o.value) << o.name.slot;
  }
  // The load-screen text is an empty string, not the number 0.
  EXPECT_TRUE(is_string(w.Global(v::loadScreenStoryText)));
  EXPECT_EQ(w.Call("string_length", {w.Global(v::loadScreenStoryText)}), 0);
  EXPECT_EQ(caveSpeeds.size(), 1u);
  // The start-up room has no quicksave buffer and counts no lockets.
  EXPECT_FALSE(w.IsSet(controller, v::quicksaveBuffer));
  EXPECT_TRUE(lockets.empty());
}

TEST(ControllerCreate, ALaterRoomSkipsTheFirstStart) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  ASSERT_TRUE(cw.Start());
  // What earlier rooms left behind.
  for (VarSlot g : {v::menuPositionTop, v::sunHue, v::circleWipe, v::quicksaveSurface, v::loadScreenStoryText,
                    v::quicksaveExists, v::timeSinceLastCameraSortMax}) {
    w.SetGlobal(g, 77);
  }
  w.SetGlobal(v::cold, 1);
  w.SetGlobal(v::timeSinceLastCameraSort, 5);
  w.SetGlobal(v::roomType, 2);
  CInstance* controller = cw.CreateIn("room_test");
  for (VarSlot g : {v::menuPositionTop, v::sunHue, v::circleWipe, v::quicksaveSurface, v::loadScreenStoryText,
                    v::quicksaveExists, v::timeSinceLastCameraSortMax}) {
    EXPECT_EQ(w.Global(g), 77) << g.slot;
  }
  EXPECT_EQ(w.Global(v::cold), 0);
  EXPECT_EQ(w.Global(v::quicksaveThumbnail), -4);
  EXPECT_EQ(w.Global(v::checkpointThumbnail), -4);
  EXPECT_EQ(w.Global(v::timeSinceLastCameraSort), 5);
  // Only the start-up room's controller holds these.
  for (VarSlot own : {v::gamepadMenuTimerActivate, v::gamepadMenuTimer, v::debugTextStartX, v::debugTextStartY}) {
    EXPECT_FALSE(w.IsSet(controller, own)) << own.slot;
  }
  EXPECT_EQ(w.Get(controller, v::intendedLanguage), 0);
  EXPECT_EQ(w.Get(controller, v::roomType), 2);  // the global's copy replaces the 1 set before it
}

TEST(ControllerCreate, ALaterRoomNamesTheKeysAndIsColdOnlyOnTheRezerodRise) {
  struct Case {
    const char* room;
    double cold;
  };
  for (const Case& k : {Case{"room_snow_rezerod_rise", 1}, Case{"room_test", 0}, Case{"room_map", 0}}) {
    SCOPED_TRACE(k.room);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::cold, 1 - k.cold);
    CInstance* controller = cw.CreateIn(k.room);
    EXPECT_EQ(w.Global(v::cold), k.cold);
    EXPECT_EQ(w.Get(controller, v::stringBackKey), "ESCAPE");
    EXPECT_EQ(w.Get(controller, v::stringSelectKey), "SPACE");
  }
}

TEST(ControllerCreate, ALaterRoomThrowsAwayThumbnailsAndTheSparkSystem) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  ASSERT_TRUE(cw.Start());
  const Val quicksave = w.Call("sprite_duplicate", {w.SpriteIndex("spr_menu_background")});
  const Val checkpoint = w.Call("sprite_duplicate", {w.SpriteIndex("spr_menu_background")});
  const Val sparks = w.Call("part_system_create");
  ASSERT_TRUE(truthy(w.Call("sprite_exists", {quicksave})));
  ASSERT_TRUE(truthy(w.Call("part_system_exists", {sparks})));
  w.SetGlobal(v::quicksaveThumbnail, quicksave);
  w.SetGlobal(v::checkpointThumbnail, checkpoint);
  w.SetGlobal(v::sparkSystem, sparks);
  const std::vector<BuiltinCall>& deletes = w.SpyBuiltin("sprite_delete");

  cw.CreateIn("room_test");
  EXPECT_FALSE(truthy(w.Call("sprite_exists", {quicksave})));
  EXPECT_FALSE(truthy(w.Call("sprite_exists", {checkpoint})));
  EXPECT_EQ(w.Global(v::quicksaveThumbnail), -4);
  EXPECT_EQ(w.Global(v::checkpointThumbnail), -4);
  EXPECT_FALSE(truthy(w.Call("part_system_exists", {sparks})));
  EXPECT_EQ(w.Global(v::sparkSystem), sparks);  // the old number stays
  EXPECT_EQ(deletes.size(), 2u);

  // With no thumbnails left nothing is deleted.
  cw.CreateIn("room_test");
  EXPECT_EQ(deletes.size(), 2u);
  EXPECT_EQ(w.Global(v::quicksaveThumbnail), -4);
}

TEST(ControllerCreate, ALaterRoomStartsTheHeatHazeTakesTheVolumesAndMakesAQuicksaveBuffer) {
  for (double haze : {0.0, 1.0}) {
    SCOPED_TRACE(haze);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    const std::vector<ScriptCall>& hazes = w.SpyScript("haze_start");
    w.SetGlobal(v::heatHaze, haze);
    w.SetGlobal(v::musicVolume, 0.5);
    w.SetGlobal(v::masterVolume, 0.8);
    w.SetGlobal(v::enemyTextSubtitle, 2);
    CInstance* controller = cw.CreateIn("room_test");
    if (haze > 0.5) {
      ASSERT_EQ(hazes.size(), 1u);
      EXPECT_EQ(hazes[0].args, (std::vector<Val>{1, 0}));  // the camera used, the screen not covered
    } else {
      EXPECT_TRUE(hazes.empty());
    }
    // The product with the master volume is replaced by the plain copy.
    EXPECT_EQ(w.Get(controller, v::musicVolume), 0.5);
    EXPECT_EQ(w.Get(controller, v::textBoxMode), 2);
    EXPECT_EQ(w.Get(controller, v::coop), 0);
    const Val buffer = w.Get(controller, v::quicksaveBuffer);
    EXPECT_TRUE(truthy(w.Call("buffer_exists", {buffer})));
    EXPECT_EQ(w.Call("buffer_get_size", {buffer}), 1024);
    EXPECT_EQ(w.Call("buffer_get_type", {buffer}), 1);  // growable
  }
}

TEST(ControllerCreate, ALaterRoomGetsTheEffectControllersItLacks) {
  const std::vector<std::string> layers = {
      "obj_controller_fire",        "obj_controller_glow",         "obj_controller_glare",
      "obj_controller_glare_mid",   "obj_controller_ember",        "obj_controller_shadow",
      "obj_controller_smoke",       "obj_controller_smoke_front",  "obj_controller_grass",
      "obj_controller_grass_rear",  "obj_controller_bridge",       "obj_controller_bridge_front",
      "obj_controller_water_front", "obj_controller_menu"};
  struct Case {
    const char* name;
    std::vector<std::string> placed;
    double fluid;
    std::vector<std::string> missing;  // layers that stay absent
    size_t fluidLayers;
  };
  const std::vector<Case> cases = {
      {"an empty room gets every layer", {}, 0, {}, 0},
      {"only the first of a pair is tested", {"obj_controller_smoke"}, 0, {"obj_controller_smoke_front"}, 0},
      {"a second object alone does not count", {"obj_controller_grass_rear"}, 0, {}, 0},
      {"a fluid option below 1 is off", {}, 0.9, {}, 0},
      {"a fluid option of 1 adds the fluid layer", {}, 1, {}, 1},
      {"a room with a fluid layer keeps one", {"obj_fd_example_main_ext"}, 2, {}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::fluidDynamics, k.fluid);
    for (const std::string& o : k.placed) w.Create(o, 0, 0);
    w.Create("obj_global_controller", 0, 0);
    for (const std::string& layer : layers) {
      const bool absent = std::find(k.missing.begin(), k.missing.end(), layer) != k.missing.end();
      const size_t grassRear = layer == "obj_controller_grass_rear" && !k.placed.empty() &&
                                       k.placed[0] == "obj_controller_grass_rear"
                                   ? 1
                                   : 0;
      EXPECT_EQ(w.InstancesOf(layer).size(), (absent ? 0u : 1u) + grassRear) << layer;
    }
    EXPECT_EQ(w.InstancesOf("obj_fd_example_main_ext").size(), k.fluidLayers);
    for (const std::string& layer : layers) {
      for (CInstance* i : w.InstancesOf(layer)) {
        EXPECT_EQ(w.Var(i, "x"), 0);
        EXPECT_EQ(w.Var(i, "y"), 0);
      }
    }
  }
}

TEST(ControllerCreate, SnowFallsInTheMountainsExceptInFiveRooms) {
  struct Case {
    const char* room;
    Val environment;
    bool placed;
    size_t snow;
  };
  const std::vector<Case> cases = {
      {"room_test", 3, false, 1},
      {"room_snow_rezerod_rise", 3, false, 1},
      {"room_test", 2, false, 0},
      {"room_test", "3", false, 0},  // not a number
      {"room_test", 3, true, 1},     // the room's own stays alone
      {"room_map", 3, false, 0},
      {"room_title", 3, false, 0},
      {"room_title_crawl", 3, false, 0},
      {"room_test_snow_transition", 3, false, 0},
      {"room_cutscene_cave_end", 3, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.room) + (k.placed ? ", placed" : ""));
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::currentEnvironment, k.environment);
    w.GoToRoom(k.room);
    if (k.placed) w.Create("obj_controller_snow", 0, 0);
    w.Create("obj_global_controller", 0, 0);
    EXPECT_EQ(w.InstancesOf("obj_controller_snow").size(), k.snow);
  }
}

TEST(ControllerCreate, EveryRoomSetsTheWorkingStateAndThePauseList) {
  struct Case {
    const char* room;
    double timerMax;  // 20 seconds at the room's own speed
  };
  for (const Case& k : {Case{"room_test", 1200}, Case{"room_slow", 600}, Case{"room_init", 1200}}) {
    SCOPED_TRACE(k.room);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    const std::vector<VarSlot> characters = {v::char1, v::char2, v::char3, v::char4, v::char5, v::char6};
    for (VarSlot ch : characters) w.SetGlobal(ch, 100123);  // left by the previous room's conversation
    w.SetGlobal(v::checkpointExists, 1);
    w.SetGlobal(v::quicksave_checkpointExists, 1);
    w.SetGlobal(v::scoreScreen, 1);
    CInstance* controller = cw.CreateIn(k.room);

    for (VarSlot ch : characters) EXPECT_EQ(w.Global(ch), -4);
    EXPECT_EQ(w.Global(v::checkpointExists), 0);
    EXPECT_EQ(w.Global(v::quicksave_checkpointExists), 0);
    EXPECT_EQ(w.Get(controller, v::autosaveTimerMax), k.timerMax);
    EXPECT_EQ(w.Get(controller, v::interactiveCheckTimerMax), k.timerMax);
    EXPECT_EQ(w.Global(v::scoreScreen), 0);
    EXPECT_EQ(w.Get(controller, v::scoreScreen), 0);
    struct Own {
      VarSlot name;
      double value;
    };
    for (const Own& o :
         {Own{v::quicksaveIsAutosave, 1}, Own{v::deadAllies, 0}, Own{v::previousMenuHeight, -1},
          Own{v::previousMenuLength, -1}, Own{v::getPausedSpeedrunTime, 1}, Own{v::timeSinceRestartMax, 60},
          Own{v::upgradePointFlashTimerMax, 25}, Own{v::upgradeSymbolScaleMax, 1.4},
          Own{v::upgradeSymbolScaleRate, 0.025}, Own{v::orderTimerMax, 120}, Own{v::audioGroupCheckTimerMax, 5},
          Own{v::coop, 0}, Own{v::player1, -4}, Own{v::player2, -4}, Own{v::player1Exists, 0},
          Own{v::player2Exists, 0}, Own{v::cold, 0}, Own{v::night, 0}, Own{v::tutorialLevel, 0},
          Own{v::skipTimer, 0}, Own{v::skipTimerMax, 70}, Own{v::quicksaved, 0}}) {
      EXPECT_EQ(w.Get(controller, o.name), o.value) << o.name.slot;
    }

    const Val pause = w.Get(controller, v::pauseArray);
    ASSERT_EQ(w.Call("array_length_1d", {pause}), 23);
    const std::vector<std::string> objects = {
        "obj_interactive",  "obj_element_capture", "obj_water_tile",    "obj_water_tile_front", "obj_wall",
        "obj_decoration",   "obj_particle",        "obj_smoke",         "obj_flammable_item",   "obj_fish",
        "obj_bird",         "obj_chicken_feather", "obj_fire_entity",   "obj_fire_vine",        "obj_chunk_basic",
        "obj_leaf",         "obj_bubble",          "obj_water_fountain", "obj_lightning",       "obj_teslacoil",
        "obj_teslacoil_receiver", "obj_menhir_glow", "obj_snow_pile"};
    for (size_t i = 0; i < objects.size(); ++i) {
      EXPECT_EQ(pause[static_cast<int>(i)], w.ObjectIndex(objects[i])) << i;
    }
  }
}

}  // namespace
}  // namespace kv::game::test
