// Game preparation after the chunks are read: extensions, constants,
// scripts, time lines, objects and rooms, each stopping start-up with its
// message when it fails.
#include "engine/core/console.h"
#include "engine/core/constants.h"
#include "engine/core/function_table.h"
#include "engine/core/globals.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/chunk_readers.h"
#include "engine/runner/archive/code_link.h"
#include "engine/runner/archive/extension_packages.h"
#include "engine/runner/archive/game_options.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/save_area.h"
#include "engine/world/script_registry.h"
#include "engine/world/timeline_registry.h"

namespace kv {

namespace {

// The failure text stands in for the message box of a windowed start-up.
bool Step(bool ok, const char* failure) {
  if (ok) return true;
  Loader().lastError = failure;
  RuntimeConsole().Output("%s\n", failure);
  return false;
}

}  // namespace

bool Runner_PrepareGameData() {
  if (!LoadGameData()) {
    RuntimeConsole().Output("Failed to load the game\n");
    return false;
  }
  if (CodeLinker link = Loader_GetCodeLinker()) {
    std::string error;
    const bool linked = link(&error);
    if (!Step(linked, error.c_str())) return false;
  }
  Variable_ResetSlotFlags();
  StartupConsole().Output("PrepareGame()\n");
  const bool code = Loader_CodeAvailable();

  StartupConsole().Output("Extension_Prepare() \n");
  if (!Step(Extension_Prepare(SaveArea_ProgramFolder()), "Failed to prepare extension packages.")) return false;

  StartupConsole().Output("Code_Constant_Prepare() \n");
  std::vector<const char*> names;
  for (const std::string& n : Options().names) names.push_back(n.c_str());
  if (!Step(Code_Constant_Prepare(names.data(), static_cast<int>(names.size())), "Failed to define the constants.")) {
    return false;
  }

  StartupConsole().Output("Script_Prepare() \n");
  ScriptPrepareOptions so;
  so.codeAvailable = code;
  so.bytecode = !Function_CompiledCodeMode();
  so.codeCount = static_cast<int>(Loader().codeCount);
  so.scriptObjectMode = Loader().header.ScriptObjectMode();
  if (!Step(Script_Prepare(so), "Failed to compile the scripts.")) return false;

  StartupConsole().Output("TimeLine_Prepare() \n");
  if (!Step(TimeLine_Prepare(code), "Failed to compile the actions in the time lines.")) return false;

  StartupConsole().Output("Object_Prepare() \n");
  if (!Step(Object_Prepare(code), "Failed to compile the actions in the objects.")) return false;

  StartupConsole().Output("Room_Prepare() \n");
  return true;
}

}  // namespace kv
