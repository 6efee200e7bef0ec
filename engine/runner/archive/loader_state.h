// The loader's state: the archive bytes (owned, alive for the whole run,
// since records point into them), the general header, the string and code
// tables of the pre-pass, the debug-information pointers and the kept
// values of small chunks. Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runner/archive/archive_bytes.h"

namespace kv {

// The general header "GEN8" (also "GEN7", "GENL").
struct GeneralHeader {
  bool present = false;
  uint32_t dataOffset = 0;          // archive offset of the chunk's data
  uint32_t length = 0;
  uint8_t noDebug = 0;              // byte 0: non-zero turns the debugging aids off
  uint8_t version = 0;              // byte 1: selects the layout
  std::string fileName;
  std::string configName;
  uint32_t lastInstanceId = 0;
  uint32_t lastTileId = 0;
  uint32_t gameId = 0;
  std::array<uint8_t, 16> guid{};
  std::string gameName;
  uint32_t major = 0, minor = 0, release = 0, build = 0;
  uint32_t windowWidth = 800, windowHeight = 480;
  uint32_t flags = 2;
  uint32_t value72 = 0;
  uint64_t usage76 = 0, usage84 = 0;
  uint32_t buildTime = 0;
  uint32_t value96 = 0;
  std::string displayName = "Made with Korvane";
  uint64_t value104 = 0;
  uint64_t featureFlags = ~uint64_t{0};
  int32_t storeAppId = 0;
  std::vector<int32_t> roomOrder;
  uint32_t identityOffset = 0;      // archive offset of the 40 identity bytes, 0 when absent
  bool hasGameSpeed = false;
  float gameSpeed = 0;

  bool LayerEra() const { return major >= 2; }
  bool ScriptObjectMode() const { return (flags & 0x8000) != 0; }
};

// Offset of the room count in a header of the given version byte.
uint32_t GeneralHeader_RoomCountOffset(uint8_t version);

// Settings the command line gives the loader.
struct LoaderSettings {
  bool inAWindow = false;   // "-inawindow": clears the full-screen flag
  bool storeLayer = false;  // "-steam", or set by header flag bit 12
};

// One entry of the CODE chunk. The name is kept for every entry so that
// code can later be linked to compiled functions by name.
struct CodeEntry {
  const char* name = "";
  uint32_t length = 0;        // bytes of instructions
  uint16_t localCount = 0;    // format 15+
  uint16_t argumentWord = 0;  // format 15+: argument count in bits 0-12, code flags in 13-15
  uint32_t instructionOffset = 0;  // archive offset of the instructions (0 when none)
  std::vector<uint32_t> converted;  // older format: the instruction words in current numbering
};

struct LoaderState {
  // Archive
  std::vector<uint8_t> ownedBytes;  // the archive read from a file or handed over
  ArchiveBytes archive;             // view of ownedBytes (or of an embedded image)
  std::string gameFile;
  std::string iniPath;
  std::string lastError;            // the last load failure, for the caller

  // Header and the modes it sets
  GeneralHeader header;
  bool headerRead = false;          // set by Chunk_GEN8
  int formatGeneration = 0;         // 800 for a GEN8 header, 700 for GEN7 and GENL
  bool version15Plus = false;
  bool builtinsRegistered = false;

  // Pre-pass tables
  uint32_t strgOffset = 0;          // data offset of STRG
  uint32_t strgCount = 0;
  bool bytecodePresent = false;
  uint32_t codeOffset = 0;          // data offset of CODE
  uint32_t codeCount = 0;
  std::vector<CodeEntry> codeEntries;
  uint32_t variOffset = 0;
  uint32_t variCount = 0;           // length / 4

  // Dispatcher
  uint32_t tpagOffset = 0;          // data offset of TPAG, 0 when none
  uint32_t tpagLength = 0;
  uint32_t globCount = 0;           // GLOB code numbers
  uint32_t globOffset = 0;          // archive offset of the first number
  bool spriteMarker = false;        // an object's sprite field carried the marker bit
  int preparingObject = -1;         // the object being prepared (error texts)

  // Debug-information file
  std::vector<uint8_t> debugBytes;
  const uint8_t* debugDBGI = nullptr;
  const uint8_t* debugSCPT = nullptr;
  uint32_t debugInstCount = 0;
  const uint8_t* debugINST = nullptr;

  LoaderSettings settings;
};

LoaderState& Loader();
const ArchiveBytes& Loader_Archive();
// The loader's own writable copy of `archive` (where bytecode references are
// patched), or null when `archive` is not a view of exactly those bytes (an
// archive in someone else's memory).
uint8_t* Loader_WritableBytes(const ArchiveBytes& archive);
const GeneralHeader& Loader_Header();

// True when code is available: the archive has a CODE chunk, or the runner
// runs compiled code.
bool Loader_CodeAvailable();
// The name of code entry `index` ("" when the CODE chunk has no such entry).
const char* Loader_CodeEntryName(int index);

// Global built-in variables of this module (debug_mode, game_id,
// game_display_name and game_project_name): installs their accessors where
// the variable is registered and still a placeholder; returns the number
// installed (one family of GlobalVariables_Install).
int GameInfoVariables_Install();

}  // namespace kv
