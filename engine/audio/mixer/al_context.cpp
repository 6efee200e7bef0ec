#include "engine/audio/mixer/al_context.h"

#include <atomic>

#include "engine/audio/mixer/al_internal.h"

namespace kv {

namespace {
// One code for the process: an error of a streaming thread reaches the
// checks of the main thread.
std::atomic<int32_t> g_pendingError{AL_NO_ERROR};
std::atomic<ALCcontext_struct*> g_currentContext{nullptr};
std::atomic<int64_t> g_audioFrameTime{0};
std::atomic<int64_t> g_lastMixTime{0};
std::atomic<MicrosecondClock> g_clock{&AudioClockMicroseconds};
}  // namespace

int32_t alGetError() { return g_pendingError.exchange(AL_NO_ERROR); }

void alSetError(int32_t code) { g_pendingError.store(code); }

ALCcontext_struct* alcCreateContext(ALCdevice_struct* device) {
  auto* context = new ALCcontext_struct;
  context->device = device;
  return context;
}

bool alcMakeContextCurrent(ALCcontext_struct* context) {
  g_currentContext.store(context);
  return true;
}

ALCcontext_struct* alcGetCurrentContext() { return g_currentContext.load(); }

ALCdevice_struct* alcGetContextsDevice(ALCcontext_struct* context) {
  return context ? context->device : nullptr;
}

void alcDestroyContext(ALCcontext_struct* context) {
  if (context == nullptr) return;
  ALCcontext_struct* expected = context;
  g_currentContext.compare_exchange_strong(expected, nullptr);
  delete context;
}

ALCcontext_struct::~ALCcontext_struct() {
  for (ALbuffer_struct* b = bufferHead; b != nullptr;) {
    ALbuffer_struct* next = b->next;
    FreeBufferRecord(b);
    b = next;
  }
  for (ALsource_struct* s = sourceHead; s != nullptr;) {
    ALsource_struct* next = s->next;
    delete s;
    s = next;
  }
  for (ALsource_struct* s = freeSources; s != nullptr;) {
    ALsource_struct* next = s->next;
    delete s;
    s = next;
  }
}

CurrentContextLock::CurrentContextLock() : context(g_currentContext.load()) {
  if (context) context->lock.Lock();
}

CurrentContextLock::~CurrentContextLock() {
  if (context) context->lock.Unlock();
}

void alDistanceModel(int32_t model) {
  CurrentContextLock hold;
  if (!hold.context) return;
  if (model == AL_NONE || (model >= AL_INVERSE_DISTANCE && model <= AL_EXPONENT_DISTANCE_CLAMPED)) {
    hold.context->distanceModel = model;
  } else {
    alSetError(AL_INVALID_VALUE);
  }
}

void alSetPlayListenerMask(uint32_t mask) {
  CurrentContextLock hold;
  if (hold.context) hold.context->playListenerMask = mask;
}

void alListenerf(int32_t param, float value) {
  CurrentContextLock hold;
  if (!hold.context) return;
  if (param != AL_GAIN) {
    alSetError(AL_INVALID_ENUM);
  } else if (!(value >= 0.0f)) {
    alSetError(AL_INVALID_VALUE);
  } else {
    hold.context->listenerGain = value;
  }
}

void alListener3f(int32_t param, float x, float y, float z) {
  CurrentContextLock hold;
  if (!hold.context) return;
  float* target = param == AL_POSITION   ? hold.context->listenerPosition
                  : param == AL_VELOCITY ? hold.context->listenerVelocity
                                         : nullptr;
  if (!target) {
    alSetError(AL_INVALID_ENUM);
    return;
  }
  target[0] = x;
  target[1] = y;
  target[2] = z;
}

void alListenerfv(int32_t param, const float* values) {
  CurrentContextLock hold;
  if (!hold.context) return;
  if (values == nullptr) {
    alSetError(AL_INVALID_VALUE);
    return;
  }
  switch (param) {
    case AL_POSITION:
    case AL_VELOCITY:
      alListener3f(param, values[0], values[1], values[2]);
      break;
    case AL_GAIN:
      alListenerf(param, values[0]);
      break;
    case AL_ORIENTATION:
      for (int i = 0; i < 3; ++i) {
        hold.context->listenerAt[i] = values[i];
        hold.context->listenerUp[i] = values[3 + i];
      }
      break;
    default:
      alSetError(AL_INVALID_ENUM);
  }
}

void ALu_SetAudioFrameTime(int64_t microseconds) { g_audioFrameTime.store(microseconds); }
int64_t ALu_GetAudioFrameTime() { return g_audioFrameTime.load(); }
void ALu_SetLastMixTime(int64_t microseconds) { g_lastMixTime.store(microseconds); }
int64_t ALu_GetLastMixTime() { return g_lastMixTime.load(); }

void ALu_SetClock(MicrosecondClock clock) {
  g_clock.store(clock ? clock : &AudioClockMicroseconds);
}

int64_t ALu_Now() { return g_clock.load()(); }

}  // namespace kv
