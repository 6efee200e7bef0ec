// Records of the software mixer: buffers, sources, the context and the
// output device. Every field of a context's sources, buffers and listener
// is guarded by the context's "ALC" lock.
#pragma once
#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer/al_tokens.h"
#include "engine/core/threads.h"
#include "platform/audio/audio_output.h"

namespace kv {

struct ALsource_struct;
struct ALCdevice_struct;

constexpr int kMaxOutputChannels = 9;  // gain slots per source
constexpr int kPanningDirections = 512;

struct ALbuffer_struct {
  ALbuffer_struct* next = nullptr;  // context buffer list
  ALbuffer_struct* previous = nullptr;
  ALbuffer_struct* queueNext = nullptr;  // the one source queue holding it
  ALbuffer_struct* queuePrevious = nullptr;
  ALsource_struct* queueOwner = nullptr;  // that queue's source, or null
  const uint8_t* data = nullptr;          // not copied
  uint32_t size = 0;
  int32_t format = 0;
  int32_t frequency = 0;
  int32_t frameSize = 0;
  int32_t frameCount = 0;
  int32_t flags = 0;  // kBufferOwnsData
  uint32_t id = 0;
  std::string name = "test";
};

constexpr int32_t kBufferOwnsData = 1;

struct ALsource_struct {
  ALsource_struct* next = nullptr;  // active list; also the free-list link
  ALsource_struct* previous = nullptr;
  ALbuffer_struct* queueHead = nullptr;
  ALbuffer_struct* queueTail = nullptr;
  int32_t buffersQueued = 0;
  int32_t buffersProcessed = 0;
  uint32_t listenerMask = 1;
  int32_t id = 0;
  int32_t state = AL_INITIAL;
  bool restart = false;
  bool direct = false;
  float previousGains[kMaxOutputChannels] = {};
  int64_t startTime = 0;  // microseconds
  int32_t lateStartFrames = 0;
  float pitch = 1.0f;
  float mixedGain = 1.0f;
  float gain = 1.0f;
  float coneOuterGain = 0.0f;
  float minGain = 0.0f;
  float maxGain = 1.0f;
  float coneInnerAngle = 360.0f;
  float coneOuterAngle = 360.0f;
  float referenceDistance = 1.0f;
  float maxDistance = FLT_MAX;
  float rolloffFactor = 1.0f;
  float position[3] = {};
  float velocity[3] = {};
  float direction[3] = {};
  bool relative = false;
  bool looping = false;
  int32_t distanceModel = AL_INVERSE_DISTANCE_CLAMPED;
  int32_t framePosition = 0;
  uint32_t fraction = 0;  // 14 fraction bits
  float dopplerFactor = 1.0f;
  ALbuffer_struct* currentBuffer = nullptr;
  int32_t sourceType = AL_UNDETERMINED;
};

struct ALCcontext_struct {
  int32_t distanceModel = AL_INVERSE_DISTANCE_CLAMPED;
  float listenerPosition[3] = {0, 0, 0};
  float listenerVelocity[3] = {0, 0, 0};
  float listenerUp[3] = {0, 1, 0};
  float listenerAt[3] = {0, 0, -1};
  float listenerGain = 1.0f;
  uint32_t playListenerMask = 1;
  Mutex lock{"ALC"};
  ALsource_struct* sourceHead = nullptr;
  ALsource_struct* sourceTail = nullptr;
  int32_t nextSourceId = 1;
  ALsource_struct* freeSources = nullptr;
  ALbuffer_struct* bufferHead = nullptr;
  ALbuffer_struct* bufferTail = nullptr;
  uint32_t nextBufferId = 1;
  ALCdevice_struct* device = nullptr;

  ALCcontext_struct() = default;
  ALCcontext_struct(const ALCcontext_struct&) = delete;
  ALCcontext_struct& operator=(const ALCcontext_struct&) = delete;
  ~ALCcontext_struct();  // frees every source and buffer
};

// The output device: its format, panning layout and the mixer's working
// buffers, plus the output that runs the mixing thread. The device renders
// for the output: one period is mixed and the sources advanced under the
// current context's lock.
struct ALCdevice_struct final : AudioRenderer {
  int32_t format = AL_FORMAT_STEREO16;
  int32_t frequency = 48000;
  int32_t updateSize = 1600;
  int32_t numUpdates = 1;
  uint32_t listenerMask = 1;
  int32_t speakerCount = 2;
  int32_t speakerToChannel[kMaxOutputChannels] = {};
  float speakerAngle[kMaxOutputChannels] = {};
  float panningTable[kPanningDirections][kMaxOutputChannels] = {};
  std::unique_ptr<AudioOutput> output;  // null for a device with no output

  // The mixer's float mix and per-source scratch; grown, never shrunk, and
  // touched only under the current context's lock.
  std::vector<float> mixBuffer;
  std::vector<float> scratchBuffer;

  explicit ALCdevice_struct(std::unique_ptr<AudioOutput> out = nullptr)
      : output(std::move(out)) {}
  ALCdevice_struct(const ALCdevice_struct&) = delete;
  ALCdevice_struct& operator=(const ALCdevice_struct&) = delete;
  ~ALCdevice_struct() override;

  int32_t Channels() const;
  int32_t BytesPerSample() const;

  bool RenderAudio(void* out, int frames) override;
};

}  // namespace kv
