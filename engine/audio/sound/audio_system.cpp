// The audio system's state, switches, lookups and the mixer error check.
#include "engine/audio/sound/audio_system.h"

#include <cstring>

#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/core/console.h"

namespace kv {

AudioAsset::~AudioAsset() {
  DropMixerBuffer();
  queueVoice = nullptr;
}

void AudioAsset::DropMixerBuffer() {
  if (mixerBuffer > 0 && alIsBuffer(mixerBuffer)) {
    alDeleteBuffers(1, &mixerBuffer);
    mixerBuffer = -1;
  }
}

AudioServices& Audio_Services() {
  static AudioServices services;
  return services;
}

AudioHooks& Audio_Hooks() {
  static AudioHooks hooks;
  return hooks;
}

AudioSystemState& AudioSystem() {
  static AudioSystemState state;
  return state;
}

void Audio_Configure(bool noAudio, bool newAudioSelected) {
  AudioSystemState& a = AudioSystem();
  a.disabled = noAudio;
  a.inUse = newAudioSelected;
}

bool Audio_Running() {
  const AudioSystemState& a = AudioSystem();
  return !a.disabled && a.inUse;
}

int32_t Audio_SystemNumber() { return AudioSystem().inUse ? 1 : 0; }

bool Audio_GroupsDeclared() { return !AudioSystem().groupNames.empty(); }

int Audio_CheckError(const char* label) {
  const int32_t code = alGetError();
  if (code == AL_NO_ERROR) return 0;
  char line[512];
  const int n = label != nullptr ? std::snprintf(line, sizeof line, "OpenAL error: %d (%s)\n", code, label)
                                 : std::snprintf(line, sizeof line, "OpenAL error: %d\n", code);
  DebugConsole().Output("%s", line);
  return n;
}

AudioAsset* Audio_GetSound(int32_t id) {
  AudioSystemState& a = AudioSystem();
  if (id >= 0 && id < a.assets.Count()) return a.assets.Get(id);
  if (Audio_IsBufferSoundId(id)) return a.bufferSounds.Get(id - kBufferSoundIdBase);
  if (Audio_IsQueueId(id)) return a.queues.Get(id - kQueueIdBase);
  if (Audio_IsStreamId(id)) {
    AudioAsset* stream = a.streams.Get(id - kStreamIdBase);
    return stream != nullptr && !stream->destroyed ? stream : nullptr;
  }
  return nullptr;
}

int32_t Audio_FindByName(const char* name) {
  if (name == nullptr) return -1;
  const AudioSystemState& a = AudioSystem();
  int32_t found = -1;
  for (size_t i = 0; i < a.names.size(); ++i) {
    if (a.names[i].has_value() && std::strcmp(a.names[i]->c_str(), name) == 0) found = static_cast<int32_t>(i);
  }
  return found;
}

int32_t Audio_NameCount() { return static_cast<int32_t>(AudioSystem().names.size()); }

const char* Audio_NameAt(int32_t index) {
  const AudioSystemState& a = AudioSystem();
  if (index < 0 || index >= Audio_NameCount()) return nullptr;
  const auto& name = a.names[static_cast<size_t>(index)];
  return name.has_value() ? name->c_str() : nullptr;
}

int32_t Audio_SourceOf(const AudioVoice* voice) {
  const AudioSystemState& a = AudioSystem();
  if (voice == nullptr || voice->sourceIndex < 0 || voice->sourceIndex >= static_cast<int32_t>(a.sources.size())) {
    return 0;
  }
  return a.sources[static_cast<size_t>(voice->sourceIndex)];
}

int32_t Audio_SourceCount() { return static_cast<int32_t>(AudioSystem().sources.size()); }

std::string Audio_GetDeviceName() {
  const char* name = alcGetString(alcGetContextsDevice(alcGetCurrentContext()), ALC_DEVICE_SPECIFIER);
  return name != nullptr ? name : "";
}

int32_t Audio_FadeFrames(int32_t milliseconds) {
  double rate = Audio_Services().framesPerSecond != nullptr ? Audio_Services().framesPerSecond() : 30.0;
  int32_t fps = 0;
  if (rate >= 1.0 && rate < 2147483647.0) fps = static_cast<int32_t>(rate);
  // A rate of 0 or less (or not a number) has no milliseconds per frame.
  const int32_t perFrame = fps > 0 ? 1000 / fps : 0;
  int32_t frames = perFrame != 0 ? milliseconds / perFrame : milliseconds;
  return frames <= 0 ? 1 : frames;
}

}  // namespace kv
