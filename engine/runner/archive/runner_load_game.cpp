// Finding and reading the game: the archive file, options.ini beside it and
// the debug-information file; freeing everything at shutdown.
#include <unistd.h>

#include <climits>

#include "engine/audio/assets/archive_sounds.h"
#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/registration.h"
#include "engine/graphics/archive_records.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/sprite_registry.h"
#include "engine/runner/startup/script_object_wiring.h"
#include "engine/runner/archive/archive_container.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/extension_packages.h"
#include "engine/runner/archive/game_options.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/archive/runner_ini.h"
#include "engine/base/file_io.h"
#include "engine/base/save_area.h"
#include "engine/world/event_record.h"
#include "engine/world/object_table.h"
#include "engine/world/path_registry.h"
#include "engine/world/room_record.h"
#include "engine/world/script_registry.h"
#include "engine/world/timeline_registry.h"

namespace kv {

const GameRegistrationRecord*& LoaderRegistration() {
  static const GameRegistrationRecord* record = nullptr;
  return record;
}

void Runner_SetRegistrationRecord(const GameRegistrationRecord* record) { LoaderRegistration() = record; }

std::string Runner_DefaultGameFile() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "data.win";
  std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  return (slash == std::string::npos ? std::string() : exe.substr(0, slash + 1)) + "data.win";
}

