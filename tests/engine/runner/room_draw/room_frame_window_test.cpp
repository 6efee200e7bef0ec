// The same frame drawn into the real window on an X server: the window's
// back buffer, read back before the frame is presented, shows the pixels
// the headless frame shows, every pixel within 2 per channel. Runs under its own Xvfb; skipped when Xvfb is
// not installed or gives no OpenGL.
#include <string>
#include <vector>

#include "engine/graphics/gr_image_decode.h"
#include "platform/window/main_window.h"
#include "tests/engine/runner/room_draw/room_frame_fixture.h"
#include "tests/support/xvfb_server.h"

namespace kv::room_frame_test {
namespace {

using testing_support::FindProgram;
using testing_support::ScopedEnv;
using testing_support::XvfbServer;

class RoomFrameWindowTest : public RoomFrameTest {
 protected:
  void SetUp() override {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    RoomFrameTest::SetUp();
    started_ = true;
    // The video subsystem may run on another driver from earlier tests.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_TRUE(server_.Start(xvfb, "640x480x24", &display_)) << "Xvfb did not report its display";
  }
  void TearDown() override {
    if (!started_) return;
    RoomFrameTest::TearDown();
    window::DestroyMainWindow();
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    server_.Stop();
  }

  std::string display_;
  XvfbServer server_;
  bool started_ = false;
};

TEST_F(RoomFrameWindowTest, WindowShowsTheHeadlessFrame) {
  // The headless frame first, then the game is loaded again for the window.
  std::vector<uint32_t> headless;
  {
    ScopedEnv offscreen("SDL_VIDEODRIVER", "offscreen");
    std::string why;
    if (!Start(nullptr, &why)) GTEST_SKIP() << "no headless frame: " << why;
    headless = DrawFrame(false);
    RoomFrameTest::TearDown();
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    RoomFrameTest::SetUp();
  }
  ScopedEnv display("DISPLAY", display_);
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  window::WindowCreateParams params;
  params.width = kWindowWidth;
  params.height = kWindowHeight;
  params.caption = "room frame";
  SDL_Window* win = window::MainWindowRegistration(params);
  if (win == nullptr) GTEST_SKIP() << "no window on Xvfb: " << SDL_GetError();
  SDL_ShowWindow(win);
  std::string why;
  if (!Start(win, &why)) {
    if (why == "no OpenGL device") GTEST_SKIP() << "no OpenGL on Xvfb";
    FAIL() << why;
  }
  // Two frames: the first presents, the second is read back the same way.
  DrawFrame(true);
  const std::vector<uint32_t> px = DrawFrame(true);
  ASSERT_EQ(px.size(), static_cast<size_t>(kWindowWidth) * kWindowHeight);
  EXPECT_TRUE(GR_WritePngFile("room_frame_window.png", px.data(), kWindowWidth, kWindowHeight, 1));
  ExpectFrame(px, 2);
  // Every pixel, not only the chosen ones, within 2 per channel.
  ASSERT_EQ(headless.size(), px.size());
  int differing = 0;
  for (size_t i = 0; i < px.size(); ++i) {
    for (int s = 0; s < 24; s += 8) {
      const int d = static_cast<int>((px[i] >> s) & 255) - static_cast<int>((headless[i] >> s) & 255);
      if (d > 2 || d < -2) {
        ++differing;
        break;
      }
    }
  }
  EXPECT_EQ(differing, 0) << "pixels of the window frame that differ from the headless frame";
}

}  // namespace
}  // namespace kv::room_frame_test
