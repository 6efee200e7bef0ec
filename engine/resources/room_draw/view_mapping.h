// Window and view coordinate mapping: mouse positions arrive in window
// pixels; scripts want them in room coordinates, either through the view
// under the point or through one particular view. Each drawn frame the room
// drawing records, per view, a mapping entry (the view's room rectangle, its
// port, angle, target surface and camera); the conversions here read those
// entries and the letterboxing of the application surface in the window.
// Main thread only.
#pragma once
#include <array>
#include <cstdint>

namespace kv {

constexpr int kViewMappingCount = 32;  // the room drawing fills 0..7

struct ViewMappingEntry {
  bool active = false;
  float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;  // room units
  float portX = 0, portY = 0, portWidth = 0, portHeight = 0;  // window units
  float angle = 0;                                            // degrees
  int32_t surface = -1;  // -1: the view draws to the screen
  int32_t camera = -1;
};

struct ViewMappingTable {
  std::array<ViewMappingEntry, kViewMappingCount> entries{};
  int activeCount = 0;
};
const ViewMappingTable& Window_ViewMappings();

// Indexes outside 0..31 are ignored.
void Window_SetViewMapping(int index, float portX, float portY, float portWidth, float portHeight, float viewX,
                           float viewY, float viewWidth, float viewHeight, float angle, int32_t surface,
                           int32_t camera);
void Window_ClearViewMapping(int index);
// Game start: every entry inactive, the application surface counted as in
// use again until the next frame decides.
void Window_ResetViewMappings();

// The window area showing the application surface: left, top and the right
// and bottom edges (not sizes). The whole back buffer unless the surface is
// in use and keeps its aspect.
void Window_GetAppSurfaceRect(int* left, int* top, int* right, int* bottom);

// Window point to room point through entry `index`. False (outputs left
// alone) for an index outside 0..31, an inactive entry or a port of no size.
bool Window_ToViewCoords(int index, int wx, int wy, int* x, int* y);
// Room point to window point through entry `index` (active entries only).
// The outputs start as the rounded input and stay so when the entry cannot
// map; false then.
bool Window_FromViewCoords(int index, float rx, float ry, int* x, int* y);
// The visible screen view under a window point (highest index first), -1
// for none.
int Window_ViewAtPoint(int wx, int wy);
// Window point to room point through the view under it, else scaled over
// the whole room.
void Window_ToRoomCoords(int wx, int wy, int* x, int* y);

// Device 0's window position.
int Window_MouseX();
int Window_MouseY();
// Device 0 through one view; the window position when that view's entry
// cannot map it.
int Window_ViewMouseX(int view);
int Window_ViewMouseY(int view);
// A device's room position (devices 0..9; (0, 0) for any other).
void Window_DeviceMouseRoom(int* x, int* y, int device);
double Window_ViewsMouseX(int device);
double Window_ViewsMouseY(int device);

}  // namespace kv
