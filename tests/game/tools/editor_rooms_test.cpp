// Rooms the level editor builds: the loader turns a level file's header
// into a new room of its size and enters it; the room's set-up object frames
// it in stone, builds the parking pen, sets the view and imports the level;
// play mode tiles, lights and starts the ambience; the global controller
// starts play mode for a level loaded to be played.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/world/room_record.h"
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"
#include "tests/game/tools/level_world.h"

namespace kv::game::test {
namespace {

class EditorRooms : public ::testing::Test, public LevelWorld {
 protected:
  EditorRooms() : LevelWorld({"obj_editor_button"}) {}
  void SetUp() override { ASSERT_TRUE(Start()); }

  // The level list's Play (levelEditor 0) or Edit (1) button for `level`.
  void Load(const std::string& level, bool edit) {
    w.SetGlobal("levelEditor", edit ? 1 : 0);
    w.SetGlobal("paused", edit ? 1 : 0);
    CInstance* button = w.Create("obj_editor_button", 0, 0);
    w.SetVar(button, "level", Val(level));
    w.CallScript("scr_level_editor_load", {}, button);
  }

  // The level's 32 x 18 cells: a floor of stone on row 16 with a start cell
  // and an interior backdrop.
  LevelSpec Level1024() {
    std::vector<std::string> rows(18, std::string(32, '.'));
    rows[16] = std::string(32, 'b');
    rows[3][2] = 'e';
    rows[15][10] = 'g';
    std::vector<std::string> interior(18, std::string(32, '.'));
    interior[4][4] = 'f';
    return LevelSpec{.all = GridRows(rows), .interior = GridRows(interior), .roomWidth = "1024",
                     .roomHeight = "604", .playerX = "100", .playerY = "400"};
  }

};

TEST_F(EditorRooms, APlayLoadOfA1024By604LevelBuildsItsRoom) {
  WriteLevel("square", Level1024());
  Load("square", false);
  EXPECT_EQ(w.Global("levelEditorRoomName"), Val("square"));
  EXPECT_EQ(w.Global("levelEditorLoadAndPlay"), 1);
  EXPECT_EQ(w.Global("levelEditorPlayerX"), 100);
  EXPECT_EQ(w.Global("levelEditorPlayerY"), 400);
  EXPECT_EQ(w.CurrentRoom(), "room_test") << "the room is entered at the end of the frame";
  w.Step();
  ASSERT_EQ(w.CurrentRoom().rfind("__newroom", 0), 0u) << w.CurrentRoom();
  EXPECT_EQ(w.Global("room_width"), 1024);
  EXPECT_EQ(w.Global("room_height"), 604);
  // The room keeps a new room's defaults where the loader sets nothing.
  const CRoom* record = Room_Get(static_cast<int>(w.Global("room").num()));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->speed, 30u) << "a new room's speed";
  EXPECT_EQ(record->colour, 12632256u) << "a new room's light grey";
  EXPECT_TRUE(record->drawColour);
  EXPECT_FALSE(record->persistent);
  EXPECT_FALSE(record->viewsEnabled) << "the views are the set-up object's";
  EXPECT_EQ(w.Global("background_colour"), 12632256);
  EXPECT_EQ(w.Global("room_persistent"), 0);
  EXPECT_EQ(w.Global("room_speed"), 60) << "the controller's Create runs every room at 60 steps";
  EXPECT_EQ(w.Global("room_caption"), Val("square"));

  // The room's start-up instances.
  ASSERT_EQ(Count("obj_global_controller"), 1u);
  EXPECT_EQ(w.Get(w.InstancesOf("obj_global_controller")[0], bv::x), -100);
  ASSERT_EQ(Count("obj_player"), 1u);
  CInstance* player = w.InstancesOf("obj_player")[0];
  EXPECT_EQ(w.Global("player1"), Id(player));
  EXPECT_EQ(w.Get(player, bv::x), 100) << "at the stored start";
  EXPECT_EQ(w.Get(player, bv::y), 400);
  EXPECT_EQ(Count("obj_background_change_large"), 0u) << "the set-up object goes";
  EXPECT_EQ(Count("obj_editor_edit"), 0u);

