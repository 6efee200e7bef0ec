// One streaming channel: an Ogg stream decoded into two 16384-byte PCM halves
// that feed two mixer buffers queued on the channel's source.
#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/ogg/ogg_decoder.h"
#include "engine/audio/sound/audio_records.h"

namespace kv {

constexpr int32_t kOggHalfBytes = 16384;

// Request bits written by the main thread, taken by the streaming thread.
constexpr uint8_t kOggRequestPlay = 1;
constexpr uint8_t kOggRequestLoop = 2;
constexpr uint8_t kOggRequestPaused = 4;
constexpr uint8_t kOggRequestStop = 8;  // alone
constexpr uint8_t kOggRequestSeek = 16;

enum OggChannelState : int32_t { kOggClosed = 0, kOggPlaying = 1, kOggLooping = 2, kOggEnded = 3 };

struct OggThread;

struct SOggChannel {
  OggStream stream;
  uint8_t pcm[2 * kOggHalfBytes] = {};
  int32_t nextHalf = 0;
  int32_t buffers[2] = {0, 0};
  int32_t source = 0;             // mixer source name
  AudioAsset* asset = nullptr;    // being played (thread side)
  int32_t state = kOggClosed;
  // Guarded by the owning thread's lock:
  uint8_t request = 0;
  uint8_t busy = 0;
  AudioAsset* requestedAsset = nullptr;
  uint32_t listenerMask = 1;
  int32_t buffersPlayed = 0;
  int32_t positionMs = 0;
  float positionSeconds = 0.0f;
  int64_t totalSamples = 0;
  float lastGain = 0.0f;          // sync-group stems: gain of the last block
  OggThread* owner = nullptr;     // where messages and busy live

  SOggChannel();
  ~SOggChannel();
  SOggChannel(const SOggChannel&) = delete;
  SOggChannel& operator=(const SOggChannel&) = delete;

  bool IsOpen() const { return state != kOggClosed; }
  // Thread-side operations.
  void Start(bool loop, int32_t startMs);
  int32_t Fill(int32_t buffer, bool loop);
  // Decodes up to one half into pcm[nextHalf] (rewinding when looping);
  // the byte count, 0 on end or error. The caller switches halves.
  int32_t Decode(bool loop);
  bool Open();
  void Service(bool loop);
  void Seek(int32_t ms);
  void Close();
  void ClearBusy();

 private:
  bool Prime(bool loop);  // fills and queues both buffers; false: nothing decoded
};

}  // namespace kv
