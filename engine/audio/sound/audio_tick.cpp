// Audio_Tick: the once-per-frame step of the whole audio system.
#include <algorithm>

#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_emitters.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"

namespace kv {

namespace {

void FadeTable(AudioArray<AudioAsset>& table) {
  for (int32_t i = 0; i < table.Count(); ++i) {
    AudioAsset* asset = table.Get(i);
    if (asset == nullptr || asset->gainTicks <= 0) continue;
    asset->gain = std::clamp(asset->gain + asset->gainStep, 0.0f, 1.0f);
    --asset->gainTicks;
  }
}

void TickVoice(AudioVoice* v) {
  if (v->stopCountdown != 0) {
    const int32_t c = v->stopCountdown;
    v->stopCountdown = c + 1 > 3 ? 0 : c + 1;
    if (c == 2) Audio_StopVoice(v, true);
    return;
  }
  if (v->gainTicks > 0) {
    v->gain = std::clamp(v->gain + v->gainStep, 0.0f, 1.0f);
    --v->gainTicks;
  }
  if (v->sourceIndex < 0) return;
  const AudioAsset* asset = Audio_GetSound(v->soundId);
  float gain = v->gain * (asset != nullptr ? asset->gain : 1.0f);
  if (v->emitter != nullptr) gain *= v->emitter->gain;
  alSourcef(Audio_SourceOf(v), AL_GAIN, gain);
}

// A voice on an emitter that has finished leaves it; the others follow the
// emitter's position and velocity.
void TickEmitter(AudioEmitter* e) {
  for (AudioVoice*& slot : e->voices) {
    AudioVoice* v = slot;
    if (v == nullptr) continue;
    bool playing = v->active && Audio_GetSound(v->soundId) != nullptr;
    if (playing && !v->oggPlayed) {
      int32_t state = AL_INITIAL;
      const int32_t source = Audio_SourceOf(v);
      if (source != 0) alGetSourcei(source, AL_SOURCE_STATE, &state);
      playing = state == AL_PLAYING || state == AL_PAUSED;
    }
    if (!playing) {
      v->active = false;
      v->stopCountdown = 0;
      v->stopped = false;
      v->emitter = nullptr;
      slot = nullptr;
      continue;
    }
    const int32_t source = Audio_SourceOf(v);
    alSource3f(source, AL_POSITION, e->x, e->y, e->z);
    alSource3f(source, AL_VELOCITY, e->vx, e->vy, e->vz);
    if (alGetError() != AL_NO_ERROR) DebugConsole().Output("Error updating emitter\n");
  }
}

}  // namespace

void Audio_Tick() {
  if (!Audio_Running()) return;
  AudioSystemState& a = AudioSystem();
  const AudioHooks& hooks = Audio_Hooks();

  const int64_t now = ALu_Now();
  if (a.firstTick) {
    ALu_SetLastMixTime(now);
    a.firstTick = false;
  }
  ALu_SetAudioFrameTime(now);

  if (hooks.groupTick != nullptr) hooks.groupTick();
  Audio_ListenerToMixer();
  Audio_CheckError("Audio_Tick Start");
  if (hooks.oggUpdate != nullptr) hooks.oggUpdate();

  FadeTable(a.assets);
  FadeTable(a.bufferSounds);
  FadeTable(a.queues);
  FadeTable(a.streams);

  for (int32_t i = 0; i < a.voices.Count(); ++i) {
    AudioVoice* v = a.voices.Get(i);
    if (v != nullptr && v->active) TickVoice(v);
  }

  for (int32_t i = 0; i < a.emitters.Count(); ++i) {
    AudioEmitter* e = a.emitters.Get(i);
    if (e != nullptr && e->active) TickEmitter(e);
  }

  if (hooks.recordersTick != nullptr) hooks.recordersTick();

  if (hooks.queueReleaseProcessed != nullptr) {
    for (int32_t i = 0; i < a.queues.Count(); ++i) {
      if (a.queues.Get(i) == nullptr) continue;
      AudioVoice* voice = Audio_FindQueueVoice(kQueueIdBase + i);
      if (voice != nullptr) hooks.queueReleaseProcessed(voice, false);
    }
  }
  Audio_CheckError("Audio_Tick End");
}

}  // namespace kv
