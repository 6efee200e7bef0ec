// libFuzzer target: any bytes as a sound's data the way an archive or a
// buffer sound hands it to the mixer: a RIFF WAVE image made into a buffer,
// and an Ogg Vorbis stream decoded whole (header, comments, setup and the
// audio packets). The mixer runs on a device without an output thread.
// Besides the sanitizers' checks it holds that a buffer made from a WAVE
// image exists until it is deleted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_reset.h"
#include "engine/audio/mixer/mixer.h"
#include "engine/audio/ogg/ogg_decoder.h"
#include "engine/core/console.h"
#include "tests/fuzz/fuzz_seeds.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void StartMixer() {
  kv::Audio_Reset();
  static kv::ALCdevice_struct device;
  kv::ALu_BuildPanningTable(&device);
  kv::ALCcontext_struct* context = kv::alcCreateContext(&device);
  kv::alcMakeContextCurrent(context);
}

void PutU16(std::string& s, uint16_t v) { s.append({static_cast<char>(v), static_cast<char>(v >> 8)}); }
void PutU32(std::string& s, uint32_t v) {
  PutU16(s, static_cast<uint16_t>(v));
  PutU16(s, static_cast<uint16_t>(v >> 16));
}

// A RIFF WAVE image of PCM samples.
std::string Wave(uint16_t channels, uint16_t bits, uint32_t rate, const std::string& samples) {
  std::string w = "RIFF";
  PutU32(w, static_cast<uint32_t>(36 + samples.size()));
  w += "WAVEfmt ";
  PutU32(w, 16);
  PutU16(w, 1);
  PutU16(w, channels);
  PutU32(w, rate);
  PutU32(w, rate * channels * bits / 8);
  PutU16(w, static_cast<uint16_t>(channels * bits / 8));
  PutU16(w, bits);
  w += "data";
  PutU32(w, static_cast<uint32_t>(samples.size()));
  return w + samples;
}

void WriteSeeds(const char* folder) {
  kv::fuzz::WriteSeed(folder, "mono16.wav", Wave(1, 16, 22050, std::string(64, '\x10')));
  kv::fuzz::WriteSeed(folder, "stereo8.wav", Wave(2, 8, 44100, std::string(32, '\x80')));
  // The project's own Ogg files (tests/engine/audio/fixtures) are seeded by
  // scripts/fuzz.sh from the source tree.
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kv::GetConsoleSettings().headless = true;
  kv::GetConsoleSettings().debuggerSink = [](const char*) {};
  if (const char* folder = kv::fuzz::SeedFolder()) {
    WriteSeeds(folder);
    std::exit(0);
  }
  StartMixer();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  int32_t wave = kv::alCreateBufferFromWave(data, static_cast<uint32_t>(size));
  if (wave != 0) {
    Check(kv::alIsBuffer(wave));
    kv::alDeleteBuffers(1, &wave);
  }
  int32_t ogg = kv::Ogg_DecodeWhole(data, static_cast<int32_t>(size), "fuzz");
  if (ogg != 0) {
    kv::alBufferOwnsData(ogg);  // the decoded samples go with the buffer, as a sound asset hands them over
    kv::alDeleteBuffers(1, &ogg);
  }
  kv::alGetError();
  return 0;
}
