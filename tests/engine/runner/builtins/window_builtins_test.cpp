// The display and window built-ins headless, on a recording device, with the
// runner's own window wiring: requests land in the device's values and the
// frame driver carries them out through the one change countdown.
#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/gr_adapter_identity.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_services.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/game_options.h"
#include "engine/base/os/message_box_text.h"
#include "engine/base/os/runner_tuning.h"
#include "engine/runner/builtins/window_builtins.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/window_wiring.h"
#include "engine/world/world_state.h"
#include "platform/gfx/recording_device.h"
#include "platform/window/main_window.h"
#include "platform/window/window_services.h"
#include "tests/engine/runner/builtins/runner_builtins_fixture.h"

namespace kv::test {
namespace {

gfx::RecordingDevice* g_device = nullptr;

std::unique_ptr<gfx::Device> MakeRecording(SDL_Window*, const gfx::PresentParams& p, std::string*) {
  auto d = std::make_unique<gfx::RecordingDevice>();
  d->Reset(p);
  g_device = d.get();
  return d;
}

class WindowBuiltinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    GraphicsServices s;
    s.exitProcess = +[](int) {};
    SetGraphicsServices(s);
    GR_SetDeviceFactory(MakeRecording);
    ASSERT_TRUE(GR_D3D_Init(nullptr, 320, 240, 0));
    window::Window_BindChangeCountdown(&GR_State().resetCountdown);
    Runner_InstallWindow();
    InitFunctionFamilies();
    Loop().runFlag = 1;
    Loop().waitEnabled = false;
    // The frame driver's window step, as the runner wires it.
    LoopServices& l = Loop_Services();
    l.resizeCountdown = [] { return &window::Window_ChangeCountdown(); };
    l.applyRecordedSize = GR_ApplyWindowSize;
    l.resetForNewSize = [] { GR_D3D_Reset(); };
  }
  void TearDown() override {
    Engine_Reset();
    g_device = nullptr;
  }

  static void RunFrames(int n) {
    for (int i = 0; i < n; ++i) RunFrame();
  }
};

TEST_F(WindowBuiltinsTest, RegistersWithTheirArgumentCounts) {
  struct Case {
    const char* name;
    int argc;
  } cases[] = {{"display_reset", 2},       {"display_set_all", 4},          {"window_set_rectangle", 4},
               {"window_get_visible_rects", 4}, {"window_set_color", 1},   {"window_mouse_get_x", 0},
               {"display_get_sleep_margin", 0}, {"window_mouse_set", 2}};
  for (const Case& c : cases) {
    const int id = Builtin_FindIndex(c.name);
    ASSERT_GE(id, 0) << c.name;
    EXPECT_EQ(Builtin_Entry(id)->argc, c.argc) << c.name;
  }
}

TEST_F(WindowBuiltinsTest, SetSizeWaitsTenFramesThenResizesTheDevice) {
  CallBuiltin("window_set_size", {Num(0), Num(480)});
  EXPECT_EQ(GR_State().pendingWidth, -1);
  EXPECT_EQ(GR_State().resetCountdown, 0);

  CallBuiltin("window_set_size", {Num(320), Num(240)});  // the current size
  EXPECT_EQ(GR_State().pendingWidth, 320);
  EXPECT_EQ(GR_State().resetCountdown, 0);

  CallBuiltin("window_set_size", {Num(400), Num(300)});
  EXPECT_EQ(GR_State().resetCountdown, 10);
  RunFrames(9);
  EXPECT_EQ(GR_State().resetCountdown, 1);
  EXPECT_EQ(GR_State().backBufferWidth, 320);
  RunFrames(1);
  EXPECT_EQ(GR_State().resetCountdown, 0);
  EXPECT_EQ(GR_State().backBufferWidth, 400);
  EXPECT_EQ(GR_State().backBufferHeight, 300);
  EXPECT_EQ(CallReal("window_get_width"), 400.0);
  EXPECT_EQ(CallReal("window_get_height"), 300.0);
}

