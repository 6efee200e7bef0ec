// What every room's new controller sets up when the room starts: the menu
// background, entering the title or the map, the music watchdog, close
// grass, single-screen views and the room speed; cutscene flags and save
// limits; dialogue, camera offsets and fades; element icons, objectives,
// ally counts and the editor; the ambient instances and world values; the
// stealth counters, music check and the followers list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

struct Own {
  VarSlot name;
  double value;
};

TEST(ControllerRoomStart, TheMenuBackgroundStartsAtARandomPhaseWithItsFades) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  ASSERT_TRUE(cw.Start());
  const double width = w.Call("sprite_get_width", {w.SpriteIndex("spr_menu_background")}).num();
  const double height = w.Call("sprite_get_height", {w.SpriteIndex("spr_menu_background")}).num();
  w.SetGlobal(v::optionsControlsRemapInput, 1);
  w.SetGlobal(v::optionsControlsRemapNewKey, 65);
  for (int seed : {1, 2, 3}) {
    w.Seed(seed);
    CInstance* controller = cw.CreateIn("room_test");
    const double x = w.Get(controller, v::menuBackgroundX).num();
    const double y = w.Get(controller, v::menuBackgroundY).num();
    EXPECT_TRUE(x >= 0 && x <= width - 1 && x == static_cast<int>(x)) << x;
    EXPECT_TRUE(y >= 0 && y <= height - 1 && y == static_cast<int>(y)) << y;
    for (const Own& o : {Own{v::menuBackgroundSpeed, 0.5}, Own{v::menuBackgroundSpeedModifier, 1},
                         Own{v::menuBackgroundSpeedTimerMax, 60}, Own{v::menuBackgroundAlphaMax, 0.2},
                         Own{v::menuBackgroundAlphaRate, 0.2 / 10}, Own{v::menuVignetteAlphaMax, 0.9},
                         Own{v::menuVignetteAlphaRate, 0.9 / 10}, Own{v::menuColourSepia, 1327728}}) {
      EXPECT_EQ(w.Get(controller, o.name), o.value) << o.name.slot;
    }
  }
  EXPECT_EQ(w.Global(v::optionsControlsRemapInput), 0);
  EXPECT_EQ(w.Global(v::optionsControlsRemapPreviousKey), "");
  EXPECT_EQ(w.Global(v::optionsControlsRemapNewKey), -1);
}

// The title and the map stop every sound and clear input; the title gets
// its black cover between the two. Other rooms keep the dynamic music.
TEST(ControllerRoomStart, TheTitleAndTheMapStartInSilence) {
  struct Case {
    const char* room;
    bool silent;
    bool cover;
  };
  for (const Case& k : {Case{"room_title", true, true}, Case{"room_map", true, false}, Case{"room_test", false, false}}) {
    SCOPED_TRACE(k.room);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    const std::vector<BuiltinCall>* stops = nullptr;
    const std::vector<BuiltinCall>* clears = nullptr;
    std::vector<std::pair<size_t, size_t>> seenByCover;  // (audio stops, input clears) when the cover was made
    // The cover's own Create comes with a later part of the game: a stand-in notes what had happened.
    w.FakeEvent("obj_title_screen_black", "Create", "0",
                [&](Ctx&) { seenByCover.emplace_back(stops->size(), clears->size()); });
    ASSERT_TRUE(cw.Start());
    stops = &w.SpyBuiltin("audio_stop_all");
    clears = &w.SpyBuiltin("io_clear");
    const std::vector<BuiltinCall>& soundStops = w.SpyBuiltin("audio_stop_sound");
    CInstance* controller = cw.CreateIn(k.room);
    EXPECT_EQ(stops->size(), k.silent ? 1u : 0u);
    EXPECT_EQ(clears->size(), k.silent ? 1u : 0u);
    EXPECT_EQ(w.Get(controller, v::dynamicMusic), k.silent ? 0 : 1);
    EXPECT_EQ(w.InstancesOf("obj_title_screen_black").size(), k.cover ? 1u : 0u);
    if (k.cover) {
      EXPECT_EQ(seenByCover, (std::vector<std::pair<size_t, size_t>>{{1, 0}}));
    }
    // Every room stops the checkpoint chime first (the room-start sound
    // reset comes later in the event).
    ASSERT_FALSE(soundStops.empty());
    EXPECT_EQ(soundStops[0].args.at(0), w.Call("asset_get_index", {"snd_checkpoint_activate"}));
  }
}

