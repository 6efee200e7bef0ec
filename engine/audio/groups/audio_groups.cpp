#include "engine/audio/groups/audio_groups.h"

#include <cstdio>
#include <cstring>

#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/base/file_io.h"

namespace kv {
namespace {

std::vector<std::unique_ptr<AudioGroup>>& Groups() {
  static std::vector<std::unique_ptr<AudioGroup>> groups;
  return groups;
}

const char* StateName(int32_t state) {
  switch (state) {
    case kGroupUnloaded: return "Unloaded";
    case kGroupLoading: return "Loading...";
    case kGroupLoaded: return "Loaded";
    default: return "Unloading...";
  }
}

void SetState(AudioGroup* g, int32_t state) {
  if (g->state == state) return;
  g->state = state;
  DebugConsole().Output("Audio group %d -> %s\n", g->index, StateName(state));
}

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

void PrepareGroup(AudioGroup* g) {
  for (AudioAsset* asset : g->assets) {
    Audio_PrepareAsset(asset, g->index);
    MutexLock hold(g->lock);
    ++g->loaded;
    g->progress = g->assetCount > 0 ? g->loaded * 100 / g->assetCount : 100;
  }
}

int LoaderBody(Thread* thread) {
  PrepareGroup(static_cast<AudioGroup*>(thread->UserData()));
  return 0;
}

int32_t GroupOfVoice(const AudioVoice* v) {
  const AudioAsset* a = Audio_GetSound(v->soundId);
  return a != nullptr ? a->group : -1;
}

}  // namespace

AudioGroupServices& AudioGroup_Services() {
  static AudioGroupServices services;
  return services;
}

void AudioGroup_Create(int32_t n) {
  AudioGroup_Destroy();
  for (int32_t i = 0; i < n; ++i) {
    auto g = std::make_unique<AudioGroup>();
    g->index = i;
    Groups().push_back(std::move(g));
  }
}

void AudioGroup_SetName(int32_t group, const char* name) {
  if (AudioGroup* g = AudioGroup_Get(group)) g->name = name != nullptr ? name : "";
}

int32_t AudioGroup_Count() { return static_cast<int32_t>(Groups().size()); }

AudioGroup* AudioGroup_Get(int32_t group) {
  return group >= 0 && group < AudioGroup_Count() ? Groups()[static_cast<size_t>(group)].get() : nullptr;
}

void AudioGroup_BuildLists() {
  const auto& names = AudioSystem().groupNames;
  if (AudioGroup_Count() != static_cast<int32_t>(names.size())) {
    AudioGroup_Create(static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) AudioGroup_SetName(static_cast<int32_t>(i), names[i].c_str());
  }
  if (Groups().empty()) return;
  for (auto& g : Groups()) {
    g->assets.clear();
    g->assetCount = g->listed = 0;
  }
  const auto& assets = AudioSystem().assets;
  for (int32_t i = 0; i < assets.Count(); ++i) {
    AudioAsset* a = assets.Get(i);
    if (a == nullptr) continue;
    if (AudioGroup* g = AudioGroup_Get(a->group)) {
      g->assets.push_back(a);
      g->assetCount = g->listed = static_cast<int32_t>(g->assets.size());
    }
  }
}

bool AudioGroup_ParseFile(const std::vector<uint8_t>& file, std::vector<AudioDataRecord>* entries) {
  entries->clear();
  if (file.size() < 20 || std::memcmp(file.data() + 8, "AUDO", 4) != 0 || Read32(file, 12) == 0) return false;
  const uint64_t count = Read32(file, 16);
  if (20 + count * 4 > file.size()) return false;  // the offset list itself must be there
  entries->resize(static_cast<size_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const uint64_t offset = Read32(file, 20 + i * 4);
    if (offset == 0 || offset + 4 > file.size()) continue;
    const uint64_t length = Read32(file, static_cast<size_t>(offset));
    if (offset + 4 + length > file.size()) continue;  // runs past the end: no entry
    (*entries)[i] = AudioDataRecord{file.data() + offset + 4, static_cast<uint32_t>(length)};
  }
  return true;
}

bool AudioGroup_LoadFile(int32_t group) {
  AudioGroup* g = group > 0 ? AudioGroup_Get(group) : nullptr;
  if (g == nullptr || g->assets.empty()) return false;
  if (g->state != kGroupUnloaded) return false;
  char name[128];
  std::snprintf(name, sizeof name, "audiogroup%d.dat", group);
  std::optional<FileBytes> bytes = LoadSave_ReadBundleFile(name);
  if (!bytes) {
    DebugConsole().Output("Failed to load %s\n", name);
    return false;
  }
  std::vector<AudioDataRecord> entries;
  g->fileData = std::move(*bytes);
  if (!AudioGroup_ParseFile(g->fileData, &entries)) {
    DebugConsole().Output("Format error loading %s\n", name);
    g->fileData = {};
    return false;
  }
  SetState(g, kGroupLoading);
  {
    MutexLock hold(g->lock);
    g->loaded = 0;
    g->progress = 0;
  }
  Audio_WAVs(entries, group);
  if (g->loader) g->loader->WaitForExit();
  g->loader = std::make_unique<Thread>();
  if (!g->loader->Start(&LoaderBody, g, Thread::kPriorityNormal)) {
    // No thread: prepare here so the group still loads.
    PrepareGroup(g);
  }
  return true;
}

bool AudioGroup_Unload(int32_t group) {
  AudioGroup* g = group > 0 ? AudioGroup_Get(group) : nullptr;
  if (g == nullptr || g->state != kGroupLoaded) return false;
  SetState(g, kGroupUnloading);
  Audio_StopGroup(group);
  return true;
}

bool AudioGroup_IsLoaded(int32_t group) {
  if (group == 0) return true;
  const AudioGroup* g = AudioGroup_Get(group);
  return g != nullptr && g->state == kGroupLoaded;
}

int32_t AudioGroup_Progress(int32_t group) {
  if (group == 0) return 100;
  AudioGroup* g = AudioGroup_Get(group);
  if (g == nullptr) return 0;
  if (g->state == kGroupLoaded) return 100;
  if (g->state != kGroupLoading || !g->loader) return 0;
  MutexLock hold(g->lock);
  return g->progress;
}

std::string AudioGroup_Name(int32_t group) {
  const AudioGroup* g = AudioGroup_Get(group);
  return g != nullptr ? g->name : "<undefined>";
}

void Audio_StopGroup(int32_t group) {
  auto& voices = AudioSystem().voices;
  for (int32_t i = 0; i < voices.Count(); ++i) {
    AudioVoice* v = voices.Get(i);
    if (v != nullptr && v->active && GroupOfVoice(v) == group) Audio_StopSound(v->voiceId);
  }
}

void Audio_SetGroupGain(int32_t group, float gain, int32_t milliseconds) {
  const auto& assets = AudioSystem().assets;
  for (int32_t i = 0; i < assets.Count(); ++i) {
    const AudioAsset* a = assets.Get(i);
    if (a != nullptr && a->group == group) Audio_SetSoundGain(i, gain, milliseconds);
  }
}

bool Audio_GroupIsSilent(int32_t group) {
  auto& voices = AudioSystem().voices;
  for (int32_t i = 0; i < voices.Count(); ++i) {
    const AudioVoice* v = voices.Get(i);
    if (v != nullptr && v->active && GroupOfVoice(v) == group) return false;
  }
  return true;
}

void AudioGroup_Tick() {
  for (int32_t i = 1; i < AudioGroup_Count(); ++i) {
    AudioGroup* g = Groups()[static_cast<size_t>(i)].get();
    if (g->state == kGroupUnloading) {
      if (!Audio_GroupIsSilent(i)) continue;
      for (AudioAsset* a : g->assets) {
        a->DropMixerBuffer();
        a->hasEntry = false;
        a->entryData = nullptr;
        a->entryLength = 0;
        a->data = nullptr;
        a->dataLength = 0;
      }
      g->fileData = {};
      SetState(g, kGroupUnloaded);
    } else if (g->state == kGroupLoading && g->loader && !g->loader->IsRunning()) {
      g->loader->WaitForExit();
      SetState(g, kGroupLoaded);
      if (AudioGroup_Services().postMapEvent != nullptr) {
        const int32_t map = DsMap_CreateFromPairs({{"type", 0, "audiogroup_load"}, {"group_id", double(i), nullptr}});
        AudioGroup_Services().postMapEvent(map, 72);
      }
    }
  }
}

void AudioGroup_Destroy() {
  for (auto& g : Groups()) {
    if (g->loader) g->loader->WaitForExit();
  }
  Groups().clear();
}

void AudioGroup_InstallHooks() {
  AudioHooks& h = Audio_Hooks();
  h.groupIsLoaded = &AudioGroup_IsLoaded;
  h.groupBuildLists = &AudioGroup_BuildLists;
  h.groupTick = &AudioGroup_Tick;
  h.groupDestroyAll = &AudioGroup_Destroy;
}

}  // namespace kv
