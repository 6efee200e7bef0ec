// The runner's start-up wiring on a builder-made archive: the built-in
// families of every module are callable by name once the archive is read,
// and the cross-module hooks are in place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/context_stack.h"
#include "engine/core/error_report.h"
#include "engine/core/function_table.h"
#include "engine/core/globals.h"
#include "engine/core/object_base.h"
#include "engine/core/value.h"
#include "engine/data/buffer/buffer_async.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_map.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/code_link.h"
#include "engine/runner/archive/extension_packages.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/input/gamepad_services.h"
#include "engine/base/save_area.h"
#include "engine/runner/commands/game_save.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/services/async/async_events.h"
#include "engine/services/async/async_request.h"
#include "engine/world/game_builtins.h"
#include "engine/world/instance_registry.h"
#include "engine/world/world_state.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"

namespace kv {
namespace {

class RunnerFamiliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char*) {};
    Runner_InstallServices();
  }
  void TearDown() override { Engine_Reset(); }

  // `headerTag` renames the general header chunk (GEN7 and GENL are the
  // older forms of GEN8).
  static void LoadArchive(uint32_t headerFlags = 0x20, const char* headerTag = "GEN8") {
    archive::ArchiveDesc desc;
    desc.header.game_name = "families";
    desc.header.flags = headerFlags;
    archive::RoomDesc room;
    room.name = "room_only";
    desc.rooms.push_back(room);
    std::vector<uint8_t> bytes = archive::WriteArchive(desc);
    const uint8_t gen8[4] = {'G', 'E', 'N', '8'};
    const auto at = std::search(bytes.begin(), bytes.end(), gen8, gen8 + 4);
    ASSERT_NE(at, bytes.end());
    std::copy(headerTag, headerTag + 4, at);
    std::string error;
    ASSERT_TRUE(RunnerLoadGameBytes(std::move(bytes), "", &error)) << error;
    ASSERT_TRUE(Code_Load()) << Loader().lastError;  // runs the families
  }
};

TEST_F(RunnerFamiliesTest, EveryModulesBuiltinsAreCallableByNameAfterStartUp) {
  ASSERT_NO_FATAL_FAILURE(LoadArchive());
  ASSERT_TRUE(BuiltinFamilies_Ran());
  const char* kNames[] = {
      "arctan2",           "ds_map_create",        "buffer_create",  "file_text_open_read",
      "keyboard_check",    "gamepad_is_connected", "gesture_drag_time", "http_get",
      "draw_set_colour",   "draw_rectangle",       "vertex_format_begin", "game_save",
      "game_load_buffer",  "achievement_post",     "room_goto",      "window_set_size",
      "display_reset",     "external_define",      "external_call8",
  };
  for (const char* name : kNames) {
    int id = -1;
    EXPECT_TRUE(Function_Find(name, &id)) << name;
    EXPECT_GE(id, 0) << name;
  }
}

TEST_F(RunnerFamiliesTest, RestrictedModeLeavesOutTheExternalLibraryBuiltins) {
  ASSERT_NO_FATAL_FAILURE(LoadArchive(0x20 | 0x1000));
  const bool restricted = Loader().settings.storeLayer;
  Loader().settings.storeLayer = false;
  ASSERT_TRUE(restricted);
  int id = -1;
  EXPECT_TRUE(Function_Find("event_perform", &id));
  EXPECT_FALSE(Function_Find("external_define", &id));
  EXPECT_FALSE(Function_Find("external_call0", &id));
}

// The general header's form picks the sprite built-ins' argument forms.
TEST_F(RunnerFamiliesTest, OlderHeaderFormsRegisterTheEarlierSpriteForms) {
  struct Case {
    const char* tag;
    int addArguments;
    bool alphaForms;
  } cases[] = {{"GEN8", 6, false}, {"GEN7", 8, true}, {"GENL", 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Runner_FreeGameData();
    BuiltinFamilies_ResetRan();
    Builtin_FreeTable();
    ASSERT_NO_FATAL_FAILURE(LoadArchive(0x20, c.tag));
    int argc = -99;
    ASSERT_TRUE(Builtin_GetInfo(Builtin_FindIndex("sprite_add"), nullptr, nullptr, &argc, nullptr));
    EXPECT_EQ(argc, c.addArguments);
    EXPECT_EQ(Builtin_FindIndex("sprite_add_alpha") >= 0, c.alphaForms);
    EXPECT_EQ(Builtin_FindIndex("sprite_save_strip") >= 0, !c.alphaForms);
    EXPECT_EQ(Builtin_FindIndex("sprite_set_speed"), -1) << "major version 1";
  }
}

TEST_F(RunnerFamiliesTest, StartUpJoinsTheModules) {
  // Saved games go to the runner's one implementation.
  const ControlServices& c = World_ControlServices();
  EXPECT_EQ(c.gameSave, &GameSave_Save);
  EXPECT_EQ(c.gameLoadBuffer, &GameSave_LoadBuffer);
  EXPECT_NE(Loop_Services().applyPendingLoad, nullptr);
  EXPECT_NE(Loop_Services().gamepadsRediscovered, nullptr);

  EXPECT_EQ(GetObjectValueHooks().contextTop, &ContextStackTop);
  EXPECT_EQ(GetObjectValueHooks().onCopy, &ObjectRefCopyHook);

  // A buffer save takes its id from the request list's counter, so no other
  // request can get the same id.
  const int32_t next = AsyncRequest_PeekNextId();
  BufferAsyncEntry entry;
  entry.name = "families_test.bin";
  const int32_t id = AsyncSaveLoad_Start(true, {entry}, "", false);
  EXPECT_EQ(id, next);
  EXPECT_EQ(AsyncRequest_PeekNextId(), next + 1);
}

// The events the asynchronous pass raised: number and the map's "id" /
// "pad_index" value (-1 when absent).
struct RaisedEvent {
  int number;
  double id;
  double padIndex;
};

double MapReal(int32_t map, const char* key) {
  CDS_Map* m = DsMapTable().Get(map);
  if (m == nullptr) return -1;
  RValue k;
  MakeString(&k, key);
  MapEntry* e = m->Find(&k);
  FreeValue(&k);
  return e != nullptr ? ValueToReal(&e->value) : -1;
}

TEST_F(RunnerFamiliesTest, GamepadAndBufferEventsReachTheAsynchronousPass) {
  std::vector<RaisedEvent> raised;
  AsyncEventDispatcher previous = SetAsyncEventDispatcher([&](int number, int32_t map) {
    raised.push_back({number, MapReal(map, "id"), MapReal(map, "pad_index")});
  });
  char folder[] = "/tmp/kv_families_XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  SaveArea_SetSaveFolder(folder);

  ASSERT_NE(Gamepad_Services().postSystemEvent, nullptr);
  Gamepad_Services().postSystemEvent("gamepad discovered", 2);
  BufferAsyncEntry entry;
  entry.name = "families.bin";
  entry.data = {1, 2, 3};
  entry.size = 3;
  const int32_t id = AsyncSaveLoad_Start(true, {entry}, "", false);
  ASSERT_GE(id, 0);
  for (int pass = 0; pass < 100 && raised.size() < 2; ++pass) Loop_Services().asyncEvents();

  SetAsyncEventDispatcher(previous);
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].number, 75);
  EXPECT_EQ(raised[0].padIndex, 2);
  EXPECT_EQ(raised[1].number, 72);
  EXPECT_EQ(raised[1].id, id);
  std::remove((std::string(folder) + "/families.bin").c_str());
  ::rmdir(folder);
}

}  // namespace
}  // namespace kv
