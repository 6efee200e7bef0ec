// Source parameters: setters with their range checks, and the queries.
#include "engine/audio/mixer/al_context.h"
#include "engine/audio/mixer/al_internal.h"
#include "engine/audio/mixer/al_source.h"

namespace kv {

namespace {

bool InRange(float v, float lo, float hi) { return v >= lo && v <= hi; }  // false for NaN

// Frame position of a playing or paused source; 0 otherwise.
int32_t PlayedFrames(const ALsource_struct* s) {
  return (s->state == AL_PLAYING || s->state == AL_PAUSED) ? s->framePosition : 0;
}

float PlayedSeconds(const ALsource_struct* s) {
  const ALbuffer_struct* b = s->currentBuffer;
  if (b == nullptr || b->frequency <= 0) return 0.0f;
  return static_cast<float>(PlayedFrames(s)) / static_cast<float>(b->frequency);
}

}  // namespace

void alSourcei(int32_t id, int32_t param, int32_t value) {
  CurrentContextLock hold;
  ALsource_struct* s = FindSource(hold.context, id);
  if (s == nullptr) return;
  switch (param) {
    case AL_SOURCE_RELATIVE:
    case AL_LOOPING:
      if (value != 0 && value != 1) {
        alSetError(AL_INVALID_VALUE);
      } else {
        (param == AL_LOOPING ? s->looping : s->relative) = value != 0;
      }
      break;
    case AL_BUFFER: {
      if (s->state != AL_INITIAL && s->state != AL_STOPPED) {
        alSetError(AL_INVALID_VALUE);
        break;
      }
      ALbuffer_struct* b = value != 0 ? FindBuffer(hold.context, static_cast<uint32_t>(value)) : nullptr;
      s->currentBuffer = b;
      if (b == nullptr) s->buffersProcessed = 0;
      s->framePosition = 0;
      s->fraction = 0;
      break;
    }
    case AL_SOURCE_DISTANCE_MODEL:
      s->distanceModel = value;
      break;
    case AL_DIRECT_OUTPUT:
      s->direct = value != 0;
      break;
    default:
      alSetError(AL_INVALID_ENUM);
  }
}

void alSourcef(int32_t id, int32_t param, float value) {
  CurrentContextLock hold;
  ALsource_struct* s = FindSource(hold.context, id);
  if (s == nullptr) return;
  constexpr float kInf = FLT_MAX;
  float* field = nullptr;
  float lo = 0.0f, hi = kInf;
  switch (param) {
    case AL_CONE_INNER_ANGLE: field = &s->coneInnerAngle; hi = 360.0f; break;
    case AL_CONE_OUTER_ANGLE: field = &s->coneOuterAngle; hi = 360.0f; break;
    case AL_PITCH: field = &s->pitch; break;
    case AL_GAIN: field = &s->gain; break;
    case AL_MIN_GAIN: field = &s->minGain; hi = 1.0f; break;
    case AL_MAX_GAIN: field = &s->maxGain; hi = 1.0f; break;
    case AL_REFERENCE_DISTANCE: field = &s->referenceDistance; break;
    case AL_ROLLOFF_FACTOR: field = &s->rolloffFactor; break;
    case AL_CONE_OUTER_GAIN: field = &s->coneOuterGain; hi = 1.0f; break;
    case AL_MAX_DISTANCE: field = &s->maxDistance; break;
    case AL_SOURCE_DOPPLER_FACTOR: field = &s->dopplerFactor; hi = 1.0f; break;
    case AL_SEC_OFFSET:
    case AL_SAMPLE_OFFSET:
    case AL_BYTE_OFFSET:
      break;
    default:
      alSetError(AL_INVALID_ENUM);
      return;
  }
  if (!InRange(value, lo, hi)) {
    alSetError(AL_INVALID_VALUE);
    return;
  }
  if (field != nullptr) {
    *field = (param == AL_PITCH && value < 0.001f) ? 0.001f : value;
  } else if (param == AL_SEC_OFFSET) {
    const double frequency = s->currentBuffer ? s->currentBuffer->frequency : 0;
    s->framePosition = TruncToInt32(frequency * value);
  } else if (param == AL_SAMPLE_OFFSET) {
    s->framePosition = TruncToInt32(value);
  }
}

void alSource3f(int32_t id, int32_t param, float x, float y, float z) {
  CurrentContextLock hold;
  ALsource_struct* s = FindSource(hold.context, id);
  if (s == nullptr) return;
  float* v = param == AL_POSITION    ? s->position
             : param == AL_DIRECTION ? s->direction
             : param == AL_VELOCITY  ? s->velocity
                                     : nullptr;
  if (v == nullptr) {
    alSetError(AL_INVALID_ENUM);
    return;
  }
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

void alGetSourcei(int32_t id, int32_t param, int32_t* out) {
  CurrentContextLock hold;
  if (out == nullptr) {
    alSetError(AL_INVALID_VALUE);
    return;
  }
  const ALsource_struct* s = FindSource(hold.context, id);
  if (s == nullptr) {
    alSetError(AL_INVALID_NAME);
    return;
  }
  switch (param) {
    case AL_SOURCE_RELATIVE: *out = s->relative; break;
    case AL_CONE_INNER_ANGLE: *out = TruncToInt32(s->coneInnerAngle); break;
    case AL_CONE_OUTER_ANGLE: *out = TruncToInt32(s->coneOuterAngle); break;
    case AL_LOOPING: *out = s->looping; break;
    case AL_BUFFER: *out = s->currentBuffer != nullptr ? 1 : 0; break;
    case AL_SOURCE_STATE: *out = s->state; break;
    case AL_BUFFERS_QUEUED: *out = s->buffersQueued; break;
    case AL_BUFFERS_PROCESSED: *out = s->buffersProcessed; break;
    case AL_REFERENCE_DISTANCE: *out = TruncToInt32(s->referenceDistance); break;
    case AL_ROLLOFF_FACTOR: *out = TruncToInt32(s->rolloffFactor); break;
    case AL_MAX_DISTANCE: *out = TruncToInt32(s->maxDistance); break;
    case AL_SEC_OFFSET: *out = TruncToInt32(PlayedSeconds(s)); break;
    case AL_SAMPLE_OFFSET: *out = PlayedFrames(s); break;
    case AL_BYTE_OFFSET: *out = 0; break;
    case AL_SOURCE_TYPE: *out = s->sourceType; break;
    case AL_SOURCE_DOPPLER_FACTOR: *out = TruncToInt32(s->dopplerFactor); break;
    case AL_SOURCE_DISTANCE_MODEL: *out = s->distanceModel; break;
    default: alSetError(AL_INVALID_ENUM);
  }
}

void alGetSourcef(int32_t id, int32_t param, float* out) {
  CurrentContextLock hold;
  if (out == nullptr) {
    alSetError(AL_INVALID_VALUE);
    return;
  }
  const ALsource_struct* s = FindSource(hold.context, id);
  if (s == nullptr) {
    alSetError(AL_INVALID_NAME);
    return;
  }
  switch (param) {
    case AL_CONE_INNER_ANGLE: *out = s->coneInnerAngle; break;
    case AL_CONE_OUTER_ANGLE: *out = s->coneOuterAngle; break;
    case AL_PITCH: *out = s->pitch; break;
    case AL_GAIN: *out = s->mixedGain; break;
    case AL_MIN_GAIN: *out = s->minGain; break;
    case AL_MAX_GAIN: *out = s->maxGain; break;
    case AL_REFERENCE_DISTANCE: *out = s->referenceDistance; break;
    case AL_ROLLOFF_FACTOR: *out = s->rolloffFactor; break;
    case AL_CONE_OUTER_GAIN: *out = s->coneOuterGain; break;
    case AL_MAX_DISTANCE: *out = s->maxDistance; break;
    case AL_SEC_OFFSET: *out = PlayedSeconds(s); break;
    case AL_SAMPLE_OFFSET: *out = static_cast<float>(PlayedFrames(s)); break;
    case AL_BYTE_OFFSET: *out = 0.0f; break;
    case AL_SOURCE_DOPPLER_FACTOR: *out = s->dopplerFactor; break;
    default: alSetError(AL_INVALID_ENUM);
  }
}

}  // namespace kv
