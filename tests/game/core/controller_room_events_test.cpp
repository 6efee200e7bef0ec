// The global controller's room start (its copies of the per-room globals,
// the level table and ally counts, the title and map bookkeeping, the
// effect-layer controllers, tomb walls, charms, music volume, cleared keys),
// its room end (the room's handles released, the play time and aim modes
// saved), its alarms, its end step while paused and its key presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

constexpr const char* kSlot = "save1.ini";  // the save slot of profile 1

void PlaceIn(GameWorld& w, const std::string& room, const std::string& object, int count = 1) {
  w.UseObject(object);
  for (archive::RoomDesc& r : w.desc().rooms) {
    if (r.name != room) continue;
    for (int i = 0; i < count; ++i) {
      archive::InstanceDesc in;
      in.object = object;
      in.x = 64 + 32 * i;
      in.y = 64;
      r.instances.push_back(in);
    }
  }
}

size_t Count(GameWorld& w, const std::string& object) { return w.InstancesOf(object).size(); }

// After the room start each copy equals its global, also the copies whose
// globals the Create sets again after its own copy.
TEST(ControllerRoomStart, AfterTheRoomStartEveryCopyEqualsItsGlobal) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  cw.PlaceController(kLevel);
  ASSERT_TRUE(cw.Start());
  struct Start {
    VarSlot name;
    double value;
  };
  const std::vector<Start> starts = {
      {v::paused, 1},          {v::menu, 1},
      {v::allowMenu, 1},       {v::currentMenu, 6},
      {v::levelEditor, 0},     {v::menuPosition, 3},
      {v::scoreScreen, -4},    {v::pauseResume, 1},
      {v::pauseResumeTimer, 7}, {v::pauseResumeTimerMax, 9},
      {v::menuActivateDelay, 4}, {v::masterVolume, 0.7},
      {v::musicVolume, 0.6},   {v::soundVolume, 0.5},
      {v::voiceVolume, 0.4},   {v::singleScreenHeight, 604},
      {v::singleScreenWidth, 1024}, {v::singleScreenOffset, 12},
      {v::allowCameraMovement, 1}, {v::allowPlayerMovement, 1},
      {v::cameraOffsetYGrass, -50}, {v::cameraOffsetYGrassDefault, -60},
      {v::closeGrassOffset, 5}, {v::closeGrassOffset2, 6},
      {v::viewStartTimer, 2},  {v::viewStartTimerMax, 8},
      {v::zoom, 1.5},          {v::roomType, 2},
      {v::tutorialLevel, 1},   {v::snowfall, 1},
      {v::night, 1},           {v::verticalParallax, 1},
      {v::backgroundScrollAmount, 3}, {v::horizonLine, 400},
      {v::backgroundOffset1, 11}, {v::backgroundOffset2, 12},
      {v::backgroundOffset3, 13}, {v::backgroundOffset4, 14},
      {v::backgroundOffset5, 15}, {v::backgroundOffset6, 16},
      {v::backgroundOffset7, 17}, {v::detected, 1},
      {v::incognito, 0},
  };
  for (const Start& s : starts) w.SetGlobal(s.name, s.value);
  CInstance* controller = cw.EnterWithController(kLevel);
  ASSERT_NE(controller, nullptr);
  for (const Start& s : starts) {
    EXPECT_EQ(w.Get(controller, s.name), w.Global(s.name)) << s.name.slot;
    EXPECT_TRUE(w.IsSet(controller, s.name)) << s.name.slot;
  }
}

