// Bytecode tests: listings are assembled, written into an archive with the
// archive builder and loaded through the real loader (CODE, VARI, FUNC and
// STRG), then run by the interpreter on a world with a current room. A few
// test built-ins record what bytecode hands them.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/code.h"
#include "engine/core/collector.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/globals.h"
#include "engine/core/object_base.h"
#include "engine/core/memory.h"
#include "engine/core/value.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/vm_wiring.h"
#include "engine/vm/vm.h"
#include "engine/world/script_registry.h"
#include "tests/engine/world/events_fixture.h"
#include "tools/archive/archive_writer.h"
#include "tools/archive/bytecode_asm.h"

namespace kv::vm_test {

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// test_log(...): records the text form of every argument; returns argc.
inline KV_BUILTIN(F_test_log) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    char* t = ValueToText(&args[i]);
    if (i > 0) line += ",";
    line += t != nullptr ? t : "";
    Code_MemFree(t);
  }
  Calls().push_back(line);
  Result_Real(result, argc);
}

// test_self(): the id of the calling instance (-1 without one).
inline KV_BUILTIN(F_test_self) { Result_Real(result, self != nullptr ? self->id : -1); }

// test_spare(a...): 1 when the slot past the given arguments reads as undefined.
inline KV_BUILTIN(F_test_spare) { Result_Flag(result, KindOf(&args[argc]) == KIND_UNDEFINED); }

// test_undefined(): leaves the result undefined.
inline KV_BUILTIN(F_test_undefined) {}

inline void RegisterTestBuiltins() {
  static const BuiltinRow kRows[] = {
      {"test_undefined", F_test_undefined, 0, 0},
      {"test_log", F_test_log, kBuiltinVariableArgs, 0},
      {"test_self", F_test_self, 0, 0},
      {"test_spare", F_test_spare, kBuiltinVariableArgs, 0},
  };
  RegisterBuiltinRows(kRows);
}

class VMTest : public EventsTest {
 protected:
  void ResetEngine() override { Engine_Reset(); }
  void SetUp() override {
    EventsTest::SetUp();
    Code_SetCompiledFunctionTable(nullptr, 0);  // the code is the archive's, not compiled
    BuiltinFamilies_Add("VM test", RegisterTestBuiltins);
    Runner_InstallInterpreter();
    Calls().clear();
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char*) {};
  }
  void TearDown() override {
    for (CCode* c : codes_) delete c;  // the test's code objects
    codes_.clear();
    EventsTest::TearDown();
  }

  // Assembles and loads the listing (plus what `edit` adds to the archive).
  void Load(const std::string& listing, const std::function<void(archive::ArchiveDesc&)>& edit = {}) {
    archive::ArchiveDesc d;
    d.header.game_name = "vm";
    archive::AddProgram(archive::AssembleListing(listing), &d);
    if (edit) edit(d);
    std::string error;
    ASSERT_TRUE(RunnerLoadGameBytes(archive::WriteArchive(d), "", &error)) << error;
    ASSERT_TRUE(Code_Load()) << Loader().lastError;
    ASSERT_TRUE(LoadGameData()) << Loader().lastError;
    ScriptPrepareOptions so;
    so.codeCount = static_cast<int>(Loader().codeCount);
    ASSERT_TRUE(Script_Prepare(so)) << Script_ErrorText();
  }

  CCode* Code(const std::string& name) {
    const auto& entries = Loader().codeEntries;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (name == entries[i].name) {
        codes_.push_back(new CCode(static_cast<int>(i), 0));
        return codes_.back();
      }
    }
    ADD_FAILURE() << "no code " << name;
    return nullptr;
  }

  // Runs a code entry; the result (undefined when nothing was left).
  RValue Run(const std::string& name, CInstance* self = nullptr, CInstance* other = nullptr,
             std::vector<RValue> args = {}) {
    RValue result;
    MakeUndefined(&result);
    CCode* code = Code(name);
    if (code == nullptr) return result;
    ok_ = VM_Execute(code, self, other, &result, nullptr, static_cast<int>(args.size()), args.data());
    for (RValue& a : args) FreeValue(&a);
    return result;
  }

  // The message of the error that the run raised ("" when none).
  std::string RunError(const std::string& name, CInstance* self = nullptr, CInstance* other = nullptr) {
    try {
      RValue r = Run(name, self, other);
      FreeValue(&r);
    } catch (const ScriptError& e) {
      return e.message();
    }
    return "";
  }

  static std::string Text(RValue v) {
    char* t = ValueToText(&v);
    std::string s = t != nullptr ? t : "";
    Code_MemFree(t);
    FreeValue(&v);
    return s;
  }

  static RValue Num(double d) {
    RValue v;
    MakeReal(&v, d);
    return v;
  }
  static RValue Str(const char* s) {
    RValue v;
    MakeString(&v, s);
    return v;
  }

  std::vector<CCode*> codes_;
  bool ok_ = false;
};

}  // namespace kv::vm_test
