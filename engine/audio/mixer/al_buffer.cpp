#include "engine/audio/mixer/al_buffer.h"

#include "engine/audio/mixer/al_context.h"
#include "engine/audio/mixer/al_internal.h"
#include "engine/core/memory.h"

namespace kv {

ALbuffer_struct* FindBuffer(ALCcontext_struct* context, uint32_t id) {
  if (context == nullptr || id == 0) return nullptr;
  for (ALbuffer_struct* b = context->bufferHead; b != nullptr; b = b->next) {
    if (b->id == id) return b;
  }
  return nullptr;
}

void FreeBufferRecord(ALbuffer_struct* buffer) {
  if (buffer->flags & kBufferOwnsData) MemFree(const_cast<uint8_t*>(buffer->data));
  delete buffer;
}

void alGenBuffers(int32_t n, int32_t* ids) {
  CurrentContextLock hold;
  ALCcontext_struct* context = hold.context;
  if (context == nullptr || n <= 0) return;
  if (ids == nullptr) {
    alSetError(AL_INVALID_VALUE);
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    auto* buffer = new ALbuffer_struct;
    buffer->id = context->nextBufferId++;
    buffer->previous = context->bufferTail;
    if (context->bufferTail) context->bufferTail->next = buffer;
    else context->bufferHead = buffer;
    context->bufferTail = buffer;
    ids[i] = static_cast<int32_t>(buffer->id);
  }
}

void alDeleteBuffers(int32_t n, const int32_t* ids) {
  CurrentContextLock hold;
  ALCcontext_struct* context = hold.context;
  if (context == nullptr || n <= 0 || ids == nullptr) return;
  for (int32_t i = 0; i < n; ++i) {
    ALbuffer_struct* buffer = FindBuffer(context, static_cast<uint32_t>(ids[i]));
    if (buffer == nullptr) continue;
    DetachBufferFromSources(context, buffer);
    if (buffer->previous) buffer->previous->next = buffer->next;
    else context->bufferHead = buffer->next;
    if (buffer->next) buffer->next->previous = buffer->previous;
    else context->bufferTail = buffer->previous;
    FreeBufferRecord(buffer);
  }
}

void alBufferData(int32_t id, int32_t format, const void* data, int32_t size, int32_t frequency) {
  CurrentContextLock hold;
  if (hold.context == nullptr) return;
  if (size <= 0 || data == nullptr) {
    alSetError(AL_INVALID_VALUE);
    return;
  }
  const bool accepted = (format >= AL_FORMAT_MONO8 && format <= AL_FORMAT_STEREO16) ||
                        (format >= AL_FORMAT_MONO_FLOAT32 && format <= AL_FORMAT_STEREO_DOUBLE);
  if (!accepted) {
    alSetError(AL_INVALID_ENUM);
    return;
  }
  const int32_t frameSize = aluChannelsFromFormat(format) * aluBytesFromFormat(format);
  if (size % frameSize != 0) {
    alSetError(AL_INVALID_VALUE);
    return;
  }
  ALbuffer_struct* buffer = FindBuffer(hold.context, static_cast<uint32_t>(id));
  if (buffer == nullptr) return;
  if ((buffer->flags & kBufferOwnsData) && buffer->data != data) {
    // Owned samples being replaced are released; the new ones are the
    // caller's until it hands them over again.
    MemFree(const_cast<uint8_t*>(buffer->data));
    buffer->flags &= ~kBufferOwnsData;
  }
  buffer->format = format;
  buffer->frequency = frequency;
  buffer->size = static_cast<uint32_t>(size);
  buffer->frameSize = frameSize;
  buffer->frameCount = size / frameSize;
  buffer->data = static_cast<const uint8_t*>(data);
}

void alGetBufferi(int32_t id, int32_t param, int32_t* out) {
  CurrentContextLock hold;
  if (out == nullptr) {
    alSetError(AL_INVALID_VALUE);
    return;
  }
  const ALbuffer_struct* b = FindBuffer(hold.context, static_cast<uint32_t>(id));
  if (b == nullptr) {
    alSetError(AL_INVALID_NAME);
    return;
  }
  switch (param) {
    case AL_FREQUENCY: *out = b->frequency; break;
    case AL_BITS: *out = aluBytesFromFormat(b->format) * 8; break;
    case AL_CHANNELS: *out = aluChannelsFromFormat(b->format); break;
    case AL_SIZE: *out = static_cast<int32_t>(b->size); break;
    default: alSetError(AL_INVALID_ENUM);
  }
}

bool alIsBuffer(int32_t id) {
  CurrentContextLock hold;
  return FindBuffer(hold.context, static_cast<uint32_t>(id)) != nullptr;
}

void alSetBufferName(int32_t id, const char* name) {
  CurrentContextLock hold;
  if (ALbuffer_struct* b = FindBuffer(hold.context, static_cast<uint32_t>(id))) {
    b->name = name ? name : "";
  }
}

void alBufferOwnsData(int32_t id) {
  CurrentContextLock hold;
  if (ALbuffer_struct* b = FindBuffer(hold.context, static_cast<uint32_t>(id))) b->flags |= kBufferOwnsData;
}

}  // namespace kv
