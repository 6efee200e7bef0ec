#include "tools/archive/audio_data.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "tools/archive/archive_error.h"

namespace kv::archive {
namespace {

void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
void PutTag(std::vector<uint8_t>& v, const char* t) { v.insert(v.end(), t, t + 4); }

}  // namespace

std::vector<uint8_t> MakeWaveTone(uint32_t sample_rate, uint32_t samples, double frequency) {
  if (sample_rate == 0 || samples > (1u << 26)) throw ArchiveBuildError("bad tone: rate 0 or too many samples");
  const uint32_t data_bytes = samples * 2;
  std::vector<uint8_t> v;
  v.reserve(44 + data_bytes);
  PutTag(v, "RIFF");
  Put32(v, 36 + data_bytes);
  PutTag(v, "WAVE");
  PutTag(v, "fmt ");
  Put32(v, 16);
  Put16(v, 1);                // PCM
  Put16(v, 1);                // mono
  Put32(v, sample_rate);
  Put32(v, sample_rate * 2);  // bytes per second
  Put16(v, 2);                // block align
  Put16(v, 16);               // bits per sample
  PutTag(v, "data");
  Put32(v, data_bytes);
  const double kPi = 3.14159265358979323846;
  for (uint32_t i = 0; i < samples; ++i) {
    double s = frequency == 0 ? 0.0 : std::sin(2 * kPi * frequency * i / sample_rate);
    Put16(v, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 12000.0))));
  }
  return v;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw ArchiveBuildError("cannot open file " + path);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> SoundBytes(const SoundDataDesc& data, const std::string& what) {
  switch (data.kind) {
    case SoundDataDesc::Kind::None: return {};
    case SoundDataDesc::Kind::Bytes: return data.bytes;
    case SoundDataDesc::Kind::File: return ReadWholeFile(data.path);
    case SoundDataDesc::Kind::Tone: return MakeWaveTone(data.sample_rate, data.samples, data.frequency);
  }
  throw ArchiveBuildError(what + ": unknown sound data kind");
}

}  // namespace kv::archive
