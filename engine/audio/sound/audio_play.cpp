// The three ways of starting a sound: plain (listener-relative at the
// origin), at a position, and on an emitter.
#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_emitters.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"

namespace kv {

namespace {

bool GroupLoaded(int32_t group) {
  const AudioHooks& hooks = Audio_Hooks();
  if (hooks.groupIsLoaded != nullptr) return hooks.groupIsLoaded(group);
  return group == 0;
}

// Prints `format` with the pending mixer error code, when there is one.
void ReportPending(const char* format) {
  const int32_t code = alGetError();
  if (code != AL_NO_ERROR) DebugConsole().Output(format, code);
}

// The asset of `sound`, or null after printing why it cannot play.
AudioAsset* PlayableAsset(int32_t sound) {
  AudioAsset* asset = Audio_GetSound(sound);
  if (asset == nullptr) {
    DebugConsole().Output("Error: no sound exists for soundid %d\n", sound);
    return nullptr;
  }
  if (!GroupLoaded(asset->group)) {
    DebugConsole().Output("%s: Audio Group %d is not loaded\n", Audio_GetName(sound).c_str(), asset->group);
    return nullptr;
  }
  return asset;
}

// A voice taken for a new sound: new id, fresh gain, on no emitter.
void Begin(AudioVoice* voice, int32_t sound, int32_t loop, float priority) {
  AudioSystemState& a = AudioSystem();
  Audio_EmitterLeave(voice);
  voice->voiceId = a.nextVoiceId++;
  voice->soundId = sound;
  voice->gain = 1.0f;
  voice->gainTicks = 0;
  voice->loop = loop > 0;
  voice->priority = priority;
}

}  // namespace

int32_t Audio_PlaySimpleSound(int32_t sound, float priority, int32_t loop) {
  if (!Audio_Running()) return -1;
  AudioAsset* asset = Audio_GetSound(sound);
  if (asset == nullptr) {
    DebugConsole().Output("Error: no sound exists for soundid %d\n", sound);
    return 0;
  }
  if (!GroupLoaded(asset->group)) {
    DebugConsole().Output("%s: Audio Group %d is not loaded\n", Audio_GetName(sound).c_str(), asset->group);
    return -1;
  }
  AudioVoice* voice = Audio_AllocVoice(sound, priority);
  if (voice == nullptr) return -1;
  const int32_t source = Audio_SourceOf(voice);
  if (asset->isPlayQueue) {
    int32_t state = AL_INITIAL;
    if (source != 0) alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return -1;
  }
  ReportPending("Error before playing sample %d\n");
  Begin(voice, sound, loop, priority);
  voice->listenerMask = AudioSystem().listenerMask;
  alSourcef(source, AL_MAX_DISTANCE, AudioSystem().defaultMaxDistance);
  alSourcef(source, AL_GAIN, asset->gain);
  alSourcef(source, AL_PITCH, asset->pitch);
  alSourcei(source, AL_SOURCE_RELATIVE, 1);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  Audio_StartVoice(asset, voice);
  ReportPending("Error playing simple sound %d\n");
  return voice->voiceId;
}

int32_t Audio_PlaySoundAt(int32_t sound, double x, double y, double z, double referenceDistance,
                          double maxDistance, double factor, int32_t loop, float priority) {
  if (!Audio_Running()) return -1;
  AudioAsset* asset = PlayableAsset(sound);
  if (asset == nullptr) return 0;
  AudioVoice* voice = Audio_AllocVoice(sound, priority);
  if (voice == nullptr) return -1;
  Begin(voice, sound, loop, priority);
  const int32_t source = Audio_SourceOf(voice);
  ReportPending("Error prior to playing sample\n");
  alSourcei(source, AL_SOURCE_RELATIVE, 0);
  alSourcef(source, AL_GAIN, asset->gain);
  alSourcef(source, AL_PITCH, asset->pitch);
  ReportPending("Error setting sample buffer\n");
  alSourcef(source, AL_MAX_DISTANCE, static_cast<float>(maxDistance));
  alSourcei(source, AL_SOURCE_DISTANCE_MODEL, Audio_SourceDistanceModel());
  ReportPending("Error playing sample\n");
  alSourcef(source, AL_REFERENCE_DISTANCE, static_cast<float>(referenceDistance));
  alSourcef(source, AL_ROLLOFF_FACTOR, static_cast<float>(factor));
  alSource3f(source, AL_POSITION, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  ReportPending("Error updating sample position\n");
  Audio_StartVoice(asset, voice);
  return voice->voiceId;
}

int32_t Audio_PlaySound(int32_t emitter, int32_t sound, int32_t loop, float priority) {
  if (!Audio_Running()) return -1;
  ReportPending("Error prior to playing sample 2 %d\n");
  if (emitter < 0 || emitter >= Audio_EmitterSlotCount()) return -1;
  AudioEmitter* e = Audio_GetEmitter(emitter);
  if (e == nullptr) {
    DebugConsole().Output("Audio_PlaySound Attempting to play sound on inactive emitter %d\n", emitter);
    return -1;
  }
  AudioAsset* asset = PlayableAsset(sound);
  if (asset == nullptr) return 0;
  AudioVoice* voice = Audio_AllocVoice(sound, priority);
  if (voice == nullptr) return -1;
  Begin(voice, sound, loop, priority);
  Audio_EmitterJoin(voice, e);
  const int32_t source = Audio_SourceOf(voice);
  ReportPending("Error prior to playing sample %d\n");
  alSourcei(source, AL_SOURCE_RELATIVE, 0);
  alSourcef(source, AL_MAX_DISTANCE, e->maxDistance);
  alSourcei(source, AL_SOURCE_DISTANCE_MODEL, Audio_SourceDistanceModel());
  alSourcef(source, AL_GAIN, asset->gain * e->gain);
  alSourcef(source, AL_PITCH, asset->pitch * e->pitch);
  alSourcef(source, AL_REFERENCE_DISTANCE, e->referenceDistance);
  alSourcef(source, AL_ROLLOFF_FACTOR, e->falloffFactor);
  alSource3f(source, AL_POSITION, e->x, e->y, e->z);
  alSource3f(source, AL_VELOCITY, e->vx, e->vy, e->vz);
  Audio_StartVoice(asset, voice);
  ReportPending("Error playing sample %d\n");
  return voice->voiceId;
}

}  // namespace kv
