// Window and view coordinate mapping over the per-frame view entries.
#include "engine/resources/room_draw/view_mapping.h"

#include <cmath>
#include <limits>

#include "engine/graphics/gr_device.h"
#include "engine/graphics/surface.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/base/input/io_state.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

constexpr float kPi = 3.1415927f;

ViewMappingTable& Table() {
  static ViewMappingTable table;
  return table;
}

bool ValidIndex(int index) { return index >= 0 && index < kViewMappingCount; }

// Truncation toward zero that never overflows: NaN gives 0, the rest is
// clamped to the int range.
int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Round to nearest, ties to even, with the same guards.
int RoundToInt(double v) { return TruncToInt(std::nearbyint(v)); }

bool CamerasInUse() { return World_Modes().layerEra; }

CCamera* EntryCamera(const ViewMappingEntry& e) { return CamerasInUse() ? Camera_Manager().Find(e.camera) : nullptr; }

// The size the room was drawn at: the application surface's while it is in
// use, else the back buffer's (the room then draws straight into it).
void ApplicationSize(float* width, float* height) {
  const AppSurfaceState& app = Surface_AppSurface();
  if (RoomDraw_State().appSurfaceInUse && app.width > 0 && app.height > 0) {
    *width = static_cast<float>(app.width);
    *height = static_cast<float>(app.height);
    return;
  }
  *width = static_cast<float>(GR_State().backBufferWidth);
  *height = static_cast<float>(GR_State().backBufferHeight);
}

// a / b, or 1 where the quotient would not be a finite number.
float SafeRatio(float a, float b) {
  if (b == 0) return 1.0f;
  const float r = a / b;
  return std::isfinite(r) ? r : 1.0f;
}

float PortScaleOr1(float s) { return std::isfinite(s) && s > 0 ? s : 1.0f; }

// Window pixels to port units: the letterbox area (whose origin is at
// (left, top)) is stretched back to the application size and the port scale
// of the frame undone.
struct WindowScale {
  float fx = 1, fy = 1;
  int left = 0, top = 0;
};

WindowScale WindowToPortScale() {
  WindowScale s;
  int right = 0, bottom = 0;
  Window_GetAppSurfaceRect(&s.left, &s.top, &right, &bottom);
  float appW = 0, appH = 0;
  ApplicationSize(&appW, &appH);
  const PortScale& port = RoomDraw_State().portScale;
  const float availW = static_cast<float>(GR_State().backBufferWidth - 2 * s.left);
  const float availH = static_cast<float>(GR_State().backBufferHeight - 2 * s.top);
  s.fx = SafeRatio(appW, availW) / PortScaleOr1(port.x);
  s.fy = SafeRatio(appH, availH) / PortScaleOr1(port.y);
  return s;
}

bool Eligible(const CRoom& room, int index) {
  if (index >= kRoomViewSlots || !Table().entries[static_cast<size_t>(index)].active) return false;
  const RoomView& v = room.views[static_cast<size_t>(index)];
  return v.enabled && v.surface == -1;
}

bool AnyEligible(const CRoom& room) {
  for (int i = 0; i < kRoomViewSlots; ++i)
    if (Eligible(room, i)) return true;
  return false;
}

// Walks the eligible entries from the highest index down. Returns the index
// of the first one that holds the point (-1 for none); the outputs hold the
// mapping through that entry, or through the last entry tried when none
// holds it.
int WalkViews(const CRoom& room, int wx, int wy, int* x, int* y) {
  const WindowScale s = WindowToPortScale();
  const bool cameras = CamerasInUse();
  // The port-space point without the letterbox offset, as the camera test uses it.
  const int px = TruncToInt(static_cast<double>(s.fx * static_cast<float>(wx)));
  const int py = TruncToInt(static_cast<double>(s.fy * static_cast<float>(wy)));
  for (int i = kViewMappingCount - 1; i >= 0; --i) {
    if (!Eligible(room, i)) continue;
    if (!Window_ToViewCoords(i, wx, wy, x, y)) continue;
    const ViewMappingEntry& e = Table().entries[static_cast<size_t>(i)];
    bool inside = false;
    if (cameras) {
      inside = static_cast<float>(px) >= e.portX && static_cast<float>(px) < e.portX + e.portWidth &&
               static_cast<float>(py) >= e.portY && static_cast<float>(py) < e.portY + e.portHeight;
    } else {
      inside = static_cast<float>(*x) >= e.viewX && static_cast<float>(*x) < e.viewX + e.viewWidth &&
               static_cast<float>(*y) >= e.viewY && static_cast<float>(*y) < e.viewY + e.viewHeight;
    }
    if (inside) return i;
  }
  return -1;
}