TEST(ControllerRoomStart, TheMusicWatchdogUsesTheRoomsOwnSpeedBeforeItBecomes60) {
  struct Case {
    const char* room;
    double watchdog;
  };
  for (const Case& k : {Case{"room_test", 1800}, Case{"room_slow", 900}, Case{"room_map", 900}}) {
    SCOPED_TRACE(k.room);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    CInstance* controller = cw.CreateIn(k.room);
    EXPECT_EQ(w.Get(controller, v::dynamicMusicSafety), 0);
    EXPECT_EQ(w.Get(controller, v::dynamicMusicSafetyTimer), 0);
    EXPECT_EQ(w.Get(controller, v::dynamicMusicSafetyTimerMax), k.watchdog);
    EXPECT_EQ(w.Global("room_speed"), 60);
    // The save limits are taken after the speed is 60: an hour whatever the room's speed.
    for (VarSlot limit : {v::timeSinceLastSaveMax, v::timeSinceLastQuicksaveMax, v::timeSinceLastQuicksaveTotalMax}) {
      EXPECT_EQ(w.Get(controller, limit), 216000) << limit.slot;
    }
    EXPECT_EQ(w.Get(controller, v::elementCaptureVisibilityTimerMax), 60);
    EXPECT_EQ(w.Get(controller, v::elementCaptureVisibilityTimer), 59);
  }
}

TEST(ControllerRoomStart, TallRoomsOffsetTheCloseGrass) {
  struct Case {
    uint32_t height;
    double offset, offset2;
  };
  for (const Case& k : {Case{540, 0, 0}, Case{850, 0, 0}, Case{851, 94, 28}, Case{1800, 200, 60}}) {
    SCOPED_TRACE(k.height);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    w.AddRoom(RoomSpec{.name = "room_tall", .height = k.height});
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::closeGrassOffset, 5);
    w.SetGlobal(v::closeGrassOffset2, 5);
    cw.CreateIn("room_tall");
    EXPECT_EQ(w.Global(v::closeGrassOffset), k.offset);
    EXPECT_EQ(w.Global(v::closeGrassOffset2), k.offset2);
  }
}

// A room larger than 960 x 540 that fits the single screen (1024 x 604
// after the first start) holds its view still at the single-screen offset.
TEST(ControllerRoomStart, ASingleScreenRoomHoldsItsViewStill) {
  struct Case {
    uint32_t width, height;
    bool still;
  };
  const std::vector<Case> cases = {{1024, 604, true}, {961, 541, true},  {960, 604, false},
                                   {1024, 540, false}, {1025, 604, false}, {1024, 605, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.width) + " x " + std::to_string(k.height));
    ControllerWorld cw;
    GameWorld& w = cw.w;
    w.AddRoom(RoomSpec{.name = "room_screen", .width = k.width, .height = k.height,
                       .views = {ViewSpec{.x = 7, .y = 9, .width = 320, .height = 240}}});
    ASSERT_TRUE(cw.Start());
    cw.CreateIn("room_init");  // the first start's screen size
    w.SetGlobal(v::singleScreenOffset, 32);
    w.GoToRoom("room_screen");
    CInstance* followed = w.Create("obj_stone_mid", 100, 100);
    Ctx c = w.CtxOf(followed);
    c[gv::view_object][0] = static_cast<double>(followed->id);
    w.Create("obj_global_controller", 0, 0);
    EXPECT_EQ(c[gv::view_xview][0].get(), k.still ? 32 : 7);
    EXPECT_EQ(c[gv::view_yview][0].get(), k.still ? 32 : 9);
    EXPECT_EQ(c[gv::view_object][0].get(), k.still ? -4 : static_cast<double>(followed->id));
  }
}