TEST_F(WindowBuiltinsTest, FullScreenOnAndOffThroughTheDevice) {
  CallBuiltin("window_set_fullscreen", {Num(1)});
  EXPECT_EQ(CallBuiltin("window_get_fullscreen").real, 1.0);
  EXPECT_EQ(GR_State().savedWindowedWidth, 320);
  EXPECT_EQ(GR_State().resetCountdown, 1);
  RunFrames(1);
  EXPECT_EQ(GR_State().backBufferWidth, GR_State().adapters[0].desktopWidth);
  EXPECT_EQ(GR_State().backBufferHeight, GR_State().adapters[0].desktopHeight);

  CallBuiltin("window_set_fullscreen", {Num(0)});
  EXPECT_EQ(CallBuiltin("window_get_fullscreen").real, 0.0);
  RunFrames(1);
  EXPECT_FALSE(GR_State().fullScreen);
  // Back to the windowed size remembered on the way in.
  EXPECT_EQ(GR_State().backBufferWidth, 320);
  EXPECT_EQ(GR_State().backBufferHeight, 240);
  EXPECT_EQ(GR_State().savedWindowedWidth, -1);
}

TEST_F(WindowBuiltinsTest, AltEnterSwitchesFullScreenOnlyWhenTheOptionAllows) {
  ASSERT_NE(IO_WindowHooks().altEnter, nullptr);
  Options().altEnterFullscreen = false;
  IO_WindowHooks().altEnter();
  EXPECT_FALSE(GR_State().fullScreen);
  Options().altEnterFullscreen = true;
  IO_WindowHooks().altEnter();
  EXPECT_TRUE(GR_State().fullScreen);
  EXPECT_EQ(GR_State().resetCountdown, 1);
  IO_WindowHooks().altEnter();
  EXPECT_FALSE(GR_State().fullScreen);
}

TEST_F(WindowBuiltinsTest, DisplayResetTakesTheLowByteOfTheSampleCount) {
  struct Case {
    int value, antialias;
    bool discard;
  } cases[] = {{258, 2, true}, {3, 0, false}, {4, 4, true}, {0x110, 16, true}, {32, 0, false}};
  for (const Case& c : cases) {
    GR_State().resetCountdown = 0;
    CallBuiltin("display_reset", {Num(c.value), Num(1)});
    EXPECT_EQ(GR_State().antialias, c.antialias) << c.value;
    EXPECT_EQ(GR_State().swapDiscardAfterReset, c.discard) << c.value;
    EXPECT_TRUE(GR_State().vsyncRequested);
    EXPECT_EQ(GR_State().resetCountdown, 1);
  }
  CallBuiltin("display_reset", {Num(0), Num(0)});
  EXPECT_FALSE(GR_State().vsyncRequested);
}

TEST_F(WindowBuiltinsTest, DisplayModeChangesFailButStillResetTheDevice) {
  ASSERT_NE(g_device, nullptr);
  const int resets = g_device->CountOf("Reset");
  CallResult r = CallBuiltin("display_set_size", {Num(0), Num(768)});
  EXPECT_EQ(r.kind, KIND_BOOL);
  EXPECT_EQ(r.real, 0.0);
  CallBuiltin("display_set_all", {Num(Display_GetWidth()), Num(Display_GetHeight()), Num(0), Num(32)});
  EXPECT_EQ(g_device->CountOf("Reset"), resets + 2);

  // A test changes nothing and resets nothing.
  EXPECT_EQ(CallBuiltin("display_test_all", {Num(Display_GetWidth()), Num(Display_GetHeight()), Num(0), Num(32)}).real,
            1.0);
  EXPECT_EQ(CallBuiltin("display_test_all", {Num(12345), Num(0), Num(0), Num(0)}).real, 0.0);
  EXPECT_EQ(g_device->CountOf("Reset"), resets + 2);
}

