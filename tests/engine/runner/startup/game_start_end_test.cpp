// The game's start and end on the production wiring: a builder-made game
// booted headless as the runner boots it. At every game start the
// extensions' start functions and the start options run; game_restart ends
// every room, runs the extensions' end functions and stops every sound; the
// mouse events reach the instance under the mouse; the high-score table is
// read at the start and written back at shutdown when play changed it;
// the global initialisation code runs once, before the first room.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound/audio.h"
#include "engine/base/input/io_state.h"
#include "engine/core/builtin_function.h"
#include "engine/core/registration.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_table.h"
#include "engine/world/world_state.h"
#include "platform/window/main_window.h"
#include "tests/support/builtin_call.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"
#include "tests/support/builtin_call.h"
#include "tests/support/xvfb_server.h"

namespace kv {
namespace {

using namespace kv::archive;

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

RValue CallBuiltin(CInstance* self, const char* name, const std::vector<double>& numbers) {
  return test_support::CallBuiltinNamed(name, test_support::NumberArgs(numbers), self, self);
}

bool g_soundStarted = false;

// What the global initialisation code and the Create event saw of the game's global `ready`, in the order they ran.
std::vector<std::string>& Seen() {
  static std::vector<std::string> seen;
  return seen;
}
std::string ReadyText() {
  const RValue v = test_support::CallBuiltin("variable_global_get", {"ready"});
  return KindOf(&v) == KIND_NUMBER ? std::to_string(static_cast<int>(v.real)) : "unset";
}
void GlobalSetup(CInstance* self, CInstance* other) {
  Seen().push_back(std::string("global init: ") + (self == other ? "self is other" : "self differs"));
  test_support::CallBuiltin("variable_global_set", {"ready", 1});
}

void ProbeCreate(CInstance* self, CInstance*) {
  Log().push_back("create");
  Seen().push_back("create sees " + ReadyText());
  test_support::CallBuiltin("variable_global_set", {"ready", 2});  // play changes it
  if (g_soundStarted) return;
  g_soundStarted = true;
  CallBuiltin(self, "audio_play_sound", {0, 0, 1});  // snd_tone, looping
}
void ProbeMousePressed(CInstance* self, CInstance*) { Log().push_back("pressed " + std::to_string(self->id)); }
void ExtensionStart(CInstance*, CInstance*) { Log().push_back("extension start"); }
void ExtensionEnd(CInstance*, CInstance*) { Log().push_back("extension end"); }

const NamedCompiledFunction kFunctions[] = {
    {"qvs_Object_obj_probe_Create_0", ProbeCreate, nullptr},
    {"qvs_Object_obj_probe_Mouse_4", ProbeMousePressed, nullptr},
    {"qvs_Script_scr_extension_start", ExtensionStart, nullptr},
    {"qvs_Script_scr_extension_end", ExtensionEnd, nullptr},
    {"qvs_Global_setup", GlobalSetup, nullptr},
};

const char* const kVariables[] = {"ready"};

ArchiveDesc Game() {
  ArchiveDesc d;
  d.header.game_name = "game_start_end";
  d.options.new_audio = true;
  d.options.show_cursor = false;
  d.options.extra_flags = 0x2;  // interpolate colours between pixels
  ExtensionFileDesc file;
  file.name = "start_end.ext";
  file.init_function = "scr_extension_start";
  file.final_function = "scr_extension_end";
  ExtensionPackageDesc package;
  package.id_name = "start_end";
  package.name = "start_end";
  package.files.push_back(file);
  d.extensions.push_back(package);
  d.scripts = {{"scr_extension_start", ""}, {"scr_extension_end", ""}};
  d.global_init = {"qvs_Global_setup"};
  SoundDesc tone;
  tone.name = "snd_tone";
  tone.kind = 101;
  tone.data.kind = SoundDataDesc::Kind::Tone;
  tone.data.samples = 22050;
  d.sounds.push_back(tone);
  SpriteDesc sprite;
  sprite.name = "spr_box";
  sprite.width = sprite.height = 32;
  sprite.frames.push_back(ImageDesc{});
  d.sprites.push_back(sprite);
  ObjectDesc probe;
  probe.name = "obj_probe";
  probe.sprite = Ref("spr_box");
  probe.events = {{kEvCreate, Ref(0), ""}, {kEvMouse, Ref(4), ""}};
  d.objects.push_back(probe);
  RoomDesc room;
  room.name = "room_a";
  room.speed = 1000;
  InstanceDesc at;
  at.object = "obj_probe";
  at.x = 100;
  at.y = 100;
  room.instances.push_back(at);
  d.rooms.push_back(room);
  return d;
}

class GameStartEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    Log().clear();
    Seen().clear();
    g_soundStarted = false;
    folder_ = std::filesystem::temp_directory_path() / ("kv_game_start_end_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    dataHome_.emplace("XDG_DATA_HOME", (folder_ / "data").string());  // the save folder lives here
    const std::vector<uint8_t> bytes = WriteArchive(Game());
    std::ofstream((folder_ / "game.win").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    CompiledGameTables tables;
    tables.name = "game_start_end_test";
    tables.functions = kFunctions;
    tables.functionCount = static_cast<int>(std::size(kFunctions));
    tables.variableNames = kVariables;
    tables.variableCount = static_cast<int>(std::size(kVariables));
    ASSERT_TRUE(CompiledGame_AddTables(tables));
    Boot();
  }
  void TearDown() override {
    End();
    Engine_Reset();
    CompiledGame_Clear();
    RunnerProcess() = RunnerProcessState{};
    dataHome_.reset();
    std::filesystem::remove_all(folder_);
  }
  // A run of the runner on the game, as the process makes it.
  void Boot() {
    Engine_Reset();
    Runner_InstallServices();
    RunnerProcess().crashHandling = false;
    RunnerProcess().commandLine = "runner -game \"" + (folder_ / "game.win").string() + "\" -headless";
    ASSERT_TRUE(Runner_BeginRun()) << "no headless graphics device";
    started_ = true;
  }
  void End() {
    if (started_) Runner_EndRun(true);
    started_ = false;
  }
  std::filesystem::path HighScoreFile() const { return folder_ / "data" / "game_start_end" / "hiscore.dat"; }
  static void Frames(int n) {
    for (int i = 0; i < n && Loop().runFlag == 1; ++i) Runner_StepFrame();
  }
  static int Count(const std::string& entry) {
    int n = 0;
    for (const std::string& e : Log()) n += e == entry ? 1 : 0;
    return n;
  }

  std::filesystem::path folder_;
  std::optional<testing_support::ScopedEnv> dataHome_;
  bool started_ = false;
};

TEST_F(GameStartEndTest, TheExtensionsStartAndTheStartOptionsApplyAtEveryGameStart) {
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0], "extension start") << "before the first room";
  EXPECT_EQ(Log()[1], "create");
  EXPECT_EQ(window::Window_CursorKind(), -1) << "the show-cursor option is off";
  EXPECT_TRUE(GR_RenderGlobalState().stageInterpolation[0]);