TEST(ControllerRoomStart, OnlyTheOpeningRoomStartsUnderCutsceneControl) {
  struct Case {
    const char* room;
    double cutscene;
    double letterboxing;  // the global, set to 1 before the room
  };
  for (const Case& k : {Case{"room_village_start", 1, 1}, Case{"room_test", 0, 0}}) {
    SCOPED_TRACE(k.room);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::cameraCutscene, 1 - k.cutscene);
    w.SetGlobal(v::forceLetterboxing, 1);
    CInstance* controller = cw.CreateIn(k.room);
    EXPECT_EQ(w.Global(v::cameraCutscene), k.cutscene);
    EXPECT_EQ(w.Get(controller, v::cameraCutscene), k.cutscene);
    EXPECT_EQ(w.Global(v::forceLetterboxing), k.letterboxing);
    // The opening room's controller is given no letterboxing flag of its own.
    EXPECT_EQ(w.IsSet(controller, v::forceLetterboxing), k.cutscene < 0.5);
    EXPECT_EQ(w.Global(v::checkpointLock), 2);
    for (const Own& o : {Own{v::masterResetTimerMax, 180}, Own{v::burnColourOverlayTimer, 0.9},
                         Own{v::allowQuicksave, 1}, Own{v::pauseGlowTimerMax, 20}, Own{v::pauseGlowAlpha, 0.9},
                         Own{v::pauseGlowAlphaRate, 0.02}, Own{v::pauseEmberTimerMaxHigh, 10},
                         Own{v::pauseEmberTimerMaxLow, 5}, Own{v::drawAdditionalPauseMenuItems, 1}}) {
      EXPECT_EQ(w.Get(controller, o.name), o.value) << o.name.slot;
    }
    EXPECT_EQ(w.Get(controller, v::confirmTooltipText), "");
  }
}

TEST(ControllerRoomStart, TitleMapAndTutorialRoomsFadeInFromBlack) {
  struct Case {
    const char* room;
    double fades;
  };
  const std::vector<Case> cases = {{"room_title", 1},          {"room_map", 1},           {"room_tut_firebounce", 1},
                                   {"room_tut_transplant", 1}, {"room_tut_ally", 1},      {"room_credits", 0},
                                   {"room_Test_FstSnwFirCrt_01", 0}, {"room_test", 0},    {"room_init", 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.room);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    CInstance* controller = cw.CreateIn(k.room);
    EXPECT_EQ(w.Get(controller, v::fadeInFromBlack), k.fades);
    EXPECT_EQ(w.Get(controller, v::fadeInFromBlackTimerMax), 60);
    EXPECT_EQ(w.Get(controller, v::fadeInFromBlackTimer), 60);
  }
}