  // 176 blocks of frame and pen, and the level's 32 floor blocks.
  EXPECT_EQ(Count("obj_stone_mid"), 176u + 32u);
  for (auto [x, y] : std::initializer_list<std::pair<double, double>>{
           {-32, -32}, {1056, -32}, {-32, 636}, {1056, 636}, {-32, 608}, {1088, 608}, {1024, 604}, {0, 604},
           {1056, 0}, {1056, 576}, {-576, 0}, {-480, 0}, {-576, 96}, {-480, 96}, {-576, 64}, {-448, 64},
           {-448, 0}}) {
    EXPECT_NE(At("obj_stone_mid", x, y), nullptr) << x << ", " << y;
  }
  EXPECT_EQ(At("obj_stone_mid", -448, 96), nullptr) << "the pen's open corner";
  EXPECT_EQ(At("obj_stone_mid", -512, 64), nullptr) << "the parking point stays free";
  // The level's cells stand at the 32-pixel corners.
  for (int i = 0; i < 32; ++i) EXPECT_NE(At("obj_stone_mid", 32.0 * i, 512), nullptr) << i;
  EXPECT_NE(At("obj_stone_half", 320, 480), nullptr);
  EXPECT_NE(At("obj_stone_interior", 128, 128), nullptr);

  // The 960 x 540 view from the single-screen offset.
  EXPECT_EQ(w.Global("view_enabled"), 1);
  CInstance* probe = w.InstancesOf("obj_global_controller")[0];
  Ctx c = w.CtxOf(probe);
  EXPECT_EQ(c[gv::view_visible][0], 1);
  EXPECT_EQ(c[gv::view_xview][0], 32);
  EXPECT_EQ(c[gv::view_yview][0], 32);
  EXPECT_EQ(c[gv::view_wview][0], 960);
  EXPECT_EQ(c[gv::view_hview][0], 540);
  EXPECT_EQ(c[gv::view_wport][0], 960);
  EXPECT_EQ(c[gv::view_hport][0], 540);
  EXPECT_EQ(c[gv::view_hborder][0], 0);
  EXPECT_EQ(c[gv::view_hspeed][0], -1);
  EXPECT_EQ(w.Global("verticalParallax"), 0) << "1024 x 604 fits one screen";
  EXPECT_EQ(w.Global("allowCameraMovement"), 0);
  EXPECT_EQ(w.Global("cursor_sprite"), w.SpriteIndex("spr_cursor_grey_default"));

