// Start-up and shutdown of the audio system, the mixer sources behind the
// voices, and changing the channel count.
#include <algorithm>

#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_emitters.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"

namespace kv {

namespace {

// Detaches every source's buffer and deletes the sources. Sources still
// playing (Ogg channels) are stopped first so that the detach is accepted.
void DeleteSources() {
  std::vector<int32_t>& sources = AudioSystem().sources;
  for (int32_t source : sources) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
  }
  if (!sources.empty()) alDeleteSources(static_cast<int32_t>(sources.size()), sources.data());
  sources.clear();
}

// Every voice leaves its emitter and every play queue forgets its voice.
void UnlinkVoices() {
  AudioSystemState& a = AudioSystem();
  for (int32_t i = 0; i < a.voices.Count(); ++i) {
    if (AudioVoice* voice = a.voices.Get(i)) Audio_EmitterLeave(voice);
  }
  for (int32_t i = 0; i < a.queues.Count(); ++i) {
    if (AudioAsset* queue = a.queues.Get(i)) queue->queueVoice = nullptr;
  }
}

}  // namespace

void Audio_Init(const void* hardware) {
  AudioSystemState& a = AudioSystem();
  a.hardware = hardware;
  if (a.disabled) {
    a.inUse = false;
    return;
  }
  if (!a.inUse) return;
  if (!a.listener) a.listener = std::make_unique<AudioListener>();
  Audio_CreateSources(a.channelCount + 1);
  alDistanceModel(AL_INVERSE_DISTANCE);
  *a.listener = AudioListener{};
  alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
  const float orientation[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
  alListenerfv(AL_ORIENTATION, orientation);
  Audio_CheckError("Audio_Init");
}

void Audio_CreateSources(int32_t n) {
  AudioSystemState& a = AudioSystem();
  n = std::max(n, 0);
  a.channelCount = n - 1;
  a.sources.assign(static_cast<size_t>(n), 0);
  if (n > 0) alGenSources(n, a.sources.data());
  const int32_t code = alGetError();
  if (code != AL_NO_ERROR) DebugConsole().Output("Error creating audio sources %d\n", code);
  if (Audio_Hooks().oggInit != nullptr) Audio_Hooks().oggInit(4, n);
  a.channelCount = n;
  Audio_CheckError("Audio_CreateSources");
}

void Audio_SetChannelCount(int32_t n) {
  if (!Audio_Running()) return;
  AudioSystemState& a = AudioSystem();
  n = std::clamp(n, 2, kAudioMaxChannels);
  n += n % 4;
  if (n == Audio_SourceCount()) return;
  DebugConsole().Output("Audio setting channel count to %d\n", n);
  Audio_StopAll(true);
  if (Audio_Hooks().oggStopAll != nullptr) Audio_Hooks().oggStopAll();
  DeleteSources();
  UnlinkVoices();
  a.voices.Clear();
  Audio_CreateSources(n);
}

void Audio_Shutdown() {
  AudioSystemState& a = AudioSystem();
  if (a.inUse && !a.disabled) {
    const AudioHooks& hooks = Audio_Hooks();
    if (hooks.recordersStopAll != nullptr) hooks.recordersStopAll();
    Audio_StopAll(true);
    if (hooks.oggStopAll != nullptr) hooks.oggStopAll();
    if (hooks.groupDestroyAll != nullptr) hooks.groupDestroyAll();
    for (int32_t i = 0; i < a.emitters.Count(); ++i) {
      if (AudioEmitter* emitter = a.emitters.Get(i)) emitter->voices.clear();
    }
    DeleteSources();
  }
  // The tables go in every case, so that the next run (a game change) starts
  // from nothing; the mixer buffers are deleted while the output is open.
  UnlinkVoices();
  a.assets.Clear();
  a.voices.Clear();
  a.names.clear();
  a.bufferSounds.Clear();
  a.queues.Clear();
  a.streams.Clear();
  a.emitters.Clear();
  a.groupNames.clear();
  a.sources.clear();
  a.listener.reset();
  a.channelCount = kAudioChannelsBeforeStart;
  a.listenerMask = 1;
  a.falloffModel = 0;
  a.firstTick = true;
}

}  // namespace kv
