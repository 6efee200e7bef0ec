// volume([kind [, factor]]): the player's volume setting of one kind (0
// master, 1 sound effects, 2 music, 3 voice; anything else master) from
// the global controller, times the factor. The master volume is not folded
// into the other kinds: the controller applies it to the whole output.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_SCRIPT(volume) {
  Val kind = 0;
  if (args.count() >= 1) kind = args[0];
  Val factor = 1;
  if (args.count() >= 2) factor = args[1];
  Val setting;  // stays undefined (0 in the product) without a controller
  if (exists(c, obj::obj_global_controller)) {
    auto controller = inst(c, obj::obj_global_controller);
    switch (i32(kind)) {
      case 1: setting = controller[v::soundVolume]; break;
      case 2: setting = controller[v::musicVolume]; break;
      case 3: setting = controller[v::voiceVolume]; break;
      default: setting = controller[v::masterVolume]; break;
    }
  }
  Val result = factor;
  result *= setting;
  return result;
}

// scr_sound_loop_pause_resume(): brings the looping effect sounds in line
// with the pause state: while paused the air-suction loop stops and the
// others pause; otherwise the others resume. Music is left alone.
GAME_SCRIPT(scr_sound_loop_pause_resume) {
  const ResCell loops[] = {snd::snd_meteor_hum,       snd::snd_machine_power_loop,    snd::snd_machine_power_loop2,
                           snd::snd_sizzle,           snd::snd_npc_ranged_arrow_flight, snd::snd_magic_effect_loop,
                           snd::snd_water_underwater_loop, snd::snd_teslacoil_hum_loop1, snd::snd_fire_spark_loop};
  if (truthy(inst(c, obj::obj_global_controller)[v::paused])) {
    if (truthy(bi::audio_is_playing(c, snd::snd_ui_air_suction_loop))) {
      bi::audio_stop_sound(c, snd::snd_ui_air_suction_loop);
    }
    for (const ResCell& sound : loops) {
      if (truthy(bi::audio_is_playing(c, sound))) bi::audio_pause_sound(c, sound);
    }
  } else {
    for (const ResCell& sound : loops) {
      if (truthy(bi::audio_is_playing(c, sound))) bi::audio_resume_sound(c, sound);
    }
  }
  return 0;
}