namespace {

std::string FolderOf(const std::string& file) {
  size_t slash = file.rfind('/');
  if (slash == std::string::npos) slash = file.rfind('\\');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

void ReadRunnerIni(const std::string& gameFile) {
  LoaderState& L = Loader();
  L.iniPath = RunnerIni_PathFor(gameFile);
  if (L.iniPath.empty()) return;
  StartupConsole().Output("Checking if INIFile exists at %s\n", L.iniPath.c_str());
  if (!LoadSave_CanOpenFile(L.iniPath)) return;
  std::optional<FileBytes> bytes = LoadSave_ReadFile(L.iniPath);
  if (!bytes) return;
  StartupConsole().Output("INIFile %s Exists, loading....\n", L.iniPath.c_str());
  RunnerIniSettings& s = RunnerIniState();
  if (s.loaded && StartedByGameChange()) return;  // keep the first game's ini
  s = RunnerIniSettings();
  s.loaded = true;
  s.ini.Parse(std::string(bytes->begin(), bytes->end()));
  RunnerIni_ApplyDefaults(s);
}

void ReadDebugFile(const std::string& gameFile) {
  if (gameFile.empty()) return;
  const size_t dot = gameFile.rfind('.');
  const size_t slash = gameFile.find_last_of("/\\");
  const std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? gameFile : gameFile.substr(0, dot);
  const std::string path = stem + ".twdebug";
  if (!LoadSave_CanOpenFile(path)) return;
  std::optional<FileBytes> bytes = LoadSave_ReadFile(path);
  if (!bytes) return;
  LoaderState& L = Loader();
  L.debugBytes = std::move(*bytes);
  ReadDebugInfoFile(L.debugBytes.data(), L.debugBytes.size());
}

bool Fail(std::string text, std::string* error) {
  Loader().lastError = text;
  if (error != nullptr) *error = std::move(text);
  return false;
}

// Keeps the archive and checks the container.
bool KeepArchive(std::vector<uint8_t> bytes, std::string* error) {
  LoaderState& L = Loader();
  L.ownedBytes = std::move(bytes);
  L.archive = ArchiveBytes(L.ownedBytes.data(), L.ownedBytes.size());
  if (L.ownedBytes.empty()) {
    char text[1024];
    std::snprintf(text, sizeof text, "Unable to find game!!: %s", L.gameFile.c_str());
    return Fail(text, error);
  }
  if (Archive_HasFormTag(L.archive)) StartupConsole().Output("IFF wad found\n");
  const std::string formError = Archive_CheckForm(L.archive);
  if (!formError.empty()) return Fail("Corrupt archive: " + formError, error);
  return true;
}

void StartLoad(const std::string& gameFile) {
  LoaderState& L = Loader();
  StartupConsole().Output("RunnerLoadGame: %s\n", gameFile.c_str());
  L.gameFile = gameFile;
  L.lastError.clear();
  const std::string folder = FolderOf(gameFile);
  if (SaveArea_WorkingDirectory().empty() && !folder.empty()) SaveArea_SetWorkingDirectory(folder);
  if (SaveArea_ProgramFolder().empty() && !folder.empty()) SaveArea_SetProgramFolder(folder);
  StartupConsole().Output("TWG Game launching. Game file: %s\n", gameFile.c_str());
  ReadRunnerIni(gameFile);
  ReadDebugFile(gameFile);
}

}  // namespace

bool RunnerLoadGame(const std::string& gameFile, std::string* error) {
  const GameRegistrationRecord* record = LoaderRegistration();
  if (record != nullptr && record->archive != nullptr && record->archiveLength > 0) {
    // The embedded archive is copied: readers patch bytecode references in place.
    return RunnerLoadGameBytes(std::vector<uint8_t>(record->archive, record->archive + record->archiveLength),
                               gameFile, error);
  }
  StartLoad(gameFile);
  StartupConsole().Output("Reading File %s\n", gameFile.c_str());
  std::optional<FileBytes> bytes = gameFile.empty() ? std::nullopt : LoadSave_ReadFile(gameFile);
  if (bytes) {
    StartupConsole().Output("Loaded File %s(%d)\n", gameFile.c_str(), static_cast<int>(bytes->size()));
  } else {
    DebugConsole().Output("FAILED to load File %s\n", gameFile.c_str());
  }
  return KeepArchive(bytes ? std::move(*bytes) : std::vector<uint8_t>(), error);
}

bool RunnerLoadGameBytes(std::vector<uint8_t> bytes, const std::string& gameFile, std::string* error) {
  StartLoad(gameFile);
  return KeepArchive(std::move(bytes), error);
}

bool ReadDebugInfoFile(const uint8_t* data, size_t size) {
  LoaderState& L = Loader();
  L.debugDBGI = L.debugSCPT = L.debugINST = nullptr;
  L.debugInstCount = 0;
  const ArchiveBytes a(data, size);
  if (!Archive_CheckForm(a).empty()) return false;
  try {
    for (const ArchiveChunk& c : Archive_ListChunks(a)) {
      StartupConsole().Output("Process Chunk: %s   %d\n", c.tag, static_cast<int>(c.length));
      if (c.Is("DBGI") || c.Is("SCPT")) {
        a.Need(c.dataOffset, 4, "debug chunk");
        (c.Is("DBGI") ? L.debugDBGI : L.debugSCPT) = data + c.dataOffset + 4;
      } else if (c.Is("INST")) {
        L.debugInstCount = a.U32(c.dataOffset, "debug instance count");
        L.debugINST = data + c.dataOffset + 4;
      }
    }
  } catch (const ArchiveError& e) {
    RuntimeConsole().Output("%s\n", e.what());
    L.debugDBGI = L.debugSCPT = L.debugINST = nullptr;
    return false;
  }
  return true;
}

void Runner_FreeGameData() {
  Runner_StopScriptObjects();
  Object_ClearAll();
  Room_FreeAll();
  Script_FreeAll();
  TimeLine_FreeAll();
  Path_FreeAll();
  Sprite_FreeAll();
  Background_FreeAll();
  Font_FreeAll();
  Extension_FreeAll();
  ArchiveSounds_Clear();
  ArchiveGraphics_Clear();
  Code_FreeTable();
  Code_SetArchiveCodeCount(0);
  SetCodeEntryNameProvider(nullptr);
  LoaderState& L = Loader();
  const LoaderSettings settings = L.settings;
  L = LoaderState();
  L.settings = settings;
}

}  // namespace kv