TEST(ControllerRoomStart, DialogueAndCameraStartFreshAndAShakeEnds) {
  for (bool shaking : {true, false}) {
    SCOPED_TRACE(shaking ? "a screen shake left" : "no screen shake");
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    const std::vector<VarSlot> positions = {
        v::save_lastKnownPositionCheckpointed,      v::save_lastKnownPositionX,
        v::save_lastKnownPositionY,                 v::save_lastKnownPositionTimer,
        v::quicksave_lastKnownPositionCheckpointed, v::quicksave_lastKnownPositionX,
        v::quicksave_lastKnownPositionY,            v::quicksave_lastKnownPositionTimer};
    for (VarSlot p : positions) w.SetGlobal(p, 321);
    for (VarSlot d : {v::speaker1, v::speaker2, v::speaker3, v::currentDialogue, v::currentDialogueSpeaker,
                      v::previousDialogue, v::txt}) {
      w.SetGlobal(d, 100001);
    }
    w.SetGlobal(v::someoneIsSpeaking, 1);
    w.SetGlobal(v::menu, 1);
    w.SetGlobal(v::night, 1);
    w.GoToRoom("room_test");
    if (shaking) w.Create("obj_screenshake", 0, 0);
    w.MouseMove(40, 30);
    w.Step();
    CInstance* controller = w.Create("obj_global_controller", 0, 0);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(w.Alive(static_cast<double>(controller->id)));
    EXPECT_TRUE(w.InstancesOf("obj_screenshake").empty());
    for (VarSlot p : positions) EXPECT_EQ(w.Global(p), 0) << p.slot;
    for (VarSlot d : {v::speaker1, v::speaker2, v::speaker3, v::currentDialogue, v::currentDialogueSpeaker,
                      v::previousDialogue, v::txt}) {
      EXPECT_EQ(w.Global(d), -4) << d.slot;
    }
    EXPECT_EQ(w.Global(v::someoneIsSpeaking), 0);
    EXPECT_EQ(w.Global(v::menu), 0);
    EXPECT_EQ(w.Global(v::night), 0);
    EXPECT_EQ(w.Global(v::cameraOffsetYGrass), -100);
    EXPECT_EQ(w.Global(v::cameraOffsetYGrassZoom), -30);
    EXPECT_EQ(w.Global(v::cameraOffsetYGrassDefault), -100);
    EXPECT_EQ(w.Global(v::cameraOffsetYEdge), 100);
    EXPECT_EQ(w.Global(v::fadeToBlackTimerMax), 20);
    EXPECT_EQ(w.Global(v::deathTimerMax), 60);
    EXPECT_EQ(w.Global(v::symbolTargetTimerMax), 10);
    EXPECT_EQ(w.Get(controller, v::mouseXPrevious), w.Global("mouse_x"));
    EXPECT_EQ(w.Get(controller, v::mouseYPrevious), w.Global("mouse_y"));
    EXPECT_EQ(w.Get(controller, v::mousePreviousTimerMax), 30);
    EXPECT_EQ(w.Get(controller, v::timeThisLevel), 0);
    EXPECT_EQ(w.Get(controller, v::timeTotal), 0);
    EXPECT_EQ(w.Get(controller, v::checkGlowDistances), 1);
    EXPECT_EQ(w.Get(controller, v::showDebugMessageWhenSaving), 1);
  }
}

TEST(ControllerRoomStart, ObjectivesAndAllyCountsStartOverWithTheirCopies) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  ASSERT_TRUE(cw.Start());
  for (VarSlot list : {v::objectives, v::save_objectives, v::quicksave_objectives}) {
    Val entries;
    for (int i = 0; i < 6; ++i) entries[i] = 10 + i;
    w.SetGlobal(list, entries);
  }
  w.SetGlobal(v::objectivesText, Val("left over"));  // not an array: the first entry makes one
  for (VarSlot count : {v::objectivesComplete, v::save_objectivesComplete, v::quicksave_objectivesComplete,
                        v::alliesRescued, v::save_alliesRescued, v::quicksave_alliesRescued, v::alliesDead,
                        v::save_alliesDead, v::quicksave_alliesDead, v::sleepingEnemies, v::save_sleepingEnemies,
                        v::quicksave_sleepingEnemies}) {
    w.SetGlobal(count, 7);
  }
  CInstance* controller = cw.CreateIn("room_test");

  for (VarSlot list : {v::objectives, v::save_objectives, v::quicksave_objectives}) {
    const Val entries = w.Global(list);
    EXPECT_EQ(entries[0], 0) << list.slot;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(entries[i], -1) << list.slot;
    EXPECT_EQ(entries[4], 14) << "later entries stay";
    EXPECT_EQ(entries[5], 15);
  }
  EXPECT_EQ(w.Global(v::objectivesText)[0], "");
  for (VarSlot count : {v::objectivesComplete, v::save_objectivesComplete, v::quicksave_objectivesComplete,
                        v::alliesRescued, v::save_alliesRescued, v::quicksave_alliesRescued, v::alliesDead,
                        v::save_alliesDead, v::quicksave_alliesDead, v::sleepingEnemies, v::save_sleepingEnemies}) {
    EXPECT_EQ(w.Global(count), 0) << count.slot;
  }
  // Not reset with the others: the snapshot copies later in the event
  // take the live count.
  EXPECT_EQ(w.Global(v::quicksave_sleepingEnemies), 0);
  for (VarSlot flag : {v::knotInProgressUndetected, v::knotInProgressNoKills, v::knotInProgressNoRestarts,
                       v::knotInProgressSpeedrun}) {
    EXPECT_EQ(w.Get(controller, flag), 1) << flag.slot;
  }
}

