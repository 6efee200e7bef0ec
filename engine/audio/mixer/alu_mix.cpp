// One chunk of output: every playing source resampled, given its gains and
// added into a float mix, then converted to the device's format once.
#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/audio/mixer/al_context.h"
#include "engine/audio/mixer/al_internal.h"
#include "engine/audio/mixer/alu.h"
#include "engine/audio/mixer/mixer_log.h"

namespace kv {

namespace {

bool IsMixed(const ALsource_struct* s, const ALCdevice_struct* device) {
  return s->state == AL_PLAYING && s->currentBuffer != nullptr && (s->listenerMask & device->listenerMask) != 0;
}

// Share of source channel c (of a stereo source) in output channel j.
float StereoFactor(int c, int j, int deviceChannels) {
  switch (deviceChannels) {
    case 1:
      return 0.5f;
    case 2:
    case 4:
      return (j % 2) == c ? 1.0f : 0.0f;
    case 6:
      if (j == 2 || j == 3) return 0.5f;
      return (j % 2) == c ? 1.0f : 0.0f;
    case 8:
      if (j == 2 || j == 3) return 0.5f;
      return (j % 2) == c ? 1.0f : 0.0f;
    default:
      return 0.0f;
  }
}

// Start of a source that was played after the last chunk ended: the frames
// into this chunk at which it begins, or 0.
int32_t LateStartOffset(const ALsource_struct* s, int64_t lastMixTime, int32_t frames) {
  if (s->framePosition != 0 || lastMixTime <= 0) return 0;
  const int64_t late = s->startTime - lastMixTime;
  const int64_t frequency = s->currentBuffer->frequency;
  if (late <= 0 || frequency <= 0 || late > INT64_MAX / frequency) return 0;
  const int64_t offset = late * frequency / 1000000;
  return (offset > 0 && offset < frames) ? static_cast<int32_t>(offset) : 0;
}

void ConvertOutput(const float* mix, size_t samples, int32_t bytesPerSample, void* output) {
  if (bytesPerSample == 4) {
    std::memcpy(output, mix, samples * sizeof(float));
    return;
  }
  if (bytesPerSample != 2) {
    std::memset(output, 0, samples * static_cast<size_t>(bytesPerSample));
    return;
  }
  auto* out = static_cast<int16_t*>(output);
  size_t i = 0;
#if defined(__SSE2__)
  // Same result as the loop below: clamp, NaN to 0, truncate toward zero.
  const __m128 scale = _mm_set1_ps(32768.0f);
  const __m128 high = _mm_set1_ps(32767.0f);
  const __m128 low = _mm_set1_ps(-32768.0f);
  for (; i + 8 <= samples; i += 8) {
    __m128i packed[2];
    for (int h = 0; h < 2; ++h) {
      __m128 v = _mm_mul_ps(_mm_loadu_ps(mix + i + h * 4), scale);
      v = _mm_and_ps(v, _mm_cmpord_ps(v, v));
      v = _mm_max_ps(_mm_min_ps(v, high), low);
      packed[h] = _mm_cvttps_epi32(v);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(packed[0], packed[1]));
  }
#endif
  for (; i < samples; ++i) {
    const float v = mix[i] * 32768.0f;
    int16_t sample;
    if (v >= 32767.0f) sample = 32767;
    else if (v <= -32768.0f) sample = -32768;
    else if (v == v) sample = static_cast<int16_t>(v);
    else sample = 0;  // NaN
    out[i] = sample;
  }
}

}  // namespace

namespace {

constexpr float kRampEpsilon = 1.1920929e-7f;
constexpr float kSilentGain = 0.001f;

// The stereo output in one pass over the frames: a mono source feeds both
// channels, a stereo source each side from its own channel. Bit-identical to
// the general path below.
template <int SourceChannels>
void MixIntoStereo(const float* in, float* out, const float* previous, const float* target, int32_t rampLength,
                   int32_t frames) {
  float gain[2], step[2];
  bool ramps[2];
  for (int j = 0; j < 2; ++j) {
    step[j] = rampLength >= 1 ? (target[j] - previous[j]) / static_cast<float>(rampLength) : 0.0f;
    ramps[j] = std::fabs(step[j]) > kRampEpsilon;
    gain[j] = previous[j];
    if (!ramps[j]) {
      step[j] = 0.0f;
      if (!(std::fabs(gain[j]) > kSilentGain)) gain[j] = 0.0f;
    }
  }
  constexpr int kRight = SourceChannels == 2 ? 1 : 0;
  int32_t f = 0;
  if (ramps[0] || ramps[1]) {
    const int32_t ramp = std::min(frames, rampLength);
    for (; f < ramp; ++f) {
      out[f * 2] += in[f * SourceChannels] * gain[0];
      out[f * 2 + 1] += in[f * SourceChannels + kRight] * gain[1];
      gain[0] += step[0];
      gain[1] += step[1];
    }
    for (int j = 0; j < 2; ++j) {
      if (!(std::fabs(gain[j]) > kSilentGain)) gain[j] = 0.0f;
    }
  }
  if (gain[0] == 0.0f && gain[1] == 0.0f) return;
  const float left = gain[0], right = gain[1];
#if defined(__SSE2__)
  const __m128 gains = _mm_setr_ps(left, right, left, right);
  for (; f + 4 <= frames; f += 4) {
    __m128 lo, hi;
    if constexpr (SourceChannels == 1) {
      const __m128 x = _mm_loadu_ps(in + f);
      lo = _mm_unpacklo_ps(x, x);
      hi = _mm_unpackhi_ps(x, x);
    } else {
      lo = _mm_loadu_ps(in + f * 2);
      hi = _mm_loadu_ps(in + f * 2 + 4);
    }
    _mm_storeu_ps(out + f * 2, _mm_add_ps(_mm_loadu_ps(out + f * 2), _mm_mul_ps(lo, gains)));
    _mm_storeu_ps(out + f * 2 + 4, _mm_add_ps(_mm_loadu_ps(out + f * 2 + 4), _mm_mul_ps(hi, gains)));
  }
#endif
  for (; f < frames; ++f) {
    out[f * 2] += in[f * SourceChannels] * left;
    out[f * 2 + 1] += in[f * SourceChannels + kRight] * right;
  }
}

}  // namespace

void ALu_MixRamped(int32_t sourceChannels, const float* scratch, int32_t deviceChannels, float* output,
                   const float* previous, const float* target, int32_t rampLength, int32_t frames) {
  if (sourceChannels < 1 || sourceChannels > 2 || frames <= 0) return;
  if (deviceChannels == 2) {
    if (sourceChannels == 1) MixIntoStereo<1>(scratch, output, previous, target, rampLength, frames);
    else MixIntoStereo<2>(scratch, output, previous, target, rampLength, frames);
    return;
  }
  const int32_t outputs = std::min(deviceChannels, kMaxOutputChannels);
  for (int32_t c = 0; c < sourceChannels; ++c) {
    for (int32_t j = 0; j < outputs; ++j) {
      const float k = sourceChannels == 1 ? 1.0f : StereoFactor(c, j, deviceChannels);
      if (k == 0.0f) continue;
      const float start = previous[j] * k;
      const float end = target[j] * k;
      const float step = rampLength >= 1 ? (end - start) / static_cast<float>(rampLength) : 0.0f;
      const float* in = scratch + c;
      float* out = output + j;
      float gain = start;
      int32_t f = 0;
      if (std::fabs(step) > kRampEpsilon) {
        const int32_t ramp = std::min(frames, rampLength);
        for (; f < ramp; ++f) {
          out[f * deviceChannels] += in[f * sourceChannels] * gain;
          gain += step;
        }
      }
      if (std::fabs(gain) > kSilentGain) {
        for (; f < frames; ++f) out[f * deviceChannels] += in[f * sourceChannels] * gain;
      }
    }
  }
}

void ALu_MixChunk(ALCdevice_struct* device, void* output, int32_t frames) {
  CurrentContextLock hold;
  ALCcontext_struct* context = hold.context;
  if (context == nullptr || device == nullptr || output == nullptr || frames <= 0) return;

  const int32_t deviceChannels = std::max(device->Channels(), 1);
  int32_t widest = 1;
  for (const ALsource_struct* s = context->sourceHead; s != nullptr; s = s->next) {
    if (IsMixed(s, device)) widest = std::max(widest, aluChannelsFromFormat(s->currentBuffer->format));
  }
  const size_t mixSamples = static_cast<size_t>(deviceChannels) * frames;
  const size_t scratchSamples = static_cast<size_t>(widest) * frames;
  if (device->mixBuffer.size() < mixSamples) device->mixBuffer.resize(mixSamples);
  if (device->scratchBuffer.size() < scratchSamples) device->scratchBuffer.resize(scratchSamples);
  float* mix = device->mixBuffer.data();
  float* scratch = device->scratchBuffer.data();
  std::fill(mix, mix + mixSamples, 0.0f);

  const int64_t lastMixTime = ALu_GetLastMixTime();
  for (ALsource_struct* s = context->sourceHead; s != nullptr; s = s->next) {
    if (!IsMixed(s, device)) continue;
    const ALbuffer_struct* buffer = s->currentBuffer;

    const int32_t offset = LateStartOffset(s, lastMixTime, frames);
    const int32_t toMix = frames - offset;
    s->lateStartFrames = offset > 0 ? toMix : 0;

    int32_t rampLength = toMix;
    if (s->restart) {
      ALu_SourceGains(s, context, device, s->gain, s->previousGains);
      s->mixedGain = s->gain;
      s->restart = false;
      rampLength = 0;
    }
    float target[kMaxOutputChannels];
    ALu_SourceGains(s, context, device, s->gain, target);

    const int32_t channels = aluChannelsFromFormat(buffer->format);
    const int32_t bytes = aluBytesFromFormat(buffer->format);
    const ALuSampleReader reader = ALu_ReaderFor(channels, bytes);
    if (reader == nullptr) {
      MixerLog("no mixing function for %d source channels %d source bytes\n", channels, bytes);
      continue;
    }
    const int32_t produced = reader(scratch, toMix, buffer, s, device);
    ALu_MixRamped(channels, scratch, deviceChannels, mix + static_cast<size_t>(offset) * deviceChannels,
                  s->previousGains, target, rampLength, std::min(produced, toMix));
    std::memcpy(s->previousGains, target, sizeof target);
    s->mixedGain = s->gain;
  }

  ConvertOutput(mix, mixSamples, device->BytesPerSample(), output);
  ALu_SetLastMixTime(ALu_Now());
}

void ALu_AdvanceSources(ALCdevice_struct* device, int32_t frames) {
  CurrentContextLock hold;
  ALCcontext_struct* context = hold.context;
  if (context == nullptr || device == nullptr) return;
  for (ALsource_struct* s = context->sourceHead; s != nullptr; s = s->next) {
    if (s->state != AL_PLAYING || s->currentBuffer == nullptr) continue;
    const int64_t n = s->lateStartFrames > 0 ? s->lateStartFrames : std::max(frames, 0);
    const uint64_t acc = (s->fraction & 0x3FFFu) + static_cast<uint64_t>(n) * SourceStep(s, s->currentBuffer, device);
    int64_t position = std::max<int64_t>(s->framePosition, 0) + static_cast<int64_t>(acc >> 14);
    s->fraction = static_cast<uint32_t>(acc & 0x3FFF);

    ALbuffer_struct* buffer = s->currentBuffer;
    bool stopped = false;
    while (position >= buffer->frameCount) {
      if (s->looping) {
        if (buffer->frameCount <= 0) {
          stopped = true;  // an empty looping buffer can never play
          break;
        }
        position %= buffer->frameCount;
      } else if (s->queueHead != nullptr) {
        ALbuffer_struct* next = QueueSuccessor(s, buffer);
        if (next == nullptr) {
          s->currentBuffer = nullptr;
          s->buffersProcessed = s->buffersQueued;
          stopped = true;
          break;
        }
        position -= buffer->frameCount;
        s->currentBuffer = buffer = next;
        ++s->buffersProcessed;
      } else {
        stopped = true;
        break;
      }
    }
    if (stopped) {
      s->state = AL_STOPPED;
      s->framePosition = 0;
      s->fraction = 0;
    } else {
      s->framePosition = static_cast<int32_t>(position);
    }
  }
}

}  // namespace kv
