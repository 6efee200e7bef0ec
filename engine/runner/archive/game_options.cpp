// OPTN and LANG readers.
#include "engine/runner/archive/game_options.h"

#include <cstdlib>
#include <cstring>

namespace kv {

GameOptions& Options() {
  static GameOptions options;
  return options;
}

void Options_Reset(bool majorVersion2, bool noErrors) {
  GameOptions& o = Options();
  o = GameOptions();
  o.collisionTree = majorVersion2;
  o.roundBoundingBoxes = majorVersion2;
  o.showErrorForm = !noErrors;
}

namespace {

// `chunk` bounds the pair table; the texts are read through `a`.
void ReadNamedOptions(const ArchiveBytes& chunk, const ArchiveBytes& a, uint64_t countAt) {
  GameOptions& o = Options();
  const uint32_t n = chunk.U32(countAt, "named option count");
  const uint64_t pairs = countAt + 4;
  chunk.NeedArray(pairs, n, 8, "named options");
  // First pass: the special pairs.
  uint32_t special = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const char* name = a.StrOrEmpty(pairs + 8ull * i, "option name");
    const char* value = a.StrOrEmpty(pairs + 8ull * i + 4, "option value");
    if (std::strcmp(name, "@@SleepMargin") == 0) {
      o.sleepMargin = static_cast<int32_t>(std::strtol(value, nullptr, 10));
      ++special;
    } else if (std::strcmp(name, "@@DrawColour") == 0) {
      o.drawColour = static_cast<uint32_t>(std::strtoul(value, nullptr, 0));
      o.hasDrawColour = true;
      ++special;
    }
  }
  // Second pass: the ordinary pairs.
  o.names.clear();
  o.values.clear();
  o.names.reserve(n - special);
  o.values.reserve(n - special);
  for (uint32_t i = 0; i < n; ++i) {
    const char* name = a.StrOrEmpty(pairs + 8ull * i, "option name");
    if (std::strcmp(name, "@@SleepMargin") == 0 || std::strcmp(name, "@@DrawColour") == 0) continue;
    const char* value = a.StrOrEmpty(pairs + 8ull * i + 4, "option value");
    o.names.emplace_back(name);
    o.values.emplace_back(value);
    if (std::strcmp(name, "VersionMajor") == 0) o.versionMajor = static_cast<int32_t>(std::strtol(value, nullptr, 10));
    if (std::strcmp(name, "VersionMinor") == 0) o.versionMinor = static_cast<int32_t>(std::strtol(value, nullptr, 10));
  }
}

}  // namespace

bool Chunk_OPTN(const ArchiveBytes& archive, uint32_t data, uint32_t length, uint8_t headerVersion,
                bool majorVersion2) {
  // Fixed fields must lie inside the chunk; texts may lie anywhere.
  const ArchiveBytes chunk(archive.base(), static_cast<size_t>(data) + length);
  GameOptions& o = Options();
  const int32_t marker = chunk.I32(data, "options marker");
  if (marker < 0) {
    if (chunk.U32(data + 4, "options format version") != 2) return false;
    const uint32_t f = static_cast<uint32_t>(chunk.U64(data + 8, "option flags"));
    auto bit = [f](int b) { return (f >> b) & 1u; };
    o.flagWord = f;
    o.fullscreen = bit(0);
    o.interpolatePixels = bit(1);
    o.newAudio = bit(2);
    o.showCursor = bit(4);
    o.changeDisplayMode = bit(7);
    o.altEnterFullscreen = bit(9);
    o.freezeWhenInactive = bit(15);
    o.everyErrorAborts = bit(21);
    if (headerVersion < 5) o.flagWord &= ~(1u << 23);
    o.collisionTree = bit(26) || majorVersion2;
    o.roundBoundingBoxes = bit(27) || majorVersion2;
    o.scale = chunk.I32(data + 16, "scale");
    o.windowColour = chunk.U32(data + 20, "window colour");
    o.colourDepthCode = chunk.U32(data + 24, "colour depth code");
    o.resolutionCode = chunk.U32(data + 28, "resolution code");
    o.frequencyCode = chunk.U32(data + 32, "frequency code");
    o.value36 = chunk.U32(data + 36, "option value");
    o.value40 = chunk.U32(data + 40, "option value");
    o.archiveOffset = chunk.U32(data + 52, "option offset");
    o.flag56 = chunk.U32(data + 56, "option flag") != 0;
    ReadNamedOptions(chunk, archive, data + 60);
    return true;
  }
  auto word = [&](uint32_t at) { return chunk.U32(data + at, "option"); };
  o.olderFormWords.clear();
  for (uint32_t at = 0; at < 140; at += 4) o.olderFormWords.push_back(word(at));
  o.fullscreen = word(0) != 0;
  o.interpolatePixels = word(4) != 0;
  o.newAudio = word(8) != 0;
  o.showCursor = word(16) != 0;
  o.scale = static_cast<int32_t>(word(20));
  o.windowColour = word(32);
  o.changeDisplayMode = word(36) != 0;
  o.colourDepthCode = word(40);
  o.resolutionCode = word(44);
  o.frequencyCode = word(48);
  o.altEnterFullscreen = word(60) != 0;
  o.freezeWhenInactive = word(88) != 0;
  o.archiveOffset = word(104);
  o.everyErrorAborts = word(128) != 0;
  ReadNamedOptions(chunk, archive, data + 140);
  return true;
}

LanguageTables& Languages() {
  static LanguageTables tables;
  return tables;
}

bool Chunk_LANG(const ArchiveBytes& archive, uint32_t data, uint32_t length) {
  const ArchiveBytes chunk(archive.base(), static_cast<size_t>(data) + length);
  LanguageTables& t = Languages();
  t = LanguageTables();
  const int32_t languages = chunk.I32(data + 4, "language count");
  const int32_t entries = chunk.I32(data + 8, "language entry count");
  if (languages <= 0 || entries <= 0) return true;
  const uint64_t L = static_cast<uint64_t>(languages), E = static_cast<uint64_t>(entries);
  chunk.NeedArray(data + 12, E + L * (2 + E), 4, "language table");
  uint64_t at = data + 12;
  t.entryIds.reserve(E);
  for (uint64_t e = 0; e < E; ++e, at += 4) t.entryIds.emplace_back(archive.StrOrEmpty(at, "language entry id"));
  t.languages.resize(L);
  for (LanguageRecord& lang : t.languages) {
    lang.name = archive.StrOrEmpty(at, "language name");
    lang.region = archive.StrOrEmpty(at + 4, "language region");
    at += 8;
    lang.texts.reserve(E);
    for (uint64_t e = 0; e < E; ++e, at += 4) lang.texts.emplace_back(archive.StrOrEmpty(at, "language text"));
  }
  t.current = 0;
  return true;
}

}  // namespace kv