// A room of rows 1 to 5 of the level table becomes the current level and
// keeps the save slot's ally counts; random-level mode picks an environment
// instead.
TEST(ControllerRoomStart, ALevelRoomTakesItsPlaceAndCountsItsAllies) {
  constexpr double kNone = -99;  // no such entry in the slot
  struct Case {
    const char* name;
    const char* room;
    int allies;
    double recorded;            // the room's count in the slot before
    double total, roomCount;    // in the slot afterwards (the total was 10)
    double environment, level;  // 7: left as it was
    bool random;
  };
  const std::vector<Case> cases = {
      {"a first visit with allies", "room_forest_brevis_pass", 3, kNone, 13, 3, 1, 1, false},
      {"a later visit", "room_forest_brevis_pass", 2, 3, 10, 2, 1, 1, false},
      {"a record of -1 counts as none", "room_forest_brevis_pass", 2, -1, 12, 2, 1, 1, false},
      {"no allies: nothing recorded", "room_forest_brevis_pass", 0, kNone, 10, kNone, 1, 1, false},
      {"the first level of the row", "room_forest_iria_plain", 0, kNone, 10, kNone, 1, 0, false},
      {"a palace wing is level 0", "room_palace_reactor", 0, kNone, 10, kNone, 5, 0, false},
      {"a room not in the table", "room_map", 1, kNone, 10, kNone, 7, 7, false},
      {"random-level mode", "room_forest_brevis_pass", 1, kNone, 10, kNone, 7, 7, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    for (const char* room : {"room_forest_iria_plain", "room_forest_brevis_pass", "room_palace_lobby",
                             "room_palace_reactor"}) {
      cw.PlaceController(room);
    }
    cw.PlaceController(k.room);
    PlaceIn(w, k.room, "obj_ally", k.allies);
    ASSERT_TRUE(cw.Start());
    std::string slot = "[stats]\nalliesTotal=10\n";
    if (k.recorded != kNone) slot += "[" + std::string(k.room) + "]\nalliesInThisRoom=" + std::to_string(k.recorded) + "\n";
    w.WriteSave(kSlot, slot);
    w.SetGlobal(v::profile, 1);
    w.SetGlobal(v::randomLevel, k.random ? 1 : 0);
    w.SetGlobal(v::currentEnvironment, 7);
    w.SetGlobal(v::currentLevel, 7);
    global[v::levels].at(1, 0) = w.RoomIndex("room_forest_iria_plain");
    global[v::levels].at(1, 1) = w.RoomIndex("room_forest_brevis_pass");
    global[v::levels].at(5, 0) = w.RoomIndex("room_palace_lobby");
    global[v::levels].at(5, 1) = w.RoomIndex("room_palace_reactor");
    const std::vector<ScriptCall>& randoms = w.SpyScript("scr_random_environment");
    cw.EnterWithController(k.room);
    EXPECT_EQ(randoms.size(), k.random ? 1u : 0u);
    EXPECT_EQ(w.Global(v::currentEnvironment), k.environment);
    EXPECT_EQ(w.Global(v::currentLevel), k.level);
    EXPECT_EQ(std::stod(w.ReadIni(kSlot, "stats", "alliesTotal").value_or("-99")), k.total);
    EXPECT_EQ(std::stod(w.ReadIni(kSlot, k.room, "alliesInThisRoom").value_or("-99")),
              k.roomCount == kNone ? k.recorded : k.roomCount);
  }
}

// The title: player 1 controls the menus, every pad of every player stops
// rumbling, and the client is checked.
TEST(ControllerRoomStart, TheTitleStopsThePadsAndChecksTheClient) {
  for (double pads : {0.0, 2.0}) {
    SCOPED_TRACE(pads);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    cw.PlaceController("room_title");
    PlaceIn(w, "room_title", "obj_player", 2);
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::gamepads, pads);
    w.SetGlobal(v::playerControllingMenu, 2);
    // The vibration script comes with a later part of the game.
    std::vector<std::pair<double, double>> rumbles;  // (player, pad)
    w.FakeScript("scr_vibrate", [&rumbles](Ctx& c, Args a) {
      rumbles.push_back({static_cast<double>(c.self->id), a[2].num()});
      return Val();
    });
    const std::vector<ScriptCall>& clients = w.SpyScript("scr_init_client_pc");
    cw.EnterWithController("room_title");
    EXPECT_EQ(w.Global(v::playerControllingMenu), 1);
    EXPECT_EQ(rumbles.size(), static_cast<size_t>(2 * pads));
    std::set<std::pair<double, double>> distinct(rumbles.begin(), rumbles.end());
    EXPECT_EQ(distinct.size(), rumbles.size()) << "each player once per pad";
    EXPECT_EQ(clients.size(), 1u);
  }
}

TEST(ControllerRoomStart, TheSnowfallControllerBelongsToTheMountains) {
  struct Case {
    const char* room;
    double roomType, environment;
    size_t controllers;
  };
  for (const Case& k : {Case{kLevel, 3, 1, 1}, Case{kLevel, 1, 3, 1}, Case{kLevel, 1, 1, 0},
                        Case{"room_test_snow_transition", 3, 3, 1}, Case{"room_map", 3, 3, 0},
                        Case{"room_cutscene_snow_end", 3, 1, 0}, Case{"room_title_crawl", 3, 1, 0}}) {
    SCOPED_TRACE(std::string(k.room) + " " + std::to_string(k.roomType) + " " + std::to_string(k.environment));
    ControllerWorld cw;
    GameWorld& w = cw.w;
    cw.PlaceController(k.room);
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::roomType, k.roomType);
    w.SetGlobal(v::currentEnvironment, k.environment);
    cw.EnterWithController(k.room);
    EXPECT_EQ(Count(w, "obj_controller_snow"), k.controllers);
  }
}

