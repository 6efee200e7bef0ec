// A started audio system over a mixer context without an output thread
// (sources move only when the test mixes), a fake clock and frame rate,
// captured console lines, and calls of the registered built-ins by name.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_reset.h"
#include "engine/audio/legacy/sound_hardware.h"
#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_builtins.h"
#include "engine/audio/sound/audio_emitters.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "tests/support/builtin_call.h"

namespace kv::audio_test {

inline int64_t g_now = 1000;
inline int64_t Now() { return g_now; }
inline double g_fps = 60.0;
inline double Fps() { return g_fps; }

inline std::string& Captured() {
  static std::string text;
  return text;
}

// The manual output: a device without a thread and its context.
struct ManualOutput {
  static inline ALCdevice_struct* device = nullptr;
  static inline ALCcontext_struct* context = nullptr;
  static bool Open() {
    device = new ALCdevice_struct;
    ALu_BuildPanningTable(device);
    context = alcCreateContext(device);
    alcMakeContextCurrent(context);
    return true;
  }
  static void Close() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    delete device;
    context = nullptr;
    device = nullptr;
  }
  // Mixes one chunk and moves every source on.
  static void Mix(int32_t frames = 1600) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
    ALu_MixChunk(device, out.data(), frames);
    ALu_AdvanceSources(device, frames);
  }
  static ALsource_struct* Source(int32_t id) {
    for (ALsource_struct* s = context->sourceHead; s != nullptr; s = s->next) {
      if (s->id == id) return s;
    }
    return nullptr;
  }
};

// A RIFF WAVE image: 16-bit mono PCM of `frames` frames of one value.
inline std::vector<uint8_t> Wave(uint32_t frames, uint32_t rate = 48000, int16_t value = 1000) {
  std::vector<uint8_t> v;
  v.reserve(44 + size_t{frames} * 2);
  auto put32 = [&v](uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
  };
  auto put16 = [&v](uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
  };
  auto tag = [&v](const char* t) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  put32(36 + frames * 2);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) put16(static_cast<uint16_t>(value));
  return v;
}

inline SoundRecord Record(const char* name, uint32_t kind, int32_t audo, float volume = 1.0f) {
  SoundRecord r;
  r.present = true;
  r.name = name;
  r.flags = kind;
  r.fileName = std::string(name) + ".wav";
  r.volume = volume;
  r.audoIndex = audo;
  return r;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio_Reset();
    g_now = 1000;
    g_fps = 60.0;
    ALu_SetClock(&Now);
    Captured().clear();
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char* text) { Captured() += text; };
    Audio_Services().framesPerSecond = &Fps;
    Sound_OutputHooks().open = &ManualOutput::Open;
    Sound_OutputHooks().close = &ManualOutput::Close;
    AudioBuiltins_Register();
  }

  void TearDown() override {
    Audio_Reset();  // closes the output through the test's hooks
    EXPECT_EQ(ManualOutput::context, nullptr) << "output left open";
  }

  // Starts the newer audio system (or, with `noAudio`, the disabled one)
  // with the given assets; data[i] is AUDO entry i.
  void Start(std::vector<SoundRecord> sounds, std::vector<std::vector<uint8_t>> data, bool noAudio = false) {
    data_ = std::move(data);
    std::vector<AudioDataRecord> entries;
    for (const std::vector<uint8_t>& d : data_) entries.push_back({d.data(), static_cast<uint32_t>(d.size())});
    Audio_Configure(noAudio, true);
    Audio_Load(sounds);
    Audio_WAVs(entries, 0);
    Sound_Startup();
    Audio_Prepare();
  }

  // Two WAV sounds (1 s and 0.1 s at 48 kHz) and a streamed one.
  void StartDefault() {
    Start({Record("snd_long", 101, 0), Record("snd_short", 101, 1, 0.5f), Record("snd_stream", 100, -1)},
          {Wave(48000), Wave(4800)});
  }

  double Call(const char* name, std::vector<RValue> args, RValue* out = nullptr) {
    RValue result = test_support::CallBuiltinTaking(name, std::move(args));
    const double real = KindOf(&result) == KIND_NUMBER ? result.real : std::nan("");
    if (out != nullptr) {
      *out = result;
    } else {
      FreeValue(&result);
    }
    return real;
  }
  static RValue N(double d) {
    RValue v;
    MakeReal(&v, d);
    return v;
  }
  static RValue S(const char* text) {
    RValue v;
    MakeString(&v, text);
    return v;
  }

  static int32_t SourceOfVoice(int32_t voiceId) {
    AudioArray<AudioVoice>& voices = AudioSystem().voices;
    for (int32_t i = 0; i < voices.Count(); ++i) {
      const AudioVoice* v = voices.Get(i);
      if (v != nullptr && v->voiceId == voiceId) return Audio_SourceOf(v);
    }
    return 0;
  }
  static int32_t State(int32_t source) {
    int32_t state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
  }
  // The gain last given to the source (AL_GAIN reads the mixed one).
  static float Gain(int32_t source) {
    const ALsource_struct* s = ManualOutput::Source(source);
    return s != nullptr ? s->gain : -1.0f;
  }

 private:
  std::vector<std::vector<uint8_t>> data_;
};

}  // namespace kv::audio_test
