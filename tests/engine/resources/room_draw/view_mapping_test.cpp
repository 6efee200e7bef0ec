// Window and view coordinate mapping: the letterbox area of the application
// surface, window points through one view (scaled, offset, rotated, through
// a camera), the view under a point, the whole-room mapping without views,
// the frame's record of the room views, and the mouse built-ins.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/surface.h"
#include "engine/resources/resources_reset.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/resources/room_draw/room_draw_views.h"
#include "engine/resources/room_draw/view_mapping.h"
#include "engine/resources/room_draw/view_mapping_builtins.h"
#include "engine/base/input/io_state.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "tests/support/builtin_call.h"

namespace kv::test {
namespace {

class ViewMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources_Reset();
    Window(640, 480);
    AppSurface(640, 480);
    room_.width = 640;
    room_.height = 480;
    World_CurrentRoom() = &room_;
  }
  void TearDown() override { Resources_Reset(); }

  static void Window(int w, int h) {
    GR_State().backBufferWidth = w;
    GR_State().backBufferHeight = h;
  }
  static void AppSurface(int w, int h) {
    Surface_AppSurface().width = w;
    Surface_AppSurface().height = h;
    RoomDraw_State().appSurfaceInUse = true;
  }
  // Room view v visible, drawing to the screen, with its mapping entry.
  void View(int v, float vx, float vy, float vw, float vh, int px, int py, int pw, int ph, float angle = 0,
            int camera = -1) {
    room_.viewsEnabled = true;
    RoomView& r = room_.views[static_cast<size_t>(v)];
    r.enabled = true;
    r.viewX = vx, r.viewY = vy, r.viewWidth = vw, r.viewHeight = vh;
    r.portX = px, r.portY = py, r.portWidth = pw, r.portHeight = ph;
    r.angle = angle;
    r.camera = camera;
    r.surface = -1;
    Window_SetViewMapping(v, static_cast<float>(px), static_cast<float>(py), static_cast<float>(pw),
                          static_cast<float>(ph), vx, vy, vw, vh, angle, -1, camera);
  }
  static void Mouse(int x, int y) {
    IO_OnMouseMove(x, y);
    IO_UpdateFromWindow();
  }

  CRoom room_;
};

