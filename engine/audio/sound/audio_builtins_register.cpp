// The audio registrar. The order of the rows is the order of the built-in
// table (function ids follow it): the legacy sound rows, the CD rows and
// MCI_command, then the audio rows. Rows of the audio built-ins that live
// in other folders (music, groups, buffer sounds and queues, recording,
// sync groups, streams, debug) are declared in extra_audio_builtins.h.
#include "engine/audio/groups/extra_audio_builtins.h"
#include "engine/audio/legacy/legacy_builtins.h"
#include "engine/audio/sound/audio_builtins.h"

namespace kv {

void AudioBuiltins_Register() {
  using namespace audio_builtins;
  LegacySound_RegisterBuiltins();
  CdAudio_RegisterBuiltins();
  struct Row {
    const char* name;
    BuiltinRoutine routine;
    int argc;
  };
  static const Row kRows[] = {
      {"audio_listener_position", F_audio_listener_position, 3},
      {"audio_listener_velocity", F_audio_listener_velocity, 3},
      {"audio_listener_orientation", F_audio_listener_orientation, 6},
      {"audio_emitter_position", F_audio_emitter_position, 4},
      {"audio_emitter_velocity", F_audio_emitter_velocity, 4},
      {"audio_system", F_audio_system, 0},
      {"audio_emitter_create", F_audio_emitter_create, 0},
      {"audio_emitter_free", F_audio_emitter_free, 1},
      {"audio_play_sound", F_audio_play_sound, 3},
      {"audio_play_sound_on", F_audio_play_sound_on, 4},
      {"audio_play_sound_at", F_audio_play_sound_at, 9},
      {"audio_falloff_set_model", F_audio_falloff_set_model, 1},
      {"audio_stop_sound", F_audio_stop_sound, 1},
      {"audio_pause_sound", F_audio_pause_sound, 1},
      {"audio_resume_sound", F_audio_resume_sound, 1},
      {"audio_pause_all", F_audio_pause_all, 0},
      {"audio_resume_all", F_audio_resume_all, 0},
      {"audio_is_playing", F_audio_is_playing, 1},
      {"audio_is_paused", F_audio_is_paused, 1},
      {"audio_exists", F_audio_exists, 1},
      {"audio_master_gain", F_audio_master_gain, 1},
      {"audio_emitter_exists", F_audio_emitter_exists, 1},
      {"audio_get_type", F_audio_get_type, 1},
      {"audio_emitter_gain", F_audio_emitter_gain, 2},
      {"audio_emitter_pitch", F_audio_emitter_pitch, 2},
      {"audio_emitter_falloff", F_audio_emitter_falloff, 4},
      {"audio_channel_num", F_audio_channel_num, 1},
      {"audio_play_music", F_audio_play_music, 2},
      {"audio_stop_music", F_audio_stop_music, 0},
      {"audio_pause_music", F_audio_pause_music, 0},
      {"audio_resume_music", F_audio_resume_music, 0},
      {"audio_music_is_playing", F_audio_music_is_playing, 0},
      {"audio_music_gain", F_audio_music_gain, 2},
      {"audio_sound_gain", F_audio_sound_gain, 3},
      {"audio_sound_pitch", F_audio_sound_pitch, 2},
      {"audio_stop_all", F_audio_stop_all, 0},
      {"audio_sound_length", F_audio_sound_length, 1},
      {"audio_emitter_get_gain", F_audio_emitter_get_gain, 1},
      {"audio_emitter_get_pitch", F_audio_emitter_get_pitch, 1},
      {"audio_emitter_get_x", F_audio_emitter_get_x, 1},
      {"audio_emitter_get_y", F_audio_emitter_get_y, 1},
      {"audio_emitter_get_z", F_audio_emitter_get_z, 1},
      {"audio_emitter_get_vx", F_audio_emitter_get_vx, 1},
      {"audio_emitter_get_vy", F_audio_emitter_get_vy, 1},
      {"audio_emitter_get_vz", F_audio_emitter_get_vz, 1},
      {"audio_listener_set_position", F_audio_listener_set_position, 4},
      {"audio_listener_set_velocity", F_audio_listener_set_velocity, 4},
      {"audio_listener_set_orientation", F_audio_listener_set_orientation, 7},
      {"audio_listener_get_data", F_audio_listener_get_data, 1},
      {"audio_set_master_gain", F_audio_set_master_gain, 2},
      {"audio_get_master_gain", F_audio_get_master_gain, 1},
      {"audio_sound_get_gain", F_audio_sound_get_gain, 1},
      {"audio_sound_get_pitch", F_audio_sound_get_pitch, 1},
      {"audio_get_name", F_audio_get_name, 1},
      {"audio_sound_set_track_position", F_audio_sound_set_track_position, 2},
      {"audio_sound_get_track_position", F_audio_sound_get_track_position, 1},
      {"audio_group_load", F_audio_group_load, 1},
      {"audio_group_unload", F_audio_group_unload, 1},
      {"audio_group_is_loaded", F_audio_group_is_loaded, 1},
      {"audio_group_load_progress", F_audio_group_load_progress, 1},
      {"audio_group_name", F_audio_group_name, 1},
      {"audio_group_stop_all", F_audio_group_stop_all, 1},
      {"audio_group_set_gain", F_audio_group_set_gain, 3},
      {"audio_create_buffer_sound", F_audio_create_buffer_sound, 6},
      {"audio_free_buffer_sound", F_audio_free_buffer_sound, 1},
      {"audio_create_play_queue", F_audio_create_play_queue, 3},
      {"audio_free_play_queue", F_audio_free_play_queue, 1},
      {"audio_queue_sound", F_audio_queue_sound, 4},
      {"audio_start_recording", F_audio_start_recording, 1},
      {"audio_stop_recording", F_audio_stop_recording, 1},
      {"audio_get_recorder_count", F_audio_get_recorder_count, 0},
      {"audio_get_recorder_info", F_audio_get_recorder_info, 1},
      {"audio_sound_get_listener_mask", F_audio_sound_get_listener_mask, 1},
      {"audio_sound_set_listener_mask", F_audio_sound_set_listener_mask, 2},
      {"audio_emitter_get_listener_mask", F_audio_emitter_get_listener_mask, 1},
      {"audio_emitter_set_listener_mask", F_audio_emitter_set_listener_mask, 2},
      {"audio_get_listener_mask", F_audio_get_listener_mask, 0},
      {"audio_set_listener_mask", F_audio_set_listener_mask, 1},
      {"audio_get_listener_info", F_audio_get_listener_info, 1},
      {"audio_get_listener_count", F_audio_get_listener_count, 0},
      {"audio_create_sync_group", F_audio_create_sync_group, 1},
      {"audio_destroy_sync_group", F_audio_destroy_sync_group, 1},
      {"audio_play_in_sync_group", F_audio_play_in_sync_group, 2},
      {"audio_start_sync_group", F_audio_start_sync_group, 1},
      {"audio_pause_sync_group", F_audio_pause_sync_group, 1},
      {"audio_resume_sync_group", F_audio_resume_sync_group, 1},
      {"audio_stop_sync_group", F_audio_stop_sync_group, 1},
      {"audio_sync_group_get_track_pos", F_audio_sync_group_get_track_pos, 1},
      {"audio_sync_group_debug", F_audio_sync_group_debug, 1},
      {"audio_sync_group_is_playing", F_audio_sync_group_is_playing, 1},
      {"audio_create_stream", F_audio_create_stream, 1},
      {"audio_destroy_stream", F_audio_destroy_stream, 1},
      {"audio_debug", F_audio_debug, 1},
  };
  for (const Row& r : kRows) RegisterBuiltin(r.name, r.routine, r.argc, 0);
}

}  // namespace kv