// The effect-layer controllers a room's objects call for: created when
// missing, the spikes' overlay always; the drips pair linked both ways.
TEST(ControllerRoomStart, TheRoomGetsTheEffectLayerControllersItNeeds) {
  struct Case {
    const char* name;
    std::vector<std::string> placed;
    std::vector<std::pair<std::string, size_t>> counts;
  };
  const std::vector<Case> cases = {
      {"an empty room", {}, {{"obj_controller_smell_ring", 0}, {"obj_spikes_overlay", 0},
                             {"obj_controller_sulphur", 0}, {"obj_controller_ladder", 0}}},
      {"bobcats", {"obj_enemy_fast"}, {{"obj_controller_smell_ring", 1}}},
      {"bobcats with a smell layer", {"obj_enemy_fast", "obj_controller_smell_ring"},
       {{"obj_controller_smell_ring", 1}}},
      {"spikes, even with an overlay", {"obj_stone_spikes", "obj_spikes_overlay"}, {{"obj_spikes_overlay", 2}}},
      {"sulphur", {"obj_sulphur", "obj_controller_sulphur_front"},
       {{"obj_controller_sulphur", 1}, {"obj_controller_sulphur_front", 1}, {"obj_controller_sulphur_rear", 1}}},
      {"a ladder top", {"obj_city_ladder_top"}, {{"obj_controller_ladder", 1}, {"obj_controller_ladder_front", 1}}},
      {"drips there already", {"obj_controller_drips"},
       {{"obj_controller_drips", 1}, {"obj_controller_drips_enemy", 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    cw.PlaceController(kLevel);
    for (const std::string& o : k.placed) PlaceIn(w, kLevel, o);
    ASSERT_TRUE(cw.Start());
    cw.EnterWithController(kLevel);
    for (const auto& [object, count] : k.counts) EXPECT_EQ(Count(w, object), count) << object;
  }

  ControllerWorld cw;
  GameWorld& w = cw.w;
  cw.PlaceController(kLevel);
  ASSERT_TRUE(cw.Start());
  cw.EnterWithController(kLevel);
  ASSERT_EQ(Count(w, "obj_controller_drips"), 1u);
  ASSERT_EQ(Count(w, "obj_controller_drips_enemy"), 1u);
  CInstance* drips = w.InstancesOf("obj_controller_drips")[0];
  CInstance* enemyDrips = w.InstancesOf("obj_controller_drips_enemy")[0];
  EXPECT_EQ(w.Get(drips, v::controllerEnemy), w.ObjectIndex("obj_controller_drips_enemy"));
  EXPECT_EQ(w.Get(enemyDrips, v::parent), drips->id);
}

TEST(ControllerRoomStart, TheRoomsCharmsAreNumbered) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  cw.PlaceController(kLevel);
  PlaceIn(w, kLevel, "obj_charm", 3);
  ASSERT_TRUE(cw.Start());
  cw.EnterWithController(kLevel);
  std::set<double> numbers;
  for (CInstance* charm : w.InstancesOf("obj_charm")) numbers.insert(w.Get(charm, v::thisCharmNumber).num());
  EXPECT_EQ(numbers, (std::set<double>{0, 1, 2}));
}

// The map writes the equipped charms to the slot and makes the furthest
// environment the next one when none is chosen.
TEST(ControllerRoomStart, TheMapKeepsTheEquippedCharms) {
  for (double next : {0.0, 2.0}) {
    SCOPED_TRACE(next);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    cw.PlaceController("room_map");
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::profile, 1);
    Val equipped;
    equipped[0] = 5;
    equipped[1] = -1;
    equipped[2] = 12;
    w.SetGlobal(v::charmsEquipped, equipped);
    w.SetGlobal(v::nextEnvironment, next);
    w.SetGlobal(v::currentEnvironmentMax, 4);
    cw.EnterWithController("room_map");
    EXPECT_EQ(std::stod(w.ReadIni(kSlot, "charmsEquipped", "charm0").value_or("0")), 5);
    EXPECT_EQ(std::stod(w.ReadIni(kSlot, "charmsEquipped", "charm1").value_or("0")), -1);
    EXPECT_EQ(std::stod(w.ReadIni(kSlot, "charmsEquipped", "charm2").value_or("0")), 12);
    EXPECT_FALSE(w.ReadIni(kSlot, "charmsEquipped", "charm3").has_value());
    EXPECT_EQ(w.Global(v::nextEnvironment), next == 0 ? 4 : next);
  }
}

// Every room: the GUI takes view 0's size, the story text is picked, the
// voice groups the enemies need load, the sizzle stops, the music volume
// comes from the slot (1 when missing), four keys are cleared.
TEST(ControllerRoomStart, EveryRoomStartsItsAudioInputAndGui) {
  struct Case {
    const char* name;
    std::vector<std::string> placed;
    std::string slot;
    std::vector<double> groups;
    double musicVolume;
  };
  const std::vector<Case> cases = {
      {"no enemies", {}, "", {}, 1},
      {"enemies", {"obj_enemy"}, "[options_audio]\nmusicVolumeVantrel=0.25\n", {3}, 0.25},
      // (the bobcat is of the obj_enemy family, so the female voices load
      // too; here the demon is not)
      {"bobcats and demons", {"obj_enemy_fast", "obj_enemy_demon"}, "", {1, 4, 3}, 1},
      {"heavy and bobcats", {"obj_enemy_heavy", "obj_enemy_fast"}, "", {1, 3}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    w.AddRoom(RoomSpec{.name = kLevel, .views = {ViewSpec{.width = 800, .height = 450}}});
    cw.PlaceController(kLevel);
    for (const std::string& o : k.placed) PlaceIn(w, kLevel, o);
    ASSERT_TRUE(cw.Start());
    w.SetGlobal(v::profile, 1);
    if (!k.slot.empty()) w.WriteSave(kSlot, k.slot);
    const std::vector<BuiltinCall>& gui = w.SpyBuiltin("display_set_gui_size");
    const std::vector<BuiltinCall>& loads = w.SpyBuiltin("audio_group_load");
    const std::vector<BuiltinCall>& stops = w.SpyBuiltin("audio_stop_sound");
    const std::vector<BuiltinCall>& clears = w.SpyBuiltin("keyboard_clear");
    const std::vector<ScriptCall>& stories = w.SpyScript("scr_load_screen_story_text");
    cw.EnterWithController(kLevel);
    ASSERT_EQ(gui.size(), 1u);
    EXPECT_EQ(gui[0].args, (std::vector<Val>{800, 450}));
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_EQ(stories[0].args, (std::vector<Val>{w.RoomIndex(kLevel)}));
    std::vector<double> loaded;
    for (const BuiltinCall& call : loads) loaded.push_back(call.args.at(0).num());
    EXPECT_EQ(loaded, k.groups);
    EXPECT_EQ(std::count_if(stops.begin(), stops.end(),
                            [&](const BuiltinCall& s) { return s.args.at(0) == w.Call("asset_get_index", {"snd_sizzle"}); }),
              1);
    EXPECT_EQ(w.Global(v::musicVolumeVantrel), k.musicVolume);
    std::vector<double> cleared;
    for (const BuiltinCall& call : clears) cleared.push_back(call.args.at(0).num());
    EXPECT_EQ(cleared, (std::vector<double>{27, 32, kSeededTitleKey, kSeededJumpKey}));
  }
}

// Each tomb-wall tile shows one random whole cell of the wall; a tile with
// nothing right of its top row gets a cap strip against its right edge.
TEST(ControllerRoomStart, TombWallTilesShowAWholeCellAndGetTheirCaps) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  for (archive::BackgroundDesc& b : w.desc().backgrounds) {
    if (b.name == "bg_tomb_wall") b.width = 384, b.height = 512;
    if (b.name == "bg_tomb_cap") b.width = 16, b.height = 128;
  }
  w.AddBackground("bg_test_other");
  cw.PlaceController(kLevel);
  for (archive::RoomDesc& r : w.desc().rooms) {
    if (r.name != kLevel) continue;
    struct Placed {
      int x;
      const char* background;
    };
    for (const Placed& p : {Placed{0, "bg_tomb_wall"}, Placed{64, "bg_tomb_wall"}, Placed{256, "bg_tomb_wall"},
                            Placed{512, "bg_test_other"}}) {
      archive::TileDesc t;
      t.x = p.x;
      t.y = 100;
      t.background = p.background;
      t.width = 64;
      t.height = 128;
      t.depth = 1000;
      r.tiles.push_back(t);
    }
  }
  ASSERT_TRUE(cw.Start());
  cw.EnterWithController(kLevel);
  const double wall = w.Call("asset_get_index", {"bg_tomb_wall"}).num();
  const double cap = w.Call("asset_get_index", {"bg_tomb_cap"}).num();
  std::vector<double> capsAt;
  const int count = static_cast<int>(w.Call("tile_get_count").num());
  for (int i = 0; i < count; ++i) {
    const Val tile = w.Call("tile_get_id", {i});
    const double background = w.Call("tile_get_background", {tile}).num();
    if (background == wall) {
      const double left = w.Call("tile_get_left", {tile}).num();
      const double top = w.Call("tile_get_top", {tile}).num();
      EXPECT_TRUE(left >= 0 && left <= 320 && static_cast<int>(left) % 64 == 0) << left;
      EXPECT_TRUE(top >= 0 && top <= 384 && static_cast<int>(top) % 128 == 0) << top;
      EXPECT_EQ(w.Call("tile_get_width", {tile}), 64);
      EXPECT_EQ(w.Call("tile_get_height", {tile}), 128);
    } else if (background == cap) {
      capsAt.push_back(w.Call("tile_get_x", {tile}).num());
      EXPECT_EQ(w.Call("tile_get_y", {tile}), 100);
      EXPECT_EQ(w.Call("tile_get_width", {tile}), 16);
      EXPECT_EQ(w.Call("tile_get_height", {tile}), 128);
    }
  }
  std::sort(capsAt.begin(), capsAt.end());
  EXPECT_EQ(capsAt, (std::vector<double>{128, 320})) << "the tile at 0 has a wall tile on its right";
}

// --- room end ------------------------------------------------------------

TEST(ControllerRoomEnd, TheRoomsHandlesAreReleased) {
  for (const char* room : {kLevel, "room_init"}) {
    SCOPED_TRACE(room);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    cw.PlaceController(room);
    ASSERT_TRUE(cw.Start());
    CInstance* controller = cw.EnterWithController(room);
    w.SetGlobal(v::checkpointThumbnail, 201);
    w.SetGlobal(v::quicksaveThumbnail, 202);
    w.SetGlobal(v::checkpointSurface, 301);
    w.SetGlobal(v::quicksaveSurface, 302);
    w.SetGlobal(v::quicksaveExists, 1);
    // Only the checkpoint's thumbnail and the quicksave's surface are there.
    w.FakeBuiltin("sprite_exists", [](const Ctx&, const std::vector<Val>& a) { return Val(a.at(0) == 201 ? 1 : 0); });
    w.FakeBuiltin("surface_exists", [](const Ctx&, const std::vector<Val>& a) { return Val(a.at(0) == 302 ? 1 : 0); });
    w.FakeBuiltin("gamepad_is_connected", [](const Ctx&, const std::vector<Val>& a) {
      const double slot = a.at(0).num();
      return Val(slot == 0 || slot == 2 || slot == 4 || slot == 6 ? 1 : 0);
    });
    w.FakeBuiltin("sprite_delete", [](const Ctx&, const std::vector<Val>&) { return Val(); });
    w.FakeBuiltin("surface_free", [](const Ctx&, const std::vector<Val>&) { return Val(); });
    const std::vector<BuiltinCall>& buffers = w.SpyBuiltin("buffer_delete");
    const std::vector<BuiltinCall>& sprites = w.SpyBuiltin("sprite_delete");
    const std::vector<BuiltinCall>& surfaces = w.SpyBuiltin("surface_free");
    const std::vector<BuiltinCall>& rumble = w.SpyBuiltin("gamepad_set_vibration");
    const Val buffer = w.Get(controller, v::quicksaveBuffer);
    w.RunEvent(controller, ev::RoomEnd);
    if (std::string(room) == "room_init") {
      EXPECT_TRUE(buffers.empty());
    } else {
      ASSERT_EQ(buffers.size(), 1u);
      EXPECT_EQ(buffers[0].args.at(0), buffer);
    }
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].args.at(0), 201);
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(surfaces[0].args.at(0), 302);
    EXPECT_EQ(w.Global(v::quicksaveExists), 0);
    EXPECT_EQ(w.Global(v::checkpointThumbnail), 201) << "the handles keep their numbers";
    std::vector<double> stopped;
    for (const BuiltinCall& call : rumble) {
      stopped.push_back(call.args.at(0).num());
      EXPECT_EQ(call.args.at(1), 0);
      EXPECT_EQ(call.args.at(2), 0);
    }
    EXPECT_EQ(stopped, (std::vector<double>{0, 4})) << "slots 0, 1, 4 and 5 when connected";
  }
}

