#include "tests/game/core/controller_world.h"

#include <gtest/gtest.h>

#include <string>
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
        "obj_vine"}) {
    w.UseObject(o);
  }
  for (const char* s : {"spr_menu_background", "spr_fireball_thrown_test", "spr_waterball_thrown", "spr_earthball",
                        "spr_spiritball", "spr_stone_mid_new_with_details", "spr_cursor_grey_default"}) {
    w.AddSprite(s);
  }
  w.AddFont("font_m6x11_12");
  w.AddSound("snd_checkpoint_activate");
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
  return true;
}

CInstance* ControllerWorld::CreateIn(const std::string& room, double x, double y) {
  w.GoToRoom(room);
  return w.Create("obj_global_controller", x, y);
}

}  // namespace kv::game::test
