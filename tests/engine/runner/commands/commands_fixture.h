// A game made by the archive builder, loaded by the real loader, linked to
// compiled functions by code name and started in its first room, inside a
// scratch save area. The frame loop's step applies the queued game load.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/core/function_table.h"
#include "engine/core/globals.h"
#include "engine/core/object_base.h"
#include "engine/core/variable_names.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/code_link.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/input/virtual_buttons.h"
#include "engine/runner/commands/game_save.h"
#include "engine/runner/commands/game_values.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/world/active_lists.h"
#include "engine/world/frame_passes.h"
#include "engine/world/instance.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_lists.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "tests/engine/base/save_area_fixture.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"

namespace kv::commands_test {

using namespace kv::archive;

inline std::string& DebugText() {
  static std::string text;
  return text;
}
// Create events run, by object index.
inline std::vector<int>& Created() {
  static std::vector<int> created;
  return created;
}

inline void OnCreate(CInstance* self, CInstance*) { Created().push_back(self->object_index); }

constexpr int kPlayer = 0;
constexpr int kWall = 1;
constexpr int kRoomA = 0;
constexpr int kRoomB = 1;

// obj_player and obj_wall (both with a create event); room_a holds a player
// and a wall, room_b (persistent) is empty.
inline ArchiveDesc CommandsGame() {
  ArchiveDesc d;
  d.header.game_name = "commands";
  for (const char* name : {"obj_player", "obj_wall"}) {
    ObjectDesc o;
    o.name = name;
    o.events = {{kEvCreate, 0, ""}};
    d.objects.push_back(o);
  }
  RoomDesc a;
  a.name = "room_a";
  InstanceDesc in;
  in.object = "obj_player";
  in.x = 10;
  in.y = 20;
  a.instances.push_back(in);
  in.object = "obj_wall";
  in.x = 64;
  a.instances.push_back(in);
  d.rooms.push_back(a);
  RoomDesc b;
  b.name = "room_b";
  b.persistent = true;
  d.rooms.push_back(b);
  return d;
}

inline const NamedCompiledFunction kFunctions[] = {
    {"qvs_Object_obj_player_Create_0", OnCreate, nullptr},
    {"qvs_Object_obj_wall_Create_0", OnCreate, nullptr},
};
// Global slot 0 is "level", 1 is "name".
inline const char* const kVariableNames[] = {"level", "name"};

class CommandsTest : public kv::testing::SaveAreaTest {
 protected:
  void ResetEngine() override { Engine_Reset(); }
  void SetUp() override {
    SaveAreaTest::SetUp();
    SetFatalErrorHook(ThrowScriptErrorHook);
    IO_AllocVirtualButtonTable();
    DebugText().clear();
    Created().clear();
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char* text) { DebugText() += text; };

    CompiledGameTables tables;
    tables.name = "commands_test";
    tables.functions = kFunctions;
    tables.functionCount = static_cast<int>(std::size(kFunctions));
    tables.variableNames = kVariableNames;
    tables.variableCount = static_cast<int>(std::size(kVariableNames));
    ASSERT_TRUE(CompiledGame_AddTables(tables));
    CompiledGame_Install();
    std::string error;
    ASSERT_TRUE(RunnerLoadGameBytes(WriteArchive(CommandsGame()), "", &error)) << error;
    ASSERT_TRUE(Code_Load()) << Loader().lastError;
    ASSERT_TRUE(Runner_PrepareGameData()) << Loader().lastError;
    ASSERT_NE(Variable_GlobalObject(), nullptr);
    ObjectLists_Rebuild();
    Room_Start(Room_First(), true);
    ASSERT_EQ(World_CurrentRoomIndex(), kRoomA);
    Created().clear();
  }

  void TearDown() override {
    SaveAreaTest::TearDown();
    CompiledGame_Clear();  // the test's tables
  }

  // One step of the frame loop with the world's preparation, removals and
  // list updates, and the queued game load at its start.
  static void Step() {
    LoopServices& l = Loop_Services();
    l.applyPendingLoad = [] { GameSave_ApplyPendingLoad(); };
    l.preStep = [] { Frame_PrepareInstances(); };
    l.updateActiveLists = UpdateActiveLists;
    l.removeMarked = Room_RemoveMarkedInstances;
    DoAStep();
  }

  // The first instance of an object in the current room.
  static CInstance* FirstOf(int object) {
    for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room) {
      if (i->object_index == object) return i;
    }
    return nullptr;
  }
  static int InstanceCount() {
    int n = 0;
    for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room) ++n;
    return n;
  }

  static void SetGlobal(int slot, double value) {
    RValue v;
    MakeReal(&v, value);
    SetGlobalVariable(kVariableIdBase + slot, kNoArrayIndex, &v);
  }
  static double Global(int slot) {
    RValue v;
    MakeUndefined(&v);
    GetGlobalVariable(kVariableIdBase + slot, kNoArrayIndex, &v);
    const double d = ValueToReal(&v);
    FreeValue(&v);
    return d;
  }
};

}  // namespace kv::commands_test
