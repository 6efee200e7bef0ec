// Sources of the current context: creation, playback state, parameters and
// buffer queues. Every call holds the context's lock; failures are reported
// through alGetError only.
#pragma once
#include <cstdint>

namespace kv {

// Deleted sources wait on a free list with every field they had (state,
// parameters, current buffer and queue); alGenSources hands them out again,
// last deleted first, before it makes new ones.
void alGenSources(int32_t n, int32_t* ids);
void alDeleteSources(int32_t n, const int32_t* ids);

// Playing with no buffer is playing: the mixer passes over the source
// until a buffer is queued.
void alSourcePlay(int32_t id);
void alSourcePause(int32_t id);
void alSourceStop(int32_t id);
void alSourceListenerMask(int32_t id, uint32_t mask);

void alSourcei(int32_t id, int32_t param, int32_t value);
void alSourcef(int32_t id, int32_t param, float value);
void alSource3f(int32_t id, int32_t param, float x, float y, float z);
void alGetSourcei(int32_t id, int32_t param, int32_t* out);
void alGetSourcef(int32_t id, int32_t param, float* out);

// A buffer is in one queue at a time: queueing one that another queue (or
// this one) holds moves it to this queue's tail; the queue it leaves loses
// it from its counts.
void alSourceQueueBuffers(int32_t id, int32_t n, const int32_t* bufferIds);
void alSourceUnqueueBuffers(int32_t id, int32_t n, int32_t* bufferIds);

}  // namespace kv
