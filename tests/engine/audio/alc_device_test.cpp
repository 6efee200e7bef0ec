#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/console.h"
#include "platform/audio/null_audio_output.h"
#include "tests/engine/audio/mixer_fixture.h"
#include "engine/audio/audio_reset.h"

namespace kv::test {
namespace {

using DeviceTest = MixerTest;

// The null output paced by a simulated clock: sources advance one period
// per 1600 frames of elapsed time, so a one-second buffer ends within one
// period of one second.
TEST_F(DeviceTest, NullOutputEndsAOneSecondBufferAfterOneSecond) {
  auto owned = std::make_unique<NullAudioOutput>(&FakeClock);
  NullAudioOutput* output = owned.get();
  device_->output = std::move(owned);
  AudioOutputFormat format;
  ASSERT_TRUE(output->ResetPlayback(format));
  output->Prepare(device_, 0);

  const int32_t at48 = NewSource();
  alSourcei(at48, AL_BUFFER, ConstantMono16(48000, 100, 48000));
  const int32_t at44 = NewSource();
  alSourcei(at44, AL_BUFFER, ConstantMono16(44100, 100, 44100));
  alSourcePlay(at48);
  alSourcePlay(at44);

  EXPECT_EQ(output->Pump(999'999), 29);
  EXPECT_EQ(Geti(at48, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_EQ(output->Pump(1'000'000), 1);
  EXPECT_EQ(Geti(at48, AL_SOURCE_STATE), AL_STOPPED);
  // 44.1 kHz steps 1469.9 frames a period: 30 periods fall short by 2.3
  // frames, the 31st (one period late) ends it.
  EXPECT_EQ(Geti(at44, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_EQ(output->Pump(1'033'323), 0);
  EXPECT_EQ(output->Pump(1'033'324), 1);
  EXPECT_EQ(Geti(at44, AL_SOURCE_STATE), AL_STOPPED);
}

TEST_F(DeviceTest, Queries) {
  EXPECT_STREQ(alcGetString(device_, ALC_DEVICE_SPECIFIER), "TWOpenAL Device");
  EXPECT_EQ(alcGetString(nullptr, ALC_DEVICE_SPECIFIER), nullptr);
  EXPECT_STREQ(alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER), "");
  EXPECT_EQ(alcGetString(device_, ALC_CAPTURE_DEVICE_SPECIFIER), nullptr);
  int32_t samples = -1;
  alcGetIntegerv(device_, ALC_CAPTURE_SAMPLES, 1, &samples);
  EXPECT_EQ(samples, 0);
  EXPECT_EQ(alcCaptureOpenDevice(nullptr, 44100, AL_FORMAT_MONO16, 4096), nullptr);
  EXPECT_EQ(alcGetContextsDevice(context_), device_);
}

// The game's output through SDL (the dummy driver in tests).
class OutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    savedDriver_ = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio_Reset();
    alGetError();
  }
  void TearDown() override {
    Audio_Reset();
    if (savedDriver_.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
  }
  static const char* OutputKind() {
    ALCdevice_struct* device = alcGetContextsDevice(alcGetCurrentContext());
    return device && device->output ? device->output->Kind() : "";
  }
  static int32_t State(int32_t id) {
    int32_t state = 0;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state;
  }
  // Plays `samples` (mono 16-bit at 48 kHz) and returns the seconds until
  // the mixer stopped the source (or 10 when it never did).
  static double SecondsUntilStopped(const std::vector<int16_t>& samples) {
    int32_t source = 0, buffer = 0;
    alGenSources(1, &source);
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<int32_t>(samples.size() * 2), 48000);
    alSourcei(source, AL_BUFFER, buffer);
    const auto start = std::chrono::steady_clock::now();
    alSourcePlay(source);
    double seconds = 10.0;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      if (State(source) == AL_STOPPED) {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    alDeleteBuffers(1, &buffer);
    return seconds;
  }
  std::string savedDriver_;
};

TEST_F(OutputTest, OpensOnceAndClosesOnce) {
  const char* name = "x";
  const char* const list[] = {"x"};
  EXPECT_FALSE(SoundOutput_Open(&name, nullptr)) << "exactly one pointer given";
  ASSERT_TRUE(SoundOutput_Open(nullptr, nullptr));
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  EXPECT_STREQ(OutputKind(), "sdl");
  EXPECT_FALSE(SoundOutput_Open(&name, list)) << "a second open of the output fails";
  EXPECT_TRUE(SoundOutput_Close());
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
  EXPECT_FALSE(SoundOutput_Close());
}

// On the SDL output the mixer runs ahead of the card by up to four queued
// periods (133 ms), so the source stops a little before its last sample is
// heard; the window is wide so that a loaded machine cannot fail it.
TEST_F(OutputTest, SdlDummyOutputPlaysABufferToItsEnd) {
  ASSERT_TRUE(SoundOutput_Open(nullptr, nullptr));
  ASSERT_STREQ(OutputKind(), "sdl");
  const double seconds = SecondsUntilStopped(std::vector<int16_t>(48000, 1000));
  EXPECT_GT(seconds, 0.70);
  EXPECT_LT(seconds, 3.0);
}

TEST_F(OutputTest, FallsBackToTheNullOutputWhenSdlCannotOpen) {
  setenv("SDL_AUDIODRIVER", "kv_no_such_driver", 1);
  ASSERT_TRUE(SoundOutput_Open(nullptr, nullptr));
  EXPECT_EQ(alGetError(), AL_NO_ERROR) << "the failure does not leak to the caller";
  EXPECT_STREQ(OutputKind(), "null");
  const double seconds = SecondsUntilStopped(std::vector<int16_t>(4800, 1000));
  EXPECT_GT(seconds, 0.05);
  EXPECT_LT(seconds, 3.0);
}

// With a driver that lists no output the card's output is not opened: the
// message says so, the fallback follows and the null output plays. ALSA
// with an empty configuration lists nothing, whatever the machine has.
TEST_F(OutputTest, NoListedOutputFallsBackToTheNullOutputWithAMessage) {
  char config[] = "/tmp/kv_alsa_XXXXXX";
  const int fd = ::mkstemp(config);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const char* saved = std::getenv("ALSA_CONFIG_PATH");
  const std::string savedConfig = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CONFIG_PATH", config, 1);
  static std::string console;
  console.clear();
  GetConsoleSettings().debuggerSink = [](const char* text) { console += text; };
  const bool opened = SoundOutput_Open(nullptr, nullptr);
  GetConsoleSettings().debuggerSink = nullptr;
  if (saved) setenv("ALSA_CONFIG_PATH", savedConfig.c_str(), 1);
  else unsetenv("ALSA_CONFIG_PATH");
  std::remove(config);
  ASSERT_TRUE(opened);
  if (console.find("Unable to start the audio subsystem") != std::string::npos) {
    GTEST_SKIP() << "no ALSA driver in this SDL: " << console;
  }
  EXPECT_NE(console.find("No audio output devices found.  Will fallback to use dummy output.\n"
                         "Could not initialize audio output device.  Falling back to use dummy output.\n"),
            std::string::npos)
      << console;
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  EXPECT_STREQ(OutputKind(), "null");
  const double seconds = SecondsUntilStopped(std::vector<int16_t>(4800, 1000));
  EXPECT_GT(seconds, 0.05);
  EXPECT_LT(seconds, 3.0);
}

// Asked for by name, the null output opens without trying the card and is
// the game's one output like any other.
TEST_F(OutputTest, TheNullOutputOpensWithoutTryingTheCard) {
  ASSERT_TRUE(SoundOutput_OpenNull());
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  EXPECT_STREQ(OutputKind(), "null");
  EXPECT_TRUE(SoundOutput_IsOpen());
  EXPECT_FALSE(SoundOutput_OpenNull()) << "a second open of the output fails";
  EXPECT_FALSE(SoundOutput_Open(nullptr, nullptr));
  const double seconds = SecondsUntilStopped(std::vector<int16_t>(4800, 1000));
  EXPECT_GT(seconds, 0.05);
  EXPECT_LT(seconds, 3.0);
  EXPECT_TRUE(SoundOutput_Close());
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
  EXPECT_FALSE(SoundOutput_IsOpen());
  // Closed, the card's output opens again.
  ASSERT_TRUE(SoundOutput_Open(nullptr, nullptr));
  EXPECT_STREQ(OutputKind(), "sdl");
}

}  // namespace
}  // namespace kv::test
