// Sync groups: several Ogg sounds (stems) mixed sample-aligned into one
// mixer source by a thread of the group's own. Each stem sits at the group
// position modulo its own length; its loudness follows its sound's gain,
// ramped across each 16384-byte block; silent stems are not decoded.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/ogg/ogg_threads.h"

namespace kv {

constexpr int32_t kSyncBlockBytes = 16384;
constexpr int32_t kSyncDefaultCapacity = 32;

struct OggSyncGroup : OggThread {
  bool looping = false;
  bool playing = false;
  bool startRequest = false, stopRequest = false, pauseRequest = false, resumeRequest = false;
  bool finished = false;
  int32_t capacity = kSyncDefaultCapacity;
  int32_t count = 0;       // sounds added (may exceed the capacity)
  int32_t inUse = 0;       // stems mixed since the last start
  int32_t source = 0;
  int32_t buffers[2] = {0, 0};
  alignas(128) int16_t blocks[2][kSyncBlockBytes / 2] = {};
  int32_t currentBlock = 0;
  int64_t mixPosition = 0;
  int64_t playedBase = 0;
  int32_t restarts = 0;

  // One pass of the group's thread; false when it is to end.
  bool SyncPass();
  // Mixes every stem in use into blocks[block] at the mix position.
  void MixBlock(int32_t block);
  // Decodes one piece of `stem` and adds it into blocks[block] with the
  // gain ramp; the decoded byte count.
  int32_t FillMix(SOggChannel& stem, int32_t block);
  void Leave();
};

int32_t Audio_CreateSyncGroup(bool looping);
void Audio_DestroySyncGroup(int32_t group);
// The sound's position in the group, or -1.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t sound);
// Adds an asset as the group's next stem; its position (0 without group).
int32_t SyncGroup_AddSound(int32_t group, AudioAsset* asset);
void Audio_StartSyncGroup(int32_t group);
void Audio_StopSyncGroup(int32_t group);
void Audio_PauseSyncGroup(int32_t group);
void Audio_ResumeSyncGroup(int32_t group);
bool Audio_SyncGroupIsPlaying(int32_t group);
double Audio_SyncGroupTrackPos(int32_t group);
OggSyncGroup* SyncGroup_Get(int32_t group);
int32_t SyncGroup_Count();
// From the Ogg update: prints texts, destroys finished groups.
void SyncGroup_Update();
void SyncGroup_DestroyAll();
// The group shown by the sync-group overlay.
int32_t& SyncGroup_DebugIndex();
// When false, groups get no thread: tests drive SyncPass() by hand.
void SyncGroup_SetThreadsRun(bool run);

}  // namespace kv
