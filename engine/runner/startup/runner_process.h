// The runner process: the command line, the start-up of every service, the
// preparation of the loaded game, the frame loop, the shutdown and the
// restart when a game hands over to another game.
//
//   int main(int argc, char** argv) { return kv::RunnerMain(argc, argv); }
//
// Main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "engine/runner/archive/runner_ini.h"
#include "engine/runner/startup/command_line.h"

namespace kv {

// A game change asked for by a script (the next game, the game to return
// to, and the save folder the next game uses).
struct PendingGameChange {
  std::string gameFile;
  std::string exitGame;
  std::string saveFolder;
};

// What a run hands to the next one across the engine reset that starts
// every run (Runner_SetupGameChange fills it, Runner_ApplyRunCarry applies
// it after the reset).
struct RunCarry {
  bool startedByGameChange = false;
  std::string saveFolder;   // the next game's save folder (a game change)
  RunnerIniSettings ini;    // the first game's options.ini, kept by a game started by a change
};

// The process record: the first group carries one run into the next and
// is kept by the engine reset; the second belongs to the run and is reset.
struct RunnerProcessState {
  std::string commandLine;         // the line the next run parses
  bool restartRequested = false;
  bool firstRun = true;
  bool pendingChange = false;
  PendingGameChange change;
  RunCarry carry;
  int exitCode = 0;                // what RunnerMain returns
  bool crashHandling = true;       // headless runs install the crash handler (the game test harness does not)

  CommandLineSettings settings;
  int64_t startTime = 0;           // wall-clock seconds when the game was loaded
  bool checkedMode = false;        // SetReleaseMode(false)
};
RunnerProcessState& RunnerProcess();
// The run's part of the record and the program directory as at process
// start (part of Runner_ResetState).
void RunnerProcess_ResetRun();

// The whole life of the process; returns the exit code.
int RunnerMain(int argc, char** argv);
// The same from a prepared command line (token 0 is the program path).
int RunnerMainWithCommandLine(const std::string& commandLine);

// One run of a game: RunnerMain starts it with Engine_Reset,
// Runner_InstallServices and Runner_ApplyRunCarry, then runs
// Runner_BeginRun, Runner_StepFrame while the run flag is 1, and
// Runner_EndRun. BeginRun parses the pending command line, applies its
// settings and runs the start-up sequence up to the first room; true when
// the frame loop may run. StepFrame is one frame of the loop (pointer slots,
// RunFrame, messages). EndRun ends the rooms, shuts the run down (devices in
// order) and prepares a game change. (The game test harness runs the same
// around frames of its own.)
bool Runner_BeginRun();
void Runner_StepFrame();
void Runner_EndRun(bool started);

// One-time service start-up before the archive is loaded. Returns true.
bool InitRunnerServices();
// The start-up sequence from the error form to PrepareGame. False when the
// frame loop must not run (no archive, corrupt archive, no graphics,
// preparation failed); the reason is already reported.
bool StartRunner();
// Loads the chunks, prepares the game and starts the first room.
bool PrepareGame();

// The folder of the game file with a trailing '/', "" without a game file.
std::string ProgramDirectoryFor(const std::string& gameFile);
const std::string& GetProgramDirectory();

// Shutdown.
void Runner_CloseOutputAndProfile();
void Runner_Shutdown();
// Builds the next command line when a game change is pending or this game
// was started with "-exit"; sets the restart request and what the next run
// carries over (RunnerProcess().carry).
void Runner_SetupGameChange();
// Applies the carried state to a freshly reset engine: the game-change
// mark, the save folder and options.ini of a game started by a change.
void Runner_ApplyRunCarry();

// Asks for a game change at the end of this run (twg_player_run).
void Runner_RequestGameChange(const PendingGameChange& change);

// The release/checked mode switch of the runner built-ins.
void SetReleaseMode(bool release);

}  // namespace kv
