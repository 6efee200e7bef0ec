// Small sound scripts that several places share: earth capture, thrown
// sounds on an emitter, the fireball impact, the wood-break choice, the
// chicken's voice and the detection build-up loop.
#include "game/core/api/api.h"
#include "game/core/api/number_kind.h"

using namespace kv::game;

// scr_sound_capture_earth(): one of the two grass-growth sounds, stopping
// an earlier instance of the one chosen.
GAME_SCRIPT(scr_sound_capture_earth) {
  scr::scr_sound(c, bi::choose(c, snd::snd_earth_grass_grow3, snd::snd_earth_grass_grow4), k::noone, 10, false, 1,
                 1.1, true, 0.25);
  return 0;
}

// scr_sound_emitter_throw(emitter, sound, pitchLow, pitchHigh, volume,
// withoutEmitter): the sound on the emitter while it exists; when it is
// gone, the same sound without an emitter when the sixth argument is 1
// (every caller passes 1).
GAME_SCRIPT(scr_sound_emitter_throw) {
  Val emitter = args[0];
  Val sound = args[1];
  if (truthy(bi::audio_emitter_exists(c, emitter))) {
    scr::scr_sound(c, sound, emitter, 10, false, args[2], args[3], false, args[4]);
  } else if (flag_argument(args, 5)) {
    scr::scr_sound(c, sound, k::noone, 10, false, args[2], args[3], false, args[4]);
  }
  return 0;
}

// scr_sound_fireball_impact(owner): impact, sizzle and fire sounds on the
// owner's throw emitter (without one when the owner is gone).
GAME_SCRIPT(scr_sound_fireball_impact) {
  Val owner = args[0];
  Val emitter = k::noone;
  if (exists(c, owner)) emitter = inst(c, owner)[v::emitterThrow];
  scr::scr_sound_emitter_throw(
      c, emitter, bi::choose(c, snd::snd_fire_ball_impact2, snd::snd_fire_ball_impact3, snd::snd_fire_ball_impact4),
      0.85, 1.05, 0.75, 1);
  scr::scr_sound_emitter_throw(c, emitter,
                               bi::choose(c, snd::snd_fire_ball_sizzle1, snd::snd_fire_ball_sizzle2,
                                          snd::snd_fire_ball_sizzle3, snd::snd_fire_ball_sizzle4),
                               0.85, 1.05, 0.75, 1);
  scr::scr_sound_emitter_throw(c, emitter, snd::snd_fire_impact, 0.85, 1.05, 1, 1);
  return 0;
}

// scr_sound_wood_break(boxBreak, woodCrumble, boxBreakSmall): a sound of the
// set whose flag is 1; with all three set, one of the three picks. Any
// other combination gives the silent sound.
GAME_SCRIPT(scr_sound_wood_break) {
  const bool boxBreak = flag_argument(args, 0);
  const bool woodCrumble = flag_argument(args, 1);
  const bool boxBreakSmall = flag_argument(args, 2);
  Val boxBreakSound, woodCrumbleSound, boxBreakSmallSound;
  if (boxBreak) boxBreakSound = bi::choose(c, snd::snd_box_break_0, snd::snd_box_break_1);
  if (woodCrumble) {
    woodCrumbleSound = bi::choose(c, snd::snd_wood_crumble_1, snd::snd_wood_crumble_2, snd::snd_wood_crumble_3,
                                  snd::snd_wood_crumble_5, snd::snd_wood_crumble_6, snd::snd_wood_crumble_7,
                                  snd::snd_wood_crumble_8, snd::snd_wood_crumble_9);
  }
  if (boxBreakSmall) boxBreakSmallSound = bi::choose(c, snd::snd_box_break_small_1, snd::snd_box_break_small_2);
  if (boxBreak && woodCrumble && boxBreakSmall) return bi::choose(c, boxBreakSound, woodCrumbleSound, boxBreakSmallSound);
  if (boxBreak && !woodCrumble && !boxBreakSmall) return boxBreakSound;
  if (woodCrumble && !boxBreak && !boxBreakSmall) return woodCrumbleSound;
  if (boxBreakSmall && !boxBreak && !woodCrumble) return boxBreakSmallSound;
  return snd::snd_silence;
}

// scr_sound_chicken(soundKind): 0 the search cluck, 1 the panic squawk, 2
// the thrown cry, each dropped while a sound that blocks it still plays;
// squawks and cries share the pause counted in timeSinceSquawk.
GAME_SCRIPT(scr_sound_chicken) {
  if (!is_positive(global[v::soundVolume]) || !is_positive(global[v::masterVolume])) return 0;
  Val kind = args[0];
  auto playing = [&](VarSlot slot) { return truthy(bi::audio_is_playing(c, c[slot])); };
  if (kind == 0) {
    if (!playing(v::cluckSound) && !playing(v::squawkSound) && !playing(v::throwSound)) {
      c[v::cluckSound] = scr::scr_sound(c,
                                        bi::choose(c, snd::snd_chicken_search1, snd::snd_chicken_search2,
                                                   snd::snd_chicken_search3, snd::snd_chicken_search4),
                                        c[v::emitterLoud], 10, false, 0.9, 1.1, false, c[v::chickenVolume], 1);
    }
  } else if (kind == 1) {
    if (!playing(v::squawkSound) && !playing(v::throwSound) && c[v::timeSinceSquawk] <= -1) {
      c[v::_thisSquawkSound] =
          bi::choose(c, snd::snd_chicken_panic1, snd::snd_chicken_panic2, snd::snd_chicken_panic3);
      c[v::squawkSound] = scr::scr_sound(c, c[v::_thisSquawkSound], c[v::emitterLoud], 10, false, 0.9, 1.1, false,
                                         c[v::chickenVolume], 1);
      c[v::timeSinceSquawk] = 0;
    }
  } else if (kind == 2) {
    if (!playing(v::throwSound) && c[v::timeSinceSquawk] <= -1) {
      c[v::throwSound] = scr::scr_sound(
          c, bi::choose(c, snd::snd_chicken_thrown1, snd::snd_chicken_thrown2, snd::snd_chicken_thrown3),
          c[v::emitterLoud], 10, false, 0.9, 1.1, false, c[v::chickenVolume] * 1.5, 1);
      c[v::timeSinceSquawk] = 0;
    }
  }
  return 0;
}

// scr_sound_detection_build(buildTimer): keeps the air-suction loop
// running (started silent) and sets its gain and pitch from the count.
GAME_SCRIPT(scr_sound_detection_build) {
  Val buildTimer = args[0];
  if (!truthy(bi::audio_is_playing(c, snd::snd_ui_air_suction_loop))) {
    bi::audio_play_sound(c, snd::snd_ui_air_suction_loop, 10, true);
    bi::audio_sound_gain(c, snd::snd_ui_air_suction_loop, 0, 0);
  }
  Val gain = (0.8 + buildTimer / 100) * inst(c, obj::obj_global_controller)[v::soundVolume] *
             inst(c, obj::obj_global_controller)[v::masterVolume];
  bi::audio_sound_gain(c, snd::snd_ui_air_suction_loop, gain, 10);
  bi::audio_sound_pitch(c, snd::snd_ui_air_suction_loop, 0.3 + buildTimer / 50);
  return 0;
}
