#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/audio/null_audio_output.h"
#include "platform/audio/sdl_audio_output.h"

namespace kv {
namespace {

// Records what the output asks of the mixer.
class CountingRenderer : public AudioRenderer {
 public:
  bool RenderAudio(void* out, int frames) override {
    lastFrames.store(frames);
    calls.fetch_add(1);
    auto* samples = static_cast<int16_t*>(out);
    for (int i = 0; i < frames * 2; ++i) samples[i] = 100;  // the whole period is writable
    return true;
  }
  std::atomic<int> calls{0};
  std::atomic<int> lastFrames{0};
};

template <typename Pred>
bool WaitFor(Pred pred) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

TEST(NullAudioOutput, MixesWholePeriodsAsTheClockAdvances) {
  NullAudioOutput output;
  AudioOutputFormat format;
  ASSERT_TRUE(output.ResetPlayback(format));
  CountingRenderer renderer;
  output.Prepare(&renderer, 1000);
  EXPECT_EQ(output.Pump(1000 + 33333), 0) << "1599.98 frames are not a period";
  EXPECT_EQ(output.Pump(1000 + 33334), 1);
  EXPECT_EQ(renderer.lastFrames.load(), 1600);
  // Each period moves the start by 33333 us; the 30th lands at one second.
  EXPECT_EQ(output.Pump(1000 + 1'000'000), 29);
  EXPECT_EQ(output.Pump(1000 + 1'000'000), 0);
  EXPECT_EQ(renderer.calls.load(), 30);
}

TEST(NullAudioOutput, ThreadRunsUntilStopped) {
  NullAudioOutput output;
  AudioOutputFormat format;
  output.ResetPlayback(format);
  CountingRenderer renderer;
  ASSERT_TRUE(output.StartPlayback(&renderer));
  EXPECT_TRUE(WaitFor([&] { return renderer.calls.load() >= 2; }));
  output.StopPlayback();
  const int calls = renderer.calls.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(renderer.calls.load(), calls) << "no mixing after StopPlayback";
  output.StopPlayback();  // a second stop is harmless
}

class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    saved_ = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    if (saved_.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
  }
  std::string saved_;
};

TEST_F(SdlAudioOutputTest, FeedsStereo16PeriodsAheadOfTheCard) {
  SdlAudioOutput output;
  ASSERT_TRUE(output.OpenPlayback(nullptr));
  AudioOutputFormat format;
  format.channels = 1;  // the SDL output is always stereo 16-bit
  format.bytesPerSample = 4;
  ASSERT_TRUE(output.ResetPlayback(format));
  EXPECT_EQ(format.channels, 2);
  EXPECT_EQ(format.bytesPerSample, 2);
  EXPECT_EQ(format.numUpdates, SdlAudioOutput::kQueuedPeriods);
  CountingRenderer renderer;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(output.StartPlayback(&renderer));
  ASSERT_TRUE(WaitFor([&] { return renderer.calls.load() >= 8; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const int mixed = renderer.calls.load();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(renderer.lastFrames.load(), 1600);
  // The card drains in real time (30 periods a second); the feeder stays at
  // most the four queued periods ahead, plus what the driver holds.
  EXPECT_LE(mixed, seconds * 30.0 + SdlAudioOutput::kQueuedPeriods + 3);
  output.StopPlayback();
  const int calls = renderer.calls.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(renderer.calls.load(), calls) << "no mixing after StopPlayback";
  output.ClosePlayback();
}

TEST_F(SdlAudioOutputTest, OpenFailsWithoutAWorkingDriver) {
  setenv("SDL_AUDIODRIVER", "kv_no_such_driver", 1);
  SdlAudioOutput output;
  EXPECT_FALSE(output.OpenPlayback(nullptr));
  CountingRenderer renderer;
  EXPECT_FALSE(output.StartPlayback(&renderer));
}

}  // namespace
}  // namespace kv