// The instances' emitters and loops, the village music outside village
// rooms, two sounds and the voice groups.
TEST(ControllerRoomEnd, TheRoomsSoundsAreReleased) {
  for (double roomType : {0.0, 1.0}) {
    SCOPED_TRACE(roomType);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    cw.PlaceController(kLevel);
    ASSERT_TRUE(cw.Start());
    CInstance* controller = cw.EnterWithController(kLevel);
    struct Holder {
      const char* object;
      std::vector<std::pair<VarSlot, double>> values;
    };
    for (const Holder& h : {Holder{"obj_player", {{v::emitterThrow, 11}, {v::teslaCoilHum, 12}}},
                            Holder{"obj_enemy", {{v::emitterLoud, 13}, {v::emitterQuiet, 14}}},
                            Holder{"obj_wind", {{v::emitter, 15}}}, Holder{"obj_bird", {{v::emitterLoud, 21}}},
                            Holder{"obj_chicken", {{v::emitterLoud, 22}}},
                            Holder{"obj_meteor_float", {{v::emitter, 23}}}, Holder{"obj_arrow", {{v::emitter, 24}}},
                            Holder{"obj_elevator", {{v::loopSound, 16}, {v::emitter, 17}}},
                            Holder{"obj_spark", {{v::loopSound, 18}, {v::emitterLoud, 19}}}}) {
      CInstance* i = w.Create(h.object, 0, 0);
      for (const auto& [name, value] : h.values) w.Set(i, name, value);
    }
    w.SetGlobal(v::roomType, roomType);
    w.SetGlobal(v::villageMusic, 20);
    // Every emitter is there but the enemy's quiet one; only the hum plays;
    // the bobcat and demon voices are loaded.
    w.FakeBuiltin("audio_emitter_exists", [](const Ctx&, const std::vector<Val>& a) { return Val(a.at(0) == 14 ? 0 : 1); });
    w.FakeBuiltin("audio_is_playing", [](const Ctx&, const std::vector<Val>& a) { return Val(a.at(0) == 12 ? 1 : 0); });
    w.FakeBuiltin("audio_group_is_loaded", [](const Ctx&, const std::vector<Val>& a) {
      return Val(a.at(0) == 1 || a.at(0) == 4 ? 1 : 0);
    });
    w.FakeBuiltin("audio_emitter_free", [](const Ctx&, const std::vector<Val>&) { return Val(); });
    const std::vector<BuiltinCall>& freed = w.SpyBuiltin("audio_emitter_free");
    const std::vector<BuiltinCall>& stops = w.SpyBuiltin("audio_stop_sound");
    const std::vector<BuiltinCall>& unloads = w.SpyBuiltin("audio_group_unload");
    w.RunEvent(controller, ev::RoomEnd);
    std::vector<double> emitters, stopped, groups;
    for (const BuiltinCall& c : freed) emitters.push_back(c.args.at(0).num());
    for (const BuiltinCall& c : stops) stopped.push_back(c.args.at(0).num());
    for (const BuiltinCall& c : unloads) groups.push_back(c.args.at(0).num());
    std::vector<double> expected = {11, 13, 15, 21, 22, 23, 24, 17, 19};
    if (roomType != 0) expected.push_back(20);
    EXPECT_EQ(emitters, expected);
    const double underwater = w.Call("asset_get_index", {"snd_water_underwater_loop"}).num();
    const double sizzle = w.Call("asset_get_index", {"snd_sizzle"}).num();
    EXPECT_EQ(stopped, (std::vector<double>{12, 16, 18, underwater, sizzle}));
    EXPECT_EQ(groups, (std::vector<double>{1, 4}));
  }
}

