// The "Windows" section of options.ini is read before the graphics device
// is made: the device starts with the textures-on-demand option and the
// vertex-buffer method the file asks for, unless the command line decided.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

struct AtDevice {
  bool onDemand = false;
  int method = -1;
};
AtDevice g_atDevice;
bool (*g_makeDevice)(bool, int, int, uint32_t) = nullptr;

bool RecordingDevice(bool headless, int width, int height, uint32_t flags) {
  g_atDevice = {GR_State().createTexturesOnDemand, GR_GetVertexBufferMethod()};
  return g_makeDevice(headless, width, height, flags);
}

class WindowsSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kv_windows_section_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    archive::ArchiveDesc d;
    d.header.game_name = "windows_section";
    archive::RoomDesc room;
    room.name = "room_a";
    d.rooms.push_back(room);
    const std::vector<uint8_t> bytes = archive::WriteArchive(d);
    std::ofstream((folder_ / "game.win").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(folder_ / "options.ini") << "[Windows]\nCreateTexturesOnDemand=1\nVertexBufferMethod=2\n";
  }
  void TearDown() override {
    Engine_Reset();
    RunnerProcess() = RunnerProcessState{};
    fs::remove_all(folder_);
  }
  // Boots the game headless with extra switches; the device records what
  // it found when it was made.
  bool Boot(const std::string& switches) {
    Engine_Reset();
    Runner_InstallServices();
    g_makeDevice = Startup_Services().initGraphics;
    Startup_Services().initGraphics = RecordingDevice;
    g_atDevice = AtDevice{};
    RunnerProcess().crashHandling = false;
    RunnerProcess().commandLine = "runner -game \"" + (folder_ / "game.win").string() + "\" -headless " + switches;
    const bool started = Runner_BeginRun();
    Runner_EndRun(started);
    return started;
  }

  fs::path folder_;
};

TEST_F(WindowsSectionTest, TheDeviceStartsWithTheFilesOptionsUnlessTheCommandLineDecided) {
  ASSERT_TRUE(Boot("")) << "no headless graphics device";
  EXPECT_TRUE(g_atDevice.onDemand);
  EXPECT_EQ(g_atDevice.method, 2) << "no vertex buffers";

  ASSERT_TRUE(Boot("-multivb"));
  EXPECT_TRUE(g_atDevice.onDemand);
  EXPECT_EQ(g_atDevice.method, 1) << "-multivb holds against the file";
}

}  // namespace
}  // namespace kv
