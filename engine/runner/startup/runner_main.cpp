// The life of the runner process: runs, the frame loop, shutdown and the
// restart after a game change.
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/builtin_variables.h"
#include "engine/core/console.h"
#include "engine/core/constants.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/graphics/vertex_buffer.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/archive/runner_ini.h"
#include "engine/base/file_io.h"
#include "engine/base/file_system.h"
#include "engine/base/high_score.h"
#include "engine/base/input/file_dialogs.h"
#include "engine/base/os/message_box_text.h"
#include "engine/base/os/runner_tuning.h"
#include "engine/base/os/system_info.h"
#include "engine/base/save_area.h"
#include "engine/runner/builtins/runner_builtins.h"
#include "engine/runner/loop/frame_timer.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"

namespace kv {
namespace {

template <typename F, typename... A>
void Call(F f, A... args) {
  if (f != nullptr) f(args...);
}

std::string& ProgramDirectory() {
  static std::string folder;
  return folder;
}

// Headless crash handling: the script frames and the failing signal, then
// exit code 1. Only async-signal-safe calls are used.
void WriteText(const char* text) {
  ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

void HeadlessCrashHandler(int signal, siginfo_t* info, void*) {
  WriteText("\nException detected during headless!\nQVS stack frame is!\n");
  const ScriptFrame* innermost = ScriptFrameHead();
  for (const ScriptFrame* f = innermost; f != nullptr; f = f->previous) {
    WriteText(f->name != nullptr ? f->name : "<unknown>");
    WriteText("\n");
  }
  if (innermost != nullptr && innermost->name != nullptr) {
    WriteText("Failing function is\n");
    WriteText(innermost->name);
    WriteText("\n");
  }
  char line[96];
  std::snprintf(line, sizeof line, "Exception happened code=%08x address=%p\n", static_cast<unsigned>(signal),
                info != nullptr ? info->si_addr : nullptr);
  WriteText(line);
  _exit(1);
}

void InstallHeadlessCrashHandling() {
  struct sigaction action {};
  action.sa_sigaction = HeadlessCrashHandler;
  action.sa_flags = SA_SIGINFO | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(signal, &action, nullptr);
}

std::string FullPath(const std::string& path) {
  if (path.empty()) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) != nullptr) return resolved;
  if (path[0] == '/') return path;
  return GetCurrentDirectoryText() + "/" + path;
}

// "data.win" beside the program, when it is a regular file that can be read.
std::string DefaultGameFileIfPresent() {
  std::string path = Runner_DefaultGameFile();
  if (path.empty() || !LoadSave_CanOpenFile(path)) return "";
  return path;
}

// The settings of this run reach the subsystems that read them.
void ApplySettings(const CommandLineSettings& s) {
  ConsoleSettings& console = GetConsoleSettings();
  console.headless = s.headless;
  console.outputFile = s.outputFile;
  console.debugOutputFile = s.debugOutputFile;
  GetErrorFormSettings().showErrorForm = !s.noErrors;
  MessageBoxText_SetHeadless(s.headless);
  Loader().settings.inAWindow = s.inAWindow;
  Loader().settings.storeLayer = s.steam;

  Tuning_Reset();
  RunnerTuning& t = Tuning();
  t.alternateSync = s.manualVsync;
  t.alternateSyncLocked = s.manualVsync;
  if (s.multiVb || s.noVb) {
    t.vertexBufferMethod = s.noVb ? VertexBufferMethod::None : VertexBufferMethod::Multiple;
    t.vertexBufferLocked = true;
  }
  if (s.sleepMarginGiven) {
    t.sleepMargin = s.sleepMargin;
    t.sleepMarginLocked = true;
  }
  Timing_SetSleepMargin(t.sleepMargin);

  Loop_Reset();
  FrameTimer() = FrameTimerState{};
  Loop().headless = s.headless;
  Loop().noDirectInput = s.noDirectInput;
}

// A run starts from the engine's start state: a game change restarts from
// exactly what a new process has.
void RunOnce() {
  Engine_Reset();
  Runner_InstallServices();
  Runner_ApplyRunCarry();
  const bool started = Runner_BeginRun();
  while (Loop().runFlag == 1) Runner_StepFrame();
  Runner_EndRun(started);
}

}  // namespace

