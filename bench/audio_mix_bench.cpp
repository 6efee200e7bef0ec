// Mixing one 1600-frame chunk (mix, convert to stereo 16-bit and advance)
// with 128 playing sources, as the output thread does each period.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/mixer/mixer.h"

namespace {

struct MixScene {
  explicit MixScene(int sources, bool mixedFormats) {
    kv::ALu_BuildPanningTable(&device);
    context = kv::alcCreateContext(&device);
    kv::alcMakeContextCurrent(context);
    const int32_t formats[] = {kv::AL_FORMAT_MONO16, kv::AL_FORMAT_STEREO16, kv::AL_FORMAT_MONO8,
                               kv::AL_FORMAT_MONO_FLOAT32};
    const int32_t rates[] = {44100, 48000, 22050, 32000};
    for (int i = 0; i < sources; ++i) {
      const int32_t format = mixedFormats ? formats[i % 4] : kv::AL_FORMAT_MONO16;
      const int32_t rate = mixedFormats ? rates[(i / 4) % 4] : 44100;
      const int32_t frameBytes = kv::aluChannelsFromFormat(format) * kv::aluBytesFromFormat(format);
      data.emplace_back(static_cast<size_t>(rate) * frameBytes, static_cast<uint8_t>(0x30 + i));
      int32_t buffer = 0, source = 0;
      kv::alGenBuffers(1, &buffer);
      kv::alBufferData(buffer, format, data.back().data(), static_cast<int32_t>(data.back().size()), rate);
      kv::alGenSources(1, &source);
      kv::alSourcei(source, kv::AL_BUFFER, buffer);
      kv::alSourcei(source, kv::AL_LOOPING, 1);
      kv::alSourcef(source, kv::AL_PITCH, 0.8f + 0.005f * static_cast<float>(i));
      const float angle = static_cast<float>(i) * 0.37f;
      kv::alSource3f(source, kv::AL_POSITION, 20.0f * std::cos(angle), 0.0f, 20.0f * std::sin(angle));
      kv::alSourcePlay(source);
    }
  }
  ~MixScene() {
    kv::alcMakeContextCurrent(nullptr);
    kv::alcDestroyContext(context);
  }
  kv::ALCdevice_struct device;
  kv::ALCcontext_struct* context = nullptr;
  std::vector<std::vector<uint8_t>> data;
};

void MixChunk(benchmark::State& state, bool mixedFormats) {
  MixScene scene(static_cast<int>(state.range(0)), mixedFormats);
  std::vector<int16_t> out(1600 * 2);
  for (auto _ : state) {
    scene.device.RenderAudio(out.data(), 1600);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 1600);  // source frames
}

void BM_MixChunk_Mono16(benchmark::State& state) { MixChunk(state, false); }
void BM_MixChunk_MixedFormats(benchmark::State& state) { MixChunk(state, true); }

BENCHMARK(BM_MixChunk_Mono16)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixChunk_MixedFormats)->Arg(1)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
