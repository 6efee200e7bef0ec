// The window takes the size a room's views ask for: at room start the
// display size follows at once and the window (here the headless back
// buffer) through the resize countdown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/graphics/gr_device.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/world/room_record.h"
#include "engine/world/room_views.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"

namespace kv {
namespace {

using namespace kv::archive;

TEST(RoomWindowSize, TheViewsPortsOrTheRoomSizeEachAtLeastEight) {
  CRoom room;
  room.width = 1000;
  room.height = 700;
  int w = 0, h = 0;
  Room_WindowSizeFromViews(room, &w, &h);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 700);
  room.viewsEnabled = true;
  for (RoomView& v : room.views) v.enabled = false;
  Room_WindowSizeFromViews(room, &w, &h);
  EXPECT_EQ(w, 8) << "no visible view";
  EXPECT_EQ(h, 8);
  room.views[1].enabled = true;
  room.views[1].portX = 100;
  room.views[1].portWidth = 220;
  room.views[1].portY = 0;
  room.views[1].portHeight = 150;
  room.views[4].enabled = true;
  room.views[4].portX = 0;
  room.views[4].portWidth = 200;
  room.views[4].portY = 150;
  room.views[4].portHeight = 90;
  room.views[6].portX = 5000;  // not visible
  Room_WindowSizeFromViews(room, &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
}

class RoomWindowSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    folder_ = std::filesystem::temp_directory_path() / ("kv_room_window_size_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    if (started_) Runner_EndRun(true);
    Engine_Reset();
    RunnerProcess() = RunnerProcessState{};
    std::filesystem::remove_all(folder_);
  }
  bool Boot(const ArchiveDesc& desc) {
    const std::vector<uint8_t> bytes = WriteArchive(desc);
    std::ofstream((folder_ / "game.win").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Runner_InstallServices();
    RunnerProcess().crashHandling = false;
    RunnerProcess().commandLine = "runner -game \"" + (folder_ / "game.win").string() + "\" -headless -noaudio";
    started_ = Runner_BeginRun();
    return started_;
  }
  static void Frames(int n) {
    for (int i = 0; i < n && Loop().runFlag == 1; ++i) Runner_StepFrame();
  }
  std::filesystem::path folder_;
  bool started_ = false;
};

TEST_F(RoomWindowSizeTest, ARoomWhoseViewsAskForASizeResizesTheWindow) {
  ArchiveDesc d;
  d.header.game_name = "room_window_size";
  d.header.window_width = 640;
  d.header.window_height = 480;
  RoomDesc room;
  room.name = "room_views";
  room.speed = 1000;
  room.views_enabled = true;
  RoomViewDesc view;
  view.enabled = true;
  view.port_w = 320;
  view.port_h = 200;
  room.views.push_back(view);
  d.rooms.push_back(room);
  ASSERT_TRUE(Boot(d)) << "no headless graphics device";
  int w = 0, h = 0;
  GR_GetDisplaySize(&w, &h);
  EXPECT_EQ(w, 320) << "the display size follows at room start";
  EXPECT_EQ(h, 200);
  Frames(12);  // the resize countdown
  EXPECT_EQ(GR_State().backBufferWidth, 320);
  EXPECT_EQ(GR_State().backBufferHeight, 200);
}

TEST_F(RoomWindowSizeTest, ARoomOfTheWindowsSizeChangesNothing) {
  ArchiveDesc d;
  d.header.game_name = "room_window_size";
  RoomDesc room;
  room.name = "room_plain";
  room.speed = 1000;
  d.rooms.push_back(room);  // 640 x 480, the header's window size
  ASSERT_TRUE(Boot(d)) << "no headless graphics device";
  Frames(12);
  EXPECT_EQ(GR_State().backBufferWidth, 640);
  EXPECT_EQ(GR_State().backBufferHeight, 480);
  EXPECT_EQ(GR_State().resetCountdown, 0);
}

}  // namespace
}  // namespace kv