// Without views: the letterbox area stretched over the whole room (or the
// window point unchanged without a room).
void WholeRoomMapping(const CRoom* room, int wx, int wy, int* x, int* y) {
  int left = 0, top = 0, right = 0, bottom = 0;
  Window_GetAppSurfaceRect(&left, &top, &right, &bottom);
  float fx = 1, fy = 1;
  if (room != nullptr) {
    fx = SafeRatio(static_cast<float>(room->width), static_cast<float>(GR_State().backBufferWidth - 2 * left));
    fy = SafeRatio(static_cast<float>(room->height), static_cast<float>(GR_State().backBufferHeight - 2 * top));
  }
  *x = TruncToInt(static_cast<double>(static_cast<float>(wx - left) * fx));
  *y = TruncToInt(static_cast<double>(static_cast<float>(wy - top) * fy));
}

bool ValidDevice(int device) { return device >= 0 && device <= 9; }

}  // namespace

const ViewMappingTable& Window_ViewMappings() { return Table(); }

void Window_SetViewMapping(int index, float portX, float portY, float portWidth, float portHeight, float viewX,
                           float viewY, float viewWidth, float viewHeight, float angle, int32_t surface,
                           int32_t camera) {
  if (!ValidIndex(index)) return;
  ViewMappingTable& t = Table();
  ViewMappingEntry& e = t.entries[static_cast<size_t>(index)];
  if (!e.active) {
    e.active = true;
    ++t.activeCount;
  }
  e.portX = portX;
  e.portY = portY;
  e.portWidth = portWidth;
  e.portHeight = portHeight;
  e.viewX = viewX;
  e.viewY = viewY;
  e.viewWidth = viewWidth;
  e.viewHeight = viewHeight;
  e.angle = angle;
  e.surface = surface;
  e.camera = camera;
}

void Window_ClearViewMapping(int index) {
  if (!ValidIndex(index)) return;
  ViewMappingTable& t = Table();
  ViewMappingEntry& e = t.entries[static_cast<size_t>(index)];
  if (!e.active) return;
  e.active = false;
  --t.activeCount;
}

void Window_ResetViewMappings() {
  Table() = ViewMappingTable{};
  RoomDraw_State().appSurfaceInUse = true;
}

void Window_GetAppSurfaceRect(int* left, int* top, int* right, int* bottom) {
  const int bw = GR_State().backBufferWidth, bh = GR_State().backBufferHeight;
  *left = 0;
  *top = 0;
  *right = bw;
  *bottom = bh;
  const AppSurfaceState& app = Surface_AppSurface();
  if (!GR_State().keepAspect || !RoomDraw_State().appSurfaceInUse || app.width <= 0 || app.height <= 0) return;
  const float appW = static_cast<float>(app.width), appH = static_cast<float>(app.height);
  const float a = appW / appH;
  if (static_cast<float>(bh) > static_cast<float>(bw) / a) {
    const float scaledH = appH / appW * static_cast<float>(bw);
    *top = TruncToInt(static_cast<double>((static_cast<float>(bh) - scaledH) * 0.5f));
    *bottom = TruncToInt(static_cast<double>(static_cast<float>(*top) + scaledH));
  } else {
    const float scaledW = static_cast<float>(bh) * a;
    *left = TruncToInt(static_cast<double>((static_cast<float>(bw) - scaledW) * 0.5f));
    *right = TruncToInt(static_cast<double>(static_cast<float>(*left) + scaledW));
  }
}

bool Window_ToViewCoords(int index, int wx, int wy, int* x, int* y) {
  if (!ValidIndex(index)) return false;
  const ViewMappingEntry& e = Table().entries[static_cast<size_t>(index)];
  if (!e.active || e.portWidth == 0 || e.portHeight == 0) return false;

  const WindowScale s = WindowToPortScale();
  int ix = TruncToInt(static_cast<double>(s.fx * static_cast<float>(wx - s.left)));
  int iy = TruncToInt(static_cast<double>(s.fy * static_cast<float>(wy - s.top)));
  ix -= TruncToInt(static_cast<double>(e.portX));
  iy -= TruncToInt(static_cast<double>(e.portY));
  *x = ix;
  *y = iy;

  if (CamerasInUse()) {
    const CCamera* camera = EntryCamera(e);
    if (camera == nullptr) return true;
    const float nx = static_cast<float>(ix) / e.portWidth * 2.0f - 1.0f;
    const float ny = static_cast<float>(iy) / e.portHeight * 2.0f - 1.0f;
    const float* m = camera->InverseViewProjMat().m;  // row-vector convention: m[row * 4 + column]
    *x = TruncToInt(static_cast<double>(m[0] * nx + m[4] * ny + m[12]));
    *y = TruncToInt(static_cast<double>(m[1] * nx + m[5] * ny + m[13]));
    return true;
  }

  const float vx = static_cast<float>(ix) * e.viewWidth / e.portWidth;
  const float vy = static_cast<float>(iy) * e.viewHeight / e.portHeight;
  if (std::fabs(e.angle) < 0.0001f) {
    *x = RoundToInt(static_cast<double>(e.viewX + vx));
    *y = RoundToInt(static_cast<double>(e.viewY + vy));
    return true;
  }
  const float t = -e.angle * kPi / 180.0f;
  const float c = std::cos(t), sn = std::sin(t);
  const float dx = vx - e.viewWidth / 2, dy = vy - e.viewHeight / 2;
  *x = RoundToInt(static_cast<double>(e.viewX + e.viewWidth / 2 + c * dx + sn * dy));
  *y = RoundToInt(static_cast<double>(e.viewY + e.viewHeight / 2 - sn * dx + c * dy));
  return true;
}

