// The mixer's context, the pending error, the listener and the clocks.
#pragma once
#include <cstdint>

#include "engine/audio/mixer/al_types.h"

namespace kv {

// Pending error: one code for the whole process, so a streaming thread's
// failure reaches the main thread's next check. Returns the code and resets
// it to 0.
int32_t alGetError();
// Stores `code` as the pending error (replacing any).
void alSetError(int32_t code);

ALCcontext_struct* alcCreateContext(ALCdevice_struct* device);
bool alcMakeContextCurrent(ALCcontext_struct* context);
ALCcontext_struct* alcGetCurrentContext();
ALCdevice_struct* alcGetContextsDevice(ALCcontext_struct* context);
// Frees the context with all its sources and buffers. Clear it as the
// current context and stop the device's thread first.
void alcDestroyContext(ALCcontext_struct* context);

void alDistanceModel(int32_t model);
void alSetPlayListenerMask(uint32_t mask);

void alListenerf(int32_t param, float value);
void alListener3f(int32_t param, float x, float y, float z);
void alListenerfv(int32_t param, const float* values);

// Audio frame time: the game thread stamps it once per frame; alSourcePlay
// copies it into the source's start time.
void ALu_SetAudioFrameTime(int64_t microseconds);
int64_t ALu_GetAudioFrameTime();
// Time of the end of the latest mixed chunk (0 until first set).
void ALu_SetLastMixTime(int64_t microseconds);
int64_t ALu_GetLastMixTime();

// The microsecond clock of the mixer (the same clock must feed the audio
// frame time). Defaults to AudioClockMicroseconds; null restores it.
using MicrosecondClock = int64_t (*)();
void ALu_SetClock(MicrosecondClock clock);
int64_t ALu_Now();

// Holds the current context's lock for one scope; `context` is null (and
// nothing is locked) when no context is current.
class CurrentContextLock {
 public:
  CurrentContextLock();
  ~CurrentContextLock();
  CurrentContextLock(const CurrentContextLock&) = delete;
  CurrentContextLock& operator=(const CurrentContextLock&) = delete;
  ALCcontext_struct* context;
};

}  // namespace kv
