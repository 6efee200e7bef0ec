// A game built by the archive builder, loaded by the loader, linked to
// compiled functions (registered by code name, as a compiled game does,
// with its variable names and built-in id table) and started in its first
// room, with the game-control wiring of the runner installed. The frame
// loop's step runs the world's passes that these tests need.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/core/function_table.h"
#include "engine/core/globals.h"
#include "engine/core/object_base.h"
#include "engine/core/registration.h"
#include "engine/core/variable_names.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/code_link.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/commands/game_save.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/runner/startup/control_wiring.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/world/active_lists.h"
#include "engine/world/frame_passes.h"
#include "engine/world/game_builtins.h"
#include "engine/world/instance.h"
#include "engine/world/instance_builtin_variables.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_lists.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"
#include "tests/support/builtin_call.h"

namespace kv::control_test {

using namespace kv::archive;

// What the game's code did, in order.
inline std::vector<std::string>& GameLog() {
  static std::vector<std::string> log;
  return log;
}
inline std::string& DebugText() {
  static std::string text;
  return text;
}

// The built-in id table of the compiled game: ids filled in when the
// archive is bound.
inline BuiltinIdRow* BuiltinRows() {
  static BuiltinIdRow rows[] = {
      {"variable_instance_set", -1}, {"variable_global_set", -1}, {"event_inherited", -1},
      {"show_debug_message", -1},    {"room_goto_next", -1},      {"game_save_buffer", -1},
      {"game_load_buffer", -1},      {"room_goto", -1},           {nullptr, -1},
  };
  return rows;
}
inline int BuiltinRowCount() {
  int n = 0;
  while (BuiltinRows()[n].name != nullptr) ++n;
  return n;
}
inline int BoundId(const char* name) {
  for (BuiltinIdRow* r = BuiltinRows(); r->name != nullptr; ++r) {
    if (std::string(r->name) == name) return r->id;
  }
  return -1;
}

// Calls a built-in the way compiled code does: through its bound id.
struct ScriptArgs {
  ScriptArgs() = default;
  ScriptArgs(const ScriptArgs&) = delete;
  ~ScriptArgs() {
    for (RValue& v : values) FreeValue(&v);
  }
  ScriptArgs& Num(double d) {
    values.emplace_back();
    MakeReal(&values.back(), d);
    return *this;
  }
  ScriptArgs& Str(const char* s) {
    values.emplace_back();
    MakeString(&values.back(), s);
    return *this;
  }
  std::vector<RValue> values;
};
inline RValue CallBound(CInstance* self, const char* name, ScriptArgs& args) {
  RValue result;
  MakeUndefined(&result);
  test_support::CallBuiltinIdInto(&result, BoundId(name), args.values, self, self);
  return result;
}
inline RValue CallBound(CInstance* self, const char* name) {
  ScriptArgs none;
  return CallBound(self, name, none);
}
// Calls any built-in by name (the test's own calls).
inline RValue CallNamed(CInstance* self, const char* name, ScriptArgs& args) {
  return test_support::CallBuiltinNamed(name, args.values, self, self);
}

class ControlRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    SetFatalErrorHook(ThrowScriptErrorHook);
    BuiltinVariable_Init();
    InstallInstanceVariableAccessors();
    Runner_InstallControl();
    GameLog().clear();
    DebugText().clear();
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char* text) { DebugText() += text; };
  }

  void TearDown() override {
    Engine_Reset();
    CompiledGame_Clear();  // the test's tables
    for (BuiltinIdRow* r = BuiltinRows(); r->name != nullptr; ++r) r->id = -1;
  }

  // Builds, loads, links (by code name, as the runner does) and prepares
  // the game, then starts its first room.
  void StartGame(const ArchiveDesc& desc, const NamedCompiledFunction* functions, int count,
                 const std::vector<const char*>& variableNames) {
    variableNames_ = variableNames;
    CompiledGameTables tables;
    tables.name = "control_test";
    tables.functions = functions;
    tables.functionCount = count;
    tables.variableNames = variableNames_.data();
    tables.variableCount = static_cast<int>(variableNames_.size());
    tables.builtinIds = BuiltinRows();
    tables.builtinIdCount = BuiltinRowCount();
    ASSERT_TRUE(CompiledGame_AddTables(tables));
    CompiledGame_Install();
    std::string error;
    ASSERT_TRUE(RunnerLoadGameBytes(WriteArchive(desc), "", &error)) << error;
    ASSERT_TRUE(Code_Load()) << Loader().lastError;
    ASSERT_TRUE(Runner_PrepareGameData()) << Loader().lastError;
    DebugText().clear();  // the loader's own lines
    ObjectLists_Rebuild();
    Room_Start(Room_First(), true);
  }

  // One step of the frame loop with the world's preparation and list
  // updates; the time-line stage and the queued load come from the
  // runner's control wiring.
  static void Step() {
    LoopServices& l = Loop_Services();
    l.preStep = [] { Noted() = Frame_PrepareInstances(); };
    l.anyTimelineRunning = [] { return Noted().anyTimeline; };
    l.updateActiveLists = UpdateActiveLists;
    l.removeMarked = Room_RemoveMarkedInstances;
    DoAStep();
  }
  static FramePreparation& Noted() {
    static FramePreparation noted;
    return noted;
  }

  // The first instance of an object in the current room.
  static CInstance* FirstOf(int object) {
    for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room) {
      if (i->object_index == object) return i;
    }
    return nullptr;
  }

 private:
  std::vector<const char*> variableNames_;
};

}  // namespace kv::control_test
