// scr_sound: the one entry through which game code plays a sound effect.
//
//   scr_sound(sound, emitter, priority, loop, pitchMinimum, pitchMaximum,
//             stopper, volume [, returnInstance [, voiceLine]])
//
// Starts the sound on the emitter (when it still exists) or without one,
// at the caller's volume times the player's sound-effect volume and at a
// random pitch between the two bounds. With `stopper` every playing
// instance of the sound is stopped first; with `voiceLine` the caller's
// current voice line fades out first. Returns the new sound instance when
// `returnInstance` is 1, else 0. The caller's delayTimer restarts at 0.
#include "game/core/api/api.h"
#include "game/core/api/number_kind.h"

using namespace kv::game;


GAME_SCRIPT(scr_sound) {
  Val result = 0;
  Val sound = args[0];
  Val emitter = args[1];
  Val priority = args[2];
  Val loop = args[3];
  Val pitchMinimum = args[4];
  Val pitchMaximum = args[5];
  Val stopper = args[6];
  Val volume = args[7];

  // A voice line first fades the caller's current one (it keeps running, silent).
  if (flag_argument(args, 9)) {
    Val voice = c[v::currentVoice];
    if (!number_equals(voice, k::noone) && truthy(bi::audio_is_playing(c, voice))) bi::audio_sound_gain(c, voice, 0, 120);
  }
  if (number_equals(sound, k::noone)) return result;

  c[v::delayTimer] = 0;
  Val factor = 0;
  if (exists(c, obj::obj_global_controller)) factor = inst(c, obj::obj_global_controller)[v::soundVolume];
  Val instance = k::noone;
  if (truthy(stopper)) bi::audio_stop_sound(c, sound);

  const bool onEmitter = !number_equals(emitter, k::noone) && truthy(bi::audio_emitter_exists(c, emitter));
  if (onEmitter) {
    instance = bi::audio_play_sound_on(c, emitter, sound, loop, priority);
    bi::audio_emitter_gain(c, emitter, volume * factor);  // every sound on the emitter follows
  } else {
    instance = bi::audio_play_sound(c, sound, priority, loop);
    bi::audio_sound_gain(c, instance, volume * factor, 0);
  }
  bi::audio_sound_pitch(c, instance, bi::random_range(c, pitchMinimum, pitchMaximum));

  if (flag_argument(args, 8)) result = instance;
  return result;
}
