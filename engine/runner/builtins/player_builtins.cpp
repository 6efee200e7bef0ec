// qvs_release_mode and the game hand-over built-ins (twg_player_*).
#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/file_io.h"
#include "engine/base/save_area.h"
#include "engine/runner/builtins/runner_builtin_routines.h"
#include "engine/runner/startup/runner_process.h"

namespace kv {

// The checked implementations are chosen exactly when the argument is
// below 0.5 (SetReleaseMode takes the release flag, the opposite).
KV_BUILTIN(F_QvsReleaseMode) { SetReleaseMode(!(ArgToReal(args, 0) < 0.5)); }

KV_BUILTIN(F_TwgPlayerRun) {
  const std::string name = ArgToStdString(args, 0);
  const std::string folder = ArgToStdString(args, 1);
  PendingGameChange change;
  if (LoadSave_SaveFileExists(name.c_str())) {
    change.gameFile = LoadSave_MapSavePath(name.c_str());
  } else if (LoadSave_BundleFileExists(name.c_str())) {
    change.gameFile = LoadSave_MapReadPath(name.c_str());
  } else {
    change.gameFile = LoadSave_MapSavePath(name.c_str());
  }
  change.saveFolder = LoadSave_MapSavePath(folder.c_str());
  change.exitGame = !Loader().gameFile.empty() ? Loader().gameFile : RunnerProcess().settings.gameFile;
  RuntimeConsole().Output("Launching game from twg_player_run..\n");
  Runner_RequestGameChange(change);
}

KV_BUILTIN(F_TwgPlayerRestarted) { Result_Real(result, RunnerProcess().firstRun ? 0.0 : 1.0); }

KV_BUILTIN(F_TwgPlayerLaunchArgs) {
  Result_String(result, RunnerProcess().settings.launchArguments.c_str());
}

}  // namespace kv