TEST_F(ViewMappingTest, AppSurfaceAreaLetterboxesOnlyWhenKeepingAspectAndInUse) {
  struct Case {
    const char* name;
    int appW, appH, winW, winH;
    bool keep, inUse;
    int left, top, right, bottom;
  } cases[] = {
      {"bars above and below", 1280, 720, 1280, 1024, true, true, 0, 152, 1280, 872},
      {"bars left and right", 640, 480, 1280, 480, true, true, 320, 0, 960, 480},
      {"edges truncated", 1000, 600, 1001, 1000, true, true, 0, 199, 1001, 799},
      {"stretched without keep-aspect", 1280, 720, 1280, 1024, false, true, 0, 0, 1280, 1024},
      {"surface not in use", 1280, 720, 1280, 1024, true, false, 0, 0, 1280, 1024},
      {"surface of no size", 0, 0, 800, 600, true, true, 0, 0, 800, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window(c.winW, c.winH);
    AppSurface(c.appW, c.appH);
    RoomDraw_State().appSurfaceInUse = c.inUse;
    GR_State().keepAspect = c.keep;
    int l = -1, t = -1, r = -1, b = -1;
    Window_GetAppSurfaceRect(&l, &t, &r, &b);
    EXPECT_EQ(l, c.left);
    EXPECT_EQ(t, c.top);
    EXPECT_EQ(r, c.right);
    EXPECT_EQ(b, c.bottom);
  }
}

TEST_F(ViewMappingTest, EntriesCountActivationsAndIgnoreIndexesOutOfRange) {
  Window_SetViewMapping(3, 0, 0, 10, 10, 0, 0, 10, 10, 0, -1, -1);
  Window_SetViewMapping(3, 5, 0, 10, 10, 0, 0, 10, 10, 0, -1, -1);  // already active: not counted again
  Window_SetViewMapping(31, 0, 0, 10, 10, 0, 0, 10, 10, 0, -1, -1);
  Window_SetViewMapping(32, 0, 0, 10, 10, 0, 0, 10, 10, 0, -1, -1);
  Window_SetViewMapping(-1, 0, 0, 10, 10, 0, 0, 10, 10, 0, -1, -1);
  EXPECT_EQ(Window_ViewMappings().activeCount, 2);
  EXPECT_EQ(Window_ViewMappings().entries[3].portX, 5);
  Window_ClearViewMapping(3);
  Window_ClearViewMapping(3);  // already inactive: not counted again
  Window_ClearViewMapping(40);
  EXPECT_EQ(Window_ViewMappings().activeCount, 1);
  Window_ResetViewMappings();
  EXPECT_EQ(Window_ViewMappings().activeCount, 0);
  EXPECT_FALSE(Window_ViewMappings().entries[31].active);
}

// One view, 640 x 480 window and application surface unless a case changes them.
TEST_F(ViewMappingTest, WindowPointThroughOneView) {
  struct Case {
    const char* name;
    float vx, vy, vw, vh;
    int px, py, pw, ph;
    float angle;
    int appW, appH, winW, winH;
    float portScale;
    bool keep;
    int wx, wy, x, y;
  } cases[] = {
      {"identity", 0, 0, 640, 480, 0, 0, 640, 480, 0, 640, 480, 640, 480, 1, false, 10, 20, 10, 20},
      {"half turn about the view centre", 0, 0, 640, 480, 0, 0, 640, 480, 180, 640, 480, 640, 480, 1, false, 10,
       20, 630, 460},
      {"view offset and zoomed in", 100, 50, 320, 240, 0, 0, 640, 480, 0, 640, 480, 640, 480, 1, false, 10, 20, 105,
       60},
      {"halves round to even", 100, 50, 320, 240, 0, 0, 640, 480, 0, 640, 480, 640, 480, 1, false, 11, 21, 106, 60},
      {"port offset", 0, 0, 320, 240, 100, 50, 320, 240, 0, 640, 480, 640, 480, 1, false, 110, 60, 10, 10},
      {"ports stretched over the surface", 0, 0, 640, 240, 0, 0, 640, 240, 0, 1280, 480, 1280, 480, 2, false, 100,
       50, 50, 25},
      {"window larger than the surface", 0, 0, 640, 480, 0, 0, 640, 480, 0, 640, 480, 1280, 960, 1, false, 100, 50,
       50, 25},
      {"letterbox offset removed", 0, 0, 1280, 720, 0, 0, 1280, 720, 0, 1280, 720, 1280, 1024, 1, true, 640, 512,
       640, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window(c.winW, c.winH);
    AppSurface(c.appW, c.appH);
    GR_State().keepAspect = c.keep;
    RoomDraw_State().portScale = PortScale{c.portScale, c.portScale};
    View(0, c.vx, c.vy, c.vw, c.vh, c.px, c.py, c.pw, c.ph, c.angle);
    int x = INT_MIN, y = INT_MIN;
    ASSERT_TRUE(Window_ToViewCoords(0, c.wx, c.wy, &x, &y));
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST_F(ViewMappingTest, EntriesThatCannotMapWriteNothing) {
  View(0, 0, 0, 640, 480, 0, 0, 0, 480);  // port of no width
  Window_SetViewMapping(1, 0, 0, 640, 480, 0, 0, 640, 480, 0, -1, -1);
  Window_ClearViewMapping(1);
  for (int index : {0, 1, 2, 32, -5}) {
    SCOPED_TRACE(index);
    int x = 77, y = 88;
    EXPECT_FALSE(Window_ToViewCoords(index, 10, 20, &x, &y));
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 88);
  }
  // A degenerate window or surface never gives an undefined result.
  Window(0, 0);
  AppSurface(0, 0);
  RoomDraw_State().portScale = PortScale{0, 0};
  View(2, 0, 0, 640, 480, 0, 0, 640, 480);
  int x = 77, y = 88;
  EXPECT_TRUE(Window_ToViewCoords(2, 10, 20, &x, &y));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
}

TEST_F(ViewMappingTest, WithoutViewsTheWindowStretchesOverTheRoom) {
  room_.width = 1280;
  room_.height = 960;
  int x = 0, y = 0;
  Window_ToRoomCoords(100, 50, &x, &y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(Window_ViewAtPoint(100, 50), -1);

  // Letterboxed: the bars lie outside the room.
  Window(1280, 1024);
  AppSurface(1280, 720);
  GR_State().keepAspect = true;
  room_.width = 1280;
  room_.height = 720;
  Window_ToRoomCoords(100, 152, &x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 0);
  Window_ToRoomCoords(100, 100, &x, &y);
  EXPECT_EQ(y, -52);

  // No room: the window point itself.
  World_CurrentRoom() = nullptr;
  Window(640, 480);
  GR_State().keepAspect = false;
  Window_ToRoomCoords(100, 50, &x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}

TEST_F(ViewMappingTest, TheHighestVisibleScreenViewUnderThePointWins) {
  View(0, 0, 0, 640, 480, 0, 0, 640, 480);
  View(1, 1000, 0, 640, 480, 0, 0, 640, 480);
  int x = 0, y = 0;
  Window_ToRoomCoords(10, 20, &x, &y);
  EXPECT_EQ(x, 1010);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(Window_ViewAtPoint(10, 20), 1);

  // Entries above the room's eight views, hidden views and views drawing to
  // a surface are not candidates.
  Window_SetViewMapping(9, 0, 0, 640, 480, 5000, 0, 640, 480, 0, -1, -1);
  room_.views[1].surface = 3;
  EXPECT_EQ(Window_ViewAtPoint(10, 20), 0);
  room_.views[1].surface = -1;
  room_.views[1].enabled = false;
  Window_ToRoomCoords(10, 20, &x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(Window_ViewAtPoint(10, 20), 0);
}

TEST_F(ViewMappingTest, APointOutsideEveryViewMapsThroughTheLowestCandidate) {
  View(0, 0, 0, 320, 240, 0, 0, 320, 240);
  View(1, 1000, 0, 320, 240, 320, 0, 320, 240);
  int x = 0, y = 0;
  Window_ToRoomCoords(400, 300, &x, &y);  // below both ports
  EXPECT_EQ(Window_ViewAtPoint(400, 300), -1);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
  Window_ToRoomCoords(330, 10, &x, &y);  // inside view 1
  EXPECT_EQ(x, 1010);
  EXPECT_EQ(y, 10);
}

TEST_F(ViewMappingTest, LayerEraViewsMapThroughTheirCamera) {
  World_Modes().layerEra = true;
  CCamera* camera = Camera_Manager().CreateCamera();
  ASSERT_NE(camera, nullptr);
  camera->SetViewPos(100, 50);
  camera->SetViewSize(640, 480);
  camera->Rebuild();
  View(0, 0, 0, 640, 480, 0, 0, 640, 480, 0, camera->GetId());

  struct Case {
    int wx, wy, x, y;
  } cases[] = {{320, 240, 420, 290}, {0, 0, 100, 50}, {480, 360, 580, 410}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wx);
    int x = 0, y = 0;
    ASSERT_TRUE(Window_ToViewCoords(0, c.wx, c.wy, &x, &y));
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  int x = 0, y = 0;
  ASSERT_TRUE(Window_FromViewCoords(0, 420, 290, &x, &y));
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);

  // The camera's view is accepted by its port, not its room rectangle.
  View(1, 0, 0, 640, 480, 320, 0, 320, 480, 0, camera->GetId());
  EXPECT_EQ(Window_ViewAtPoint(400, 10), 1);
  EXPECT_EQ(Window_ViewAtPoint(100, 10), 0);

  // A camera id that finds nothing leaves the point in port units.
  View(2, 0, 0, 640, 480, 10, 20, 100, 100, 0, 999);
  ASSERT_TRUE(Window_ToViewCoords(2, 50, 60, &x, &y));
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 40);
}

TEST_F(ViewMappingTest, RoomToWindowUndoesTheWindowToRoomMapping) {
  struct Case {
    float angle;
    int wx, wy;
  } cases[] = {{0, 10, 20}, {180, 10, 20}, {30, 200, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    View(0, 100, 50, 320, 240, 0, 0, 640, 480, c.angle);
    int rx = 0, ry = 0, x = 0, y = 0;
    ASSERT_TRUE(Window_ToViewCoords(0, c.wx, c.wy, &rx, &ry));
    ASSERT_TRUE(Window_FromViewCoords(0, static_cast<float>(rx), static_cast<float>(ry), &x, &y));
    EXPECT_NEAR(x, c.wx, 2);  // the room point was rounded to whole units at half scale
    EXPECT_NEAR(y, c.wy, 2);
  }
  // Entries that cannot map give the rounded room point back.
  int x = 0, y = 0;
  EXPECT_FALSE(Window_FromViewCoords(5, 10.5f, 11.6f, &x, &y));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 12);
  EXPECT_FALSE(Window_FromViewCoords(40, 3, 4, &x, &y));
  EXPECT_EQ(x, 3);
}

TEST_F(ViewMappingTest, TheFrameRecordsTheVisibleViewsOfTheRoom) {
  room_.viewsEnabled = true;
  room_.views[0].enabled = true;
  room_.views[2].enabled = true;
  RoomView& v = room_.views[2];
  v.viewX = 10, v.viewY = 20, v.viewWidth = 300, v.viewHeight = 200;
  v.portX = 5, v.portY = 6, v.portWidth = 320, v.portHeight = 240;
  v.angle = 45, v.surface = 7, v.camera = 4;
  Window_SetViewMapping(1, 0, 0, 1, 1, 0, 0, 1, 1, 0, -1, -1);  // stale from an earlier frame
  Window_SetViewMapping(20, 0, 0, 1, 1, 0, 0, 1, 1, 0, -1, -1);  // not the room's

  RoomDraw_UpdateViews(&room_);
  const ViewMappingTable& t = Window_ViewMappings();
  EXPECT_TRUE(t.entries[0].active);
  EXPECT_FALSE(t.entries[1].active);
  ASSERT_TRUE(t.entries[2].active);
  EXPECT_TRUE(t.entries[20].active);
  EXPECT_EQ(t.activeCount, 3);
  const ViewMappingEntry& e = t.entries[2];
  EXPECT_EQ(e.viewX, 10);
  EXPECT_EQ(e.viewHeight, 200);
  EXPECT_EQ(e.portX, 5);
  EXPECT_EQ(e.portHeight, 240);
  EXPECT_EQ(e.angle, 45);
  EXPECT_EQ(e.surface, 7);
  EXPECT_EQ(e.camera, 4);

  room_.viewsEnabled = false;
  RoomDraw_UpdateViews(&room_);
  EXPECT_FALSE(t.entries[0].active);
  EXPECT_FALSE(t.entries[2].active);
  EXPECT_EQ(t.activeCount, 1);
}

TEST_F(ViewMappingTest, MouseThroughViewsAndDevices) {
  if (Builtin_FindIndex("window_views_mouse_get_x") < 0) InitViewMappingFunctions();
  auto call = [](const char* name, std::vector<double> args) {
    return test_support::CallBuiltinNamed(name, test_support::NumberArgs(args));
  };
  View(0, 0, 0, 320, 240, 0, 0, 320, 240);
  View(1, 1000, 2000, 320, 240, 320, 0, 320, 240);
  Mouse(330, 10);
  EXPECT_EQ(call("window_views_mouse_get_x", {}).real, 1010);
  EXPECT_EQ(call("window_views_mouse_get_y", {}).real, 2010);
  EXPECT_EQ(call("window_view_mouse_get_x", {0}).real, 330) << "through view 0 although the mouse is over view 1";
  EXPECT_EQ(call("window_view_mouse_get_y", {1}).real, 2010);
  EXPECT_EQ(call("window_view_mouse_get_x", {5}).real, 330) << "a view without an entry gives the window position";
  EXPECT_EQ(call("window_view_mouse_set", {0, 1, 1}).kind, KIND_UNDEFINED);
  EXPECT_EQ(call("window_views_mouse_set", {1, 1}).kind, KIND_UNDEFINED);
  EXPECT_EQ(Window_ViewsMouseX(0), 1010);

  int x = -1, y = -1;
  Window_DeviceMouseRoom(&x, &y, 10);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  World_CurrentRoom() = nullptr;
  EXPECT_EQ(Window_ViewsMouseX(0), 330) << "no room: the window position";

  struct Count {
    const char* name;
    int argc;
  } counts[] = {{"window_view_mouse_get_x", 1}, {"window_view_mouse_get_y", 1}, {"window_views_mouse_get_x", 0},
                {"window_views_mouse_get_y", 0}, {"window_view_mouse_set", 3},   {"window_views_mouse_set", 2}};
  for (const Count& c : counts) {
    int argc = -2;
    ASSERT_TRUE(Builtin_GetInfo(Builtin_FindIndex(c.name), nullptr, nullptr, &argc, nullptr)) << c.name;
    EXPECT_EQ(argc, c.argc) << c.name;
  }
}

}  // namespace
}  // namespace kv::test
