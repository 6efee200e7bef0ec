// Audio built-ins of the groups, buffer sounds, play queues, recorders,
// streams, the deprecated music rows and the debug switch, declared for the
// registrar (audio_builtins_register.cpp).
#pragma once
#include <cstdint>

#include "engine/audio/sound/audio_builtins.h"

namespace kv {

// What audio_debug needs from the runner: the debug overlay's flags word.
// Unset: audio_debug does nothing.
struct AudioDebugServices {
  uint32_t* (*overlayFlags)() = nullptr;
};
AudioDebugServices& AudioDebug_Services();

namespace audio_builtins {
KV_AUDIO_ROUTINE(audio_play_music);
KV_AUDIO_ROUTINE(audio_stop_music);
KV_AUDIO_ROUTINE(audio_pause_music);
KV_AUDIO_ROUTINE(audio_resume_music);
KV_AUDIO_ROUTINE(audio_music_is_playing);
KV_AUDIO_ROUTINE(audio_music_gain);
KV_AUDIO_ROUTINE(audio_group_load);
KV_AUDIO_ROUTINE(audio_group_unload);
KV_AUDIO_ROUTINE(audio_group_is_loaded);
KV_AUDIO_ROUTINE(audio_group_load_progress);
KV_AUDIO_ROUTINE(audio_group_name);
KV_AUDIO_ROUTINE(audio_group_stop_all);
KV_AUDIO_ROUTINE(audio_group_set_gain);
KV_AUDIO_ROUTINE(audio_create_buffer_sound);
KV_AUDIO_ROUTINE(audio_free_buffer_sound);
KV_AUDIO_ROUTINE(audio_create_play_queue);
KV_AUDIO_ROUTINE(audio_free_play_queue);
KV_AUDIO_ROUTINE(audio_queue_sound);
KV_AUDIO_ROUTINE(audio_start_recording);
KV_AUDIO_ROUTINE(audio_stop_recording);
KV_AUDIO_ROUTINE(audio_get_recorder_count);
KV_AUDIO_ROUTINE(audio_get_recorder_info);
KV_AUDIO_ROUTINE(audio_create_sync_group);
KV_AUDIO_ROUTINE(audio_destroy_sync_group);
KV_AUDIO_ROUTINE(audio_play_in_sync_group);
KV_AUDIO_ROUTINE(audio_start_sync_group);
KV_AUDIO_ROUTINE(audio_pause_sync_group);
KV_AUDIO_ROUTINE(audio_resume_sync_group);
KV_AUDIO_ROUTINE(audio_stop_sync_group);
KV_AUDIO_ROUTINE(audio_sync_group_get_track_pos);
KV_AUDIO_ROUTINE(audio_sync_group_debug);
KV_AUDIO_ROUTINE(audio_sync_group_is_playing);
KV_AUDIO_ROUTINE(audio_create_stream);
KV_AUDIO_ROUTINE(audio_destroy_stream);
KV_AUDIO_ROUTINE(audio_debug);
}  // namespace audio_builtins

}  // namespace kv