  // Importing again places no second copies.
  std::map<std::string, size_t> before;
  for (const char* o : {"obj_stone_mid", "obj_stone_half", "obj_stone_interior", "obj_player"}) before[o] = Count(o);
  w.CallScript("scr_level_editor_import", {}, probe);
  for (const auto& [o, n] : before) EXPECT_EQ(Count(o), n) << o;
  EXPECT_EQ(w.Get(player, bv::x), 100);
}

TEST_F(EditorRooms, AnEditLoadPutsTheRoomIntoEditModeAndOpensThePalette) {
  WriteLevel("edit", Level1024());
  const std::vector<ScriptCall>& menu = w.SpyScript("scr_level_editor_menu_create");
  const std::vector<ScriptCall>& strip = w.SpyScript("scr_level_editor_details_strip");
  Load("edit", true);
  EXPECT_EQ(w.Global("levelEditorLoadAndPlay").is_undefined() || w.Global("levelEditorLoadAndPlay") == 0, true);
  w.Step();
  EXPECT_EQ(strip.size(), 1u) << "edit mode strips the details";
  EXPECT_EQ(menu.size(), 1u) << "the set-up opens the palette while editing";
  EXPECT_EQ(w.Global("levelEditorMenu"), 1);
  EXPECT_EQ(w.Global("paused"), 1);
  EXPECT_EQ(w.Global("levelEditor"), 1);
  EXPECT_EQ(Count("obj_editor_edit"), 0u);
  // Backdrops made while editing show the editor's frame.
  CInstance* backdrop = At("obj_stone_interior", 128, 128);
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(w.Get(backdrop, bv::sprite_index), w.SpriteIndex("spr_stone_interior_inner"));
  EXPECT_EQ(w.Get(backdrop, bv::image_index), 32);
}

TEST_F(EditorRooms, TheHeaderTakesItsDefaultsAndWholeNumbers) {
  struct Case {
    const char* name;
    std::string level;  // the level's name
    std::string file;   // the file written, or none
    LevelSpec spec;
    double width, height, px, py;
    const char* roomName;
  };
  const std::vector<Case> cases = {
      {"no file at all", "missing", "", {}, 1024, 604, 0, 0, "missing"},
      {"a room section without a player section", "noplayer", "noplayer",
       LevelSpec{.roomWidth = "1280", .roomHeight = "704"}, 1280, 704, 0, 0, "noplayer"},
      {"fractions are dropped", "fractions", "fractions",
       LevelSpec{.roomWidth = "1920.7", .roomHeight = "640", .playerX = "100.9", .playerY = "64"}, 1920, 640, 100,
       64, "fractions"},
      {"an empty height is 0, not the default", "flat", "flat", LevelSpec{.roomWidth = "1024", .roomHeight = " "},
       1024, 0, 0, 0, "flat"},
      {"a name holding .ini opens its full name", "a.inib", "a.inib", LevelSpec{.roomWidth = "1100"}, 1100, 604, 0,
       0, "ab"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (!k.file.empty()) WriteLevel(k.file, k.spec);
    Load(k.level, false);
    EXPECT_EQ(w.Global("levelEditorRoomName"), Val(k.roomName));
    w.Step();
    EXPECT_EQ(w.Global("room_width"), k.width);
    EXPECT_EQ(w.Global("room_height"), k.height);
    ASSERT_EQ(Count("obj_player"), 1u);
    EXPECT_EQ(w.Get(w.InstancesOf("obj_player")[0], bv::x), k.px);
    EXPECT_EQ(w.Get(w.InstancesOf("obj_player")[0], bv::y), k.py);
  }
}

// A damaged level is refused before any room is added: a message, no room
// change, the globals as they were.
TEST_F(EditorRooms, ADamagedLevelIsNotLoaded) {
  struct Case {
    const char* name;
    LevelSpec spec;
    const char* reason;
  };
  std::string cut = GridRows(std::vector<std::string>(18, std::string(32, 'b')));
  cut.resize(cut.size() / 2);
  const std::vector<Case> cases = {
      {"a negative width", LevelSpec{.roomWidth = "-64", .roomHeight = "604"}, "\"roomWidth\" is out of range"},
      {"an absurd height", LevelSpec{.roomWidth = "1024", .roomHeight = "1e9"}, "\"roomHeight\" is out of range"},
      {"a height that is no number", LevelSpec{.roomWidth = "1024", .roomHeight = "inf"},
       "\"roomHeight\" is not a finite number"},
      {"a cut grid", LevelSpec{.all = cut, .roomWidth = "1024", .roomHeight = "604"},
       "the grid \"all\" is damaged: cell ("},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    WriteLevel("damaged", k.spec);
    w.SetGlobal("levelEditorRoomName", Val("before"));
    const size_t before = w.DebugOutput().size();
    const double rooms = w.Call("room_add").num();  // (the next room's number, as a marker)
    Load("damaged", false);
    EXPECT_NE(w.DebugOutput().find("Levels/damaged.ini\" cannot be loaded: ", before), std::string::npos);
    EXPECT_NE(w.DebugOutput().find(k.reason, before), std::string::npos) << w.DebugOutput().substr(before);
    EXPECT_EQ(w.Global("levelEditorRoomName"), Val("before"));
    EXPECT_EQ(w.Call("room_add").num(), rooms + 1) << "no room was added in between";
    w.Step();
    EXPECT_EQ(w.CurrentRoom(), "room_test");
  }
}

TEST_F(EditorRooms, EachLoadAddsARoomAndTheLastOneIsEntered) {
  WriteLevel("one", LevelSpec{.roomWidth = "1100"});
  WriteLevel("two", LevelSpec{.roomWidth = "1200"});
  const double next = w.Call("room_add").num() + 1;
  Load("one", false);
  Load("two", false);
  w.Step();
  EXPECT_EQ(w.Global("room"), next + 1) << "the second room";
  EXPECT_EQ(w.Global("room_width"), 1200);
  EXPECT_EQ(w.Global("levelEditorRoomName"), Val("two"));
}

// Play mode, as obj_editor_play's create event runs it.
class PlayMode : public EditorRooms {
 protected:
  PlayMode() {
    w.AddSprite(SpriteSpec{.name = "spr_test_spark", .width = 4, .height = 4, .origin_x = 2, .origin_y = 2});
    for (archive::ObjectDesc& o : w.desc().objects) {
      if (o.name == "obj_fire" || o.name == "obj_fire_half") o.sprite = archive::Ref("spr_test_spark");
    }
    // Stand-in for the fire's create event (a later part of the game): a
    // fire makes its own glow unless the editor is editing.
    w.FakeEvent("obj_fire_half", "Create", "0", [](Ctx& c) {
      c[v::glow] = k::noone;
      if (truthy(global[v::levelEditor]) && truthy(global[v::paused])) return;
      c[v::glow] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_fire_glow_256);
    });
  }
  void Play() { w.Create("obj_editor_play", -132, -132); }
  // Instances made while the editor edits (fires make no glow then).
  CInstance* Edited(const char* object, double x, double y) {
    w.SetGlobal("levelEditor", 1);
    w.SetGlobal("paused", 1);
    CInstance* i = w.Create(object, x, y);
    w.SetGlobal("levelEditor", 0);
    w.SetGlobal("paused", 0);
    return i;
  }
};

TEST_F(PlayMode, CampfiresAreLitAndEveryFireGetsOneGlow) {
  CInstance* campfire = w.Create("obj_campfire", 100, 200);
  w.Set(campfire, v::selfFire, k::noone);
  w.Set(campfire, v::selfFireXOffset, 1);
  w.Set(campfire, v::selfFireYOffset, 12);
  w.Set(campfire, v::litSprite, w.SpriteIndex("spr_test_cell"));
  w.Set(campfire, v::onFire, 0);
  CInstance* burning = w.Create("obj_campfire", 300, 200);
  CInstance* ownFire = Edited("obj_fire_half", 300, 212);
  w.Set(burning, v::selfFire, Id(ownFire));
  w.Set(burning, v::onFire, 0);
  const double burningSprite = w.Get(burning, bv::sprite_index).num();
  CInstance* glowing = Edited("obj_fire_half", 500, 100);
  CInstance* glow = w.Create("obj_fire_glow_256", 500, 100);
  w.Set(glowing, v::glow, Id(glow));
  w.Set(ownFire, v::glow, k::noone);

  Play();
  const Val fireId = w.Get(campfire, v::selfFire);
  ASSERT_TRUE(w.Alive(fireId.num()));
  CInstance* fire = w.Find(fireId.num());
  EXPECT_EQ(w.Get(fire, bv::x), 100) << "made at x + 1, then moved to the campfire's x";
  EXPECT_EQ(w.Get(fire, bv::y), 212);
  EXPECT_EQ(w.Get(fire, v::elevated), 0);
  EXPECT_EQ(w.Get(campfire, bv::sprite_index), w.SpriteIndex("spr_test_cell"));
  EXPECT_EQ(w.Get(campfire, v::onFire), 1);
  EXPECT_EQ(w.Get(burning, v::onFire), 0) << "a campfire whose fire stands is left alone";
  EXPECT_EQ(w.Get(burning, bv::sprite_index), burningSprite);
  EXPECT_EQ(w.Get(burning, v::selfFire), Id(ownFire));
  // Every fire has one glow: the new fire its own, made where it was made
  // (101, 212); the edited fire one at its position; the glowing one keeps its own.
  const Val newGlow = w.Get(fire, v::glow);
  ASSERT_TRUE(w.Alive(newGlow.num()));
  EXPECT_EQ(w.Get(w.Find(newGlow.num()), bv::x), 101);
  const Val ownGlow = w.Get(ownFire, v::glow);
  ASSERT_TRUE(w.Alive(ownGlow.num()));
  EXPECT_EQ(w.Get(w.Find(ownGlow.num()), bv::x), 300);
  EXPECT_EQ(w.Get(w.Find(ownGlow.num()), bv::y), 212);
  EXPECT_EQ(w.Get(glowing, v::glow), Id(glow));
  EXPECT_EQ(Count("obj_fire_glow_256"), 3u) << "the new fire made its own; the edited one got one";
  EXPECT_EQ(Count("obj_editor_play"), 0u) << "the play object goes";
}

TEST_F(PlayMode, GrassUnderAFireBurnsAndTheRestIsRechecked) {
  const std::vector<ScriptCall>& burns = w.SpyScript("scr_grass_burn");
  const std::vector<ScriptCall>& rechecks = w.SpyScript("scr_stone_grass_mid_recheck");
  CInstance* lit = w.Create("obj_stone_grass_mid", 96, 256);
  CInstance* under = w.Create("obj_stone_grass_mid", 224, 256);
  CInstance* plain = w.Create("obj_stone_grass_mid", 352, 256);
  const size_t rechecksAtCreate = rechecks.size();
  // Fires are 4 x 4 sparks here (their sprites come with a later part of the game).
  const double top = w.Get(under, bv::bbox_top).num();
  CInstance* overLit = Edited("obj_fire", 96, 256 - 18);  // 18 above the first block: it burns in the tiling
  Edited("obj_fire", 224, top - 28);                       // above the second, its point 32 below in the block
  Edited("obj_fire_half", 352, 256 - 18);                  // not an obj_fire: no burning
  for (CInstance* g : {lit, under, plain}) {
    w.Set(g, v::burnt, 0);
    w.Set(g, v::onFire, 0);
  }
  const size_t burnsBefore = burns.size();
  Play();
  EXPECT_EQ(w.Get(lit, v::burnt), 1);
  EXPECT_EQ(w.Get(lit, v::onFire), 1);
  EXPECT_EQ(w.Get(under, v::burnt), 1);
  EXPECT_EQ(w.Get(under, v::onFire), 1);
  EXPECT_EQ(w.Get(plain, v::burnt), 0);
  EXPECT_EQ(rechecks.size() - rechecksAtCreate, 2u) << "the second and the third block are re-checked";
  EXPECT_EQ(w.Get(overLit, v::thisGrass), w.Get(lit, bv::bbox_bottom) >= 256 + 14 ? Val(Id(lit)) : Val(k::noone));
  // The first block burns once more when its fire's point 32 below lies in it too.
  const size_t again = w.Get(overLit, v::thisGrass) == Id(lit) ? 1 : 0;
  EXPECT_EQ(burns.size() - burnsBefore, 2u + again);
}

TEST_F(PlayMode, FlagsViewGuiCursorBackgroundsAndMenus) {
  w.SetGlobal("levelEditor", 1);
  w.SetGlobal("paused", 1);
  w.SetGlobal("levelEditorMenu", 1);
  w.SetGlobal("viewStartTimer", 50);
  w.SetGlobal("zoom", 2);
  for (const char* o : {"obj_tooltip", "obj_menu_item_editor", "obj_menu_item"}) w.Create(o, 0, 0);
  const std::vector<BuiltinCall>& gui = w.SpyBuiltin("display_set_gui_size");
  const std::vector<BuiltinCall>& stops = w.SpyBuiltin("audio_stop_all");
  Play();
  EXPECT_EQ(w.Global("levelEditor"), 0);
  EXPECT_EQ(w.Global("paused"), 0);
  EXPECT_EQ(w.Global("levelEditorMenu"), 0);
  EXPECT_EQ(w.Global("viewStartTimer"), 0);
  EXPECT_EQ(w.Global("zoom"), 0);
  for (const char* o : {"obj_tooltip", "obj_menu_item_editor", "obj_menu_item"}) EXPECT_EQ(Count(o), 0u) << o;
  EXPECT_EQ(stops.size(), 1u);
  ASSERT_EQ(gui.size(), 1u);
  EXPECT_EQ(gui[0].args[0], 960);
  EXPECT_EQ(gui[0].args[1], 540);
  Ctx c = w.CtxOf(w.Create("obj_global_controller", 0, 0));
  EXPECT_EQ(c[gv::view_wview][0], 960);
  EXPECT_EQ(c[gv::view_hview][0], 540);
  EXPECT_EQ(c[gv::view_object][0], w.ObjectIndex("obj_player"));
  EXPECT_EQ(c[gv::view_xview][0], 32);
  EXPECT_EQ(c[gv::view_yview][0], 32);
  EXPECT_EQ(c[gv::background_alpha][7], 1);
  EXPECT_EQ(c[gv::background_hspeed][1], -1);
  EXPECT_EQ(c[gv::background_vspeed][1], 1);
  EXPECT_EQ(c[gv::background_hspeed][4], -2);
  EXPECT_EQ(c[gv::background_vspeed][4], 2);
  EXPECT_EQ(w.Global("cursor_sprite"), w.SpriteIndex("spr_cursor_grey_default"));
}

TEST_F(PlayMode, TheEnemyDistanceIsResetOnlyWithoutEnemies) {
  w.SetGlobal("distanceToNearestEnemy", 40);
  w.SetGlobal("enemyCountInView", 2);
  CInstance* ally = w.Create("obj_ally_tevo", 0, 0);  // a kind of enemy
  Play();
  EXPECT_EQ(w.Global("distanceToNearestEnemy"), 40);
  EXPECT_EQ(w.Global("enemyCountInView"), 2);
  w.Call("instance_destroy", {Id(ally)});
  w.Step();
  Play();
  EXPECT_EQ(w.Global("distanceToNearestEnemy"), 1000);
  EXPECT_EQ(w.Global("enemyCountInView"), 0);
}

TEST_F(PlayMode, TheAmbienceStartsAtTheVolumesOfTheMomentThenTheMusicVolumeIsFull) {
  struct Case {
    double music, master;
  };
  for (const Case& k : {Case{1, 1}, Case{0.5, 0.8}, Case{0, 1}}) {
    SCOPED_TRACE(k.music);
    w.SetGlobal("musicVolume", k.music);
    w.SetGlobal("masterVolume", k.master);
    w.SetGlobal("musicAmbienceBase", 3);
    w.SetGlobal("musicAmbienceDrone", 4);
    const std::vector<BuiltinCall>& plays = w.SpyBuiltin("audio_play_sound");
    const std::vector<BuiltinCall>& gains = w.SpyBuiltin("audio_sound_gain");
    const size_t p0 = plays.size(), g0 = gains.size();
    Play();
    ASSERT_EQ(plays.size() - p0, 2u);
    EXPECT_EQ(plays[p0].args, (std::vector<Val>{3, 10, 1}));
    EXPECT_EQ(plays[p0 + 1].args, (std::vector<Val>{4, 10, 1}));
    ASSERT_EQ(gains.size() - g0, 2u);
    EXPECT_EQ(gains[g0].args, (std::vector<Val>{3, k.music * k.master, 60}));
    EXPECT_EQ(gains[g0 + 1].args, (std::vector<Val>{4, 0.2 * k.music * k.master, 60}));
    EXPECT_EQ(w.Global("checkMusicFirst"), 1);
    EXPECT_EQ(w.Global("musicVolume"), 1);
  }
}

TEST_F(PlayMode, TheCameraFlagsFollowTheRoomsSize) {
  struct Case {
    uint32_t width, height;
    double parallaxBefore;
    double parallax, camera;
  };
  const std::vector<Case> cases = {
      {1024, 604, 1, 0, 0},  // one screen both ways
      {1025, 604, 1, 1, 1},  // wider only: parallax as it was
      {1025, 604, 0, 0, 1},
      {1024, 605, 0, 1, 1},  // taller
  };
  for (const Case& k : cases) {
    // A room of that size, made with room_add and entered.
    SCOPED_TRACE(std::to_string(k.width) + " x " + std::to_string(k.height));
    const double room = w.Call("room_add").num();
    w.Call("room_set_width", {room, static_cast<double>(k.width)});
    w.Call("room_set_height", {room, static_cast<double>(k.height)});
    w.Call("room_goto", {room});
    w.Step();
    w.SetGlobal("verticalParallax", k.parallaxBefore);
    w.SetGlobal("allowCameraMovement", 0.5);
    Play();
    EXPECT_EQ(w.Global("verticalParallax"), k.parallax);
    EXPECT_EQ(w.Global("allowCameraMovement"), k.camera);
  }
}

// The controller's begin step answers a level loaded to be played.
TEST_F(EditorRooms, TheControllerStartsPlayModeOnRequest) {
  CInstance* controller = w.Create("obj_global_controller", -100, -100);
  Ctx c = w.CtxOf(controller);
  controller::BeginStepLocals l;
  for (double request : {0.0, 0.5}) {
    w.SetGlobal("levelEditorLoadAndPlay", request);
    w.SetGlobal("levelEditor", 1);
    EXPECT_EQ(controller::StageEditorPlayStart(c, l), Flow::kContinue);
    EXPECT_EQ(w.Global("levelEditor"), 1) << request << ": no play mode";
    EXPECT_EQ(w.Global("levelEditorLoadAndPlay"), request);
  }
  const std::vector<ScriptCall>& tiling = w.SpyScript("scr_stone_sprite_assignment_new");
  w.Create("obj_stone_mid", 64, 64);
  w.SetGlobal("levelEditorLoadAndPlay", 1);
  EXPECT_EQ(controller::StageEditorPlayStart(c, l), Flow::kContinue);
  EXPECT_EQ(w.Global("levelEditorLoadAndPlay"), 0);
  EXPECT_EQ(w.Global("levelEditor"), 0) << "play mode ran";
  EXPECT_EQ(tiling.size(), 1u);
  EXPECT_EQ(Count("obj_editor_play"), 0u);
}

}  // namespace
}  // namespace kv::game::test
