// The readers' block path (staged pairs, four frames at a time) must give
// exactly what the per-frame formula gives: current x (1 - f) + next x f.
#include <random>

#include "engine/audio/mixer/al_internal.h"
#include "tests/engine/audio/mixer_fixture.h"

namespace kv::test {
namespace {

using ReaderTest = MixerTest;

float Sample(const ALbuffer_struct* b, int64_t frame, int c, int channels, int bytes) {
  const uint8_t* p = b->data + (frame * channels + c) * bytes;
  if (bytes == 1) return (static_cast<float>(*p) - 128.0f) / 128.0f;
  if (bytes == 2) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return static_cast<float>(v) / 32768.0f;
  }
  float v;
  std::memcpy(&v, p, 4);
  return v;
}

TEST_F(ReaderTest, BlockPathMatchesThePerFrameFormula) {
  const int32_t formats[] = {AL_FORMAT_MONO8,        AL_FORMAT_MONO16,         AL_FORMAT_STEREO8,
                             AL_FORMAT_STEREO16,     AL_FORMAT_MONO_FLOAT32,   AL_FORMAT_STEREO_FLOAT32};
  const float pitches[] = {0.37f, 1.0f, 1.3f, 2.9f};
  std::mt19937 random(99);
  for (int32_t format : formats) {
    const int channels = aluChannelsFromFormat(format);
    const int bytes = aluBytesFromFormat(format);
    const int32_t frames = 3001;
    std::vector<uint8_t> data(static_cast<size_t>(frames) * channels * bytes);
    if (bytes == 4) {
      std::uniform_real_distribution<float> value(-1.0f, 1.0f);
      for (size_t i = 0; i < data.size(); i += 4) {
        const float v = value(random);
        std::memcpy(&data[i], &v, 4);
      }
    } else {
      for (uint8_t& byte : data) byte = static_cast<uint8_t>(random());
    }
    const int32_t buffer = NewBuffer(format, data, 44100);
    for (float pitch : pitches) {
      for (int looping = 0; looping < 2; ++looping) {
        SCOPED_TRACE(testing::Message() << "format " << std::hex << format << std::dec << " pitch " << pitch
                                        << " looping " << looping);
        const int32_t id = NewSource();
        alSourcei(id, AL_BUFFER, buffer);
        alSourcei(id, AL_LOOPING, looping);
        alSourcef(id, AL_PITCH, pitch);
        ALsource_struct* s = Source(id);
        s->framePosition = 1234;
        s->fraction = 777;
        const ALbuffer_struct* b = s->currentBuffer;
        std::vector<float> got(1600 * channels);
        const int32_t produced = ALu_ReaderFor(channels, bytes)(got.data(), 1600, b, s, device_);

        const uint32_t step = SourceStep(s, b, device_);
        int64_t index = s->framePosition;
        uint32_t fraction = s->fraction;
        int32_t expected = 1600;
        for (int32_t k = 0; k < 1600; ++k) {
          const int64_t next = index + 1 < frames ? index + 1 : (looping ? 0 : index);
          const float f = static_cast<float>(fraction) / 16384.0f;
          for (int c = 0; c < channels; ++c) {
            const float want = Sample(b, index, c, channels, bytes) * (1.0f - f) + Sample(b, next, c, channels, bytes) * f;
            ASSERT_EQ(got[k * channels + c], want) << "frame " << k << " channel " << c;
          }
          fraction += step;
          index += fraction >> 14;
          fraction &= 0x3FFF;
          if (index >= frames) {
            if (!looping) {
              expected = k;
              break;
            }
            index -= frames;
          }
        }
        EXPECT_EQ(produced, expected);
      }
    }
  }
}

}  // namespace
}  // namespace kv::test