TEST(ControllerRoomEnd, TheRoomsRecordsAreKept) {
  for (const char* room : {kLevel, "room_map"}) {
    SCOPED_TRACE(room);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    cw.PlaceController(room);
    ASSERT_TRUE(cw.Start());
    CInstance* controller = cw.EnterWithController(room);
    w.SetGlobal(v::profile, 1);
    w.WriteSave(kSlot, "[stats]\ntimeTotal=3600\n");
    w.Set(controller, v::timeTotal, 125.5);
    w.SetGlobal(v::player1aimMode, 2);
    w.SetGlobal(v::player2aimMode, 0);
    w.SetGlobal(v::objectivesOptional, 1);
    w.SetGlobal(v::objectivesOptionalText, "free the prisoners");
    Val equipped, mapCopy;
    for (int i = 0; i < 4; ++i) {
      equipped[i] = i + 1;
      mapCopy[i] = 9;
    }
    w.SetGlobal(v::charmsEquipped, equipped);
    w.SetGlobal(v::map_charmsEquipped, mapCopy);
    w.RunEvent(controller, ev::RoomEnd);
    EXPECT_EQ(std::stod(w.ReadIni(kSlot, "stats", "timeTotal").value_or("0")), 3725.5);
    EXPECT_EQ(w.ReadIni(kSlot, "options_controls", "player1aimMode"), "2");
    EXPECT_EQ(w.ReadIni(kSlot, "options_controls", "player2aimMode"), "0");
    EXPECT_EQ(w.Global(v::objectivesOptional), 0);
    EXPECT_EQ(w.Global(v::objectivesOptionalText), "");
    EXPECT_EQ(w.Global(v::previousRoom), w.RoomIndex(room));
    const bool map = std::string(room) == "room_map";
    Val copy = w.Global(v::map_charmsEquipped);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(copy[i], map && i < 3 ? i + 1 : 9) << i;
  }
}

