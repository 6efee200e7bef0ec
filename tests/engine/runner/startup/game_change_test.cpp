#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/base/save_area.h"
#include "engine/runner/archive/runner_ini.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/runner_process.h"

namespace kv {
namespace {

// What the next run does before it reads its command line: the engine
// goes back to its start state and takes what the last run handed over.
void StartNextRun() {
  Engine_Reset();
  Runner_ApplyRunCarry();
}

TEST(GameChange, HandsOverAndComesBack) {
  RunnerProcessState& p = RunnerProcess();
  p = RunnerProcessState{};
  Engine_Reset();
  RunnerIniState().loaded = true;  // game A read an options.ini
  RunnerIniState().orientPortrait = 1;
  Runner_RequestGameChange({"/games/b.win", "/games/a.win", "/saves/b"});
  Runner_SetupGameChange();
  EXPECT_TRUE(p.restartRequested);
  EXPECT_EQ(p.commandLine, "-game \"/games/b.win\" -exit \"/games/a.win\"");
  EXPECT_FALSE(p.pendingChange);
  StartNextRun();
  EXPECT_TRUE(StartedByGameChange());
  EXPECT_EQ(GetSavePrePend(), "/saves/b/");
  EXPECT_TRUE(RunnerIniState().loaded) << "game B keeps game A's options.ini";
  EXPECT_EQ(RunnerIniState().orientPortrait, 1);

  // The next run parses that line; when game B ends the runner goes back.
  ParseCommandLine(p.commandLine.c_str(), p.settings);
  EXPECT_EQ(p.settings.gameFile, "/games/b.win");
  EXPECT_EQ(p.settings.exitGame, "/games/a.win");
  p.restartRequested = false;
  Runner_SetupGameChange();
  EXPECT_TRUE(p.restartRequested);
  EXPECT_EQ(p.commandLine, "-game \"/games/a.win\"");
  StartNextRun();
  EXPECT_FALSE(StartedByGameChange());
  EXPECT_EQ(GetSavePrePend(), "");
  EXPECT_FALSE(RunnerIniState().loaded) << "game A reads its own options.ini again";

  // Game A was started without "-exit": no further restart.
  ParseCommandLine(p.commandLine.c_str(), p.settings);
  p.restartRequested = false;
  Runner_SetupGameChange();
  EXPECT_FALSE(p.restartRequested);

  Runner_RequestGameChange({"/games/c.win", "", ""});
  Runner_SetupGameChange();
  EXPECT_EQ(p.commandLine, "-game \"/games/c.win\"");
  p = RunnerProcessState{};
  Engine_Reset();
}

TEST(GameChange, ProgramDirectoryOfTheGameFile) {
  EXPECT_EQ(ProgramDirectoryFor("/opt/games/x.win"), "/opt/games/");
  EXPECT_EQ(ProgramDirectoryFor("C:\\games\\x.win"), "C:\\games/");
  EXPECT_EQ(ProgramDirectoryFor("x.win"), "");
}

}  // namespace
}  // namespace kv
