// The fixture of the file built-in tests: a scratch save area (program
// folder <root>/game, save folder <root>/save), the file and ds built-ins
// registered, fatal errors thrown as kv::ScriptError, debug-console lines
// and non-fatal error reports captured.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/data/data_reset.h"
#include "engine/data/ds/ds_builtins.h"
#include "engine/data/files/file_builtins.h"
#include "engine/data/files/file_slots.h"
#include "engine/data/files/ini_current.h"
#include "tests/engine/data/ds/ds_test_support.h"
#include "tests/engine/base/save_area_fixture.h"

namespace kv::test {

class FilesTest : public kv::testing::SaveAreaTest {
 protected:
  static std::string& Console() {
    static std::string text;
    return text;
  }
  static void Sink(const char* text) { Console() += text; }

  void ResetEngine() override { Data_Reset(); }
  void SetUp() override {
    kv::testing::SaveAreaTest::SetUp();
    InitDataStructuresFunctions();
    InitFileFunctions();
    SetFatalErrorHook(ThrowScriptErrorHook);
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = Sink;
    Console().clear();
  }

  // Files of the two areas.
  std::string SavePath(const std::string& name) const { return P("save/" + name); }
  std::string GamePath(const std::string& name) const { return P("game/" + name); }
  void PutSave(const std::string& name, const std::string& bytes) { kv::testing::WriteText(SavePath(name), bytes); }
  void PutGame(const std::string& name, const std::string& bytes) { kv::testing::WriteText(GamePath(name), bytes); }
  std::string SaveText(const std::string& name) const { return kv::testing::ReadText(SavePath(name)); }
  bool SaveExists(const std::string& name) const { return kv::testing::Exists(SavePath(name)); }

  // True (once) when a non-fatal report containing `text` was shown.
  bool Reported(const char* text) {
    const bool r = ErrorOccurred() && LastErrorText().find(text) != std::string::npos;
    ResetErrorState();
    return r;
  }
  bool NothingReported() const { return !ErrorOccurred(); }
  // Debug-console text since the last call.
  std::string TakeConsole() {
    std::string t = Console();
    Console().clear();
    return t;
  }
};

}  // namespace kv::test
