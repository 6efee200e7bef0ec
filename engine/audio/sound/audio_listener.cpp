// The listener (index 0, "default"), the master gain, listener masks and
// the falloff model.
#include <cmath>

#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio_emitters.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"
#include "engine/data/ds/ds_entries.h"

namespace kv {

namespace {

AudioListener* Listener(int32_t index) {
  if (!Audio_Running() || index != 0) return nullptr;
  return AudioSystem().listener.get();
}

constexpr int32_t kMixerModels[7] = {
    AL_NONE,           AL_INVERSE_DISTANCE,           AL_INVERSE_DISTANCE_CLAMPED, AL_LINEAR_DISTANCE,
    AL_LINEAR_DISTANCE_CLAMPED, AL_EXPONENT_DISTANCE, AL_EXPONENT_DISTANCE_CLAMPED,
};

bool KnownModel(int32_t model) { return model >= 0 && model <= 6; }

void Set3(float* v, float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

}  // namespace

void Audio_ListenerPosition(int32_t index, float x, float y, float z) {
  if (AudioListener* l = Listener(index)) Set3(l->position, x, y, z);
}

void Audio_ListenerVelocity(int32_t index, float vx, float vy, float vz) {
  if (AudioListener* l = Listener(index)) Set3(l->velocity, vx, vy, vz);
}

void Audio_ListenerOrientation(int32_t index, const float lookAtAndUp[6]) {
  if (AudioListener* l = Listener(index)) {
    Set3(l->lookAt, lookAtAndUp[0], lookAtAndUp[1], lookAtAndUp[2]);
    Set3(l->up, lookAtAndUp[3], lookAtAndUp[4], lookAtAndUp[5]);
  }
}

int32_t Audio_ListenerGetData(int32_t index) {
  const AudioListener* l = Listener(index);
  if (l == nullptr) return -1;
  return DsMap_CreateFromPairs({
      {"x", l->position[0], nullptr},
      {"y", l->position[1], nullptr},
      {"z", l->position[2], nullptr},
      {"vx", l->velocity[0], nullptr},
      {"vy", l->velocity[1], nullptr},
      {"vz", l->velocity[2], nullptr},
      {"lookat_x", l->lookAt[0], nullptr},
      {"lookat_y", l->lookAt[1], nullptr},
      {"lookat_z", l->lookAt[2], nullptr},
      {"up_x", l->up[0], nullptr},
      {"up_y", l->up[1], nullptr},
      {"up_z", l->up[2], nullptr},
  });
}

void Audio_ListenerToMixer() {
  const AudioListener* l = AudioSystem().listener.get();
  if (l == nullptr || alcGetCurrentContext() == nullptr) return;
  alListener3f(AL_POSITION, l->position[0], l->position[1], l->position[2]);
  int32_t code = alGetError();
  if (code != AL_NO_ERROR) DebugConsole().Output("Error setting listener position %d\n", code);
  alListener3f(AL_VELOCITY, l->velocity[0], l->velocity[1], l->velocity[2]);
  code = alGetError();
  if (code != AL_NO_ERROR) DebugConsole().Output("Error setting listener velocity %d\n", code);
  const float orientation[6] = {l->lookAt[0], l->lookAt[1], l->lookAt[2], l->up[0], l->up[1], l->up[2]};
  alListenerfv(AL_ORIENTATION, orientation);
  code = alGetError();
  if (code != AL_NO_ERROR) DebugConsole().Output("Error setting listener orientation %d\n", code);
}

void Audio_SetMasterGain(int32_t index, float gain) {
  AudioListener* l = Listener(index);
  if (l == nullptr) return;
  l->gain = gain >= 0.0f ? gain : 0.0f;  // also for NaN
  alListenerf(AL_GAIN, l->gain);
}

double Audio_GetMasterGain(int32_t index) {
  const AudioListener* l = Listener(index);
  return l != nullptr ? l->gain : 0.0;
}

int32_t Audio_GetListenerCount() { return 1; }

int32_t Audio_GetListenerInfo(int32_t index) {
  if (Listener(index) == nullptr) return -1;
  return DsMap_CreateFromPairs({
      {"name", 0, "default"},
      {"mask", 1, nullptr},
      {"index", 0, nullptr},
  });
}

uint32_t Audio_GetListenerMask() { return AudioSystem().listenerMask; }

void Audio_SetListenerMask(uint32_t mask) {
  if (Audio_Running()) AudioSystem().listenerMask = mask;
}

void Audio_FalloffSetModel(int32_t model) {
  if (!Audio_Running()) return;
  AudioSystem().falloffModel = model;
  if (KnownModel(model)) {
    alDistanceModel(kMixerModels[model]);
  } else {
    DebugConsole().Output("Attempting to set audio falloff to unknown model\n");
  }
}

int32_t Audio_SourceDistanceModel() {
  const int32_t model = AudioSystem().falloffModel;
  if (KnownModel(model)) return kMixerModels[model];
  DebugConsole().Output("Audio falloff is an unknown model\n");
  return -1;
}

}  // namespace kv
