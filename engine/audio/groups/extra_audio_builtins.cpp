#include "engine/audio/groups/extra_audio_builtins.h"

#include "engine/audio/buffer_sounds/buffer_sounds.h"
#include "engine/audio/groups/audio_groups.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/audio/sync/sync_groups.h"
#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/console.h"

namespace kv {

AudioDebugServices& AudioDebug_Services() {
  static AudioDebugServices services;
  return services;
}

namespace audio_builtins {
namespace {

bool Off() { return AudioSystem().disabled; }
int32_t Int(RValue* args, int i) { return ArgToInt32(args, i); }
float Float(RValue* args, int i) { return static_cast<float>(ArgToReal(args, i)); }
void Deprecated(const char* name) { DebugConsole().Output("%s :: deprecated function\n", name); }

}  // namespace

KV_BUILTIN(F_audio_play_music) {
  if (!Off()) Deprecated("audio_play_music");
}
KV_BUILTIN(F_audio_stop_music) {
  if (!Off()) Deprecated("audio_stop_music");
}
KV_BUILTIN(F_audio_pause_music) {
  if (!Off()) Deprecated("audio_pause_music");
}
KV_BUILTIN(F_audio_resume_music) {
  if (!Off()) Deprecated("audio_resume_music");
}
KV_BUILTIN(F_audio_music_is_playing) {
  if (Off()) return;
  Deprecated("audio_music_is_playing");
  Result_Real(result, 0);
}
KV_BUILTIN(F_audio_music_gain) {
  if (!Off()) Deprecated("audio_music_gain");
}

KV_BUILTIN(F_audio_group_load) {
  if (!Off()) Result_Flag(result, AudioGroup_LoadFile(Int(args, 0)));
}
KV_BUILTIN(F_audio_group_unload) {
  if (!Off()) Result_Flag(result, AudioGroup_Unload(Int(args, 0)));
}
KV_BUILTIN(F_audio_group_is_loaded) {
  if (!Off()) Result_Flag(result, AudioGroup_IsLoaded(Int(args, 0)));
}
KV_BUILTIN(F_audio_group_load_progress) {
  if (!Off()) Result_Real(result, AudioGroup_Progress(Int(args, 0)));
}
KV_BUILTIN(F_audio_group_name) {
  if (!Off()) Result_String(result, AudioGroup_Name(Int(args, 0)).c_str());
}
KV_BUILTIN(F_audio_group_stop_all) {
  if (!Off()) Audio_StopGroup(Int(args, 0));
}
KV_BUILTIN(F_audio_group_set_gain) {
  if (!Off()) Audio_SetGroupGain(Int(args, 0), Float(args, 1), Int(args, 2));
}

KV_BUILTIN(F_audio_create_buffer_sound) {
  if (Off()) return;
  Result_Real(result, Audio_CreateBufferSound(Int(args, 0), Int(args, 1), Int(args, 2), Int(args, 3), Int(args, 4),
                                      Int(args, 5)));
}
KV_BUILTIN(F_audio_free_buffer_sound) {
  if (!Off()) Result_Real(result, Audio_FreeBufferSound(Int(args, 0)));
}
KV_BUILTIN(F_audio_create_play_queue) {
  if (!Off()) Result_Real(result, Audio_CreatePlayQueue(Int(args, 0), Int(args, 1), Int(args, 2)));
}
KV_BUILTIN(F_audio_free_play_queue) {
  if (!Off()) Result_Real(result, Audio_FreePlayQueue(Int(args, 0)));
}
KV_BUILTIN(F_audio_queue_sound) {
  if (!Off()) Result_Real(result, Audio_QueueSound(Int(args, 0), Int(args, 1), Int(args, 2), Int(args, 3)));
}
KV_BUILTIN(F_audio_start_recording) {
  if (!Off()) Result_Real(result, Audio_StartRecording(Int(args, 0)));
}
KV_BUILTIN(F_audio_stop_recording) {
  Result_Real(result, Audio_StopRecording(Int(args, 0)));  // runs even with -noaudio
}
KV_BUILTIN(F_audio_get_recorder_count) {
  if (!Off()) Result_Real(result, Audio_EnumerateRecorders());
}
KV_BUILTIN(F_audio_get_recorder_info) {
  if (!Off()) Result_Real(result, Audio_RecorderInfo(Int(args, 0)));
}
KV_BUILTIN(F_audio_create_sync_group) {
  if (!Off()) Result_Real(result, Audio_CreateSyncGroup(ArgToReal(args, 0) > 0));
}
KV_BUILTIN(F_audio_destroy_sync_group) {
  if (!Off()) Audio_DestroySyncGroup(Int(args, 0));
}
KV_BUILTIN(F_audio_play_in_sync_group) {
  if (!Off()) Result_Real(result, Audio_PlayInSyncGroup(Int(args, 0), Int(args, 1)));
}
KV_BUILTIN(F_audio_start_sync_group) {
  if (!Off()) Audio_StartSyncGroup(Int(args, 0));
}
KV_BUILTIN(F_audio_pause_sync_group) {
  if (!Off()) Audio_PauseSyncGroup(Int(args, 0));
}
KV_BUILTIN(F_audio_resume_sync_group) {
  if (!Off()) Audio_ResumeSyncGroup(Int(args, 0));
}
KV_BUILTIN(F_audio_stop_sync_group) {
  if (!Off()) Audio_StopSyncGroup(Int(args, 0));
}
KV_BUILTIN(F_audio_sync_group_get_track_pos) {
  if (!Off()) Result_Real(result, Audio_SyncGroupTrackPos(Int(args, 0)));
}
KV_BUILTIN(F_audio_sync_group_debug) {
  if (Off()) return;
  const int32_t group = Int(args, 0);
  SyncGroup_DebugIndex() = group;
  if (AudioDebug_Services().overlayFlags != nullptr) *AudioDebug_Services().overlayFlags() = group == -1 ? 0u : 32u;
}
KV_BUILTIN(F_audio_sync_group_is_playing) {
  if (!Off()) Result_Flag(result, Audio_SyncGroupIsPlaying(Int(args, 0)));
}
KV_BUILTIN(F_audio_create_stream) {
  if (Off()) return;
  const char* name = ArgToString(args, 0);
  Result_Real(result, Audio_CreateStream(name));
}
KV_BUILTIN(F_audio_destroy_stream) {
  if (!Off()) Result_Real(result, Audio_DestroyStream(Int(args, 0)));
}
KV_BUILTIN(F_audio_debug) {
  if (Off() || AudioDebug_Services().overlayFlags == nullptr) return;
  *AudioDebug_Services().overlayFlags() = ArgToReal(args, 0) > 0 ? 16u : 0u;
}

}  // namespace audio_builtins
}  // namespace kv