bool Runner_BeginRun() {
  RunnerProcessState& p = RunnerProcess();
  p.restartRequested = false;
  p.settings.gameFile = DefaultGameFileIfPresent();
  ParseCommandLine(p.commandLine.c_str(), p.settings);
  ApplySettings(p.settings);
  if (p.settings.headless && p.crashHandling) InstallHeadlessCrashHandling();
  // No game file given and none beside the program: the user may pick one.
  if (p.settings.gameFile.empty() && !p.settings.headless) {
    if (std::optional<std::string> chosen = Dialog_AskForGameFile()) {
      p.settings.gameFile = *chosen;
      StartupConsole().Output("RunnerLoadGame() - %s\n", chosen->c_str());
    }
  }
  if (!p.settings.gameFile.empty()) p.settings.gameFile = FullPath(p.settings.gameFile);
  ProgramDirectory() = ProgramDirectoryFor(p.settings.gameFile);

  InitRunnerServices();
  const bool started = StartRunner();
  Call(Startup_Services().giveFocus);
  return started;
}

void Runner_StepFrame() {
  Call(Startup_Services().copyPointerEvents);
  RunFrame();
  ProcessMessages();
}

void Runner_EndRun(bool started) {
  StartupServices& s = Startup_Services();
  if (started) Call(s.endAllRooms);
  Runner_CloseOutputAndProfile();
  Call(s.postQuit);
  Runner_Shutdown();
  Runner_SetupGameChange();
  RunnerProcess().firstRun = false;
}

RunnerProcessState& RunnerProcess() {
  static RunnerProcessState state;
  return state;
}

void RunnerProcess_ResetRun() {
  RunnerProcessState& p = RunnerProcess();
  p.settings = CommandLineSettings{};
  p.startTime = 0;
  p.checkedMode = false;
  ProgramDirectory().clear();
}

std::string ProgramDirectoryFor(const std::string& gameFile) {
  size_t cut = gameFile.find_last_of('/');
  if (cut == std::string::npos) cut = gameFile.find_last_of('\\');
  if (cut == std::string::npos) return "";
  return gameFile.substr(0, cut) + "/";
}

const std::string& GetProgramDirectory() { return ProgramDirectory(); }

void SetReleaseMode(bool release) {
  RunnerProcess().checkedMode = !release;
  VertexBuffer_SetValidating(!release);  // release mode writes vertices unchecked
}

void Runner_RequestGameChange(const PendingGameChange& change) {
  RunnerProcess().pendingChange = true;
  RunnerProcess().change = change;
}

void Runner_CloseOutputAndProfile() {
  RunnerBuiltins_Shutdown();
  StartupServices& s = Startup_Services();
  Call(s.ioShutdown);
  Call(s.soundQuit);
  Call(s.writeProfile);
}

void Runner_Shutdown() {
  StartupServices& s = Startup_Services();
  Call(s.freeWorld);
  HighScore_Save();  // only when play changed the table
  Constant_FreeAll();
  Runner_FreeGameData();
  BuiltinVariable_FreeAll();
  Call(s.freeGraphics);
  Call(s.destroyWindow);
}

void Runner_SetupGameChange() {
  RunnerProcessState& p = RunnerProcess();
  char line[4096];
  if (p.pendingChange) {
    if (!p.change.exitGame.empty()) {
      std::snprintf(line, sizeof line, "-game \"%s\" -exit \"%s\"", p.change.gameFile.c_str(),
                    p.change.exitGame.c_str());
      std::printf("%s\n", line);
    } else {
      std::snprintf(line, sizeof line, "-game \"%s\"", p.change.gameFile.c_str());
    }
    p.commandLine = line;
    p.carry.startedByGameChange = true;
    p.carry.saveFolder = p.change.saveFolder;
    p.carry.ini = RunnerIniState();  // a game started by a change keeps the first game's options
    p.restartRequested = true;
    p.pendingChange = false;
    p.change = PendingGameChange{};
  } else if (!p.settings.exitGame.empty()) {
    std::snprintf(line, sizeof line, "-game \"%s\"", p.settings.exitGame.c_str());
    p.commandLine = line;
    p.carry = RunCarry{};
    p.restartRequested = true;
  }
}

void Runner_ApplyRunCarry() {
  const RunCarry& c = RunnerProcess().carry;
  StartedByGameChange() = c.startedByGameChange;
  if (!c.startedByGameChange) return;
  SaveArea_SetSaveFolder(c.saveFolder);
  RunnerIniState() = c.ini;
}

int RunnerMainWithCommandLine(const std::string& commandLine) {
  RunnerProcessState& p = RunnerProcess();
  p.commandLine = commandLine;
  p.exitCode = 0;
  do {
    RunOnce();
  } while (p.restartRequested);
  std::fflush(stdout);
  return p.exitCode;
}

int RunnerMain(int argc, char** argv) {
  return RunnerMainWithCommandLine(JoinCommandLine(argc, const_cast<const char* const*>(argv)));
}

}  // namespace kv
