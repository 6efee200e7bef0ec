// A run started without a game file on a display: the runner asks for one
// with its file picker (answered here with keys typed by xdotool) and loads
// the chosen game; the dialogs then carry the game's display name as their
// caption, and window_set_caption changes it. Runs under its own Xvfb;
// skipped when Xvfb or xdotool is not installed or the server gives no
// OpenGL.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/os/message_box_text.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/services/async/dialog_builtins.h"
#include "tests/support/builtin_call.h"
#include "tests/support/xvfb_server.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"

namespace kv {
namespace {

using testing_support::FindProgram;
using testing_support::ScopedEnv;
using testing_support::Steps;
using testing_support::TypeSteps;
using testing_support::XvfbServer;

namespace fs = std::filesystem;

class XvfbGameFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = FindProgram("Xvfb");
    xdotool_ = FindProgram("xdotool");
    if (xvfb_.empty() || xdotool_.empty()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);  // earlier tests' driver
    ASSERT_TRUE(server_.Start(xvfb_, "800x600x24", &display_)) << "Xvfb did not report its display";
    display_env_.emplace("DISPLAY", display_);
    driver_env_.emplace("SDL_VIDEODRIVER", "x11");
    folder_ = fs::temp_directory_path() / ("kv_xvfb_game_file_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    data_env_.emplace("XDG_DATA_HOME", (folder_ / "data").string());
    archive::ArchiveDesc d;
    d.header.game_name = "picked_game";
    d.header.display_name = "Picked Game";
    archive::RoomDesc room;
    room.name = "room_a";
    d.rooms.push_back(room);
    const std::vector<uint8_t> bytes = archive::WriteArchive(d);
    std::ofstream((folder_ / "picked.win").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Engine_Reset();
    Runner_InstallServices();
    RunnerProcess().crashHandling = false;
    RunnerProcess().commandLine = "runner";  // no game file, not headless
    started_ = true;
  }
  void TearDown() override {
    if (!started_) return;
    keys_.Finish();
    if (begun_) Runner_EndRun(true);
    Engine_Reset();
    RunnerProcess() = RunnerProcessState{};
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    driver_env_.reset();
    display_env_.reset();
    data_env_.reset();
    server_.Stop();
    fs::remove_all(folder_);
  }

  std::string xvfb_, xdotool_, display_;
  XvfbServer server_;
  std::optional<ScopedEnv> display_env_, driver_env_, data_env_;
  testing_support::XdotoolRun keys_;
  fs::path folder_;
  bool started_ = false, begun_ = false;
};

TEST_F(XvfbGameFileTest, TheChosenGameIsLoadedAndItsNameCaptionsTheDialogs) {
  const std::string path = (folder_ / "picked.win").string();
  ASSERT_TRUE(keys_.Start(xdotool_, "^Open$", Steps({TypeSteps(path), {"key", "Return"}}), [] {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }));
  const bool begun = Runner_BeginRun();
  keys_.Finish();
  begun_ = true;
  EXPECT_EQ(Loader().gameFile, path) << "the picked file is the game";
  if (!begun) GTEST_SKIP() << "the game did not start (no OpenGL on this X server?)";
  EXPECT_EQ(GetDialogSettings().caption, "Picked Game");
  EXPECT_EQ(MessageBoxText_Caption(), "Picked Game");
  test_support::CallBuiltin("window_set_caption", {"Chapter 2"});
  EXPECT_EQ(GetDialogSettings().caption, "Chapter 2");
}

}  // namespace
}  // namespace kv
