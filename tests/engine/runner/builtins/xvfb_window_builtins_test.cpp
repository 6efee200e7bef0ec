// The window built-ins on a real SDL window on an X server: a new size takes
// effect once the countdown has run, full screen goes on and off, and text
// goes round the clipboard. Runs under its own Xvfb; skipped when Xvfb is not
// installed or no OpenGL device can be made on it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_services.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/game_options.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/control_wiring.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/window_wiring.h"
#include "engine/world/event_builtins.h"
#include "engine/world/game_builtins.h"
#include "platform/window/main_window.h"
#include "platform/window/window_services.h"
#include "tests/engine/runner/builtins/runner_builtins_fixture.h"
#include "tests/support/xvfb_server.h"

namespace kv::test {
namespace {

using testing_support::FindProgram;
using testing_support::ScopedEnv;
using testing_support::XvfbServer;

constexpr int kScreenWidth = 800, kScreenHeight = 600;

class XvfbWindowBuiltinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "the video subsystem is already running";
    std::string display;
    ASSERT_TRUE(server_.Start(xvfb, std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", &display))
        << "Xvfb did not report its display";
    display_.emplace("DISPLAY", display);
    driver_.emplace("SDL_VIDEODRIVER", "x11");

    Engine_Reset();
    window::WindowCreateParams params;
    params.width = 320;
    params.height = 240;
    params.caption = "kv-window-builtins";
    SDL_Window* w = window::MainWindowRegistration(params);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    window::Window_Show();

    GraphicsServices s;
    s.exitProcess = +[](int) {};
    s.processMessages = [] { window::Window_ProcessMessages(); };
    SetGraphicsServices(s);
    if (!GR_D3D_Init(w, 320, 240, 0)) GTEST_SKIP() << "no OpenGL device on the X server";

    window::Window_BindChangeCountdown(&GR_State().resetCountdown);
    Runner_InstallWindow();
    Runner_InstallControl();
    InitFunctionFamilies();
    Loop().runFlag = 1;
    Loop().waitEnabled = false;
    LoopServices& l = Loop_Services();
    l.resizeCountdown = [] { return &window::Window_ChangeCountdown(); };
    l.applyRecordedSize = GR_ApplyWindowSize;
    l.resetForNewSize = [] { GR_D3D_Reset(); };
    Settle();
  }

  void TearDown() override {
    Engine_Reset();  // the device, then the window
    server_.Stop();
    driver_.reset();
    display_.reset();
  }

  // Frames with the event pump between them.
  static void Frame() {
    RunFrame();
    window::Window_ProcessMessages();
  }
  // Lets the server's answers arrive and every countdown run out.
  static void Settle() {
    for (int i = 0; i < 200; ++i) {
      SDL_Delay(2);
      Frame();
      if (i > 20 && window::Window_ChangeCountdown() == 0) break;
    }
  }
  static void ClientSize(int* w, int* h) { SDL_GetWindowSize(window::MainWindowHandle(), w, h); }

  XvfbServer server_;
  std::optional<ScopedEnv> display_, driver_;
};

TEST_F(XvfbWindowBuiltinsTest, NewSizeTakesEffectWhenTheCountdownEnds) {
  CallBuiltin("window_set_size", {Num(400), Num(300)});
  EXPECT_EQ(GR_State().resetCountdown, 10);
  for (int i = 0; i < 9; ++i) RunFrame();
  EXPECT_EQ(GR_State().resetCountdown, 1);
  EXPECT_EQ(GR_State().backBufferWidth, 320);  // the device waits for the last frame
  RunFrame();
  EXPECT_EQ(GR_State().backBufferWidth, 400);
  EXPECT_EQ(GR_State().backBufferHeight, 300);
  Settle();
  int w = 0, h = 0;
  ClientSize(&w, &h);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 300);
  EXPECT_EQ(CallReal("window_get_width"), 400.0);
  EXPECT_EQ(CallReal("window_get_height"), 300.0);
}

TEST_F(XvfbWindowBuiltinsTest, FullScreenOnAndOff) {
  SDL_Window* window = window::MainWindowHandle();
  CallBuiltin("window_set_fullscreen", {Num(1)});
  Settle();
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_EQ(GR_State().backBufferWidth, kScreenWidth);
  EXPECT_EQ(GR_State().backBufferHeight, kScreenHeight);
  EXPECT_EQ(CallBuiltin("window_get_fullscreen").real, 1.0);

  CallBuiltin("window_set_fullscreen", {Num(0)});
  Settle();
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  EXPECT_EQ(GR_State().backBufferWidth, 320);
  EXPECT_EQ(GR_State().backBufferHeight, 240);
  int w = 0, h = 0;
  ClientSize(&w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
}

TEST_F(XvfbWindowBuiltinsTest, PositionIsTheClientAreasAndCentringUsesTheDesktop) {
  CallBuiltin("window_set_position", {Num(50), Num(60)});
  Settle();
  EXPECT_EQ(CallReal("window_get_x"), 50.0);
  EXPECT_EQ(CallReal("window_get_y"), 60.0);
  // No window manager: no borders, so the outer size is the client size.
  CallBuiltin("window_center");
  Settle();
  EXPECT_EQ(CallReal("window_get_x"), (kScreenWidth - 320) / 2.0);
  EXPECT_EQ(CallReal("window_get_y"), (kScreenHeight - 240) / 2.0);
}

TEST_F(XvfbWindowBuiltinsTest, ClipboardRoundTrip) {
  CallBuiltin("clipboard_set_text", {Str("kv clipboard \xC3\xA9")});
  EXPECT_EQ(CallBuiltin("clipboard_has_text").real, 1.0);
  EXPECT_EQ(CallText("clipboard_get_text"), "kv clipboard \xC3\xA9");
}

}  // namespace
}  // namespace kv::test