TEST(ControllerRoomStart, ElementIconsCountTheirSpritesFrames) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  // The icons' sprites with frame counts of the test's own in place of the game's.
  std::vector<archive::SpriteDesc>& sprites = w.desc().sprites;
  sprites.erase(std::remove_if(sprites.begin(), sprites.end(),
                               [](const archive::SpriteDesc& s) {
                                 return s.name == "spr_fireball_thrown_test" || s.name == "spr_waterball_thrown" ||
                                        s.name == "spr_earthball" || s.name == "spr_spiritball";
                               }),
                sprites.end());
  w.AddSprite(SpriteSpec{.name = "spr_fireball_thrown_test", .frames = 6});
  w.AddSprite(SpriteSpec{.name = "spr_waterball_thrown", .frames = 5});
  w.AddSprite(SpriteSpec{.name = "spr_earthball", .frames = 4});
  w.AddSprite(SpriteSpec{.name = "spr_spiritball", .frames = 9});
  ASSERT_TRUE(cw.Start());
  CInstance* controller = cw.CreateIn("room_test");
  EXPECT_EQ(w.Get(controller, v::spriteIndexFireball), w.SpriteIndex("spr_fireball_thrown_test"));
  EXPECT_EQ(w.Get(controller, v::imageIndexFireballMax), 6);
  EXPECT_EQ(w.Get(controller, v::imageIndexEarthballMax), 4);
  EXPECT_EQ(w.Get(controller, v::imageIndexSpiritballMax), 9);
  EXPECT_EQ(w.Get(controller, v::imageIndexWaterballMax), 5);
  for (VarSlot scale : {v::fireIconScale, v::waterIconScale, v::earthIconScale, v::spiritIconScale}) {
    EXPECT_EQ(w.Get(controller, scale), 4) << scale.slot;
  }
  EXPECT_EQ(w.Get(controller, v::imageIndexSpeed), 0.2);
  EXPECT_EQ(w.Global(v::fontInteractive), w.Call("asset_get_index", {"font_m6x11_12"}));
}

