// A world on the null sound output with the global controller (its own
// Create), a calling instance and the game's effect sounds the sound tests
// name; Play and the readers wrap the audio built-ins.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/api/api.h"
#include "tests/game/core/controller_world.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {

// The names stem + first .. stem + last.
inline std::vector<std::string> Series(const std::string& stem, int first, int last) {
  std::vector<std::string> list;
  for (int i = first; i <= last; ++i) list.push_back(stem + std::to_string(i));
  return list;
}

class SoundWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    w.UseNullAudio();
    UseGlobalController(w);
    for (const char* s : {"snd_silence", "snd_ui_menu_select", "snd_body_throw", "snd_earth_grass_grow3",
                          "snd_earth_grass_grow4", "snd_fire_ball_impact2", "snd_fire_ball_impact3",
                          "snd_fire_ball_impact4", "snd_fire_ball_sizzle1", "snd_fire_ball_sizzle2",
                          "snd_fire_ball_sizzle3", "snd_fire_ball_sizzle4", "snd_fire_impact", "snd_box_break_0",
                          "snd_box_break_1", "snd_box_break_small_1", "snd_box_break_small_2", "snd_chicken_search1",
                          "snd_chicken_search2", "snd_chicken_search3", "snd_chicken_search4", "snd_chicken_panic1",
                          "snd_chicken_panic2", "snd_chicken_panic3", "snd_chicken_thrown1", "snd_chicken_thrown2",
                          "snd_chicken_thrown3", "snd_ui_air_suction_loop", "snd_meteor_hum",
                          "snd_machine_power_loop", "snd_machine_power_loop2", "snd_sizzle",
                          "snd_npc_ranged_arrow_flight", "snd_magic_effect_loop", "snd_water_underwater_loop",
                          "snd_teslacoil_hum_loop1", "snd_fire_spark_loop", "snd_wood_crumble_4",
                          "snd_temp_win8_step_test", "mus_forest_death"}) {
      w.AddSound(s);
    }
    for (const auto& list : {Series("snd_wood_crumble_", 1, 9), Series("snd_step_gen_SNEAK_", 0, 6),
                             Series("snd_step_gen_NORM_", 0, 6), Series("snd_step_gen_SPRINT_", 0, 6),
                             Series("snd_step_wet_", 0, 5), Series("snd_step_gravel_", 0, 5),
                             Series("snd_step_grass_", 0, 5), Series("snd_step_wood_", 0, 5),
                             Series("snd_step_snow_light_", 0, 5), Series("snd_step_snow_deep_", 0, 5)}) {
      for (const std::string& s : list) w.AddSound(s);
    }
    w.AddObject(ObjectSpec{.name = "obj_test_caller"});
    w.AddObject(ObjectSpec{.name = "obj_test_surface"});
    ASSERT_TRUE(w.Load());
    SeedControllerGlobals(w);
    // The controller's begin step copies the volumes from the globals on every frame
    // (the master volume from focusVolume while the window has focus).
    for (VarSlot volume : {v::soundVolume, v::masterVolume, v::musicVolume, v::voiceVolume, v::musicVolumeVantrel,
                           v::focusVolume}) {
      w.SetGlobal(volume, 1);
    }
    controller_ = w.Create("obj_global_controller", -96, -32);
    w.Set(controller_, v::soundVolume, 1);
    w.Set(controller_, v::masterVolume, 1);
    w.Set(controller_, v::musicVolume, 1);
    w.Set(controller_, v::voiceVolume, 1);
    w.Set(controller_, v::paused, 0);
    caller_ = w.Create("obj_test_caller", 0, 0);
    w.Set(caller_, v::currentVoice, k::noone);
  }

  double Id(CInstance* i) const { return static_cast<double>(i->id); }
  Val Snd(const std::string& name) { return w.Call("asset_get_index", {name}); }
  std::string Name(const Val& sound) { return w.Call("audio_get_name", {sound}).text(); }
  Val Sound(const std::vector<Val>& args, CInstance* self = nullptr) {
    return w.CallScript("scr_sound", args, self != nullptr ? self : caller_);
  }
  // scr_sound(sound, emitter, 10, false, low, high, stopper, volume, 1): the new instance.
  Val Play(const std::string& sound, Val emitter, double low, double high, double volume, bool stopper = false) {
    return Sound({Snd(sound), emitter, 10, false, low, high, stopper, volume, 1});
  }
  bool Playing(const Val& soundOrInstance) { return truthy(w.Call("audio_is_playing", {soundOrInstance})); }
  double Gain(const Val& instance) { return w.Call("audio_sound_get_gain", {instance}).num(); }
  double Pitch(const Val& instance) { return w.Call("audio_sound_get_pitch", {instance}).num(); }

  GameWorld w;
  CInstance* controller_ = nullptr;
  CInstance* caller_ = nullptr;
};

}  // namespace kv::game::test
