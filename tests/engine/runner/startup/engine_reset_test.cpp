// The engine reset on the production wiring: a builder-made game booted
// headless as a run of the runner boots it, a few frames, Engine_Reset;
// every layer is back at its start state, and a second boot behaves as the
// first did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/audio/legacy/legacy_sound.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/base/input/io_services.h"
#include "engine/base/input/window_input.h"
#include "engine/base/os/runner_tuning.h"
#include "engine/base/save_area.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/constants.h"
#include "engine/core/error_report.h"
#include "engine/core/globals.h"
#include "engine/core/object_base.h"
#include "engine/core/registration.h"
#include "engine/core/variable_names.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/surface.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/sprite_registry.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/services/async/async_request.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_table.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "tests/support/builtin_call.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"

namespace kv {
namespace {

using namespace kv::archive;

// The compiled game's built-in id table: bound at each boot.
BuiltinIdRow g_rows[] = {
    {"ds_map_create", -1}, {"buffer_create", -1}, {"surface_create", -1}, {"show_debug_message", -1}, {nullptr, -1},
};

// What the probe's code made in the last boot.
struct Made {
  std::vector<int> maps, buffers, surfaces, instances;
};
Made& Last() {
  static Made made;
  return made;
}

int Bound(const char* name) {
  for (const BuiltinIdRow* r = g_rows; r->name != nullptr; ++r) {
    if (std::string(r->name) == name) return r->id;
  }
  return -1;
}

int CallForInt(CInstance* self, const char* name, const std::vector<double>& numbers) {
  RValue result;
  MakeUndefined(&result);
  test_support::CallBuiltinIdInto(&result, Bound(name), test_support::NumberArgs(numbers), self, self);
  return static_cast<int>(result.real);
}

void Say(CInstance* self, const std::string& text) {
  const test_support::Arg arg(text);
  RValue result;
  MakeUndefined(&result);
  test_support::CallBuiltinIdInto(&result, Bound("show_debug_message"), std::span(&arg, 1), self, self);
  FreeValue(&result);
}

void ProbeCreate(CInstance* self, CInstance*) {
  Made& m = Last();
  m.instances.push_back(self->id);
  m.maps.push_back(CallForInt(self, "ds_map_create", {}));
  m.buffers.push_back(CallForInt(self, "buffer_create", {16, 1, 1}));
  m.surfaces.push_back(CallForInt(self, "surface_create", {8, 8}));
  Say(self, "probe " + std::to_string(self->id) + " map " + std::to_string(m.maps.back()) + " buffer " +
                std::to_string(m.buffers.back()) + " surface " + std::to_string(m.surfaces.back()));
}
void ProbeStep(CInstance* self, CInstance*) { Say(self, "step " + std::to_string(self->id)); }

const NamedCompiledFunction kFunctions[] = {
    {"qvs_Object_obj_probe_Create_0", ProbeCreate, nullptr},
    {"qvs_Object_obj_probe_Step_0", ProbeStep, nullptr},
};

ArchiveDesc Game() {
  ArchiveDesc d;
  d.header.game_name = "engine_reset";
  ObjectDesc probe;
  probe.name = "obj_probe";
  probe.events = {{kEvCreate, 0, ""}, {kEvStep, 0, ""}};
  d.objects.push_back(probe);
  RoomDesc room;
  room.name = "room_probe";
  room.speed = 1000;  // frames do not wait long
  InstanceDesc in;
  in.object = "obj_probe";
  room.instances.push_back(in);
  in.x = 32;
  room.instances.push_back(in);
  d.rooms.push_back(room);
  return d;
}

// The output with addresses (the gamepad lines print some) made alike.
std::string WithoutAddresses(const std::string& text) {
  return std::regex_replace(text, std::regex("0x[0-9a-f]+"), "0x?");
}

// What one boot showed.
struct Boot {
  bool started = false;
  int builtinCount = 0;
  int builtinVariableCount = 0;
  std::vector<int> rowIds;
  Made made;
  std::string output;
};

class EngineResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    folder_ = std::filesystem::temp_directory_path() / ("kv_engine_reset_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    const std::vector<uint8_t> bytes = WriteArchive(Game());
    std::ofstream((folder_ / "game.win").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void TearDown() override {
    Engine_Reset();
    CompiledGame_Clear();
    RunnerProcess() = RunnerProcessState{};
    for (BuiltinIdRow* r = g_rows; r->name != nullptr; ++r) r->id = -1;
    std::filesystem::remove_all(folder_);
  }

  // A run's start as RunnerMain makes it, then a few frames.
  Boot BootAndRun(const std::string& outputName) {
    const std::string output = (folder_ / outputName).string();
    Engine_Reset();
    CompiledGameTables tables;
    tables.name = "engine_reset_test";
    tables.functions = kFunctions;
    tables.functionCount = static_cast<int>(std::size(kFunctions));
    tables.builtinIds = g_rows;
    tables.builtinIdCount = static_cast<int>(std::size(g_rows)) - 1;
    EXPECT_TRUE(CompiledGame_AddTables(tables));
    Runner_InstallServices();
    Runner_ApplyRunCarry();
    RunnerProcess().commandLine =
        "runner -game \"" + (folder_ / "game.win").string() + "\" -headless -output \"" + output + "\"";
    Last() = Made{};
    Boot b;
    b.started = Runner_BeginRun();
    if (!b.started) return b;
    for (int frame = 0; frame < 3 && Loop().runFlag == 1; ++frame) Runner_StepFrame();
    b.builtinCount = Builtin_Count();
    b.builtinVariableCount = BuiltinVariable_Count();
    for (const BuiltinIdRow* r = g_rows; r->name != nullptr; ++r) b.rowIds.push_back(r->id);
    b.made = Last();
    std::ifstream in(output);
    b.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return b;
  }

  std::filesystem::path folder_;
};

// Representative state of every layer at process start.
void ExpectStartState(const Made& made) {
  // core
  EXPECT_EQ(Builtin_Count(), 0);
  EXPECT_EQ(BuiltinVariable_Count(), 0);
  EXPECT_EQ(Constant_Count(), 0);
  EXPECT_EQ(Code_Count(), 0);
  EXPECT_EQ(Variable_GlobalObject(), nullptr);
  EXPECT_EQ(Variable_GlobalNameCount(), 0);
  EXPECT_EQ(ObjectTable_Count(), 0);
  EXPECT_EQ(GetErrorFormHooks().setPendingRoomCode, nullptr);
  EXPECT_TRUE(GetConsoleSettings().outputFile.empty());
  EXPECT_FALSE(GetConsoleSettings().headless);
  // base
  EXPECT_TRUE(GetSavePrePend().empty());
  EXPECT_EQ(IO_WindowHooks().endGame, nullptr);
  EXPECT_EQ(Tuning().sleepMargin, RunnerTuning{}.sleepMargin);
  // data
  for (int map : made.maps) EXPECT_EQ(DsMap_Get(map), nullptr) << "map " << map;
  EXPECT_EQ(DsMapTable().Count(), 0);
  for (int buffer : made.buffers) EXPECT_EQ(Buffer_Get(buffer), nullptr) << "buffer " << buffer;
  // world
  EXPECT_EQ(Instance_HashCount(), 0);
  for (int id : made.instances) EXPECT_EQ(Instance_Find(id), nullptr) << "instance " << id;
  EXPECT_EQ(World_RoomLists().active.head, nullptr);
  EXPECT_EQ(World_CurrentRoom(), nullptr);
  EXPECT_EQ(World_NewRoomCode(), -1);
  EXPECT_EQ(Object_Count(), 0);
  EXPECT_EQ(Room_Count(), 0);
  EXPECT_TRUE(Room_Order().empty());
  EXPECT_EQ(World_RoomServices().updateLayers, nullptr);
  // graphics and resources
  EXPECT_EQ(GR_Device(), nullptr);
  EXPECT_EQ(Surface_Count(), 0);
  for (int surface : made.surfaces) EXPECT_FALSE(Surface_Exists(surface)) << "surface " << surface;
  EXPECT_EQ(Sprite_Count(), 0);
  EXPECT_EQ(Font_Count(), 0);
  // audio
  EXPECT_FALSE(AudioSystem().inUse);
  EXPECT_EQ(Sound_Count(), 0);
  EXPECT_EQ(Audio_Services().framesPerSecond, nullptr);
  // services
  EXPECT_EQ(AsyncRequest_PeekNextId(), 0);
  // runner
  EXPECT_EQ(BuiltinFamilies_Count(), 0);
  EXPECT_FALSE(BuiltinFamilies_Ran());
  EXPECT_EQ(Loop_Services().handleStep, nullptr);
  EXPECT_EQ(Startup_Services().initGraphics, nullptr);
  EXPECT_EQ(Loader().codeEntries.size(), 0u);
  EXPECT_TRUE(RunnerProcess().settings.gameFile.empty());
}

TEST_F(EngineResetTest, EveryLayerGoesBackToItsStartAndASecondBootRepeatsTheFirst) {
  const Boot first = BootAndRun("first.txt");
  ASSERT_TRUE(first.started) << "no headless graphics device";
  ASSERT_EQ(first.made.instances.size(), 2u);
  EXPECT_GT(first.builtinCount, 0);
  EXPECT_GT(first.builtinVariableCount, 0);
  EXPECT_GT(Instance_HashCount(), 0);
  EXPECT_NE(DsMap_Get(first.made.maps[0]), nullptr);
  EXPECT_TRUE(Surface_Exists(first.made.surfaces[0]));
  for (int id : first.rowIds) EXPECT_GE(id, 0);

  Engine_Reset();
  ExpectStartState(first.made);

  const Boot second = BootAndRun("second.txt");
  ASSERT_TRUE(second.started);
  EXPECT_EQ(second.builtinCount, first.builtinCount);
  EXPECT_EQ(second.builtinVariableCount, first.builtinVariableCount);
  EXPECT_EQ(second.rowIds, first.rowIds);
  EXPECT_EQ(second.made.instances, first.made.instances);
  EXPECT_EQ(second.made.maps, first.made.maps);
  EXPECT_EQ(second.made.buffers, first.made.buffers);
  EXPECT_EQ(second.made.surfaces, first.made.surfaces);
  EXPECT_NE(first.output.find("probe "), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("step "), std::string::npos) << first.output;
  EXPECT_EQ(WithoutAddresses(second.output), WithoutAddresses(first.output));
}

}  // namespace
}  // namespace kv