TEST(ControllerRoomStart, TheEditorCursorStartsOnAStoneBlockAndThePaletteIsFilled) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  w.Views({ViewSpec{.x = 48, .y = 16, .width = 320, .height = 240}});
  ASSERT_TRUE(cw.Start());
  const std::vector<ScriptCall>& palette = w.SpyScript("scr_level_editor_menu_items");
  w.SetGlobal(v::cursorObjectType, 5);  // the start-up's global of the same name is another variable
  CInstance* controller = w.Create("obj_global_controller", 0, 0);  // in the start room, with its view
  EXPECT_EQ(palette.size(), 1u);
  EXPECT_EQ(w.Global(v::levelEditorFirstDetailsStrip), 1);
  EXPECT_EQ(w.Global(v::cursorObjectType), 5);
  EXPECT_EQ(w.Get(controller, v::cursorObjectType), w.ObjectIndex("obj_stone_mid"));
  EXPECT_EQ(w.Get(controller, v::previousCursorObjectType), w.ObjectIndex("obj_stone_mid"));
  EXPECT_EQ(w.Get(controller, v::cursorObjectSprite), w.SpriteIndex("spr_stone_mid_new_with_details"));
  EXPECT_EQ(w.Get(controller, v::previousCursor), w.SpriteIndex("spr_stone_mid_new_with_details"));
  EXPECT_EQ(w.Get(controller, v::previousXView), 48);
  EXPECT_EQ(w.Get(controller, v::previousYView), 16);
  EXPECT_EQ(w.Get(controller, v::drawBorderColour), 255);
  for (const Own& o : {Own{v::requiresSpace, 1}, Own{v::requiresGround, 0}, Own{v::requiresGrass, 0},
                       Own{v::requiresBackground, 0}, Own{v::cursorImageIndex, 1}, Own{v::clickHold, 1},
                       Own{v::levelEditorShortcutQ, -4}, Own{v::levelEditorCursorConnectorSource, -4},
                       Own{v::impaledWallTimerMax, 1200}, Own{v::upgradeAvailablePaddingMax, 8}}) {
    EXPECT_EQ(w.Get(controller, o.name), o.value) << o.name.slot;
  }
}

TEST(ControllerRoomStart, EveryRoomGetsItsGlowsAndVignetteAndWaitsBeforeMoving) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  ASSERT_TRUE(cw.Start());
  for (VarSlot gate : {v::allowCameraMovement, v::allowPlayerMovement, v::paused, v::viewStartTimer}) {
    w.SetGlobal(gate, 1);
  }
  CInstance* controller = cw.CreateIn("room_test", 40, 50);
  struct Placed {
    const char* object;
    double x, y;
  };
  for (const Placed& p : {Placed{"obj_glow", -300, -300}, Placed{"obj_fire_glow_256", -600, -300},
                          Placed{"obj_stealth_vignette", 40, 50}}) {
    const std::vector<CInstance*> made = w.InstancesOf(p.object);
    ASSERT_EQ(made.size(), 1u) << p.object;
    EXPECT_EQ(w.Var(made[0], "x"), p.x) << p.object;
    EXPECT_EQ(w.Var(made[0], "y"), p.y) << p.object;
  }
  EXPECT_EQ(w.Global("cursor_sprite"), w.SpriteIndex("spr_cursor_grey_default"));
  for (VarSlot gate : {v::allowCameraMovement, v::allowPlayerMovement, v::paused, v::viewStartTimer,
                       v::cameraSpeed}) {
    EXPECT_EQ(w.Global(gate), 0) << gate.slot;
  }
  EXPECT_EQ(w.Global(v::viewStartTimerMax), 10);
  EXPECT_EQ(w.Get(controller, v::viewStartTimer), 0);
  EXPECT_EQ(w.Get(controller, v::viewStartTimerMax), 10);
  EXPECT_EQ(w.Global(v::grav), 0.6);
  EXPECT_EQ(w.Global(v::terminalVelocity), 7);
  EXPECT_EQ(w.Global(v::waterfallTerminalVelocity), 5);
  EXPECT_EQ(w.Get(controller, v::seagullTimerHigh), 300);
  EXPECT_EQ(w.Get(controller, v::seagullTimerLow), 60);
}

