// Source creation, playback state and buffer queues.
#include "engine/audio/mixer/al_source.h"

#include "engine/audio/mixer/al_context.h"
#include "engine/audio/mixer/al_internal.h"

namespace kv {

ALsource_struct* FindSource(ALCcontext_struct* context, int32_t id) {
  if (context == nullptr || id == 0) return nullptr;
  for (ALsource_struct* s = context->sourceHead; s != nullptr; s = s->next) {
    if (s->id == id) return s;
  }
  return nullptr;
}

namespace {

void UnlinkFromQueue(ALsource_struct* source, ALbuffer_struct* buffer) {
  if (buffer->queuePrevious) buffer->queuePrevious->queueNext = buffer->queueNext;
  else source->queueHead = buffer->queueNext;
  if (buffer->queueNext) buffer->queueNext->queuePrevious = buffer->queuePrevious;
  else source->queueTail = buffer->queuePrevious;
  buffer->queueNext = buffer->queuePrevious = nullptr;
  buffer->queueOwner = nullptr;
}

// Takes a buffer out of the queue that holds it (if any); that queue's
// counts lose it (a buffer before the first unplayed one was processed).
// Its source keeps playing it when it is the current buffer.
void LeaveQueue(ALbuffer_struct* buffer) {
  ALsource_struct* owner = buffer->queueOwner;
  if (owner == nullptr) return;
  int32_t index = 0;
  for (ALbuffer_struct* b = owner->queueHead; b != nullptr && b != buffer; b = b->queueNext) ++index;
  UnlinkFromQueue(owner, buffer);
  if (owner->buffersQueued > 0) --owner->buffersQueued;
  if (index < owner->buffersProcessed) --owner->buffersProcessed;
  if (owner->buffersProcessed > owner->buffersQueued) owner->buffersProcessed = owner->buffersQueued;
}

void DropCurrent(ALsource_struct* s, const ALbuffer_struct* buffer) {
  if (s->currentBuffer != buffer) return;
  s->currentBuffer = nullptr;
  s->framePosition = 0;
  s->fraction = 0;
  if (s->state == AL_PLAYING || s->state == AL_PAUSED) s->state = AL_STOPPED;
}

}  // namespace

void DetachBufferFromSources(ALCcontext_struct* context, ALbuffer_struct* buffer) {
  // Deleted sources keep their fields for reuse, buffers included: they
  // are walked too.
  for (ALsource_struct* s = context->sourceHead; s != nullptr; s = s->next) DropCurrent(s, buffer);
  for (ALsource_struct* s = context->freeSources; s != nullptr; s = s->next) DropCurrent(s, buffer);
  LeaveQueue(buffer);
}

void alGenSources(int32_t n, int32_t* ids) {
  CurrentContextLock hold;
  ALCcontext_struct* context = hold.context;
  if (context == nullptr || n <= 0) return;
  if (ids == nullptr) {
    alSetError(AL_INVALID_VALUE);
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    ALsource_struct* source = context->freeSources;
    if (source != nullptr) {
      // A reused source keeps every field it had when it was deleted, its
      // id, parameters, state and buffers included.
      context->freeSources = source->next;
    } else {
      source = new ALsource_struct;
      source->id = context->nextSourceId++;
    }
    source->next = nullptr;
    source->previous = context->sourceTail;
    if (context->sourceTail) context->sourceTail->next = source;
    else context->sourceHead = source;
    context->sourceTail = source;
    ids[i] = source->id;
  }
}

void alDeleteSources(int32_t n, const int32_t* ids) {
  CurrentContextLock hold;
  ALCcontext_struct* context = hold.context;
  if (context == nullptr || n <= 0 || ids == nullptr) return;
  for (int32_t i = 0; i < n; ++i) {
    ALsource_struct* source = FindSource(context, ids[i]);
    if (source == nullptr) continue;
    if (source->previous) source->previous->next = source->next;
    else context->sourceHead = source->next;
    if (source->next) source->next->previous = source->previous;
    else context->sourceTail = source->previous;
    // Only unlinked: the source keeps its fields (and its queue) on the
    // free list, unmixed, until alGenSources hands it out again.
    source->previous = nullptr;
    source->next = context->freeSources;
    context->freeSources = source;
  }
}

void alSourcePlay(int32_t id) {
  CurrentContextLock hold;
  ALsource_struct* source = FindSource(hold.context, id);
  if (source == nullptr) return;
  const int32_t oldState = source->state;
  source->state = AL_PLAYING;
  source->listenerMask = hold.context->playListenerMask;
  source->startTime = ALu_GetAudioFrameTime();
  source->restart = true;
  if (oldState != AL_PAUSED) {
    source->framePosition = 0;
    source->fraction = 0;
  }
  source->lateStartFrames = 0;
  // With nothing to play the source is playing all the same: the mixer
  // passes over it until a buffer is queued.
}

void alSourcePause(int32_t id) {
  CurrentContextLock hold;
  if (ALsource_struct* source = FindSource(hold.context, id)) source->state = AL_PAUSED;
}

void alSourceStop(int32_t id) {
  CurrentContextLock hold;
  if (ALsource_struct* source = FindSource(hold.context, id)) {
    source->state = AL_STOPPED;
    source->buffersProcessed = source->buffersQueued;
  }
}

void alSourceListenerMask(int32_t id, uint32_t mask) {
  CurrentContextLock hold;
  if (ALsource_struct* source = FindSource(hold.context, id)) source->listenerMask = mask;
}

void alSourceQueueBuffers(int32_t id, int32_t n, const int32_t* bufferIds) {
  CurrentContextLock hold;
  ALsource_struct* source = FindSource(hold.context, id);
  if (source == nullptr || n <= 0) return;
  if (bufferIds == nullptr) {
    alSetError(AL_INVALID_VALUE);
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    if (bufferIds[i] == 0) continue;
    ALbuffer_struct* buffer = FindBuffer(hold.context, static_cast<uint32_t>(bufferIds[i]));
    if (buffer == nullptr) continue;
    // The queue links live in the buffer, so it sits in one queue only: a
    // buffer queued elsewhere (or earlier in this queue) moves here, to the
    // tail, and the queue it leaves is kept whole.
    LeaveQueue(buffer);
    buffer->queueNext = nullptr;
    buffer->queuePrevious = source->queueTail;
    buffer->queueOwner = source;
    if (source->queueTail) source->queueTail->queueNext = buffer;
    else source->queueHead = buffer;
    source->queueTail = buffer;
    ++source->buffersQueued;
  }
  if (source->currentBuffer == nullptr) source->currentBuffer = source->queueHead;
}

void alSourceUnqueueBuffers(int32_t id, int32_t n, int32_t* bufferIds) {
  CurrentContextLock hold;
  ALsource_struct* source = FindSource(hold.context, id);
  if (source == nullptr || n <= 0) return;
  if (bufferIds == nullptr || n > source->buffersProcessed) {
    alSetError(AL_INVALID_VALUE);
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    ALbuffer_struct* head = source->queueHead;
    if (head == nullptr) break;
    bufferIds[i] = static_cast<int32_t>(head->id);
    UnlinkFromQueue(source, head);
    if (source->currentBuffer == head) source->currentBuffer = nullptr;
    --source->buffersQueued;
    --source->buffersProcessed;
  }
}

}  // namespace kv
