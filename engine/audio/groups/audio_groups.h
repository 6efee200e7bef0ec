// Audio groups: sounds whose data lives in "audiogroup%d.dat" beside the
// game, loaded and unloaded by scripts. A load reads the file on the calling
// thread, then a loader thread prepares the group's sounds; the per-frame
// step notices the end, marks the group loaded and posts the Save-Load
// event 72. An unload waits for the group's voices to stop before the data
// is freed. Main thread, except the loader.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/assets/archive_sounds.h"
#include "engine/audio/sound/audio_records.h"
#include "engine/core/threads.h"

namespace kv {

enum AudioGroupState : int32_t {
  kGroupUnloaded = 0,
  kGroupLoading = 1,
  kGroupLoaded = 2,
  kGroupUnloading = 3,
};

struct AudioGroup {
  int32_t state = kGroupUnloaded;
  int32_t index = 0;
  int32_t assetCount = 0;
  int32_t listed = 0;
  int32_t loaded = 0;
  int32_t progress = 0;  // guarded by `lock`
  std::vector<uint8_t> fileData;
  std::string name;
  std::unique_ptr<Thread> loader;
  Mutex lock{"AudioGroupLoader"};
  std::vector<AudioAsset*> assets;  // asset-table order
};

// What the groups need from the runner. Unset: the event is not posted.
struct AudioGroupServices {
  // Posts a map (from the data-structure registry) as asynchronous event n.
  void (*postMapEvent)(int32_t map, int eventNumber) = nullptr;
};
AudioGroupServices& AudioGroup_Services();

void AudioGroup_Create(int32_t n);
void AudioGroup_SetName(int32_t group, const char* name);
int32_t AudioGroup_Count();
AudioGroup* AudioGroup_Get(int32_t group);
// Makes one record per declared group name (when none exist) and lists each
// group's assets.
void AudioGroup_BuildLists();
bool AudioGroup_LoadFile(int32_t group);
// Parses a group file image; false on a bad tag or an empty AUDO chunk.
// Entries that fall outside the image are left empty.
bool AudioGroup_ParseFile(const std::vector<uint8_t>& file, std::vector<AudioDataRecord>* entries);
bool AudioGroup_Unload(int32_t group);
bool AudioGroup_IsLoaded(int32_t group);
int32_t AudioGroup_Progress(int32_t group);
std::string AudioGroup_Name(int32_t group);
void Audio_StopGroup(int32_t group);
void Audio_SetGroupGain(int32_t group, float gain, int32_t milliseconds);
bool Audio_GroupIsSilent(int32_t group);
void AudioGroup_Tick();
void AudioGroup_Destroy();

// Installs the group entries into Audio_Hooks().
void AudioGroup_InstallHooks();

}  // namespace kv
