// Audio built-ins of emitters, the listener, the master gain, listener
// masks and the falloff model.
#include "engine/audio/sound/audio_builtins.h"
#include "engine/audio/sound/audio_emitters.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/args.h"
#include "engine/core/builtin_result.h"

namespace kv::audio_builtins {

namespace {

bool Off() { return AudioSystem().disabled; }
int32_t Int(RValue* args, int i) { return ArgToInt32(args, i); }
float Float(RValue* args, int i) { return static_cast<float>(ArgToReal(args, i)); }

void Orientation(RValue* args, int first, float out[6]) {
  for (int i = 0; i < 6; ++i) out[i] = Float(args, first + i);
}

void EmitterGetter(RValue& result, RValue* args, EmitterField field) {
  if (!Off()) Result_Real(result, Audio_EmitterGet(Int(args, 0), field));
}

}  // namespace

KV_BUILTIN(F_audio_listener_position) {
  if (!Off()) Audio_ListenerPosition(0, Float(args, 0), Float(args, 1), Float(args, 2));
}

KV_BUILTIN(F_audio_listener_velocity) {
  if (!Off()) Audio_ListenerVelocity(0, Float(args, 0), Float(args, 1), Float(args, 2));
}

KV_BUILTIN(F_audio_listener_orientation) {
  if (Off()) return;
  float o[6];
  Orientation(args, 0, o);
  Audio_ListenerOrientation(0, o);
}

KV_BUILTIN(F_audio_listener_set_position) {
  if (!Off()) Audio_ListenerPosition(Int(args, 0), Float(args, 1), Float(args, 2), Float(args, 3));
}

KV_BUILTIN(F_audio_listener_set_velocity) {
  if (!Off()) Audio_ListenerVelocity(Int(args, 0), Float(args, 1), Float(args, 2), Float(args, 3));
}

KV_BUILTIN(F_audio_listener_set_orientation) {
  if (Off()) return;
  float o[6];
  Orientation(args, 1, o);
  Audio_ListenerOrientation(Int(args, 0), o);
}

KV_BUILTIN(F_audio_listener_get_data) {
  if (!Off()) Result_Real(result, Audio_ListenerGetData(Int(args, 0)));
}

KV_BUILTIN(F_audio_master_gain) {
  if (!Off()) Audio_SetMasterGain(0, Float(args, 0));
}

KV_BUILTIN(F_audio_set_master_gain) {
  if (!Off()) Audio_SetMasterGain(Int(args, 0), Float(args, 1));
}

KV_BUILTIN(F_audio_get_master_gain) {
  if (!Off()) Result_Real(result, Audio_GetMasterGain(Int(args, 0)));
}

KV_BUILTIN(F_audio_get_listener_count) {
  if (!Off()) Result_Real(result, Audio_GetListenerCount());
}

KV_BUILTIN(F_audio_get_listener_info) {
  if (!Off()) Result_Real(result, Audio_GetListenerInfo(Int(args, 0)));
}

KV_BUILTIN(F_audio_get_listener_mask) {
  if (!Off()) Result_Real(result, Audio_GetListenerMask());
}

KV_BUILTIN(F_audio_set_listener_mask) {
  if (!Off()) Audio_SetListenerMask(static_cast<uint32_t>(Int(args, 0)));
}

KV_BUILTIN(F_audio_falloff_set_model) {
  if (!Off()) Audio_FalloffSetModel(Int(args, 0));
}

KV_BUILTIN(F_audio_emitter_create) {
  if (!Off()) Result_Real(result, Audio_EmitterCreate());
}

KV_BUILTIN(F_audio_emitter_free) {
  if (!Off()) Audio_EmitterFree(Int(args, 0));
}

KV_BUILTIN(F_audio_emitter_exists) {
  if (!Off()) Result_Flag(result, Audio_EmitterExists(Int(args, 0)));
}

KV_BUILTIN(F_audio_emitter_position) {
  if (!Off()) Audio_EmitterPosition(Int(args, 0), Float(args, 1), Float(args, 2), Float(args, 3));
}

KV_BUILTIN(F_audio_emitter_velocity) {
  if (!Off()) Audio_EmitterVelocity(Int(args, 0), Float(args, 1), Float(args, 2), Float(args, 3));
}

KV_BUILTIN(F_audio_emitter_gain) {
  if (!Off()) Audio_EmitterGain(Int(args, 0), Float(args, 1));
}

KV_BUILTIN(F_audio_emitter_pitch) {
  if (!Off()) Audio_EmitterPitch(Int(args, 0), Float(args, 1));
}

KV_BUILTIN(F_audio_emitter_falloff) {
  if (!Off()) Audio_EmitterFalloff(Int(args, 0), Float(args, 1), Float(args, 2), Float(args, 3));
}

KV_BUILTIN(F_audio_emitter_get_gain) { EmitterGetter(result, args, EmitterField::Gain); }
KV_BUILTIN(F_audio_emitter_get_pitch) { EmitterGetter(result, args, EmitterField::Pitch); }
KV_BUILTIN(F_audio_emitter_get_x) { EmitterGetter(result, args, EmitterField::X); }
KV_BUILTIN(F_audio_emitter_get_y) { EmitterGetter(result, args, EmitterField::Y); }
KV_BUILTIN(F_audio_emitter_get_z) { EmitterGetter(result, args, EmitterField::Z); }
KV_BUILTIN(F_audio_emitter_get_vx) { EmitterGetter(result, args, EmitterField::VX); }
KV_BUILTIN(F_audio_emitter_get_vy) { EmitterGetter(result, args, EmitterField::VY); }
KV_BUILTIN(F_audio_emitter_get_vz) { EmitterGetter(result, args, EmitterField::VZ); }

KV_BUILTIN(F_audio_emitter_get_listener_mask) {
  if (!Off()) Result_Real(result, Audio_EmitterGetListenerMask(Int(args, 0)));
}

KV_BUILTIN(F_audio_emitter_set_listener_mask) {
  if (!Off()) Audio_EmitterSetListenerMask(Int(args, 0), static_cast<uint32_t>(Int(args, 1)));
}

}  // namespace kv::audio_builtins
