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

void ClearSourceQueue(ALsource_struct* source) {
  for (ALbuffer_struct* b = source->queueHead; b != nullptr;) {
    ALbuffer_struct* next = b->queueNext;
    b->queueNext = b->queuePrevious = nullptr;
    b->queueOwner = nullptr;
    b = next;
  }
  source->queueHead = source->queueTail = nullptr;
  source->buffersQueued = 0;
  source->buffersProcessed = 0;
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

}  // namespace

void DetachBufferFromSources(ALCcontext_struct* context, ALbuffer_struct* buffer) {
  for (ALsource_struct* s = context->sourceHead; s != nullptr; s = s->next) {
    if (s->currentBuffer == buffer) {
      s->currentBuffer = nullptr;
      s->framePosition = 0;
      s->fraction = 0;
      if (s->state == AL_PLAYING || s->state == AL_PAUSED) s->state = AL_STOPPED;
    }
    if (buffer->queueOwner == s) {
      int32_t index = 0;
      for (ALbuffer_struct* b = s->queueHead; b != nullptr && b != buffer; b = b->queueNext) ++index;
      UnlinkFromQueue(s, buffer);
      if (s->buffersQueued > 0) --s->buffersQueued;
      if (index < s->buffersProcessed) --s->buffersProcessed;
      if (s->buffersProcessed > s->buffersQueued) s->buffersProcessed = s->buffersQueued;
    }
  }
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
      // A reused source keeps its id and starts from the initial values.
      context->freeSources = source->next;
      const int32_t id = source->id;
      *source = ALsource_struct{};
      source->id = id;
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
    // Release the buffers so none stays linked to a dead queue.
    ClearSourceQueue(source);
    source->currentBuffer = nullptr;
    source->state = AL_STOPPED;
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
  if (source->currentBuffer == nullptr && source->queueHead != nullptr) {
    // A queue that ran dry plays again from its first buffer.
    source->currentBuffer = source->queueHead;
    source->buffersProcessed = 0;
  }
  // With nothing to play the source ends at once instead of playing silence
  // forever.
  if (source->currentBuffer == nullptr) source->state = AL_STOPPED;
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
    if (buffer->queueOwner != nullptr) {
      // The queue links live in the buffer: it can sit in one queue only.
      alSetError(AL_INVALID_VALUE);
      continue;
    }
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
