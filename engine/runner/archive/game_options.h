// The game options (OPTN) with their defaults, the named options that
// become the game's constants, and the language tables (LANG).
// Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runner/archive/archive_bytes.h"

namespace kv {

struct GameOptions {
  bool fullscreen = false;
  bool newAudio = false;
  bool interpolatePixels = false;  // newer form bit 1, older form word 4: linear texture filtering at game start
  bool showCursor = true;
  int32_t scale = 100;
  uint32_t windowColour = 0xFFFFFF;
  bool changeDisplayMode = false;
  uint32_t colourDepthCode = 0, resolutionCode = 0, frequencyCode = 0;
  bool altEnterFullscreen = true;
  bool freezeWhenInactive = false;
  bool collisionTree = false;     // on with major version 2+
  bool roundBoundingBoxes = false;  // on with major version 2+
  bool everyErrorAborts = false;
  bool showErrorForm = true;      // off with "-noerrors"
  // Kept values that nothing in this runner reads.
  uint32_t flagWord = 0;          // newer form: the low 32 bits of the flags
  std::vector<uint32_t> olderFormWords;  // older form: the words up to the named options
  uint32_t value36 = 0, value40 = 0;
  uint32_t archiveOffset = 0;
  bool flag56 = true;             // default 255, i.e. on
  // Special named options.
  int32_t sleepMargin = 10;       // milliseconds
  bool hasDrawColour = false;
  uint32_t drawColour = 0;
  int32_t versionMajor = 0, versionMinor = 0;
  // Every other named option, in order: the game's constants.
  std::vector<std::string> names;
  std::vector<std::string> values;
};

GameOptions& Options();
// Back to the defaults (every time the registries are emptied).
void Options_Reset(bool majorVersion2, bool noErrors);

// Reads OPTN; false (nothing set) for a newer-form chunk whose format
// version is not 2. Throws ArchiveError for a corrupt chunk.
bool Chunk_OPTN(const ArchiveBytes& archive, uint32_t data, uint32_t length, uint8_t headerVersion,
                bool majorVersion2);

struct LanguageRecord {
  std::string name;
  std::string region;
  std::vector<std::string> texts;
};

struct LanguageTables {
  std::vector<std::string> entryIds;
  std::vector<LanguageRecord> languages;
  int current = -1;
};
LanguageTables& Languages();
bool Chunk_LANG(const ArchiveBytes& archive, uint32_t data, uint32_t length);

}  // namespace kv