bool Window_FromViewCoords(int index, float rx, float ry, int* x, int* y) {
  *x = RoundToInt(static_cast<double>(rx));
  *y = RoundToInt(static_cast<double>(ry));
  if (!ValidIndex(index)) return false;
  const ViewMappingEntry& e = Table().entries[static_cast<size_t>(index)];
  if (!e.active || e.portWidth == 0 || e.portHeight == 0) return false;

  if (CamerasInUse()) {
    const CCamera* camera = EntryCamera(e);
    if (camera == nullptr) return false;
    const float* v = camera->ViewProjMat().m;
    const float w = v[3] * rx + v[7] * ry + v[15];
    if (w == 0) return false;
    const float sx = (v[0] * rx + v[4] * ry + v[12]) / w * 0.5f + 0.5f;
    const float sy = (v[1] * rx + v[5] * ry + v[13]) / w * 0.5f + 0.5f;
    *x = TruncToInt(static_cast<double>(sx * e.portWidth + e.portX));
    *y = TruncToInt(static_cast<double>(sy * e.portHeight + e.portY));
    return true;
  }

  if (e.viewWidth == 0 || e.viewHeight == 0) return false;
  const float c = (rx - e.viewX) * e.portWidth / e.viewWidth;
  const float t = (ry - e.viewY) * e.portHeight / e.viewHeight;
  if (std::fabs(e.angle) < 0.01f) {
    *x = RoundToInt(static_cast<double>(e.portX + c));
    *y = RoundToInt(static_cast<double>(e.portY + t));
    return true;
  }
  const float a = e.angle * kPi / 180.0f;
  const float cs = std::cos(a), sn = std::sin(a);
  const float cx = c - e.portWidth / 2, cy = t - e.portHeight / 2;
  *x = RoundToInt(static_cast<double>(e.portX + e.portWidth / 2 + cs * cx + sn * cy));
  *y = RoundToInt(static_cast<double>(e.portY + e.portHeight / 2 - sn * cx + cs * cy));
  return true;
}

int Window_ViewAtPoint(int wx, int wy) {
  const CRoom* room = World_CurrentRoom();
  if (room == nullptr || !AnyEligible(*room)) return -1;
  int x = 0, y = 0;
  return WalkViews(*room, wx, wy, &x, &y);
}

void Window_ToRoomCoords(int wx, int wy, int* x, int* y) {
  const CRoom* room = World_CurrentRoom();
  // Also the value when no eligible entry can map the point.
  WholeRoomMapping(room, wx, wy, x, y);
  if (room == nullptr || !AnyEligible(*room)) return;
  WalkViews(*room, wx, wy, x, y);
}

int Window_MouseX() { return IO_MouseX(0); }
int Window_MouseY() { return IO_MouseY(0); }

int Window_ViewMouseX(int view) {
  int x = IO_MouseX(0), y = IO_MouseY(0);
  Window_ToViewCoords(view, x, y, &x, &y);
  return x;
}

int Window_ViewMouseY(int view) {
  int x = IO_MouseX(0), y = IO_MouseY(0);
  Window_ToViewCoords(view, x, y, &x, &y);
  return y;
}

void Window_DeviceMouseRoom(int* x, int* y, int device) {
  if (!ValidDevice(device)) {
    *x = 0;
    *y = 0;
    return;
  }
  const int wx = IO_MouseX(device), wy = IO_MouseY(device);
  if (World_CurrentRoom() == nullptr) {
    *x = wx;
    *y = wy;
    return;
  }
  Window_ToRoomCoords(wx, wy, x, y);
}

double Window_ViewsMouseX(int device) {
  int x = 0, y = 0;
  Window_DeviceMouseRoom(&x, &y, device);
  return x;
}

double Window_ViewsMouseY(int device) {
  int x = 0, y = 0;
  Window_DeviceMouseRoom(&x, &y, device);
  return y;
}

}  // namespace kv
