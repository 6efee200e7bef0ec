// A mixer context on a device without an output thread, so tests drive the
// mixer by hand and on a fake microsecond clock.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/audio/audio_reset.h"
#include "engine/audio/mixer/mixer.h"

namespace kv::test {

inline int64_t g_fakeNow = 0;
inline int64_t FakeClock() { return g_fakeNow; }

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio_Reset();
    g_fakeNow = 0;
    ALu_SetClock(&FakeClock);
    device_ = new ALCdevice_struct;
    ALu_BuildPanningTable(device_);
    context_ = alcCreateContext(device_);
    alcMakeContextCurrent(context_);
    alGetError();
  }
  void TearDown() override {
    EXPECT_EQ(alGetError(), AL_NO_ERROR) << "error left pending by the test";
    Audio_Reset();  // while the test's context is current: streams and groups close their sources
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    delete device_;
  }

  int32_t NewSource() {
    int32_t id = 0;
    alGenSources(1, &id);
    return id;
  }
  // A buffer over `bytes` (kept alive by the fixture).
  int32_t NewBuffer(int32_t format, std::vector<uint8_t> bytes, int32_t frequency) {
    data_.push_back(std::move(bytes));
    int32_t id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, format, data_.back().data(), static_cast<int32_t>(data_.back().size()), frequency);
    return id;
  }
  template <typename T>
  int32_t NewBufferOf(int32_t format, const std::vector<T>& samples, int32_t frequency) {
    std::vector<uint8_t> bytes(samples.size() * sizeof(T));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return NewBuffer(format, std::move(bytes), frequency);
  }
  // Mono 16-bit buffer of `frames` frames of one value.
  int32_t ConstantMono16(int32_t frames, int16_t value, int32_t frequency = 48000) {
    return NewBufferOf(AL_FORMAT_MONO16, std::vector<int16_t>(frames, value), frequency);
  }
  ALsource_struct* Source(int32_t id) {
    for (ALsource_struct* s = context_->sourceHead; s; s = s->next)
      if (s->id == id) return s;
    return nullptr;
  }
  int32_t Geti(int32_t source, int32_t param) {
    int32_t v = -12345;
    alGetSourcei(source, param, &v);
    return v;
  }
  float Getf(int32_t source, int32_t param) {
    float v = -12345.0f;
    alGetSourcef(source, param, &v);
    return v;
  }
  // Mixes one chunk and advances, returning the stereo 16-bit output.
  std::vector<int16_t> MixAndAdvance(int32_t frames = 1600) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
    ALu_MixChunk(device_, out.data(), frames);
    ALu_AdvanceSources(device_, frames);
    return out;
  }

  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  std::vector<std::vector<uint8_t>> data_;
};

}  // namespace kv::test
