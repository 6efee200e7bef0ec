// Virtual keys, device mouse and GUI coordinates, and the pause event
// driven by a real focus-loss event through the window procedure.
#include <SDL2/SDL.h>

#include "engine/graphics/gr_device.h"
#include "engine/base/input/io_services.h"
#include "engine/base/input/io_state.h"
#include "engine/base/input/virtual_buttons.h"
#include "engine/base/input/window_input.h"
#include "engine/runner/builtins/display_settings.h"
#include "engine/runner/builtins/pause_event.h"
#include "engine/runner/loop/loop_services.h"
#include "platform/window/main_window.h"
#include "tests/engine/runner/builtins/runner_builtins_fixture.h"

namespace kv::test {
namespace {

class InputBuiltinsTest : public RunnerBuiltinsTest {
 protected:
  void SetUp() override {
    RunnerBuiltinsTest::SetUp();
    IO_Init();
    IO_StartStep();  // the first step takes over the (empty) step state
  }
};

TEST_F(InputBuiltinsTest, VirtualKeysAreHandlesOneAboveTheirSlot) {
  EXPECT_EQ(CallReal("virtual_key_add", {Num(10), Num(20), Num(30), Num(40), Num(65)}), 1.0);
  const VirtualButton& b = IO_VirtualButtonTable()[0];
  EXPECT_EQ(b.flags, kVirtualButtonInUse) << "in use, not visible";
  EXPECT_EQ(b.right, 40);
  EXPECT_EQ(b.bottom, 60);
  EXPECT_EQ(b.key, 65);
  EXPECT_EQ(CallReal("Tarnwick_AddVirtualKey", {Num(0), Num(0), Num(1), Num(1), Num(66)}), 2.0);

  CallBuiltin("virtual_key_show", {Num(1)});
  EXPECT_EQ(b.flags, kVirtualButtonInUse | kVirtualButtonVisible);
  CallBuiltin("virtual_key_hide", {Num(1)});
  EXPECT_EQ(b.flags, kVirtualButtonInUse);
  CallBuiltin("virtual_key_delete", {Num(1)});
  EXPECT_EQ(b.flags, 0);
  EXPECT_FALSE(ErrorOccurred());
  // The freed slot is the first free one again.
  EXPECT_EQ(CallReal("virtual_key_add", {Num(0), Num(0), Num(1), Num(1), Num(67)}), 1.0);
}

TEST_F(InputBuiltinsTest, HandlesOutsideTheTableAreReportedAndChangeNothing) {
  CallReal("virtual_key_add", {Num(0), Num(0), Num(8), Num(8), Num(65)});
  for (const char* name : {"virtual_key_delete", "virtual_key_show", "virtual_key_hide"}) {
    for (double handle : {0.0, 129.0, -3.0}) {
      ResetErrorState();
      CallBuiltin(name, {Num(handle)});
      EXPECT_TRUE(ErrorSays("Illegal virtual key handle")) << name << " " << handle;
    }
  }
  EXPECT_EQ(IO_VirtualButtonTable()[0].flags, kVirtualButtonInUse);
}

TEST_F(InputBuiltinsTest, AFullTableGivesMinusOne) {
  for (int i = 0; i < kIoVirtualButtons; ++i) {
    ASSERT_EQ(CallReal("virtual_key_add", {Num(0), Num(0), Num(1), Num(1), Num(65)}), i + 1.0);
  }
  EXPECT_EQ(CallReal("virtual_key_add", {Num(0), Num(0), Num(1), Num(1), Num(65)}), -1.0);
}

TEST_F(InputBuiltinsTest, DeviceMouseReadsTheStepBankAndMapsToTheGuiSpace) {
  IO_OnMouseMove(40, 30);
  IO_OnMouseDown(1, 40, 30);
  IO_StartStep();
  EXPECT_EQ(CallReal("device_mouse_raw_x", {Num(0)}), 40.0);
  EXPECT_EQ(CallReal("Tarnwick_MouseYRaw", {Num(0)}), 30.0);
  EXPECT_EQ(CallReal("device_mouse_x", {Num(0)}), 40.0) << "window position without a views mapping";
  EXPECT_EQ(CallReal("device_mouse_raw_x", {Num(10)}), 0.0);
  EXPECT_EQ(CallReal("device_mouse_y", {Num(-1)}), 0.0);
  EXPECT_EQ(CallReal("device_mouse_check_button", {Num(0), Num(1)}), 1.0);
  EXPECT_EQ(CallReal("device_mouse_check_button_pressed", {Num(0), Num(1)}), 1.0);
  EXPECT_EQ(CallReal("device_mouse_check_button_released", {Num(0), Num(1)}), 0.0);
  EXPECT_EQ(CallReal("device_mouse_check_button", {Num(1), Num(1)}), 0.0) << "device 1 was not pressed";

  // Half scale plus an offset of 0.75: floor of the float sum.
  IO_Services().windowToGui = [](float m[16]) {
    m[0] = 0.5f;
    m[5] = 0.5f;
    m[12] = 0.75f;
    m[13] = -0.25f;
    return true;
  };
  EXPECT_EQ(CallReal("device_mouse_x_to_gui", {Num(0)}), 20.0);  // 20.75
  EXPECT_EQ(CallReal("device_mouse_y_to_gui", {Num(0)}), 14.0);  // 14.75
  EXPECT_EQ(CallBuiltin("device_mouse_x_to_gui", {Num(10)}).kind, KIND_UNDEFINED);
}

TEST_F(InputBuiltinsTest, GuiSizeFallsBackToTheBackBuffer) {
  GR_State().backBufferWidth = 320;
  GR_State().backBufferHeight = 200;
  EXPECT_EQ(CallReal("display_get_gui_width"), 320.0);
  EXPECT_EQ(CallReal("display_set_gui_size", {Num(640), Num(360)}), 0.0);
  EXPECT_EQ(CallReal("display_get_gui_width"), 640.0);
  EXPECT_EQ(CallReal("display_get_gui_height"), 360.0);
  EXPECT_EQ(Gui_Settings().offsetX, kGuiOffsetNotGiven);

  CallBuiltin("display_set_gui_maximise", {Num(2), Num(3), Num(4)});
  EXPECT_EQ(CallReal("display_get_gui_width"), 320.0);
  EXPECT_TRUE(Gui_Settings().maximise);
  EXPECT_EQ(Gui_Settings().scaleX, 2.0f);
  EXPECT_EQ(Gui_Settings().scaleY, 3.0f);
  EXPECT_EQ(Gui_Settings().offsetX, 4.0f);
  EXPECT_EQ(Gui_Settings().offsetY, kGuiOffsetNotGiven);
  GR_State() = GR_DeviceState{};
}

TEST_F(InputBuiltinsTest, GuiChangesReapplyAnActiveGuiView) {
  static int applied = 0;
  applied = 0;
  RunnerBuiltins_DisplayHooks().guiViewActive = [] { return true; };
  RunnerBuiltins_DisplayHooks().applyGuiView = [] { ++applied; };
  CallBuiltin("display_set_gui_size", {Num(10), Num(10)});
  CallBuiltin("display_set_gui_maximize");
  EXPECT_EQ(applied, 2);
  RunnerBuiltins_DisplayHooks() = RunnerDisplayHooks{};
}

TEST_F(InputBuiltinsTest, ApplicationSurfaceSwitches) {
  EXPECT_EQ(CallReal("application_surface_is_enabled"), 1.0);
  CallBuiltin("application_surface_enable", {Num(0.4)});
  EXPECT_EQ(CallReal("application_surface_is_enabled"), 0.0);
  CallBuiltin("application_surface_draw_enable", {Num(0.6)});
  EXPECT_TRUE(AppSurface_Flags().drawAutomatically);
  CallBuiltin("application_surface_draw_enable", {Num(0.5)});
  EXPECT_FALSE(AppSurface_Flags().drawAutomatically);
}

TEST_F(InputBuiltinsTest, ApplicationPositionIsTheSurfaceAreaAsAnArray) {
  RunnerBuiltins_DisplayHooks().appSurfaceRect = [](int* x, int* y, int* w, int* h) {
    *x = 8, *y = 4, *w = 300, *h = 200;
  };
  RValue result = test_support::CallBuiltinNamed("application_get_position");
  ASSERT_EQ(KindOf(&result), KIND_ARRAY);
  const double want[4] = {8, 4, 300, 200};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ArrayElementIfPresent(&result, i)->real, want[i]);
  FreeValue(&result);
  RunnerBuiltins_DisplayHooks() = RunnerDisplayHooks{};
}

TEST_F(InputBuiltinsTest, OsIsPausedForExactlyOneStepAfterFocusLoss) {
  RunnerBuiltins_Install();
  IO_InstallWindowSink();
  auto step = [] { Loop_Services().runnerBuiltinsStep(); };
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  window::RunnerWindowProc(e);
  EXPECT_EQ(CallReal("os_is_paused"), 0.0) << "pending until the next step";
  step();
  EXPECT_EQ(CallReal("os_is_paused"), 1.0);
  EXPECT_EQ(CallReal("Tarnwick_OSPauseEvent"), 1.0);
  EXPECT_EQ(TakeRuntime(), "Pause event has been registered for this frame\n");
  step();
  EXPECT_EQ(CallReal("os_is_paused"), 0.0);
  EXPECT_EQ(TakeRuntime(), "Pause event has been unregistered\n");
  step();
  EXPECT_EQ(TakeRuntime(), "");

  // Losing the focus again while paused keeps the flag one more step.
  window::RunnerWindowProc(e);
  step();
  window::RunnerWindowProc(e);
  step();
  EXPECT_EQ(CallReal("os_is_paused"), 1.0);
  step();
  EXPECT_EQ(CallReal("os_is_paused"), 0.0);
  IO_RemoveWindowSink();
  UninstallRunnerBuiltins();
}

}  // namespace
}  // namespace kv::test
