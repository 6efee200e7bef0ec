// The sounds that must not carry over from the previous room: footsteps,
// the water capture, the arrow flight and the air suction loop, and,
// outside the title (whose environment plays them), the two temporary
// ambience loops. The wet footsteps are left alone.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {

Flow StageRoomStartSoundReset(Ctx& c, CreateLocals&) {
  if (c[gv::room] != rm::room_title) {
    bi::audio_stop_sound(c, snd::snd_temp_beach_loop);
    bi::audio_stop_sound(c, snd::snd_temp_forest_loop);
  }
  for (const ResCell* sound : {
           &snd::snd_water_capture,
           &snd::snd_step_gen_SNEAK_0, &snd::snd_step_gen_SNEAK_1, &snd::snd_step_gen_SNEAK_2,
           &snd::snd_step_gen_SNEAK_3, &snd::snd_step_gen_SNEAK_4, &snd::snd_step_gen_SNEAK_5,
           &snd::snd_step_gen_SNEAK_6,
           &snd::snd_step_gen_NORM_0, &snd::snd_step_gen_NORM_1, &snd::snd_step_gen_NORM_2,
           &snd::snd_step_gen_NORM_3, &snd::snd_step_gen_NORM_4, &snd::snd_step_gen_NORM_5,
           &snd::snd_step_gen_NORM_6,
           &snd::snd_step_gen_SPRINT_0, &snd::snd_step_gen_SPRINT_1, &snd::snd_step_gen_SPRINT_2,
           &snd::snd_step_gen_SPRINT_3, &snd::snd_step_gen_SPRINT_4, &snd::snd_step_gen_SPRINT_5,
           &snd::snd_step_gen_SPRINT_6,
           &snd::snd_step_gravel_0, &snd::snd_step_gravel_1, &snd::snd_step_gravel_2,
           &snd::snd_step_gravel_3, &snd::snd_step_gravel_4, &snd::snd_step_gravel_5,
           &snd::snd_step_grass_0, &snd::snd_step_grass_1, &snd::snd_step_grass_2,
           &snd::snd_step_grass_3, &snd::snd_step_grass_4, &snd::snd_step_grass_5,
           &snd::snd_step_wood_0, &snd::snd_step_wood_1, &snd::snd_step_wood_2,
           &snd::snd_step_wood_3, &snd::snd_step_wood_4, &snd::snd_step_wood_5,
           &snd::snd_step_snow_deep_0, &snd::snd_step_snow_deep_1, &snd::snd_step_snow_deep_2,
           &snd::snd_step_snow_deep_3, &snd::snd_step_snow_deep_4, &snd::snd_step_snow_deep_5,
           &snd::snd_step_snow_light_0, &snd::snd_step_snow_light_1, &snd::snd_step_snow_light_2,
           &snd::snd_step_snow_light_3, &snd::snd_step_snow_light_4, &snd::snd_step_snow_light_5,
           // The water capture once more, with the last two.
           &snd::snd_water_capture, &snd::snd_npc_ranged_arrow_flight, &snd::snd_ui_air_suction_loop,
       }) {
    bi::audio_stop_sound(c, *sound);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
