// The six sample readers: 14-bit fixed-point positions, one linear
// interpolation between two frames.
#include <algorithm>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/audio/mixer/al_internal.h"
#include "engine/audio/mixer/alu.h"

namespace kv {

uint32_t SourceStep(const ALsource_struct* source, const ALbuffer_struct* buffer,
                    const ALCdevice_struct* device) {
  if (buffer == nullptr || device->frequency <= 0) return 0;
  const float ratio = static_cast<float>(buffer->frequency) * source->pitch / static_cast<float>(device->frequency);
  const float units = ratio * 16384.0f;
  if (!(units > 0.0f)) return 0;
  constexpr float kMaxStep = 1073741824.0f;  // 65536 frames per output frame
  return units >= kMaxStep ? static_cast<uint32_t>(kMaxStep) : static_cast<uint32_t>(units);
}

namespace {

// Brings a position at or past the end of `buffer` back into range: wraps a
// looping source, or moves into the following queued buffer of the same
// layout. False when the source's data ends here.
template <int Channels, int Bytes>
bool Settle(const ALsource_struct* source, const ALbuffer_struct*& buffer, int64_t& index) {
  if (index < 0) index = 0;
  while (index >= buffer->frameCount) {
    if (source->looping) {
      if (buffer->frameCount <= 0) return false;
      index %= buffer->frameCount;
      return true;
    }
    const ALbuffer_struct* next = QueueSuccessor(source, buffer);
    if (next == nullptr || next->data == nullptr || aluChannelsFromFormat(next->format) != Channels ||
        aluBytesFromFormat(next->format) != Bytes) {
      return false;
    }
    index -= buffer->frameCount;
    buffer = next;
  }
  return true;
}

template <int Bytes>
using RawSample = std::conditional_t<Bytes == 4, float, int32_t>;

template <int Bytes>
inline RawSample<Bytes> LoadRaw(const uint8_t* p) {
  if constexpr (Bytes == 1) {
    return *p;
  } else if constexpr (Bytes == 2) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
  } else {
    float v;
    std::memcpy(&v, p, 4);
    return v;
  }
}

template <int Bytes>
inline float Scale(RawSample<Bytes> v) {
  if constexpr (Bytes == 1) return (static_cast<float>(v) - 128.0f) * (1.0f / 128.0f);
  else if constexpr (Bytes == 2) return static_cast<float>(v) * (1.0f / 32768.0f);
  else return v;
}

template <int Channels, int Bytes>
inline void Interpolate(float* out, const uint8_t* current, const uint8_t* next, uint32_t fraction) {
  const float f = static_cast<float>(fraction) * (1.0f / 16384.0f);
  for (int c = 0; c < Channels; ++c) {
    const float a = Scale<Bytes>(LoadRaw<Bytes>(current + c * Bytes));
    const float b = Scale<Bytes>(LoadRaw<Bytes>(next + c * Bytes));
    out[c] = a * (1.0f - f) + b * f;
  }
}

#if defined(__SSE2__)
inline __m128 Lerp(__m128 a, __m128 b, __m128 f) {
  return _mm_add_ps(_mm_mul_ps(a, _mm_sub_ps(_mm_set1_ps(1.0f), f)), _mm_mul_ps(b, f));
}

template <int Bytes>
inline __m128 ScaleInts(__m128i v) {
  const __m128 x = _mm_cvtepi32_ps(v);
  if constexpr (Bytes == 1) return _mm_mul_ps(_mm_sub_ps(x, _mm_set1_ps(128.0f)), _mm_set1_ps(1.0f / 128.0f));
  else return _mm_mul_ps(x, _mm_set1_ps(1.0f / 32768.0f));
}

template <typename T>
inline T LoadAs(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline __m128i Gather32(const uint8_t* p0, const uint8_t* p1, const uint8_t* p2, const uint8_t* p3) {
  return _mm_setr_epi32(LoadAs<int32_t>(p0), LoadAs<int32_t>(p1), LoadAs<int32_t>(p2), LoadAs<int32_t>(p3));
}

inline __m128i Gather64(const uint8_t* first, const uint8_t* second) {
  return _mm_set_epi64x(LoadAs<int64_t>(second), LoadAs<int64_t>(first));
}

// Four output frames, each given by a pointer to its current source frame
// (the next frame follows it), to current samples `a` and next samples `b`,
// interleaved like the output: one vector each for mono, two (frames 0-1,
// frames 2-3) for stereo.
template <int Channels, int Bytes>
inline void DecodeQuad(const uint8_t* p0, const uint8_t* p1, const uint8_t* p2, const uint8_t* p3, __m128* a,
                       __m128* b) {
  const __m128i zero = _mm_setzero_si128();
  if constexpr (Channels == 1 && Bytes == 1) {
    const __m128i x =
        _mm_setr_epi32(LoadAs<uint16_t>(p0), LoadAs<uint16_t>(p1), LoadAs<uint16_t>(p2), LoadAs<uint16_t>(p3));
    a[0] = ScaleInts<1>(_mm_and_si128(x, _mm_set1_epi32(0xFF)));
    b[0] = ScaleInts<1>(_mm_srli_epi32(x, 8));
  } else if constexpr (Channels == 2 && Bytes == 1) {
    const __m128i x = Gather32(p0, p1, p2, p3);
    const __m128i halves[2] = {_mm_unpacklo_epi8(x, zero), _mm_unpackhi_epi8(x, zero)};
    for (int h = 0; h < 2; ++h) {
      const __m128i y = _mm_shuffle_epi32(halves[h], _MM_SHUFFLE(3, 1, 2, 0));
      a[h] = ScaleInts<1>(_mm_unpacklo_epi16(y, zero));
      b[h] = ScaleInts<1>(_mm_unpackhi_epi16(y, zero));
    }
  } else if constexpr (Channels == 1 && Bytes == 2) {
    const __m128i x = Gather32(p0, p1, p2, p3);
    a[0] = ScaleInts<2>(_mm_srai_epi32(_mm_slli_epi32(x, 16), 16));
    b[0] = ScaleInts<2>(_mm_srai_epi32(x, 16));
  } else if constexpr (Channels == 2 && Bytes == 2) {
    const __m128i halves[2] = {Gather64(p0, p1), Gather64(p2, p3)};
    for (int h = 0; h < 2; ++h) {
      const __m128i y = _mm_shuffle_epi32(halves[h], _MM_SHUFFLE(3, 1, 2, 0));
      a[h] = ScaleInts<2>(_mm_srai_epi32(_mm_unpacklo_epi16(y, y), 16));
      b[h] = ScaleInts<2>(_mm_srai_epi32(_mm_unpackhi_epi16(y, y), 16));
    }
  } else if constexpr (Channels == 1 && Bytes == 4) {
    const __m128 x0 = _mm_castsi128_ps(Gather64(p0, p1));
    const __m128 x1 = _mm_castsi128_ps(Gather64(p2, p3));
    a[0] = _mm_shuffle_ps(x0, x1, _MM_SHUFFLE(2, 0, 2, 0));
    b[0] = _mm_shuffle_ps(x0, x1, _MM_SHUFFLE(3, 1, 3, 1));
  } else {
    const __m128 x0 = _mm_loadu_ps(reinterpret_cast<const float*>(p0));
    const __m128 x1 = _mm_loadu_ps(reinterpret_cast<const float*>(p1));
    const __m128 x2 = _mm_loadu_ps(reinterpret_cast<const float*>(p2));
    const __m128 x3 = _mm_loadu_ps(reinterpret_cast<const float*>(p3));
    a[0] = _mm_movelh_ps(x0, x1);
    b[0] = _mm_movehl_ps(x1, x0);
    a[1] = _mm_movelh_ps(x2, x3);
    b[1] = _mm_movehl_ps(x3, x2);
  }
}
#endif

// `run` output frames whose frame and the frame after it both lie in
// `data`, four at a time where the machine allows. The results equal
// Interpolate's.
template <int Channels, int Bytes>
void InterpolateRun(float* out, const uint8_t* data, uint64_t position, uint32_t step, int64_t run) {
  constexpr int kFrameBytes = Channels * Bytes;
  int64_t m = 0;
#if defined(__SSE2__)
  const __m128 unit = _mm_set1_ps(1.0f / 16384.0f);
  for (; m + 4 <= run; m += 4) {
    const uint64_t q0 = position, q1 = q0 + step, q2 = q1 + step, q3 = q2 + step;
    position = q3 + step;
    const __m128i fractions = _mm_setr_epi32(static_cast<int32_t>(q0 & 0x3FFF), static_cast<int32_t>(q1 & 0x3FFF),
                                             static_cast<int32_t>(q2 & 0x3FFF), static_cast<int32_t>(q3 & 0x3FFF));
    const __m128 f = _mm_mul_ps(_mm_cvtepi32_ps(fractions), unit);
    __m128 a[Channels], b[Channels];
    DecodeQuad<Channels, Bytes>(data + (q0 >> 14) * kFrameBytes, data + (q1 >> 14) * kFrameBytes,
                                data + (q2 >> 14) * kFrameBytes, data + (q3 >> 14) * kFrameBytes, a, b);
    if constexpr (Channels == 1) {
      _mm_storeu_ps(out + m, Lerp(a[0], b[0], f));
    } else {
      _mm_storeu_ps(out + m * 2, Lerp(a[0], b[0], _mm_unpacklo_ps(f, f)));
      _mm_storeu_ps(out + m * 2 + 4, Lerp(a[1], b[1], _mm_unpackhi_ps(f, f)));
    }
  }
#endif
  for (; m < run; ++m) {
    const uint8_t* current = data + (position >> 14) * kFrameBytes;
    Interpolate<Channels, Bytes>(out + m * Channels, current, current + kFrameBytes,
                                 static_cast<uint32_t>(position & 0x3FFF));
    position += step;
  }
}

// Output frame k reads frame `index` and the one after it. While the frame
// after it lies in the same buffer the inner loop runs without checks;
// the last frame of a buffer, wrapping and queue changes take the slow path.
// When the data ends after frame k, k is the count returned (the frame just
// written is not counted).
template <int Channels, int Bytes>
int32_t ReadFrames(float* out, int32_t frames, const ALbuffer_struct* buffer, const ALsource_struct* source,
                   const ALCdevice_struct* device) {
  constexpr int kFrameBytes = Channels * Bytes;
  const uint32_t step = SourceStep(source, buffer, device);
  int64_t index = source->framePosition;
  uint32_t fraction = source->fraction & 0x3FFF;
  if (buffer->data == nullptr || !Settle<Channels, Bytes>(source, buffer, index)) return 0;
  int32_t k = 0;
  while (k < frames) {
    const int64_t count = buffer->frameCount;
    const uint8_t* data = buffer->data;
    if (index + 1 < count) {
      // Frames whose position stays below the buffer's last frame.
      const uint64_t limit = static_cast<uint64_t>(count - 1) << 14;
      uint64_t position = (static_cast<uint64_t>(index) << 14) | fraction;
      int64_t run = frames - k;
      if (step != 0) run = std::min<int64_t>(run, static_cast<int64_t>((limit - position + step - 1) / step));
      InterpolateRun<Channels, Bytes>(out + static_cast<size_t>(k) * Channels, data, position, step, run);
      position += static_cast<uint64_t>(run) * step;
      k += static_cast<int32_t>(run);
      index = static_cast<int64_t>(position >> 14);
      fraction = static_cast<uint32_t>(position & 0x3FFF);
      if (index >= count && !Settle<Channels, Bytes>(source, buffer, index)) return k - 1;
      continue;
    }
    // The buffer's last frame: its partner is the first frame when looping.
    const int64_t nextIndex = source->looping ? 0 : index;
    Interpolate<Channels, Bytes>(out + static_cast<size_t>(k) * Channels, data + index * kFrameBytes,
                                 data + nextIndex * kFrameBytes, fraction);
    fraction += step;
    index += fraction >> 14;
    fraction &= 0x3FFF;
    if (index >= count && !Settle<Channels, Bytes>(source, buffer, index)) return k;
    ++k;
  }
  return frames;
}

}  // namespace

ALuSampleReader ALu_ReaderFor(int32_t channels, int32_t bytesPerSample) {
  switch (channels * 16 + bytesPerSample) {
    case 0x11: return &ReadFrames<1, 1>;
    case 0x12: return &ReadFrames<1, 2>;
    case 0x14: return &ReadFrames<1, 4>;
    case 0x21: return &ReadFrames<2, 1>;
    case 0x22: return &ReadFrames<2, 2>;
    case 0x24: return &ReadFrames<2, 4>;
    default: return nullptr;
  }
}

}  // namespace kv