TEST_F(WindowBuiltinsTest, VertexBufferMethodFlushesEvenWhenUnchanged) {
  const int before = CallReal("display_get_windows_vertex_buffer_method");
  GR_AllocVerts(4, nullptr, 16, 3);
  ASSERT_TRUE(GR_BatchIsOpen());
  EXPECT_EQ(CallReal("display_set_windows_vertex_buffer_method", {Num(5)}), 0.0);
  EXPECT_FALSE(GR_BatchIsOpen());
  EXPECT_EQ(CallReal("display_get_windows_vertex_buffer_method"), before);
  CallBuiltin("display_set_windows_vertex_buffer_method", {Num(2)});
  EXPECT_EQ(CallReal("display_get_windows_vertex_buffer_method"), 2.0);
}

TEST_F(WindowBuiltinsTest, ColourGoesToTheOneWindowColour) {
  CallBuiltin("window_set_colour", {Num(0x123456)});
  EXPECT_EQ(Options().windowColour, 0xFF123456u);
  EXPECT_EQ(CallReal("window_get_color"), double(0x123456));
  CallBuiltin("window_set_color", {Num(-1)});
  EXPECT_EQ(CallReal("window_get_colour"), double(0xFFFFFF));
}

TEST_F(WindowBuiltinsTest, CaptionOnlyWhileTheLoopRuns) {
  CallBuiltin("window_set_caption", {Str("Level 1")});
  EXPECT_EQ(CallText("window_get_caption"), "Level 1");
  EXPECT_EQ(MessageBoxText_Caption(), "Level 1");
  Loop().runFlag = 0;
  CallBuiltin("window_set_caption", {Str("ignored")});
  EXPECT_EQ(CallText("window_get_caption"), "Level 1");
  EXPECT_EQ(MessageBoxText_Caption(), "Level 1");
}

TEST_F(WindowBuiltinsTest, SwitchesAndMargins) {
  EXPECT_EQ(CallReal("display_set_windows_alternate_sync", {Num(1)}), 0.0);
  EXPECT_EQ(CallBuiltin("display_get_windows_alternate_sync").real, 1.0);
  EXPECT_TRUE(GR_State().manualVSync);
  EXPECT_EQ(GR_State().resetCountdown, 1);

  CallBuiltin("display_set_sleep_margin", {Num(25)});
  EXPECT_EQ(CallReal("display_get_sleep_margin"), 25.0);
  EXPECT_EQ(Timing_SleepMargin(), 25);

  CallBuiltin("display_set_timing_method", {Num(1)});
  EXPECT_EQ(CallReal("display_get_timing_method"), 1.0);
  CallBuiltin("display_set_timing_method", {Num(7)});
  EXPECT_EQ(CallReal("display_get_timing_method"), 1.0);
  CallBuiltin("display_set_timing_method", {Num(0)});
  EXPECT_EQ(CallReal("display_get_timing_method"), 0.0);

  CallBuiltin("window_set_cursor", {Num(-3)});
  EXPECT_EQ(CallReal("window_get_cursor"), -3.0);
  EXPECT_EQ(CallReal("display_get_orientation"), 0.0);
  EXPECT_EQ(CallBuiltin("window_get_visible").real, 1.0);
}

TEST_F(WindowBuiltinsTest, VisibleRectsAreAnArrayOfEightPerMonitor) {
  RValue result = test_support::CallBuiltin("window_get_visible_rects", {-10, -10, 100, 50});
  ASSERT_EQ(KindOf(&result), KIND_ARRAY);
  const std::vector<window::MonitorArea> monitors = window::Window_Monitors();
  ASSERT_EQ(ArrayRowLength(&result, 0), static_cast<int>(monitors.size() * 8));
  const double want[8] = {0, 0, 100, 50, 0, 0, double(monitors[0].right), double(monitors[0].bottom)};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ArrayElementIfPresent(&result, i)->real, want[i]) << i;
  FreeValue(&result);
}

TEST_F(WindowBuiltinsTest, AdapterIdentityNeedsTheDriverAndMemoryIsUnknown) {
  std::string id = "stale";
  EXPECT_EQ(GR_GetAdapterDeviceId(99, &id), kGR_Fail);
  EXPECT_TRUE(id.empty());
  int32_t memory = 123;
  EXPECT_EQ(GR_GetAdapterVideoMemory(0, &memory), kGR_Fail);
  EXPECT_EQ(memory, 0);
}

}  // namespace
}  // namespace kv::test
