// Loading the data archive: finding and reading it (RunnerLoadGame), the
// pre-pass before the window exists (Code_Load), the chunk dispatcher that
// fills every registry in file order (LoadGameData / Chunk_Dispatch), the
// preparation steps that follow, and freeing everything at shutdown.
//
//   std::string error;
//   if (!RunnerLoadGame(Runner_DefaultGameFile(), &error)) { print error; exit 1 }
//   Code_Load();                 // pre-pass: header, strings, code, variables
//   ... window ...
//   if (!Runner_PrepareGameData()) exit 1;   // dispatcher + preparation
//
// Every failure leaves its text in Loader().lastError; corrupt archives fail
// with a message naming the chunk and the offset. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runner/archive/archive_bytes.h"

namespace kv {

struct GameRegistrationRecord;

// The compiled game's registration record (null: none). An archive it
// names is used instead of a file.
void Runner_SetRegistrationRecord(const GameRegistrationRecord* record);

// "data.win" beside the executable.
std::string Runner_DefaultGameFile();

// Reads the game file, options.ini beside it and the ".twdebug" file, and
// keeps the archive. False (with the reason in *error) when there is no
// archive or it is not a FORM whose length matches its size.
bool RunnerLoadGame(const std::string& gameFile, std::string* error);
// The same with the archive's bytes handed over (the game file name still
// locates options.ini and the debug file; it may be empty).
bool RunnerLoadGameBytes(std::vector<uint8_t> bytes, const std::string& gameFile, std::string* error);

// The pre-pass over the kept archive: general header (window size, flags,
// built-in families), STRG, CODE (entries with names) and VARI. False for a
// corrupt archive.
bool Code_Load();

// "LoadGameData()\n", then the dispatcher over the kept archive.
bool LoadGameData();
// Empties the registries and reads every chunk in file order. True when
// every chunk was known and read; an unknown chunk writes "unknown Chunk
// %s:%d\n" and the walk goes on; a corrupt chunk stops the walk.
bool Chunk_Dispatch(const ArchiveBytes& archive);

// The general header, read from a chunk's data.
bool Chunk_GEN8(const ArchiveBytes& archive, uint32_t data, uint32_t length);

// LoadGameData and the preparation steps (extensions, constants, scripts,
// time lines, objects, rooms). On a dispatcher failure writes "Failed to
// load the game\n" to the runtime console. False at the first failure.
bool Runner_PrepareGameData();

// Walks a debug-information file and keeps its DBGI, SCPT and INST data.
bool ReadDebugInfoFile(const uint8_t* data, size_t size);

// Frees every registry and record, then the archive.
void Runner_FreeGameData();

}  // namespace kv
