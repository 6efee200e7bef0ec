// The streaming threads and the main-thread side of Ogg playback: source s
// is served by thread s mod 4, channel s div 4. Requests and busy bytes are
// exchanged under each thread's "OggMutex"; a thread's messages collect in
// its text and are printed by the main thread in OggAudio_Update.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ogg/ogg_channel.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/core/threads.h"

namespace kv {

constexpr int32_t kOggThreadCount = 4;
constexpr size_t kOggTextMax = 2047;

struct OggThread {
  OggThread() : lock("OggMutex") {}
  std::string text;  // at most kOggTextMax characters
  bool quit = false;
  bool created = false;
  int32_t index = 0;
  std::vector<std::unique_ptr<SOggChannel>> channels;
  std::vector<uint8_t> snapshot;
  Mutex lock;
  std::unique_ptr<Thread> thread;

  // Appends a message (each at most 255 characters) under the lock.
  [[gnu::format(printf, 2, 3)]] void Message(const char* format, ...);
  // One pass over the channels (what the thread does every 16 ms); false
  // when told to quit.
  bool Pass();
};

// The main-thread side (the Ogg entries of Audio_Hooks()).
void OggAudio_Init(int32_t threads, int32_t channels);
int32_t OggAudio_PlaySound(const OggPlayRequest& request);
void OggAudio_StopChannel(int32_t sourceIndex);
void OggAudio_PauseChannel(int32_t sourceIndex);
void OggAudio_ResumeChannel(int32_t sourceIndex);
void OggAudio_SeekChannel(int32_t sourceIndex, float seconds);
void OggAudio_Update();
void OggAudio_StopAll();
bool OggAudio_FindChannel(int32_t sourceIndex, OggChannelInfo* info);
// The thread and channel serving a source (false beyond the channel total).
bool OggAudio_Locate(int32_t sourceIndex, int32_t* thread, int32_t* channel);
// The started thread of that index, or null (tests).
OggThread* OggAudio_Thread(int32_t index);
int32_t OggAudio_ChannelTotal();
// When false, threads are made but never started: tests drive Pass() by hand.
void OggAudio_SetThreadsRun(bool run);

// Installs every Ogg entry into Audio_Hooks().
void OggAudio_InstallHooks();

}  // namespace kv
