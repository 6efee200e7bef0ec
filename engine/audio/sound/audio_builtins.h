// The audio registrar: adds the sound, CD and audio built-ins to the
// built-in table, in that order (the runner adds it as a built-in family).
//
// Each audio routine returns at once, leaving its result untouched, when
// audio is disabled ("-noaudio"); setters leave the result as the
// dispatcher prepared it, predicates give 1 or 0, listener masks are given
// as unsigned 32-bit numbers.
#pragma once
#include "engine/core/builtin_function.h"

namespace kv {

void AudioBuiltins_Register();

// The audio routines (audio_builtins_*.cpp), declared for the registrar.
namespace audio_builtins {
KV_BUILTIN(F_audio_listener_position);
KV_BUILTIN(F_audio_listener_velocity);
KV_BUILTIN(F_audio_listener_orientation);
KV_BUILTIN(F_audio_emitter_position);
KV_BUILTIN(F_audio_emitter_velocity);
KV_BUILTIN(F_audio_system);
KV_BUILTIN(F_audio_emitter_create);
KV_BUILTIN(F_audio_emitter_free);
KV_BUILTIN(F_audio_play_sound);
KV_BUILTIN(F_audio_play_sound_on);
KV_BUILTIN(F_audio_play_sound_at);
KV_BUILTIN(F_audio_falloff_set_model);
KV_BUILTIN(F_audio_stop_sound);
KV_BUILTIN(F_audio_pause_sound);
KV_BUILTIN(F_audio_resume_sound);
KV_BUILTIN(F_audio_pause_all);
KV_BUILTIN(F_audio_resume_all);
KV_BUILTIN(F_audio_is_playing);
KV_BUILTIN(F_audio_is_paused);
KV_BUILTIN(F_audio_exists);
KV_BUILTIN(F_audio_master_gain);
KV_BUILTIN(F_audio_emitter_exists);
KV_BUILTIN(F_audio_get_type);
KV_BUILTIN(F_audio_emitter_gain);
KV_BUILTIN(F_audio_emitter_pitch);
KV_BUILTIN(F_audio_emitter_falloff);
KV_BUILTIN(F_audio_channel_num);
KV_BUILTIN(F_audio_sound_gain);
KV_BUILTIN(F_audio_sound_pitch);
KV_BUILTIN(F_audio_stop_all);
KV_BUILTIN(F_audio_sound_length);
KV_BUILTIN(F_audio_emitter_get_gain);
KV_BUILTIN(F_audio_emitter_get_pitch);
KV_BUILTIN(F_audio_emitter_get_x);
KV_BUILTIN(F_audio_emitter_get_y);
KV_BUILTIN(F_audio_emitter_get_z);
KV_BUILTIN(F_audio_emitter_get_vx);
KV_BUILTIN(F_audio_emitter_get_vy);
KV_BUILTIN(F_audio_emitter_get_vz);
KV_BUILTIN(F_audio_listener_set_position);
KV_BUILTIN(F_audio_listener_set_velocity);
KV_BUILTIN(F_audio_listener_set_orientation);
KV_BUILTIN(F_audio_listener_get_data);
KV_BUILTIN(F_audio_set_master_gain);
KV_BUILTIN(F_audio_get_master_gain);
KV_BUILTIN(F_audio_sound_get_gain);
KV_BUILTIN(F_audio_sound_get_pitch);
KV_BUILTIN(F_audio_get_name);
KV_BUILTIN(F_audio_sound_set_track_position);
KV_BUILTIN(F_audio_sound_get_track_position);
KV_BUILTIN(F_audio_sound_get_listener_mask);
KV_BUILTIN(F_audio_sound_set_listener_mask);
KV_BUILTIN(F_audio_emitter_get_listener_mask);
KV_BUILTIN(F_audio_emitter_set_listener_mask);
KV_BUILTIN(F_audio_get_listener_mask);
KV_BUILTIN(F_audio_set_listener_mask);
KV_BUILTIN(F_audio_get_listener_info);
KV_BUILTIN(F_audio_get_listener_count);
}  // namespace audio_builtins

}  // namespace kv
