// Emitters: script-owned points that sounds play on, and the voices that
// join and leave them.
#include "engine/audio/sound/audio_emitters.h"

#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"

namespace kv {

namespace {

constexpr int32_t kEmitterGrowth = 8;

void ResetEmitter(AudioEmitter* e) {
  *e = AudioEmitter{};
  e->listenerMask = AudioSystem().listenerMask;
}

// Voices on the emitter that play and are not being stopped.
bool PlayingOn(const AudioVoice* v) {
  return v != nullptr && v->active && v->stopCountdown == 0 && v->sourceIndex >= 0;
}

}  // namespace

AudioEmitter* Audio_EmitterSlot(int32_t emitter) { return AudioSystem().emitters.Get(emitter); }

int32_t Audio_EmitterSlotCount() { return AudioSystem().emitters.Count(); }

AudioEmitter* Audio_GetEmitter(int32_t emitter) {
  AudioEmitter* e = Audio_EmitterSlot(emitter);
  return e != nullptr && e->active ? e : nullptr;
}

int32_t Audio_EmitterCreate() {
  if (!Audio_Running()) return -1;
  AudioArray<AudioEmitter>& table = AudioSystem().emitters;
  for (int32_t i = 0; i < table.Count(); ++i) {
    AudioEmitter* e = table.Get(i);
    if (e == nullptr) e = table.Set(i, std::make_unique<AudioEmitter>());
    if (!e->active) {
      ResetEmitter(e);
      e->active = true;
      return i;
    }
  }
  const int32_t index = table.Count();
  table.Resize(index + kEmitterGrowth);
  AudioEmitter* e = table.Set(index, std::make_unique<AudioEmitter>());
  ResetEmitter(e);
  e->active = true;
  return index;
}

void Audio_EmitterFree(int32_t emitter) {
  if (!Audio_Running()) return;
  AudioEmitter* e = Audio_EmitterSlot(emitter);
  if (e == nullptr) return;
  // Stopping may change the list (a released voice leaves it): go by copy.
  const std::vector<AudioVoice*> voices = e->voices;
  for (AudioVoice* v : voices) {
    if (PlayingOn(v)) Audio_StopSound(v->voiceId);
  }
  e->active = false;
}

bool Audio_EmitterExists(int32_t emitter) { return Audio_Running() && Audio_GetEmitter(emitter) != nullptr; }

void Audio_EmitterPosition(int32_t emitter, float x, float y, float z) {
  if (!Audio_Running()) return;
  if (AudioEmitter* e = Audio_EmitterSlot(emitter)) {
    e->x = x;
    e->y = y;
    e->z = z;
  }
}

void Audio_EmitterVelocity(int32_t emitter, float vx, float vy, float vz) {
  if (!Audio_Running()) return;
  if (AudioEmitter* e = Audio_EmitterSlot(emitter)) {
    e->vx = vx;
    e->vy = vy;
    e->vz = vz;
  }
}

void Audio_EmitterGain(int32_t emitter, float gain) {
  if (!Audio_Running()) return;
  AudioEmitter* e = Audio_EmitterSlot(emitter);
  if (e != nullptr && gain >= 0.0f) e->gain = gain;
}

void Audio_EmitterPitch(int32_t emitter, float pitch) {
  if (!Audio_Running()) return;
  AudioEmitter* e = Audio_EmitterSlot(emitter);
  if (e == nullptr || !(pitch >= 0.0f)) return;
  e->pitch = pitch;
  for (AudioVoice* v : e->voices) {
    if (!PlayingOn(v)) continue;
    const AudioAsset* asset = Audio_GetSound(v->soundId);
    if (asset != nullptr) alSourcef(Audio_SourceOf(v), AL_PITCH, asset->pitch * e->pitch);
  }
}

void Audio_EmitterFalloff(int32_t emitter, float referenceDistance, float maxDistance, float factor) {
  if (!Audio_Running()) return;
  AudioEmitter* e = Audio_EmitterSlot(emitter);
  if (e == nullptr) return;
  e->referenceDistance = referenceDistance;
  e->maxDistance = maxDistance;
  e->falloffFactor = factor;
  for (AudioVoice* v : e->voices) {
    if (!Audio_VoiceIsActive(v)) continue;
    const int32_t source = Audio_SourceOf(v);
    alSourcef(source, AL_MAX_DISTANCE, maxDistance);
    alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, factor);
    if (alGetError() != AL_NO_ERROR) DebugConsole().Output("Error updating emitter\n");
  }
}

void Audio_EmitterSetListenerMask(int32_t emitter, uint32_t mask) {
  if (!Audio_Running()) return;
  if (AudioEmitter* e = Audio_EmitterSlot(emitter)) e->listenerMask = mask;
}

double Audio_EmitterGet(int32_t emitter, EmitterField field) {
  const AudioEmitter* e = Audio_Running() ? Audio_EmitterSlot(emitter) : nullptr;
  if (e == nullptr) return field == EmitterField::Pitch ? 1.0 : 0.0;
  switch (field) {
    case EmitterField::X: return e->x;
    case EmitterField::Y: return e->y;
    case EmitterField::Z: return e->z;
    case EmitterField::VX: return e->vx;
    case EmitterField::VY: return e->vy;
    case EmitterField::VZ: return e->vz;
    case EmitterField::Gain: return e->gain;
    case EmitterField::Pitch: return e->pitch;
  }
  return 0.0;
}

uint32_t Audio_EmitterGetListenerMask(int32_t emitter) {
  const AudioEmitter* e = Audio_Running() ? Audio_EmitterSlot(emitter) : nullptr;
  return e != nullptr ? e->listenerMask : 1u;
}

void Audio_EmitterJoin(AudioVoice* voice, AudioEmitter* emitter) {
  if (voice == nullptr || emitter == nullptr) return;
  voice->emitter = emitter;
  voice->listenerMask = emitter->listenerMask;
  for (AudioVoice*& slot : emitter->voices) {
    if (slot == nullptr || !slot->active) {
      slot = voice;
      return;
    }
  }
  emitter->voices.push_back(voice);
}

void Audio_EmitterLeave(AudioVoice* voice) {
  if (voice == nullptr || voice->emitter == nullptr) return;
  for (AudioVoice*& slot : voice->emitter->voices) {
    if (slot == voice) slot = nullptr;
  }
  voice->emitter = nullptr;
}

}  // namespace kv