// --- alarms, end step, key presses -------------------------------------------

TEST(ControllerAlarms, EachAlarmCarriesOutItsMenuDecision) {
  ControllerWorld cw;
  GameWorld& w = cw.w;
  cw.PlaceController(kLevel);
  ASSERT_TRUE(cw.Start());
  CInstance* controller = cw.EnterWithController(kLevel);
  const std::vector<ScriptCall>& restarts = w.SpyScript("scr_menu_activate_restart_level");
  const std::vector<BuiltinCall>& gotos = w.SpyBuiltin("room_goto");
  const std::vector<ScriptCall>& reassigned = w.SpyScript("scr_menu_button_lang_reassign");
  // The language change comes with a later part of the game: it makes the language active.
  w.FakeScript("scr_language_change", [](Ctx&, Args a) {
    global[v::language] = a[0];
    return Val();
  });

  w.RunEvent(controller, ev::Alarm(0));
  EXPECT_EQ(restarts.size(), 1u);
  EXPECT_TRUE(gotos.empty());

  w.RunEvent(controller, ev::Alarm(1));
  ASSERT_EQ(gotos.size(), 1u);
  EXPECT_EQ(gotos[0].args.at(0), w.RoomIndex("room_init"));

  w.Set(controller, v::intendedLanguage, 3);
  w.RunEvent(controller, ev::Alarm(2));
  EXPECT_EQ(w.Global(v::language), 3);
  EXPECT_EQ(std::stod(w.ReadIni("savedefault.ini", "options_gameplay", "language").value_or("-1")), 3);
  EXPECT_EQ(reassigned.size(), 1u);
}

