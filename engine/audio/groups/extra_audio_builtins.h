// Audio built-ins of the groups, buffer sounds, play queues, recorders,
// streams, the deprecated music rows and the debug switch, declared for the
// registrar (audio_builtins_register.cpp).
#pragma once
#include <cstdint>

#include "engine/audio/sound/audio_builtins.h"
#include "engine/core/builtin_function.h"

namespace kv {

// What audio_debug needs from the runner: the debug overlay's flags word.
// Unset: audio_debug does nothing.
struct AudioDebugServices {
  uint32_t* (*overlayFlags)() = nullptr;
};
AudioDebugServices& AudioDebug_Services();

namespace audio_builtins {
KV_BUILTIN(F_audio_play_music);
KV_BUILTIN(F_audio_stop_music);
KV_BUILTIN(F_audio_pause_music);
KV_BUILTIN(F_audio_resume_music);
KV_BUILTIN(F_audio_music_is_playing);
KV_BUILTIN(F_audio_music_gain);
KV_BUILTIN(F_audio_group_load);
KV_BUILTIN(F_audio_group_unload);
KV_BUILTIN(F_audio_group_is_loaded);
KV_BUILTIN(F_audio_group_load_progress);
KV_BUILTIN(F_audio_group_name);
KV_BUILTIN(F_audio_group_stop_all);
KV_BUILTIN(F_audio_group_set_gain);
KV_BUILTIN(F_audio_create_buffer_sound);
KV_BUILTIN(F_audio_free_buffer_sound);
KV_BUILTIN(F_audio_create_play_queue);
KV_BUILTIN(F_audio_free_play_queue);
KV_BUILTIN(F_audio_queue_sound);
KV_BUILTIN(F_audio_start_recording);
KV_BUILTIN(F_audio_stop_recording);
KV_BUILTIN(F_audio_get_recorder_count);
KV_BUILTIN(F_audio_get_recorder_info);
KV_BUILTIN(F_audio_create_sync_group);
KV_BUILTIN(F_audio_destroy_sync_group);
KV_BUILTIN(F_audio_play_in_sync_group);
KV_BUILTIN(F_audio_start_sync_group);
KV_BUILTIN(F_audio_pause_sync_group);
KV_BUILTIN(F_audio_resume_sync_group);
KV_BUILTIN(F_audio_stop_sync_group);
KV_BUILTIN(F_audio_sync_group_get_track_pos);
KV_BUILTIN(F_audio_sync_group_debug);
KV_BUILTIN(F_audio_sync_group_is_playing);
KV_BUILTIN(F_audio_create_stream);
KV_BUILTIN(F_audio_destroy_stream);
KV_BUILTIN(F_audio_debug);
}  // namespace audio_builtins

}  // namespace kv
