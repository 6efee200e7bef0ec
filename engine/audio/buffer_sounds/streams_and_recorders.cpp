// Streams (Ogg files named by scripts) and recorders (capture devices).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/buffer_sounds/buffer_sounds.h"
#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/base/file_system.h"
#include "engine/base/save_area.h"

namespace kv {
namespace {

struct AudioRecorder {
  int32_t rate = 16000;
  int32_t format = AL_FORMAT_MONO16;
  std::string deviceName;
  bool recording = false;
  ALCdevice_struct* device = nullptr;
};

std::vector<std::string>& DeviceNames() {
  static std::vector<std::string> names;
  return names;
}
std::vector<std::unique_ptr<AudioRecorder>>& Recorders() {
  static std::vector<std::unique_ptr<AudioRecorder>> recorders;
  return recorders;
}

}  // namespace

int32_t Audio_CreateStream(const char* fileName) {
  if (fileName == nullptr) fileName = "";
  std::string path = LoadSave_MapSavePath(fileName);
  if (path.empty() || !FileExistsOnDisk(path)) {
    path = LoadSave_MapReadPath(fileName);
    if (path.size() >= 2048 || path.empty() || !FileExistsOnDisk(path)) {
      DebugConsole().Output("audio_create_stream : could not file file '%s'\n", fileName);
      return -1;
    }
  }
  auto& table = AudioSystem().streams;
  int32_t slot = 0;
  while (slot < table.Count() && table.Get(slot) != nullptr) ++slot;
  if (slot >= kFirstVoiceId - kStreamIdBase) return -1;  // the id range is full
  if (slot == table.Count()) table.Resize(slot + 1);
  auto asset = std::make_unique<AudioAsset>();
  asset->mixerBuffer = 0;
  asset->channels = 1;
  asset->length = 0.0f;
  asset->streamed = true;
  asset->compressed = true;
  asset->fileName = path;
  asset->resolvedPath = path;
  asset->audoIndex = -1;
  table.Set(slot, std::move(asset));
  const int32_t id = kStreamIdBase + slot;
  DebugConsole().Output("create stream %d\n", id);
  return id;
}

int32_t Audio_DestroyStream(int32_t id) {
  if (!Audio_IsStreamId(id)) {
    DebugConsole().Output("audio_destroy_stream : Invalid stream id: %d\n", id);
    return -1;
  }
  AudioAsset* a = AudioSystem().streams.Get(id - kStreamIdBase);
  if (a == nullptr || a->destroyed) return -1;
  auto& voices = AudioSystem().voices;
  for (int32_t i = 0; i < voices.Count(); ++i) {
    AudioVoice* v = voices.Get(i);
    if (v != nullptr && v->active && v->soundId == id) Audio_StopVoice(v, true);
  }
  a->destroyed = true;
  return 1;
}

int32_t Audio_EnumerateRecorders() {
  auto& names = DeviceNames();
  names.clear();
  const char* list = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
  while (list != nullptr && *list != '\0') {
    names.emplace_back(list);
    list += names.back().size() + 1;
  }
  return static_cast<int32_t>(names.size());
}

int32_t Audio_RecorderInfo(int32_t index) {
  const auto& names = DeviceNames();
  const int32_t count = static_cast<int32_t>(names.size());
  if (index < 0 || index > count) {
    DebugConsole().Output("audio_get_recorder_info: device %d not available\n", index);
    return -1;
  }
  if (index == count || names[static_cast<size_t>(index)].empty()) {
    DebugConsole().Output("audio_get_recorder_info: device %d no longer attached\n", index);
    return -1;
  }
  return DsMap_CreateFromPairs({{"name", 0, names[static_cast<size_t>(index)].c_str()},
                                {"index", double(index), nullptr},
                                {"data_format", 4, nullptr},
                                {"sample_rate", 16000, nullptr},
                                {"channels", 0, nullptr}});
}

int32_t Audio_StartRecording(int32_t index) {
  const auto& names = DeviceNames();
  const int32_t count = static_cast<int32_t>(names.size());
  if (index < 0 || index > count) {
    DebugConsole().Output("audio_start_recording: device %d out of range\n", index);
    return -1;
  }
  if (index == count || names[static_cast<size_t>(index)].empty()) {
    DebugConsole().Output("audio_start_recording: device %d not available\n", index);
    return -1;
  }
  const std::string& name = names[static_cast<size_t>(index)];
  auto& recorders = Recorders();
  for (const auto& r : recorders) {
    if (r && r->deviceName == name && r->recording) {
      DebugConsole().Output("audio_start_recording: device %d already recording\n", index);
      return -1;
    }
  }
  size_t slot = 0;
  while (slot < recorders.size() && recorders[slot]) ++slot;
  ALCdevice_struct* device = alcCaptureOpenDevice(name.c_str(), 16000, AL_FORMAT_MONO16, 32000);
  Audio_CheckError("alcCaptureOpenDevice");
  if (device == nullptr) {
    DebugConsole().Output("audio_start_recording : Unable to open recording device '%s'\n", name.c_str());
    return -1;
  }
  if (slot == recorders.size()) recorders.emplace_back();
  recorders[slot] = std::make_unique<AudioRecorder>();
  recorders[slot]->deviceName = name;
  recorders[slot]->device = device;
  alcCaptureStart(device);
  Audio_CheckError("alcCaptureStart");
  recorders[slot]->recording = true;
  return static_cast<int32_t>(slot);
}

int32_t Audio_StopRecording(int32_t index) {
  auto& recorders = Recorders();
  if (index >= 0 && static_cast<size_t>(index) < recorders.size() && recorders[static_cast<size_t>(index)] &&
      recorders[static_cast<size_t>(index)]->recording) {
    AudioRecorder* r = recorders[static_cast<size_t>(index)].get();
    alcCaptureStop(r->device);
    alcCaptureCloseDevice(r->device);
    recorders[static_cast<size_t>(index)].reset();
    return 0;
  }
  DebugConsole().Output("audio_stop_recording : recorder %d is not currently recording\n", index);
  return -1;
}

// No capture device delivers samples in this mixer, so recorders never
// exist and there is nothing to collect.
void Audio_RecordersTick() {}

void Audio_StopAllRecorders() {
  auto& recorders = Recorders();
  for (size_t i = 0; i < recorders.size(); ++i) {
    if (recorders[i]) Audio_StopRecording(static_cast<int32_t>(i));
  }
  recorders.clear();
}

void BufferSounds_InstallHooks() {
  AudioHooks& h = Audio_Hooks();
  h.queueReleaseProcessed = &Audio_ReleaseQueueBuffers;
  h.recordersTick = &Audio_RecordersTick;
  h.recordersStopAll = &Audio_StopAllRecorders;
}

}  // namespace kv