// While paused, the objects of the pause list rest on a whole frame,
// rounded towards the start of their direction of play.
TEST(ControllerEndStep, PausedAnimationsRestOnAWholeFrame) {
  struct Case {
    const char* object;
    double index, speed;
    bool paused;
    double after;
  };
  const std::vector<Case> cases = {
      {"obj_particle", 2.6, 1, true, 2},    {"obj_particle", 2.6, -1, true, 3},
      {"obj_particle", 4.999, 0, true, 4},  {"obj_particle", 4, 1, true, 4},
      {"obj_smoke", 1.5, 0.5, true, 1},     {"obj_particle", 2.6, 1, false, 2.6},
      {"obj_test_other", 2.6, 1, true, 2.6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.object) + " " + std::to_string(k.index) + " " + std::to_string(k.speed));
    ControllerWorld cw;
    GameWorld& w = cw.w;
    w.AddSprite(SpriteSpec{.name = "spr_test_frames", .frames = 8});
    w.AddObject(ObjectSpec{.name = "obj_test_other", .sprite = "spr_test_frames"});
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_particle" || o.name == "obj_smoke") o.sprite = "spr_test_frames";
    }
    cw.PlaceController(kLevel);
    ASSERT_TRUE(cw.Start());
    CInstance* controller = cw.EnterWithController(kLevel);
    CInstance* i = w.Create(k.object, 0, 0);
    w.Set(i, bv::image_speed, k.speed);
    w.Set(i, bv::image_index, k.index);
    w.Set(controller, v::paused, k.paused ? 1 : 0);
    w.RunEvent(controller, ev::EndStep);
    EXPECT_FLOAT_EQ(static_cast<float>(w.Get(i, bv::image_index).num()), static_cast<float>(k.after));
  }
}

