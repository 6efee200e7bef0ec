// Helpers shared by the mixer's operations; every one expects the
// context's lock to be held.
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/audio/mixer/al_types.h"

namespace kv {

ALsource_struct* FindSource(ALCcontext_struct* context, int32_t id);
ALbuffer_struct* FindBuffer(ALCcontext_struct* context, uint32_t id);

// Frees a buffer record (and its data when the buffer owns it). The record
// must already be unlinked from the buffer list and every source.
void FreeBufferRecord(ALbuffer_struct* buffer);

// Removes every reference the context's sources (deleted ones waiting for
// reuse too) hold to `buffer`.
void DetachBufferFromSources(ALCcontext_struct* context, ALbuffer_struct* buffer);

// The buffer that follows `buffer` in `source`'s queue, or null.
inline ALbuffer_struct* QueueSuccessor(const ALsource_struct* source, const ALbuffer_struct* buffer) {
  return buffer->queueOwner == source ? buffer->queueNext : nullptr;
}

// Float to int32 by truncation, saturating; NaN gives 0.
inline int32_t TruncToInt32(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Fixed-point step (14 fraction bits) of a source on its current buffer.
uint32_t SourceStep(const ALsource_struct* source, const ALbuffer_struct* buffer,
                    const ALCdevice_struct* device);

}  // namespace kv