// Snow in the mountains falls every half second; elsewhere something falls
// every two to four seconds at the speed the room has been given (60).
TEST(ControllerRoomStart, FallingParticlesFollowTheEnvironment) {
  struct Case {
    const char* room;
    double roomType;  // the global the controller copies
    double max, low, high;
  };
  const std::vector<Case> cases = {{"room_test", 3, 30, 20, 60},     {"room_test", 1, 180, 120, 240},
                                   {"room_test", 2, 180, 120, 240},  {"room_slow", 0, 180, 120, 240},
                                   {"room_ruv_forest", 3, 180, 120, 240}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.room) + ", environment " + std::to_string(k.roomType));
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::roomType, k.roomType);
    w.SetGlobal(v::fallingParticleTimerModifier, 3);
    CInstance* controller = cw.CreateIn(k.room);
    EXPECT_EQ(w.Get(controller, v::fallingParticleTimer), 0);
    EXPECT_EQ(w.Get(controller, v::fallingParticleTimerMax), k.max);
    EXPECT_EQ(w.Get(controller, v::fallingParticleTimerLow), k.low);
    EXPECT_EQ(w.Get(controller, v::fallingParticleTimerHigh), k.high);
    EXPECT_EQ(w.Global(v::fallingParticleTimerModifier), 1);
  }
}

// The village's rooms other than the map do not choose their music on the
// first frame.
TEST(ControllerRoomStart, TheFirstFrameMusicCheckSkipsTheVillage) {
  struct Case {
    const char* room;
    Val roomType;
    double check;
  };
  const std::vector<Case> cases = {{"room_test", 0, 0}, {"room_map", 0, 1}, {"room_test", 2, 1},
                                   {"room_test", "0", 1},  // not a number: not the village
                                   {"room_ruv_forest", 0, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.room);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::roomType, k.roomType);
    cw.CreateIn(k.room);
    EXPECT_EQ(w.Global(v::checkMusicFirst), k.check);
  }
}

TEST(ControllerRoomStart, StealthCountsStartOverAndNoAllyFollows) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  ASSERT_TRUE(cw.Start());
  Val followers;
  for (int i = 0; i < 11; ++i) followers[i] = 100000 + i;
  w.SetGlobal(v::allyFollowing, followers);
  for (VarSlot count : {v::smokeCount, v::fireCount, v::fireCountInView, v::fireCountLargeInView, v::enemyCount,
                        v::allyCount, v::enemyCountInView, v::alertedEnemies, v::searchingEnemies, v::detected,
                        v::zoom}) {
    w.SetGlobal(count, 4);
  }
  w.SetGlobal(v::incognito, 0);
  CInstance* controller = cw.CreateIn("room_test");

  const Val after = w.Global(v::allyFollowing);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(after[i], -4) << i;
  EXPECT_EQ(after[9], 100009) << "entries from 9 on stay";
  EXPECT_EQ(after[10], 100010);
  for (VarSlot count : {v::smokeCount, v::fireCount, v::fireCountInView, v::fireCountLargeInView, v::enemyCount,
                        v::allyCount, v::enemyCountInView, v::alertedEnemies, v::searchingEnemies, v::detected,
                        v::zoom}) {
    EXPECT_EQ(w.Global(count), 0) << count.slot;
  }
  EXPECT_EQ(w.Global(v::incognito), 1);
  EXPECT_EQ(w.Global(v::distanceToNearestEnemy), 1000);
  EXPECT_EQ(w.Global(v::distanceToNearestFire), 1000);
  EXPECT_EQ(w.Global(v::smokeViewOffset), 192);
  EXPECT_EQ(w.Global(v::smokeViewOffsetVertical), 256);
  EXPECT_EQ(w.Global(v::zoomFactor), 1);
  for (const Own& o : {Own{v::alertedEnemies, 0}, Own{v::searchingEnemies, 0}, Own{v::incognito, 1},
                       Own{v::detected, 0}, Own{v::smokeCleanupMax, 120}, Own{v::fireLoopSmall, -4},
                       Own{v::fireLoopMedium, -4}, Own{v::fireLoopLarge, -4}, Own{v::enemyStuckTimerMax, 600},
                       Own{v::fpsMin, 300}, Own{v::fpsMax, 0}, Own{v::fpsCount, 0}}) {
    EXPECT_EQ(w.Get(controller, o.name), o.value) << o.name.slot;
  }
}

}  // namespace
}  // namespace kv::game::test
