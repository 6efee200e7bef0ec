// Audio built-ins of sounds and voices: the system query, names and types,
// playing, stopping, pausing, gain, pitch, length, track position, masks,
// and the channel count.
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_builtins.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/args.h"
#include "engine/core/builtin_result.h"

namespace kv::audio_builtins {

namespace {

bool Off() { return AudioSystem().disabled; }
int32_t Int(RValue* args, int i) { return ArgToInt32(args, i); }
double Real(RValue* args, int i) { return ArgToReal(args, i); }

}  // namespace

KV_BUILTIN(F_audio_system) {
  if (!Off()) Result_Real(result, Audio_SystemNumber());
}

KV_BUILTIN(F_audio_get_name) {
  if (!Off()) Result_String(result, Audio_GetName(Int(args, 0)).c_str());
}

KV_BUILTIN(F_audio_get_type) {
  if (!Off()) Result_Real(result, Audio_GetType(Int(args, 0)));
}

KV_BUILTIN(F_audio_play_sound) {
  if (Off()) return;
  Result_Real(result, Audio_PlaySimpleSound(Int(args, 0), static_cast<float>(Real(args, 1)), Int(args, 2)));
}

KV_BUILTIN(F_audio_play_sound_on) {
  if (Off()) return;
  Result_Real(result, Audio_PlaySound(Int(args, 0), Int(args, 1), Int(args, 2), static_cast<float>(Real(args, 3))));
}

KV_BUILTIN(F_audio_play_sound_at) {
  if (Off()) return;
  Result_Real(result, Audio_PlaySoundAt(Int(args, 0), Real(args, 1), Real(args, 2), Real(args, 3), Real(args, 4),
                                Real(args, 5), Real(args, 6), Int(args, 7), static_cast<float>(Real(args, 8))));
}

KV_BUILTIN(F_audio_stop_sound) {
  if (!Off()) Audio_StopSound(Int(args, 0));
}

KV_BUILTIN(F_audio_stop_all) {
  if (!Off()) Audio_StopAll(false);
}

KV_BUILTIN(F_audio_pause_sound) {
  if (!Off()) Audio_PauseSound(Int(args, 0));
}

KV_BUILTIN(F_audio_resume_sound) {
  if (!Off()) Audio_ResumeSound(Int(args, 0));
}

KV_BUILTIN(F_audio_pause_all) {
  if (!Off()) Audio_PauseAll();
}

KV_BUILTIN(F_audio_resume_all) {
  if (!Off()) Audio_ResumeAll();
}

KV_BUILTIN(F_audio_is_playing) {
  if (!Off()) Result_Flag(result, Audio_IsPlaying(Int(args, 0)));
}

KV_BUILTIN(F_audio_is_paused) {
  if (!Off()) Result_Flag(result, Audio_IsPaused(Int(args, 0)));
}

KV_BUILTIN(F_audio_exists) {
  if (!Off()) Result_Flag(result, Audio_Exists(Int(args, 0)));
}

KV_BUILTIN(F_audio_channel_num) {
  if (!Off()) Audio_SetChannelCount(Int(args, 0));
}

KV_BUILTIN(F_audio_sound_gain) {
  if (Off()) return;
  const int32_t time = Int(args, 2);
  const float gain = ArgToFloat(args, 1);
  Audio_SetSoundGain(Int(args, 0), gain, time);
}

KV_BUILTIN(F_audio_sound_pitch) {
  if (!Off()) Audio_SetSoundPitch(Int(args, 0), ArgToFloat(args, 1));
}

KV_BUILTIN(F_audio_sound_get_gain) {
  if (!Off()) Result_Real(result, Audio_GetSoundGain(Int(args, 0)));
}

KV_BUILTIN(F_audio_sound_get_pitch) {
  if (!Off()) Result_Real(result, Audio_GetSoundPitch(Int(args, 0)));
}

KV_BUILTIN(F_audio_sound_length) {
  if (!Off()) Result_Real(result, Audio_SoundLength(Int(args, 0)));
}

KV_BUILTIN(F_audio_sound_set_track_position) {
  if (!Off()) Audio_SetTrackPos(Int(args, 0), ArgToFloat(args, 1));
}

KV_BUILTIN(F_audio_sound_get_track_position) {
  if (!Off()) Result_Real(result, Audio_GetTrackPos(Int(args, 0)));
}

KV_BUILTIN(F_audio_sound_get_listener_mask) {
  if (!Off()) Result_Real(result, Audio_GetVoiceListenerMask(Int(args, 0)));
}

KV_BUILTIN(F_audio_sound_set_listener_mask) {
  if (!Off()) Audio_SetVoiceListenerMask(Int(args, 0), static_cast<uint32_t>(Int(args, 1)));
}

}  // namespace kv::audio_builtins
