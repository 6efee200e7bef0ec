#include "engine/runner/startup/input_wiring.h"

#include "engine/base/input/gesture_step.h"
#include "engine/base/input/io_services.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/resources/room_draw/view_mapping.h"
#include "engine/runner/builtins/display_settings.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/startup/draw_wiring.h"
#include "engine/world/collision_tests.h"
#include "engine/world/gesture_events.h"
#include "engine/world/input_events.h"

namespace kv {
namespace {

// The mouse events go to the instances whose precise collision test holds
// the mouse's room point.
bool ContainsPoint(CInstance* instance, float x, float y) { return Instance_CollisionPoint(instance, x, y, true); }

// Through the view under the point (scaled over the room when none).
void WindowToRoom(int wx, int wy, float* rx, float* ry) {
  int x = wx, y = wy;
  Window_ToRoomCoords(wx, wy, &x, &y);
  *rx = static_cast<float>(x);
  *ry = static_cast<float>(y);
}

void WindowToRoomInView(int view, float wx, float wy, float* rx, float* ry) {
  int x = static_cast<int>(wx), y = static_cast<int>(wy);
  if (!Window_ToViewCoords(view, x, y, &x, &y)) {
    WindowToRoom(static_cast<int>(wx), static_cast<int>(wy), rx, ry);
    return;
  }
  *rx = static_cast<float>(x);
  *ry = static_cast<float>(y);
}

uint64_t GestureClock() { return static_cast<uint64_t>(Timing_Microseconds()); }

// The inverse of the GUI view: window pixels to GUI units.
bool WindowToGui(float m[16]) {
  float sx = 1, sy = 1, left = 0, top = 0;
  Runner_GuiScaleAndOffset(&sx, &sy, &left, &top);
  if (sx == 0 || sy == 0) return false;
  m[0] = 1 / sx;
  m[5] = 1 / sy;
  m[12] = -left / sx;
  m[13] = -top / sy;
  return true;
}

void VirtualButtonSpaceNow(VirtualButtonSpace* out) {
  out->windowWidth = Display_BackBufferWidth();
  out->windowHeight = Display_BackBufferHeight();
  int left = 0, top = 0, right = 0, bottom = 0;
  Window_GetAppSurfaceRect(&left, &top, &right, &bottom);
  out->offsetX = left;
  out->offsetY = top;
  out->guiWidth = Gui_Settings().guiWidth;
  out->guiHeight = Gui_Settings().guiHeight;
}

// Window-space triangles over everything drawn this frame.
void DrawVirtualButtons(const VirtualButtonVertex* vertices, int count) {
  if (GR_Device() == nullptr || count <= 0) return;
  const int w = Display_BackBufferWidth(), h = Display_BackBufferHeight();
  GraphicsFlush();
  GR_D3D_SetViewport(0, 0, w, h);
  GR_SetViewArea(0, 0, static_cast<float>(w), static_cast<float>(h), 0);
  auto* out = static_cast<TexturedVertex*>(GR_AllocVerts(kPrimTriangleList, GR_State().whiteTexture, 24, count));
  if (out == nullptr) return;
  for (int i = 0; i < count; ++i) {
    out[i] = {vertices[i].x, vertices[i].y, vertices[i].z, vertices[i].colour, vertices[i].u, vertices[i].v};
  }
  GraphicsFlush();
}

}  // namespace

void Runner_InstallInputMapping() {
  InputPassServices& pass = InputPass_Services();
  pass.instanceContainsPoint = ContainsPoint;
  pass.windowToRoom = WindowToRoom;
  GestureWorldServices& gestures = GestureWorld_Services();
  gestures.viewAt = Window_ViewAtPoint;
  gestures.windowToRoomInView = WindowToRoomInView;
  Gesture_Services().nowMicroseconds = GestureClock;
  InputServices& io = IO_Services();
  io.windowToGui = WindowToGui;
  io.virtualButtonSpace = VirtualButtonSpaceNow;
  io.drawVirtualButtons = DrawVirtualButtons;
}

}  // namespace kv
