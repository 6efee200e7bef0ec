// Records of the audio system: playable sounds (assets), voices, emitters
// and the listener, the tables that hold them, and the sound-id ranges.
// Main thread only, except where the audio-group loader prepares assets.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// Sound ids (signed 32-bit).
constexpr int32_t kBufferSoundIdBase = 100000;  // 100000 + slot: buffer sounds
constexpr int32_t kQueueIdBase = 200000;        // 200000 .. 299999: play queues
constexpr int32_t kStreamIdBase = 300000;       // 300000 .. 399999: streams
constexpr int32_t kFirstVoiceId = 400000;       // voices are 400001 upward

inline bool Audio_IsVoiceId(int32_t id) { return id >= kFirstVoiceId; }
inline bool Audio_IsBufferSoundId(int32_t id) { return id >= kBufferSoundIdBase && id < kQueueIdBase; }
inline bool Audio_IsQueueId(int32_t id) { return id >= kQueueIdBase && id < kStreamIdBase; }
inline bool Audio_IsStreamId(int32_t id) { return id > kStreamIdBase - 1 && id < kFirstVoiceId; }

struct AudioVoice;
struct AudioEmitter;

// One playable sound: an archive asset, a buffer sound, a play queue or a
// stream. Destroying it deletes its mixer buffer when the mixer still knows
// it (the current context must be the one that made it).
struct AudioAsset {
  AudioAsset() = default;
  ~AudioAsset();
  AudioAsset(const AudioAsset&) = delete;
  AudioAsset& operator=(const AudioAsset&) = delete;

  std::string fileName;             // "snd_silence.wav"; a stream's full path
  float gain = 1.0f;                // 0..1 while fading; the SOND volume at first
  float pitch = 1.0f;
  const uint8_t* entryData = nullptr;  // the bytes of the sound's AUDO entry
  uint32_t entryLength = 0;
  bool hasEntry = false;            // entryData / entryLength are attached
  int32_t sourceBuffer = -1;        // buffer sounds: the engine buffer played
  int32_t audoIndex = 0;            // -1: a sound in a file of its own
  int32_t mixerBuffer = -1;         // > 0: the mixer buffer holding the samples
  float gainStep = 0.0f;            // per tick while a fade runs
  int32_t gainTicks = 0;            // ticks left in the fade
  bool streamed = false;            // an Ogg file of its own, streamed
  bool compressed = false;          // Ogg bytes decoded while playing
  bool decodeOnLoad = false;        // Ogg bytes decoded whole at preparation
  bool destroyed = false;           // streams: waiting for their channels to end
  const uint8_t* data = nullptr;    // compressed Ogg bytes (inside the entry)
  int32_t dataLength = 0;
  std::string resolvedPath;         // streamed: full read path, empty until needed
  float length = -1.0f;             // seconds, -1 until computed
  int32_t sampleRate = 0;
  int32_t channels = 1;
  int64_t sampleCount = 0;
  float startOffset = 0.0f;         // seconds from which the next play starts
  int32_t group = 0;                // audio group index
  int32_t queueFormat = 0;          // play queues: 1 unsigned 8-bit, 4 signed 16-bit
  int32_t queueChannels = 0;        // play queues: 0 mono, 1 stereo, 2 3D
  AudioVoice* queueVoice = nullptr; // play queues: the voice that plays it
  bool isPlayQueue = false;

  bool OggPlayed() const { return streamed || compressed; }
  // Deletes the mixer buffer (when the mixer knows it) and sets it to -1.
  void DropMixerBuffer();
};

// One voice: bound for life to the mixer source at its own table position.
struct AudioVoice {
  bool loop = false;
  bool active = false;
  int32_t stopCountdown = 0;        // 1..3 while a soft stop runs
  bool oggPlayed = false;
  bool stopped = false;             // an immediate stop was asked for
  int32_t sourceIndex = -1;         // index into the source names
  int32_t voiceId = 0;
  int32_t soundId = 0;
  float priority = 1.0f;
  float pitch = 1.0f;
  float gain = 1.0f;
  float gainStep = 0.0f;
  int32_t gainTicks = 0;
  uint32_t listenerMask = 1;
  AudioEmitter* emitter = nullptr;
};

// A script-owned point that sounds play on.
struct AudioEmitter {
  float x = 0, y = 0, z = 0;
  float vx = 0, vy = 0, vz = 0;
  bool active = false;
  float referenceDistance = 100.0f;
  float maxDistance = 100000.0f;
  float falloffFactor = 1.0f;
  float gain = 1.0f;
  float pitch = 1.0f;
  uint32_t listenerMask = 1;
  std::vector<AudioVoice*> voices;  // slots may be null
};

// The one listener ("default", index 0).
struct AudioListener {
  float position[3] = {0, 0, 0};
  float velocity[3] = {0, 0, 0};
  float lookAt[3] = {0, 0, 1};
  float up[3] = {0, 1, 0};
  float gain = 1.0f;
};

// A table of owned records; a slot may be empty. Resizing to the current
// count does nothing, to 0 deletes every record, to any other size keeps the
// records that still fit (records cut off are deleted).
template <typename T>
class AudioArray {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // The record at `index`, or null (empty slot or outside the table).
  T* Get(int32_t index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
  }
  void Resize(int32_t n) {
    if (n < 0) n = 0;
    if (n == Count()) return;
    if (n == 0) {
      Clear();
      return;
    }
    items_.resize(static_cast<size_t>(n));
  }
  void Clear() {
    // Records are deleted one by one so that a destructor that looks at the
    // table sees a consistent one.
    for (auto& item : items_) item.reset();
    items_.clear();
    items_.shrink_to_fit();
  }
  // Stores `item` at `index` (deleting what was there), growing the table.
  T* Set(int32_t index, std::unique_ptr<T> item) {
    if (index < 0) return nullptr;
    if (index >= Count()) items_.resize(static_cast<size_t>(index) + 1);
    items_[static_cast<size_t>(index)] = std::move(item);
    return items_[static_cast<size_t>(index)].get();
  }
  T* Append(std::unique_ptr<T> item) { return Set(Count(), std::move(item)); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace kv
