// sound_* built-ins of the older sound system. All but the 3D ones do
// nothing when the engine runs without audio or when the archive selects the
// newer audio system; the 3D ones test only the former. An unknown sound is
// the non-fatal error "Sound does not exist." (sound_isplaying excepted).
#include "engine/audio/legacy/legacy_builtins.h"
#include "engine/audio/legacy/legacy_sound.h"
#include "engine/audio/legacy/sound_hardware.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"

namespace kv {

namespace {

bool LegacyOff() { return AudioSystem().disabled || AudioSystem().inUse; }

CSound* SoundArg(RValue* args) {
  CSound* sound = Sound_Get(ArgToInt32(args, 0));
  if (sound == nullptr) ShowError("Sound does not exist.", false);
  return sound;
}

void Play(RValue* args, bool loop) {
  if (LegacyOff()) return;
  CSound* sound = SoundArg(args);
  if (sound == nullptr) return;
  const int32_t slot = sound->GetSoundId();
  SoundSlot_Play(sound->fileName, slot, loop);
  SoundSlot_SetVolume(slot, static_cast<float>(sound->volume), 1);
}

KV_BUILTIN(F_sound_play) { Play(args, false); }
KV_BUILTIN(F_sound_loop) { Play(args, true); }

KV_BUILTIN(F_sound_stop) {
  if (LegacyOff()) return;
  if (CSound* sound = SoundArg(args)) SoundSlot_Stop(sound->fileName, sound->GetSoundId());
}

KV_BUILTIN(F_sound_stop_all) {
  if (!LegacyOff()) SoundSlot_StopAll();
}

KV_BUILTIN(F_sound_isplaying) {
  if (LegacyOff()) return;
  CSound* sound = Sound_Get(ArgToInt32(args, 0));
  const bool playing = sound != nullptr && SoundSlot_IsPlaying(sound->fileName, sound->GetSoundId());
  Result_Flag(result, playing);
}

KV_BUILTIN(F_sound_volume) {
  if (LegacyOff()) return;
  const double volume = ArgToReal(args, 1);
  CSound* sound = SoundArg(args);
  if (sound == nullptr) return;
  sound->volume = volume;
  SoundSlot_SetVolume(sound->GetSoundId(), static_cast<float>(volume), 1);
}

KV_BUILTIN(F_sound_fade) {
  if (LegacyOff()) return;
  const int32_t time = ArgToInt32(args, 2);
  const double volume = ArgToReal(args, 1);
  CSound* sound = SoundArg(args);
  if (sound != nullptr) SoundSlot_SetVolume(sound->GetSoundId(), static_cast<float>(volume), time);
}

KV_BUILTIN(F_sound_background_tempo) {
  if (!LegacyOff()) ArgToReal(args, 0);  // tempo hook: nothing to do
}

KV_BUILTIN(F_sound_global_volume) {
  if (!LegacyOff()) SoundHardware_SetMasterVolume(static_cast<float>(ArgToReal(args, 0)));
}

KV_BUILTIN(F_sound_set_search_directory) {
  if (!LegacyOff()) ArgToString(args, 0);  // search-directory hook: nothing to do
}

// The pan, effect and 3D built-ins: the arguments after the sound are read
// last first (bit i of `integers` marks argument i as an integer), the sound
// is loaded into the hardware, and the platform hook (empty) is called.
void SoundHook(RValue* args, int count, unsigned integers, bool only3dGate) {
  if (only3dGate ? AudioSystem().disabled : LegacyOff()) return;
  for (int i = count - 1; i >= 1; --i) {
    if ((integers >> i) & 1u) {
      ArgToInt32(args, i);
    } else {
      ArgToReal(args, i);
    }
  }
  if (CSound* sound = SoundArg(args)) sound->GetSoundId();
}

#define KV_SOUND_HOOK(name, count, integers, gate3d) \
  KV_BUILTIN(F_##name) {                             \
    SoundHook(args, count, integers, gate3d);        \
  }

KV_SOUND_HOOK(sound_pan, 2, 0u, false)
KV_SOUND_HOOK(sound_effect_set, 2, 1u << 1, false)
KV_SOUND_HOOK(sound_effect_chorus, 8, (1u << 5) | (1u << 7), false)
KV_SOUND_HOOK(sound_effect_compressor, 7, 0u, false)
KV_SOUND_HOOK(sound_effect_echo, 6, 1u << 5, false)
KV_SOUND_HOOK(sound_effect_flanger, 8, (1u << 5) | (1u << 7), false)
KV_SOUND_HOOK(sound_effect_gargle, 3, (1u << 1) | (1u << 2), false)
KV_SOUND_HOOK(sound_effect_equalizer, 4, 0u, false)
KV_SOUND_HOOK(sound_effect_reverb, 5, 0u, false)
KV_SOUND_HOOK(sound_3d_set_sound_position, 4, 0u, true)
KV_SOUND_HOOK(sound_3d_set_sound_velocity, 4, 0u, true)
KV_SOUND_HOOK(sound_3d_set_sound_distance, 3, 0u, true)
KV_SOUND_HOOK(sound_3d_set_sound_cone, 7, (1u << 4) | (1u << 5), true)

#undef KV_SOUND_HOOK

}  // namespace

void LegacySound_RegisterBuiltins() {
  static const BuiltinRow kSoundBuiltins[] = {
      {"sound_play", F_sound_play, 1, 0},
      {"sound_loop", F_sound_loop, 1, 0},
      {"sound_stop", F_sound_stop, 1, 0},
      {"sound_stop_all", F_sound_stop_all, 0, 0},
      {"sound_isplaying", F_sound_isplaying, 1, 0},
      {"sound_volume", F_sound_volume, 2, 0},
      {"sound_fade", F_sound_fade, 3, 0},
      {"sound_pan", F_sound_pan, 2, 0},
      {"sound_background_tempo", F_sound_background_tempo, 1, 0},
      {"sound_global_volume", F_sound_global_volume, 1, 0},
      {"sound_set_search_directory", F_sound_set_search_directory, 1, 0},
      {"sound_effect_set", F_sound_effect_set, 2, 0},
      {"sound_effect_chorus", F_sound_effect_chorus, 8, 0},
      {"sound_effect_compressor", F_sound_effect_compressor, 7, 0},
      {"sound_effect_echo", F_sound_effect_echo, 6, 0},
      {"sound_effect_flanger", F_sound_effect_flanger, 8, 0},
      {"sound_effect_gargle", F_sound_effect_gargle, 3, 0},
      {"sound_effect_equalizer", F_sound_effect_equalizer, 4, 0},
      {"sound_effect_reverb", F_sound_effect_reverb, 5, 0},
      {"sound_3d_set_sound_position", F_sound_3d_set_sound_position, 4, 0},
      {"sound_3d_set_sound_velocity", F_sound_3d_set_sound_velocity, 4, 0},
      {"sound_3d_set_sound_distance", F_sound_3d_set_sound_distance, 3, 0},
      {"sound_3d_set_sound_cone", F_sound_3d_set_sound_cone, 7, 0},
  };
  RegisterBuiltinRows(kSoundBuiltins);
}

}  // namespace kv
