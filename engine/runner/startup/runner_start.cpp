// Start-up: the one-time services, the ordered start-up sequence and the
// preparation of the loaded game.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/console.h"
#include "engine/core/constants.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/core/function_table.h"
#include "engine/core/registration.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/game_options.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/archive/runner_ini.h"
#include "engine/base/high_score.h"
#include "engine/base/os/message_box_text.h"
#include "engine/base/os/runner_tuning.h"
#include "engine/base/os/temp_directory.h"
#include "engine/base/save_area.h"
#include "engine/runner/builtins/runner_builtins.h"
#include "engine/runner/builtins/window_builtins.h"
#include "engine/services/async/dialog_builtins.h"
#include "engine/runner/loop/frame_timer.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/startup/global_variables.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/splash.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/world/instance_builtin_variables.h"
#include "engine/world/room_record.h"
#include "platform/os/message_box.h"

namespace kv {
namespace {

template <typename F, typename... A>
void Call(F f, A... args) {
  if (f != nullptr) f(args...);
}

// The compiled game: its record goes to the loader, which links every code
// to its function by name once the chunks are read.
void LinkCompiledGame() { CompiledGame_Install(); }

// A start-up failure: the message goes to standard error (and a box when a
// window exists) and the run ends with exit code 1 unless this run was
// started by a game change (then the game ends and the runner returns to
// the exit game).
void StartupFailure(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  if (!RunnerProcess().settings.headless && MainWindowExists()) ShowMessageBoxText(message.c_str());
  if (StartedByGameChange()) {
    SetPendingRoomCode(kRoomCodeEndGame);
  } else {
    RunnerProcess().exitCode = 1;
  }
}

// The "Windows" section of options.ini, read with the game file and before
// the graphics device exists: its texture and vertex-buffer options shape
// the device's work from the start.
void ApplyWindowsSection() {
  const RunnerIni& ini = RunnerIniState().ini;
  const bool marginInFile = ini.Get("Windows", "SleepMargin").has_value();
  RunnerTuning& t = Tuning();
  Options_ApplyWindowsSection([&ini](const char* key) { return ini.Get("Windows", key); }, t);
  if (marginInFile && !t.sleepMarginLocked) {
    RunnerProcess().settings.sleepMarginGiven = true;  // the archive's option no longer overrides it
    Timing_SetSleepMargin(t.sleepMargin);
  }
  GR_State().createTexturesOnDemand = t.texturesOnDemand;
  GR_SetVertexBufferMethod(static_cast<int>(t.vertexBufferMethod));
}

bool InitGraphicsDevice() {
  const GeneralHeader& h = Loader_Header();
  StartupServices& s = Startup_Services();
  StartupConsole().Output("GR_D3D_Init()\n");
  if (s.initGraphics != nullptr &&
      !s.initGraphics(RunnerProcess().settings.headless, static_cast<int>(h.windowWidth),
                      static_cast<int>(h.windowHeight), h.flags)) {
    return false;
  }
  StartupConsole().Output("Background_InitTextures()\n");
  StartupConsole().Output("Sprite_InitTextures()\n");
  // The resources' textures are made as the archive's texture chunk is
  // read (after this point), so nothing is left to make here.
  StartupConsole().Output("Font_InitTextures()\n");
  return true;
}

}  // namespace

bool InitRunnerServices() {
  Timing_Init();
  ShellServices_Init();
  Function_SetCompiledCodeMode(true);
  BuiltinVariable_Init();
  InstallInstanceVariableAccessors();
  GlobalVariables_Install();
  ProcessMessages();
  return true;
}

bool StartRunner() {
  RunnerProcessState& p = RunnerProcess();
  StartupServices& s = Startup_Services();
  StartupConsole().Output("Create Error Form\n");
  StartupConsole().Output(
      "\n***************************************\n*     Tarnwick Runner v%d.%d(%d)[r%d]    *\n"
      "***************************************\t \n",
      1, 0, 999, 32908);

  std::string error;
  if (!RunnerLoadGame(p.settings.gameFile, &error)) {
    std::string message = error.empty() ? "Unable to find game!!: " + p.settings.gameFile : error;
    if (p.settings.gameFile.empty()) message += "\nNo game file: give one with -game FILE, or put data.win beside the runner.";
    StartupFailure(message);
    return false;
  }
  p.startTime = static_cast<int64_t>(std::time(nullptr));
  ApplyWindowsSection();

  StartupConsole().Output("Get Resolution\n");
  if (!Code_Load()) {
    StartupFailure(Loader().lastError);
    return false;
  }
  LinkCompiledGame();
  const GeneralHeader& h = Loader_Header();
  BuiltinConstantOptions constants;
  constants.majorVersion2 = h.LayerEra();
  // dll_cdecl and dll_stdcall exist exactly when the external-call built-ins
  // are registered: outside the restricted mode.
  constants.dllCalls = !Loader().settings.storeLayer;
  Constant_RegisterBuiltins(constants);
  Loop().layerEra = h.LayerEra();
  GR_State().layerEra = h.LayerEra();
  Window_SetDialogCaption(h.displayName);
  GetDialogSettings().layerEra = h.LayerEra();  // '#' stays '#' in the layer era's dialog texts
  GetConsoleSettings().layerEra = h.LayerEra();
  if (GetSavePrePend().empty()) {
    SaveArea_SetGameName(h.gameName);
    if (!GetSavePrePend().empty()) StartupConsole().Output("SavePrePend = %s\n", GetSavePrePend().c_str());
  }
  // The high-score table: the defaults, then the player's file of the save
  // folder (written back at shutdown when play changed it).
  HighScore_Reset();
  HighScore_Load();
  RunnerBuiltins_GameLoaded(h.LayerEra(), p.settings);

  StartupConsole().Output("Create Window\n");
  if (!p.settings.headless && s.createWindow != nullptr &&
      !s.createWindow(static_cast<int>(h.windowWidth), static_cast<int>(h.windowHeight), h.flags,
                      h.displayName.c_str())) {
    StartupFailure("Failed to create the main window.");
    return false;
  }
  StartupConsole().Output("Init Graphics\n");
  if (!InitGraphicsDevice()) {
    StartupFailure("Failed to initialise the graphics device.");
    return false;
  }
  StartupConsole().Output("IO Init\n");
  Call(s.ioInit);
  StartupConsole().Output("Process Messages\n");
  ProcessMessages();
  StartupConsole().Output("Splash!\n");
  ShowSplash(GetProgramDirectory(), p.settings.headless);
  StartupConsole().Output("Start Frame\n");
  Call(s.startFrame);
  StartupConsole().Output("Part Create Textures\n");
  Call(s.particleTextures);
  StartupConsole().Output("Debug Init Remote Interface\n");
  Call(s.initRemoteInterface);
  StartupConsole().Output("VM Init\n");
  Call(s.vmInit);
  StartupConsole().Output("Create Score Form\n");
  StartupConsole().Output("Create Load Form\n");
  StartupConsole().Output("Do The Work\n");
  return PrepareGame();
}

bool PrepareGame() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  GetErrorFormSettings().everyErrorAborts = false;
  if (!Runner_PrepareGameData()) {
    const std::string& reason = Loader().lastError;
    StartupFailure(reason.empty() ? "Failed to load the game" : reason);
    return false;
  }
  // An archive without rooms (or without any chunk read) would run an
  // empty loop forever.
  if (!Room_Exists(Room_First())) {
    StartupFailure(Loader().headerRead ? "The game has no room to start in."
                                       : "The game file has no general header and no room to start in.");
    return false;
  }
  GetErrorFormSettings().everyErrorAborts = Options().everyErrorAborts;
  const GeneralHeader& h = Loader_Header();
  if (h.LayerEra() && h.hasGameSpeed) FrameTimer_SetFPS(h.gameSpeed);
  Loop().freezeWhenInactive = Options().freezeWhenInactive;
  if (!RunnerProcess().settings.sleepMarginGiven) Timing_SetSleepMargin(Options().sleepMargin);

  StartupServices& s = Startup_Services();
  StartupConsole().Output("Sound_Prepare() \n");
  if (s.prepareSounds != nullptr && !s.prepareSounds()) {
    StartupFailure("Failed to prepare the sounds.");
    return false;
  }
  if (RunnerProcess().settings.audio && Options().newAudio) Call(s.setupAudioGroups);
  StartupConsole().Output("InitGraphics() \n");
  StartupConsole().Output("Finished PrepareGame() \n");
  StartupConsole().Output("Run_Start\n");
  Call(s.beforeFirstRoom);
  Run_Start();
  return true;
}

}  // namespace kv