TEST(ControllerKeys, FunctionKeysSwitchTheScreenAndTheGui) {
  constexpr int kKeyPress = 9;
  ControllerWorld cw;
  GameWorld& w = cw.w;
  cw.PlaceController(kLevel);
  ASSERT_TRUE(cw.Start());
  CInstance* controller = cw.EnterWithController(kLevel);
  bool alt = false;
  w.FakeBuiltin("keyboard_check", [&alt](const Ctx&, const std::vector<Val>& a) {
    return Val(alt && a.at(0) == 18 ? 1 : 0);
  });
  w.FakeBuiltin("game_end", [](const Ctx&, const std::vector<Val>&) { return Val(); });
  const std::vector<BuiltinCall>& ends = w.SpyBuiltin("game_end");
  const std::vector<ScriptCall>& fullscreens = w.SpyScript("scr_fullscreen");

  w.RunEvent(controller, kKeyPress, 115);
  EXPECT_TRUE(ends.empty());
  ASSERT_EQ(fullscreens.size(), 1u);
  EXPECT_EQ(fullscreens[0].args, (std::vector<Val>{1}));
  alt = true;
  w.RunEvent(controller, kKeyPress, 115);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(fullscreens.size(), 1u) << "Alt+F4 does not switch the screen";

  struct F8 {
    double debugKeys, before, after;
  };
  for (const F8& k : {F8{1, 1, 0}, F8{1, 0, 1}, F8{0, 1, 1}, F8{0.4, 0, 0}}) {
    w.SetGlobal(v::debugKeys, k.debugKeys);
    w.SetGlobal(v::drawGUI, k.before);
    w.RunEvent(controller, kKeyPress, 119);
    EXPECT_EQ(w.Global(v::drawGUI), k.after) << k.debugKeys << " " << k.before;
  }
}

// End builds a test room from the level editor's room, and only there.
TEST(ControllerKeys, EndBuildsATestRoomFromTheEditor) {
  constexpr int kKeyPress = 9, kEnd = 35;
  for (const char* room : {"room_editor", kLevel}) {
    SCOPED_TRACE(room);
    ControllerWorld cw;
    GameWorld& w = cw.w;
    cw.PlaceController(room);
    w.UseObject("obj_stone_mid");
    w.UseObject("obj_background_change_large");
    ASSERT_TRUE(cw.Start());
    CInstance* controller = cw.EnterWithController(room);
    w.SetGlobal(v::verticalParallax, 0);
    w.SetGlobal(v::levelEditor, 0);
    const std::vector<BuiltinCall>& adds = w.SpyBuiltin("room_instance_add");
    const std::vector<BuiltinCall>& gotos = w.SpyBuiltin("room_goto");
    const std::vector<BuiltinCall>& sizes = w.SpyBuiltin("room_set_width");
    w.RunEvent(controller, kKeyPress, kEnd);
    if (std::string(room) != "room_editor") {
      EXPECT_TRUE(adds.empty());
      EXPECT_TRUE(gotos.empty());
      EXPECT_EQ(w.Global(v::levelEditor), 0);
      continue;
    }
    const Val newRoom = w.Get(controller, v::newRoom);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].args, (std::vector<Val>{newRoom, 1920}));
    std::vector<std::vector<Val>> placed;
    for (const BuiltinCall& c : adds) placed.push_back(c.args);
    EXPECT_EQ(placed, (std::vector<std::vector<Val>>{
                          {newRoom, -100, -100, w.ObjectIndex("obj_global_controller")},
                          {newRoom, 128, 128, w.ObjectIndex("obj_player")},
                          {newRoom, 128, 160, w.ObjectIndex("obj_stone_mid")},
                          {newRoom, 128, 160, w.ObjectIndex("obj_background_change_large")}}));
    ASSERT_EQ(gotos.size(), 1u);
    EXPECT_EQ(gotos[0].args.at(0), newRoom);
    for (VarSlot name : {v::verticalParallax, v::allowCameraMovement, v::paused, v::levelEditor}) {
      EXPECT_EQ(w.Global(name), 1) << name.slot;
    }
  }
}

}  // namespace
}  // namespace kv::game::test
