#include "tools/builtins/builtin_dump.h"

#include <cstdio>

#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/startup_services.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"

namespace kv::tools {

namespace {

constexpr uint32_t kRestrictedFlag = 0x1000;

}  // namespace

bool DumpBuiltins(const BuiltinDumpOptions& options, std::string* out, std::string* error) {
  const ConsoleSettings savedConsole = GetConsoleSettings();
  // Every table starts as a run of the runner starts it: from the engine's
  // reset, so nothing an earlier load set (the restricted mode of a header,
  // say) decides what registers now.
  Engine_Reset();
  ConsoleSettings& console = GetConsoleSettings();
  console.headless = true;
  console.debuggerSink = [](const char*) {};
  Runner_InstallServices();

  archive::ArchiveDesc desc;
  desc.header.game_name = "builtins";
  desc.header.major = options.major;
  if (options.restricted) desc.header.flags |= kRestrictedFlag;
  archive::RoomDesc room;
  room.name = "room_only";
  desc.rooms.push_back(room);
  std::string loadError;
  bool ok = RunnerLoadGameBytes(archive::WriteArchive(desc), "", &loadError) && Code_Load();
  if (ok && !BuiltinFamilies_Ran()) {
    loadError = "the built-in families did not run";
    ok = false;
  }
  if (!ok && error != nullptr) *error = loadError.empty() ? Loader().lastError : loadError;

  out->clear();
  for (int id = 0; ok && id < Builtin_Count(); ++id) {
    const BuiltinFunction* entry = Builtin_Entry(id);
    char line[kBuiltinNameCapacity + 32];
    std::snprintf(line, sizeof line, "%s\t%d\t%u\n", entry->name, entry->argc, static_cast<unsigned>(entry->flag));
    *out += line;
  }
  console = savedConsole;
  return ok;
}

}  // namespace kv::tools