  GR_SetTextureInterpolation(false);
  window::Window_SetCursorKind(0);
  Log().clear();
  CallBuiltin(nullptr, "game_restart", {});
  Frames(1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"extension end", "extension start", "create"}));
  EXPECT_EQ(window::Window_CursorKind(), -1);
  EXPECT_TRUE(GR_RenderGlobalState().stageInterpolation[0]);
}

// The global initialisation code runs once at start-up, before the first
// room's instances are created; a game restart starts the rooms again
// but does not run it again, so what play set stays.
TEST_F(GameStartEndTest, TheGlobalInitialisationRunsOnceBeforeTheFirstRoom) {
  EXPECT_EQ(Seen(), (std::vector<std::string>{"global init: self is other", "create sees 1"}));

  Seen().clear();
  CallBuiltin(nullptr, "game_restart", {});
  Frames(1);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"create sees 2"}));
}

TEST_F(GameStartEndTest, GameRestartStopsEverySound) {
  Frames(2);
  ASSERT_TRUE(Audio_IsPlaying(0)) << "the looping tone plays";
  CallBuiltin(nullptr, "game_restart", {});
  Frames(2);
  EXPECT_EQ(Count("create"), 2) << "the game started again";
  EXPECT_FALSE(Audio_IsPlaying(0)) << "nothing plays across the restart";
}

TEST_F(GameStartEndTest, AMousePressOverTheInstanceRaisesItsMouseEvent) {
  Frames(1);
  const int id = World_RoomLists().active.head->id;
  IO_OnMouseMove(300, 300);
  IO_OnMouseDown(1, 300, 300);  // away from the sprite
  Frames(1);
  IO_OnMouseUp(1, 300, 300);
  Frames(1);
  EXPECT_EQ(Count("pressed " + std::to_string(id)), 0);
  IO_OnMouseMove(110, 110);
  IO_OnMouseDown(1, 110, 110);
  Frames(1);
  EXPECT_EQ(Count("pressed " + std::to_string(id)), 1);
}

TEST_F(GameStartEndTest, AHighScoreAddedInPlayIsWrittenAtShutdownAndReadAtTheNextStart) {
  Frames(1);
  test_support::CallBuiltin("highscore_add", {"ada", 500});
  EXPECT_FALSE(std::filesystem::exists(HighScoreFile())) << "written at shutdown, not at once";
  End();
  ASSERT_TRUE(std::filesystem::exists(HighScoreFile()));
  std::ifstream in(HighScoreFile(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.substr(0, 4), "HISC");
  EXPECT_NE(bytes.find("ada"), std::string::npos);

  Boot();
  EXPECT_EQ(test_support::CallReal("highscore_value", {1}), 500);
  EXPECT_EQ(test_support::CallText("highscore_name", {1}), "ada");
  EXPECT_EQ(test_support::CallReal("highscore_value", {2}), 0) << "the rest keep the defaults";
}

// Nothing was inserted: a clear alone is not saved, so no file appears.
TEST_F(GameStartEndTest, AGameThatAddsNoHighScoreWritesNoFile) {
  CallBuiltin(nullptr, "highscore_clear", {});
  End();
  EXPECT_FALSE(std::filesystem::exists(HighScoreFile()));
}

}  // namespace
}  // namespace kv
