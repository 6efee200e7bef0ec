#include <cmath>

#include "engine/audio/mixer/al_internal.h"
#include "tests/engine/audio/mixer_fixture.h"

namespace kv::test {
namespace {

using MixTest = MixerTest;

TEST_F(MixTest, StepIsFixedPointRatioOfRates) {
  const int32_t id = NewSource();
  alSourcei(id, AL_BUFFER, ConstantMono16(44100, 0, 44100));
  alSourcef(id, AL_PITCH, 2.0f);
  EXPECT_EQ(SourceStep(Source(id), Source(id)->currentBuffer, device_), 30105u);
  alSourcef(id, AL_PITCH, 1.0f);
  EXPECT_EQ(SourceStep(Source(id), Source(id)->currentBuffer, device_), 15052u);
  alSourcef(id, AL_PITCH, 3e30f);  // absurd pitch is capped, not undefined
  EXPECT_EQ(SourceStep(Source(id), Source(id)->currentBuffer, device_), 1u << 30);
}

struct GainCase {
  const char* what;
  float x, y, z;
  bool direct;
  float left, right;
};

TEST_F(MixTest, SourceGainsByPosition) {
  const float h = 0.70710677f;
  const GainCase cases[] = {
      {"10 right", 10, 0, 0, false, 0.0f, 0.1f},
      {"10 left", -10, 0, 0, false, 0.1f, 0.0f},
      {"at the listener", 0, 0, 0, false, h, h},
      {"in front", 0, 0, -10, false, h * 0.1f, h * 0.1f},
      {"behind", 0, 0, 10, false, h * 0.1f, h * 0.1f},
      {"above: centred but attenuated", 0, 10, 0, false, h * 0.1f, h * 0.1f},
      {"direct output ignores the pan", 10, 0, 0, true, 0.1f, 0.1f},
  };
  for (const GainCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t id = NewSource();
    alSource3f(id, AL_POSITION, c.x, c.y, c.z);
    alSourcei(id, AL_DIRECT_OUTPUT, c.direct);
    float gains[kMaxOutputChannels];
    ALu_SourceGains(Source(id), context_, device_, 1.0f, gains);
    EXPECT_NEAR(gains[0], c.left, 1e-6);
    EXPECT_NEAR(gains[1], c.right, 1e-6);
    for (int i = 2; i < kMaxOutputChannels; ++i) EXPECT_EQ(gains[i], 0.0f);
  }
}

TEST_F(MixTest, DistanceModelsConeAndClamps) {
  struct Case {
    const char* what;
    int32_t model;
    float expected;
  };
  // Source 10 units right, reference 2, max 20, rolloff 1.
  const Case cases[] = {
      {"none", AL_NONE, 1.0f},
      {"inverse", AL_INVERSE_DISTANCE, 2.0f / 10.0f},
      {"linear", AL_LINEAR_DISTANCE, 1.0f - 8.0f / 18.0f},
      {"exponent", AL_EXPONENT_DISTANCE, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t id = NewSource();
    alSource3f(id, AL_POSITION, 10, 0, 0);
    alSourcef(id, AL_REFERENCE_DISTANCE, 2.0f);
    alSourcef(id, AL_MAX_DISTANCE, 20.0f);
    alSourcei(id, AL_SOURCE_DISTANCE_MODEL, c.model);
    alSourcei(id, AL_DIRECT_OUTPUT, 1);
    float gains[kMaxOutputChannels];
    ALu_SourceGains(Source(id), context_, device_, 1.0f, gains);
    EXPECT_NEAR(gains[0], c.expected, 1e-6);
  }
  // Facing away outside the outer cone: the cone's outer gain applies, then
  // the minimum gain and the listener gain.
  const int32_t id = NewSource();
  alSource3f(id, AL_POSITION, 0, 0, -1);
  alSource3f(id, AL_DIRECTION, 0, 0, -1);
  alSourcef(id, AL_CONE_INNER_ANGLE, 30);
  alSourcef(id, AL_CONE_OUTER_ANGLE, 90);
  alSourcef(id, AL_CONE_OUTER_GAIN, 0.25f);
  alSourcei(id, AL_DIRECT_OUTPUT, 1);
  float gains[kMaxOutputChannels];
  ALu_SourceGains(Source(id), context_, device_, 1.0f, gains);
  EXPECT_NEAR(gains[0], 0.25f, 1e-6);
  alSourcef(id, AL_MIN_GAIN, 0.5f);
  alListenerf(AL_GAIN, 0.5f);
  ALu_SourceGains(Source(id), context_, device_, 1.0f, gains);
  EXPECT_NEAR(gains[0], 0.25f, 1e-6);
}

// A direct-output mono float source at full gain writes its samples as is.
TEST_F(MixTest, ConversionClipsOnce) {
  const int32_t id = NewSource();
  alSourcei(id, AL_BUFFER, NewBufferOf(AL_FORMAT_MONO_FLOAT32, std::vector<float>{1.5f, -1.5f, 0.5f, -0.25f, 0.0f, NAN, 0.0f}, 48000));
  alSourcei(id, AL_DIRECT_OUTPUT, 1);
  alSourcePlay(id);
  // Stepping exactly one frame per output frame, the reader stops one frame
  // before the end of a non-looping buffer.
  const std::vector<int16_t> out = MixAndAdvance(8);
  const int16_t expected[] = {32767, -32768, 16384, -8192, 0, 0, 0, 0};  // NaN gives silence
  for (int f = 0; f < 8; ++f) {
    EXPECT_EQ(out[f * 2], expected[f]) << "frame " << f;
    EXPECT_EQ(out[f * 2 + 1], expected[f]) << "frame " << f;
  }
}

TEST_F(MixTest, StereoChannelsStayOnTheirSide) {
  const int32_t id = NewSource();
  std::vector<int16_t> lr;
  for (int i = 0; i < 100; ++i) {
    lr.push_back(16384);
    lr.push_back(-8192);
  }
  alSourcei(id, AL_BUFFER, NewBufferOf(AL_FORMAT_STEREO16, lr, 48000));
  alSource3f(id, AL_POSITION, 10, 0, 0);  // right speaker 0.1, left 0
  alSourcePlay(id);
  const std::vector<int16_t> out = MixAndAdvance(50);
  EXPECT_EQ(out[20], 0);
  EXPECT_EQ(out[21], -819);  // -0.25 x 0.1 x 32768, truncated
}

TEST_F(MixTest, StereoSourceOnWiderOutputs) {
  // One frame, left 1 and right 2, every gain 1: the share of each side in
  // each output channel.
  const float frame[2] = {1.0f, 2.0f};
  float ones[kMaxOutputChannels];
  for (float& g : ones) g = 1.0f;
  struct Case {
    int channels;
    std::vector<float> expected;
  };
  const Case cases[] = {{1, {1.5f}},
                        {2, {1, 2}},
                        {4, {1, 2, 1, 2}},
                        {6, {1, 2, 1.5f, 1.5f, 1, 2}},
                        {8, {1, 2, 1.5f, 1.5f, 1, 2, 1, 2}},
                        {3, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channels);
    std::vector<float> out(c.channels, 0.0f);
    ALu_MixRamped(2, frame, c.channels, out.data(), ones, ones, 1, 1);
    EXPECT_EQ(out, c.expected);
  }
}

TEST_F(MixTest, EightBitSilenceIs128AndInterpolationIsLinear) {
  const int32_t id = NewSource();
  alSourcei(id, AL_BUFFER, NewBufferOf(AL_FORMAT_MONO8, std::vector<uint8_t>{128, 192, 128, 128}, 24000));
  alSourcei(id, AL_DIRECT_OUTPUT, 1);
  alSourcePlay(id);
  const std::vector<int16_t> out = MixAndAdvance(6);
  // Half speed: 0, 0.25, 0.5, 0.25, 0, 0 (source 0, 0.5, 0, 0).
  const int16_t expected[] = {0, 8192, 16384, 8192, 0, 0};
  for (int f = 0; f < 6; ++f) EXPECT_EQ(out[f * 2], expected[f]) << "frame " << f;
}

TEST_F(MixTest, GainsRampAcrossAChunkAfterTheFirst) {
  float out[8] = {};
  const float ones[4] = {1, 1, 1, 1};
  const float previous[kMaxOutputChannels] = {0.0f, 1.0f};
  const float target[kMaxOutputChannels] = {1.0f, 1.0f};
  ALu_MixRamped(1, ones, 2, out, previous, target, 4, 4);
  const float left[] = {0.0f, 0.25f, 0.5f, 0.75f};
  for (int f = 0; f < 4; ++f) {
    EXPECT_FLOAT_EQ(out[f * 2], left[f]);
    EXPECT_FLOAT_EQ(out[f * 2 + 1], 1.0f);
  }
  // A channel at or below 0.001 adds nothing.
  float quiet[2] = {};
  const float low[kMaxOutputChannels] = {0.001f, 0.0005f};
  ALu_MixRamped(1, ones, 2, quiet, low, low, 0, 1);
  EXPECT_EQ(quiet[0], 0.0f);
  EXPECT_EQ(quiet[1], 0.0f);

  // Through the mixer: the first chunk after a play jumps straight to the
  // gain; a later change ramps.
  const int32_t id = NewSource();
  alSourcei(id, AL_BUFFER, ConstantMono16(48000, 16384));
  alSourcei(id, AL_DIRECT_OUTPUT, 1);
  alSourcef(id, AL_GAIN, 0.5f);
  alSourcePlay(id);
  std::vector<int16_t> chunk = MixAndAdvance(100);
  EXPECT_EQ(chunk[0], 8192);
  EXPECT_EQ(chunk[198], 8192);
  alSourcef(id, AL_GAIN, 1.0f);
  EXPECT_FLOAT_EQ(Getf(id, AL_GAIN), 0.5f) << "the gain query reports the mixed gain";
  chunk = MixAndAdvance(100);
  EXPECT_EQ(chunk[0], 8192);
  EXPECT_NEAR(chunk[100], 12288, 2);  // halfway through the ramp
  EXPECT_NEAR(chunk[198], 16302, 2);
  EXPECT_FLOAT_EQ(Getf(id, AL_GAIN), 1.0f);
}

TEST_F(MixTest, LateStartBeginsInsideTheChunk) {
  g_fakeNow = 5'000'000;
  ALu_SetLastMixTime(1'000'000);
  ALu_SetAudioFrameTime(1'010'000);  // played 10 ms after the last chunk ended
  const int32_t id = NewSource();
  alSourcei(id, AL_BUFFER, ConstantMono16(48000, 16384));
  alSourcei(id, AL_DIRECT_OUTPUT, 1);
  alSourcePlay(id);
  const std::vector<int16_t> out = MixAndAdvance(1600);
  EXPECT_EQ(out[479 * 2], 0);
  EXPECT_EQ(out[480 * 2], 16384);
  EXPECT_EQ(Geti(id, AL_SAMPLE_OFFSET), 1120);
  EXPECT_EQ(ALu_GetLastMixTime(), 5'000'000);
  // The next chunk is a whole one.
  MixAndAdvance(1600);
  EXPECT_EQ(Geti(id, AL_SAMPLE_OFFSET), 2720);
}

TEST_F(MixTest, SourceEndingInsideAChunkStopsAndKeepsItsBuffer) {
  const int32_t id = NewSource();
  alSourcei(id, AL_BUFFER, ConstantMono16(1000, 16384));
  alSourcei(id, AL_DIRECT_OUTPUT, 1);
  alSourcePlay(id);
  const std::vector<int16_t> out = MixAndAdvance(1600);
  EXPECT_EQ(out[998 * 2], 16384);
  EXPECT_EQ(out[1000 * 2], 0);
  EXPECT_EQ(Geti(id, AL_SOURCE_STATE), AL_STOPPED);
  EXPECT_EQ(Source(id)->framePosition, 0);
  EXPECT_EQ(Geti(id, AL_BUFFER), 1);
}

TEST_F(MixTest, QueuedSourceMovesThroughItsBuffers) {
  const int32_t id = NewSource();
  const int32_t q[3] = {ConstantMono16(1000, 8192), ConstantMono16(1000, 16384), ConstantMono16(1000, 4096)};
  alSourceQueueBuffers(id, 3, q);
  alSourcei(id, AL_DIRECT_OUTPUT, 1);
  alSourcePlay(id);
  const std::vector<int16_t> out = MixAndAdvance(1600);
  EXPECT_EQ(out[500 * 2], 8192);
  EXPECT_EQ(out[1500 * 2], 16384) << "the reader crosses into the next queued buffer";
  EXPECT_EQ(Source(id)->currentBuffer->id, static_cast<uint32_t>(q[1]));
  EXPECT_EQ(Geti(id, AL_BUFFERS_PROCESSED), 1);
  EXPECT_EQ(Source(id)->framePosition, 600);
  MixAndAdvance(1600);
  EXPECT_EQ(Geti(id, AL_SOURCE_STATE), AL_STOPPED);
  EXPECT_EQ(Geti(id, AL_BUFFER), 0);
  EXPECT_EQ(Geti(id, AL_BUFFERS_PROCESSED), 3);
}

TEST_F(MixTest, LoopingWrapsToTheStart) {
  const int32_t id = NewSource();
  std::vector<int16_t> ramp(1000);
  for (int i = 0; i < 1000; ++i) ramp[i] = static_cast<int16_t>(i * 16);
  alSourcei(id, AL_BUFFER, NewBufferOf(AL_FORMAT_MONO16, ramp, 48000));
  alSourcei(id, AL_LOOPING, 1);
  alSourcei(id, AL_DIRECT_OUTPUT, 1);
  alSourcePlay(id);
  const std::vector<int16_t> out = MixAndAdvance(1600);
  EXPECT_EQ(out[1100 * 2], 100 * 16);
  EXPECT_EQ(Geti(id, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_EQ(Geti(id, AL_SAMPLE_OFFSET), 600);
}

TEST_F(MixTest, UnmixableFormatIsSilentButStillEnds) {
  const int32_t id = NewSource();
  alSourcei(id, AL_BUFFER, NewBufferOf(AL_FORMAT_MONO_DOUBLE, std::vector<double>(1000, 0.5), 48000));
  alSourcePlay(id);
  const std::vector<int16_t> out = MixAndAdvance(1600);
  for (int16_t v : out) ASSERT_EQ(v, 0);
  EXPECT_EQ(Geti(id, AL_SOURCE_STATE), AL_STOPPED);
}

TEST_F(MixTest, ListenerMaskSelectsTheSourcesMixed) {
  const int32_t id = NewSource();
  alSourcei(id, AL_BUFFER, ConstantMono16(48000, 16384));
  alSourcei(id, AL_DIRECT_OUTPUT, 1);
  alSetPlayListenerMask(2);
  alSourcePlay(id);
  std::vector<int16_t> out = MixAndAdvance(100);
  EXPECT_EQ(out[0], 0);
  alSourceListenerMask(id, 3);
  out = MixAndAdvance(100);
  EXPECT_EQ(out[0], 16384);
}

TEST_F(MixTest, NoCurrentContextWritesNothing) {
  alcMakeContextCurrent(nullptr);
  std::vector<int16_t> out(200, 7);
  ALu_MixChunk(device_, out.data(), 100);
  EXPECT_EQ(out[0], 7);
  EXPECT_FALSE(device_->RenderAudio(out.data(), 100));
  alcMakeContextCurrent(context_);
}

TEST_F(MixTest, ExtremePositionsAndPitchesStayInsideTheBuffers) {
  // Under AddressSanitizer any read outside the sample data fails the test.
  const int32_t looping = NewSource();
  alSourcei(looping, AL_BUFFER, ConstantMono16(7, 1000));
  alSourcei(looping, AL_LOOPING, 1);
  alSourcef(looping, AL_PITCH, 1e9f);
  alSourcef(looping, AL_SAMPLE_OFFSET, 1e9f);
  alSourcePlay(looping);
  alSourcef(looping, AL_SAMPLE_OFFSET, 1e9f);

  const int32_t queued = NewSource();
  const int32_t q[3] = {ConstantMono16(3, 1), NewBufferOf(AL_FORMAT_STEREO8, std::vector<uint8_t>(8, 200), 48000),
                        ConstantMono16(5, 1)};
  alSourceQueueBuffers(queued, 3, q);
  alSourcef(queued, AL_PITCH, 300.0f);
  alSourcePlay(queued);

  const int32_t empty = NewSource();
  int32_t bare = 0;
  alGenBuffers(1, &bare);  // no data
  alSourcei(empty, AL_BUFFER, bare);
  alSourcei(empty, AL_LOOPING, 1);
  alSourcePlay(empty);

  for (int i = 0; i < 4; ++i) MixAndAdvance(1600);
  EXPECT_EQ(Geti(looping, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_LT(Source(looping)->framePosition, 7);
  EXPECT_EQ(Geti(queued, AL_SOURCE_STATE), AL_STOPPED);
  EXPECT_EQ(Geti(empty, AL_SOURCE_STATE), AL_STOPPED);
}

}  // namespace
}  // namespace kv::test
