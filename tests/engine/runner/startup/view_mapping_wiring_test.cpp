// The runner side of the mouse mapping: mouse_x / mouse_y read through the
// views the frame recorded, the letterboxed application-surface area behind
// application_get_position and screen_save, and the reset at game start.
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/view_mapping_wiring.h"

#include <gtest/gtest.h>

#include "engine/core/builtin_variables.h"
#include "engine/core/error_report.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_internal.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/resources/room_draw/view_mapping.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/base/input/io_state.h"
#include "engine/runner/builtins/display_settings.h"
#include "engine/runner/builtins/runner_builtins.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/global_variables.h"
#include "tests/engine/world/events_fixture.h"

namespace kv {
namespace {

class ViewMappingWiringTest : public EventsTest {
 protected:
  void ResetEngine() override { Engine_Reset(); }
  void SetUp() override {
    EventsTest::SetUp();
    GlobalVariables_Install();
    RunnerVariables_Register();
    GR_State().backBufferWidth = 640;
    GR_State().backBufferHeight = 480;
    Surface_AppSurface().width = 640;
    Surface_AppSurface().height = 480;
    Window_ResetViewMappings();  // as a game's start does: the application surface in use
  }
  static double Get(const char* name) {
    const int id = BuiltinVariable_Find(name);
    EXPECT_GE(id, 0) << name;
    RValue out;
    MakeUndefined(&out);
    BuiltinVariable_Read(nullptr, id, kNoArrayIndex, &out);
    return out.real;
  }
};

TEST_F(ViewMappingWiringTest, MouseVariablesReadTheViewsOfTheLastFrame) {
  Runner_InstallViewMapping();
  room_.viewsEnabled = true;
  RoomView& v = room_.views[0];
  v.enabled = true;
  v.viewX = 1000, v.viewY = 2000, v.viewWidth = 320, v.viewHeight = 240;
  v.portX = 0, v.portY = 0, v.portWidth = 640, v.portHeight = 480;
  IO_OnMouseMove(100, 50);
  IO_UpdateFromWindow();

  RoomDraw_UpdateViews(&room_);
  EXPECT_EQ(Get("mouse_x"), 1050);
  EXPECT_EQ(Get("mouse_y"), 2025);

  // Views switched off: the next frame forgets them and the window spans the room.
  room_.viewsEnabled = false;
  room_.width = 1280;
  RoomDraw_UpdateViews(&room_);
  EXPECT_EQ(Get("mouse_x"), 200);
  EXPECT_EQ(Get("mouse_y"), 50);
}

TEST_F(ViewMappingWiringTest, TheLetterboxedAreaIsTheApplicationSurfaceArea) {
  Runner_InstallViewMapping();
  GR_State().backBufferWidth = 1280;
  GR_State().backBufferHeight = 1024;
  GR_State().keepAspect = true;
  Surface_AppSurface().width = 1280;
  Surface_AppSurface().height = 720;
  RoomDraw_State().appSurfaceInUse = true;

  int x = -1, y = -1, w = -1, h = -1;
  Display_AppSurfaceRect(&x, &y, &w, &h);  // application_get_position: position and size
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 152);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
  Surface_AppSurfaceRect(&x0, &y0, &x1, &y1);  // screen_save: the edges
  EXPECT_EQ(y0, 152);
  EXPECT_EQ(x1, 1280);
  EXPECT_EQ(y1, 872);
}

int g_earlierResets = 0;

TEST_F(ViewMappingWiringTest, GameStartEmptiesTheMappingAfterTheEarlierResetStep) {
  g_earlierResets = 0;
  Loop_Services().resetLiveRooms = [] { ++g_earlierResets; };
  Runner_InstallViewMapping();
  Runner_InstallViewMapping();  // installing twice chains once
  Window_SetViewMapping(3, 0, 0, 10, 10, 0, 0, 10, 10, 0, -1, -1);
  AppSurface_Flags().enabled = false;
  RoomDraw_State().appSurfaceInUse = false;

  Loop_Services().resetLiveRooms();
  EXPECT_EQ(g_earlierResets, 1);
  EXPECT_EQ(Window_ViewMappings().activeCount, 0);
  EXPECT_TRUE(AppSurface_Flags().enabled);
  EXPECT_TRUE(RoomDraw_State().appSurfaceInUse);
}

}  // namespace
}  // namespace kv
