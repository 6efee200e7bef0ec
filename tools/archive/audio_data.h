// Bytes of embedded sounds: generated RIFF WAVE tones and files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/archive/archive_desc.h"

namespace kv::archive {

// A 16-bit mono PCM RIFF WAVE file holding a sine tone (or silence for 0 Hz).
std::vector<uint8_t> MakeWaveTone(uint32_t sample_rate, uint32_t samples, double frequency);

// The AUDO bytes of a sound; empty for Kind::None. Throws on unreadable files.
std::vector<uint8_t> SoundBytes(const SoundDataDesc& data, const std::string& what);

std::vector<uint8_t> ReadWholeFile(const std::string& path);

}  // namespace kv::archive
