#include "tests/game/core/controller_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/core/api/api.h"

namespace kv::game::test {

void UseGlobalController(GameWorld& w) {
  for (const char* o :
       {"obj_global_controller", "obj_fd_example_main_ext", "obj_controller_fire", "obj_controller_glow",
        "obj_controller_glare", "obj_controller_glare_mid", "obj_controller_ember", "obj_controller_shadow",
        "obj_controller_smoke", "obj_controller_smoke_front", "obj_controller_grass", "obj_controller_grass_rear",
        "obj_controller_bridge", "obj_controller_bridge_front", "obj_controller_water_front",
        "obj_controller_menu", "obj_controller_snow", "obj_title_screen_black", "obj_score_screen",
        "obj_screenshake", "obj_glow", "obj_fire_glow_256", "obj_stealth_vignette", "obj_stone_mid",
        // the pause list
        "obj_interactive", "obj_element_capture", "obj_water_tile", "obj_water_tile_front", "obj_wall",
        "obj_decoration", "obj_particle", "obj_smoke", "obj_flammable_item", "obj_fish", "obj_bird",
        "obj_chicken_feather", "obj_fire_entity", "obj_fire_vine", "obj_chunk_basic", "obj_leaf", "obj_bubble",
        "obj_water_fountain", "obj_lightning", "obj_teslacoil", "obj_teslacoil_receiver", "obj_menhir_glow",
        "obj_snow_pile",
        // counted for the snapshot tables
        "obj_vine",
        // tested, created or released by the room start, the begin step and the room end
        "obj_enemy", "obj_enemy_fast", "obj_enemy_demon", "obj_enemy_ranged", "obj_enemy_heavy", "obj_ally",
        "obj_player", "obj_charm", "obj_stone_spikes", "obj_sulphur", "obj_city_ladder", "obj_city_ladder_top",
        "obj_controller_smell_ring", "obj_spikes_overlay", "obj_controller_sulphur", "obj_controller_sulphur_front",
        "obj_controller_sulphur_rear", "obj_controller_ladder", "obj_controller_ladder_front",
        "obj_controller_drips", "obj_controller_drips_enemy", "obj_readable_popup", "obj_editor_play", "obj_gate",
        "obj_wind", "obj_bird", "obj_chicken", "obj_meteor_float", "obj_arrow", "obj_elevator", "obj_spark",
        // asked for by the text look-up of the load screen's story text
        "obj_text_controller",
        // the level-start checkpoint's trial burn, the map token, the snow blocks and the checkpoint locks
        "obj_tutorial_rejuvenate", "obj_grass_tile", "obj_grass", "obj_grass_burnt", "obj_fire_start", "obj_fire",
        "obj_player_map", "obj_button_map", "obj_map_segments", "obj_snow_mid", "obj_wall_filler", "obj_checkpoint",
        "obj_checkpoint_lock",
        // the quicksave keys and the autosave
        "obj_music_controller", "obj_audioring256", "obj_fireball", "obj_waterball", "obj_earthball",
        "obj_snow_fall", "obj_menu_item", "obj_menu_item_upgrade", "obj_display_controller", "obj_text_popup",
        // named by the first-frame pass
        "obj_lighting", "obj_lantern", "obj_grass3_back", "obj_door", "obj_door_front", "obj_crates1",
        "obj_city_house_prototype_collision", "obj_city_house_prototype_collision_stretch", "obj_wall_base",
        "obj_stone_interior", "obj_bridge", "obj_scaffolding", "obj_stone_interior_platform", "obj_ice",
        "obj_stone_grass_mid", "obj_stone_snow_mid", "obj_dirt", "obj_bridge_chunk"}) {
    w.UseObject(o);
  }
  for (const char* s : {"spr_menu_background", "spr_fireball_thrown_test", "spr_waterball_thrown", "spr_earthball",
                        "spr_spiritball", "spr_stone_mid_new_with_details", "spr_cursor_grey_default"}) {
    w.AddSprite(s);
  }
  w.AddFont("font_m6x11_12");
  w.AddSound("snd_checkpoint_activate");
  w.AddSound("snd_sizzle");
  w.AddSound("snd_water_underwater_loop");
  w.AddBackground("bg_tomb_wall");
  w.AddBackground("bg_tomb_cap");
  for (const std::string& s : RoomStartTemporaryLoops()) w.AddSound(s);
  for (const std::string& s : RoomStartStoppedSounds()) w.AddSound(s);
}

const std::vector<std::string>& RoomStartTemporaryLoops() {
  static const std::vector<std::string> loops = {"snd_temp_beach_loop", "snd_temp_forest_loop"};
  return loops;
}

const std::vector<std::string>& RoomStartStoppedSounds() {
  static const std::vector<std::string> sounds = [] {
    std::vector<std::string> list = {"snd_water_capture"};
    const auto series = [&list](const std::string& stem, int last) {
      for (int i = 0; i <= last; ++i) list.push_back(stem + std::to_string(i));
    };
    series("snd_step_gen_SNEAK_", 6);
    series("snd_step_gen_NORM_", 6);
    series("snd_step_gen_SPRINT_", 6);
    series("snd_step_gravel_", 5);
    series("snd_step_grass_", 5);
    series("snd_step_wood_", 5);
    series("snd_step_snow_deep_", 5);
    series("snd_step_snow_light_", 5);
    list.push_back("snd_npc_ranged_arrow_flight");
    list.push_back("snd_ui_air_suction_loop");
    return list;
  }();
  return sounds;
}

void SeedControllerGlobals(GameWorld& w) {
  Val names;
  for (int key = 0; key < 256; ++key) names[key] = "key" + std::to_string(key);
  names[kSeededTitleKey] = "Escape";
  names[kSeededJumpKey] = "Space";
  w.SetGlobal(v::key_string, names);
  w.SetGlobal(v::key_title, kSeededTitleKey);
  w.SetGlobal(v::key_jump, kSeededJumpKey);
  w.SetGlobal(v::quicksaveThumbnail, k::noone);
  w.SetGlobal(v::checkpointThumbnail, k::noone);
  w.SetGlobal(v::quicksaveSurface, k::noone);
  w.SetGlobal(v::checkpointSurface, k::noone);
  w.SetGlobal(v::player1aimMode, 0);
  w.SetGlobal(v::player2aimMode, 0);
  w.SetGlobal(v::checkpoint, k::noone);
  w.SetGlobal(v::villageMusic, k::noone);
  w.SetGlobal(v::player1InputAssign, -1);
  w.SetGlobal(v::player2InputAssign, 0);
  Val noCharms;
  for (int slot = 0; slot < 3; ++slot) noCharms[slot] = -1;
  w.SetGlobal(v::charmsMax, 3);
  w.SetGlobal(v::charmsEquipped, noCharms);
  w.SetGlobal(v::map_charmsEquipped, noCharms);
  w.SetGlobal(v::sparkSystem, k::noone);
  w.SetGlobal(v::musicVolume, 1);
  w.SetGlobal(v::masterVolume, 1);
  w.SetGlobal(v::heatHaze, 0);
  w.SetGlobal(v::fluidDynamics, 0);
  w.SetGlobal(v::roomType, 1);
  w.SetGlobal(v::singleScreenWidth, 1024);
  w.SetGlobal(v::singleScreenHeight, 604);
}

ControllerWorld::ControllerWorld() {
  UseGlobalController(w);
  // The text controller's fonts.
  for (const char* f : {"font_m6x11_24", "font_pixel_chicago_12", "font_pixel_chicago_24", "font_ru_12", "font_ru_24",
                        "font_cn_12", "font_cn_24", "font_jp_12", "font_jp_24", "font_ko_9", "font_ko_18"}) {
    w.AddFont(f);
  }
  w.AddRoom(RoomSpec{.name = "room_init", .width = 960, .height = 540});
  w.AddRoom(RoomSpec{.name = "room_map", .speed = 30});
  w.AddRoom(RoomSpec{.name = "room_slow", .speed = 30});
  for (const char* room : {"room_title", "room_title_crawl", "room_test_snow_transition", "room_cutscene_cave_end",
                           "room_snow_rezerod_rise", "room_village_start", "room_ruv_forest", "room_credits",
                           "room_tut_firebounce", "room_tut_transplant", "room_tut_ally",
                           "room_Test_FstSnwFirCrt_01"}) {
    w.AddRoom(RoomSpec{.name = room});
  }
}

bool ControllerWorld::Start() {
  if (!w.Load()) return false;
  SeedControllerGlobals(w);
  // The text controller the start-up room makes (persistent), over the
  // language file the game ships.
  std::ifstream shipped(KV_SHIPPED_LANGUAGE_FILE, std::ios::binary);
  std::stringstream texts;
  texts << shipped.rdbuf();
  w.WriteSave("Languages/lang_common.json", texts.str());
  if (w.Create("obj_text_controller", 0, 0) == nullptr) return false;
  return true;
}

void ControllerWorld::PlaceController(const std::string& room) {
  auto it = std::find_if(w.desc().rooms.begin(), w.desc().rooms.end(),
                         [&](const archive::RoomDesc& r) { return r.name == room; });
  if (it == w.desc().rooms.end()) {
    w.AddRoom(RoomSpec{.name = room});
    it = std::prev(w.desc().rooms.end());
  }
  if (!it->instances.empty() && it->instances.front().object.name == "obj_global_controller") return;
  archive::InstanceDesc controller;
  controller.object = "obj_global_controller";
  it->instances.insert(it->instances.begin(), controller);
}

CInstance* ControllerWorld::EnterWithController(const std::string& room) {
  w.GoToRoom(room);
  const std::vector<CInstance*> controllers = w.InstancesOf("obj_global_controller");
  EXPECT_EQ(controllers.size(), 1u) << room;
  return controllers.empty() ? nullptr : controllers.front();
}

CInstance* ControllerWorld::CreateIn(const std::string& room, double x, double y) {
  w.GoToRoom(room);
  return w.Create("obj_global_controller", x, y);
}

StoryLevelWorld::StoryLevelWorld(std::string level) : room(std::move(level)) {
  cw.PlaceController(room);
  w.AddObject(ObjectSpec{.name = "obj_test_player"});
  // Stands in for the player's create event (a later part of the game):
  // the player plays on the keyboard and does not aim.
  w.FakeEvent("obj_test_player", "Create", "0", [](Ctx& c) {
    c[v::gamepad] = -1;
    c[v::aiming] = 0;
  });
}

bool StoryLevelWorld::Enter(double releaseBuild) {
  if (!cw.Start()) return false;
  w.SetGlobal(v::releaseBuild, releaseBuild);
  w.SetGlobal(v::tutorialLevel, 0);
  w.SetGlobal(v::levelEditor, 0);
  w.SetGlobal(v::lastVisitedPalaceRoom, -1);
  w.FakeScript("scr_music_village_burning_rooms", [this](Ctx&, Args) { return Val(burningVillage); });
  controller = cw.EnterWithController(room);
  return controller != nullptr;
}

std::vector<std::string> StoryLevelWorld::TraceOfOneFrame() {
  Trace_Enable(true);
  Trace_Clear();
  w.Step();
  std::vector<std::string> lines = Trace_Lines();
  Trace_Enable(false);
  // The frame's update only: the GUI events' stages come after it.
  lines.erase(std::find(lines.begin(), lines.end(), "StagePauseLook"), lines.end());
  return lines;
}

size_t StoryLevelWorld::StubCalls(const std::string& stage) const {
  const std::vector<std::string>& called = Stubs_Called();
  return static_cast<size_t>(std::count(called.begin(), called.end(), stage));
}

}  // namespace kv::game::test
