// Surfaces: off-screen render targets numbered by id, each owning one
// render-target texture of the texture table (a framebuffer object with a
// depth-stencil buffer on the device). Drawing is redirected into a surface
// by pushing an entry on the surface stack and returned by popping it; each
// entry keeps the viewport, view area, application-surface-drawing flag and
// the four bound targets, so nested targets restore exactly. Surfaces live
// only as long as the device: a reset or shutdown frees them all.
//
// Texture pixels are top-row-first 0xAARRGGBB words, the engine's order, so
// read-backs and draws of a surface are upright.
#pragma once
#include <cstdint>
#include <vector>

namespace kv {

struct SurfaceRecord {
  int32_t id = 0;
  int32_t textureIndex = -1;  // -1 after the texture was released
  int32_t width = 0, height = 0;
};

// The application surface's id when there is none.
constexpr int32_t kNoApplicationSurface = static_cast<int32_t>(0xFEEEDEADu);
constexpr int kSurfaceTargetCount = 4;
// Stack entries: at most 36 are held; the device keeps at most 8 saved
// target sets, one per push that changes target 0.
constexpr int kSurfaceStackEntries = 36;

struct SurfaceStackEntry {
  int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
  float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0, viewAngle = 0;
  bool appSurfaceDrawing = false;
  int32_t targets[kSurfaceTargetCount] = {-1, -1, -1, -1};
};

// The application surface: set by the room drawing; its stored size is
// what the size queries answer for it. A resize requested by a script waits
// in the pending fields for the room drawing.
struct AppSurfaceState {
  int32_t id = kNoApplicationSurface;
  int32_t width = 0, height = 0;
  int32_t pendingWidth = 0, pendingHeight = 0;
  bool pendingResize = false;
  bool drawing = false;  // the application-surface-drawing flag
};
AppSurfaceState& Surface_AppSurface();

// What surfaces need from the camera and room-drawing code; the defaults
// set the view area directly and report no GUI pass.
struct SurfaceHooks {
  // The view area of a new target (the camera code of the layer-era
  // runtime installs its own).
  void (*setViewArea)(float x, float y, float width, float height, float angle) = nullptr;
  // The GUI pass of the room drawing: whether it runs, and how its view is
  // applied again when the last target is popped during it.
  bool (*guiDrawing)() = nullptr;
  void (*applyGuiView)() = nullptr;
  // The window area that shows the application surface (x0, y0, x1, y1);
  // without it the whole display.
  void (*appSurfaceRect)(int* x0, int* y0, int* x1, int* y1) = nullptr;
  // The remote debugger's frame tags (kind 4: surfaces and textures); the
  // link decides whether the archive keeps them. Null: none.
  void (*debuggerTag)(int kind, const char* text) = nullptr;
};
// A kind-4 debugger tag (printf-style) through the hook, when one is set.
[[gnu::format(printf, 1, 2)]] void Surface_DebuggerTag(const char* format, ...);
void Surface_SetHooks(const SurfaceHooks& hooks);  // null members keep the defaults
SurfaceHooks& Surface_Hooks();  // the installed hooks, to set one of them

// --- the table ----------------------------------------------------------------
// id < 0: a new id; id >= 0: re-creates the texture of that existing record.
// Returns the id, or -1 (no record is left behind on failure).
int32_t Surface_Create(int width, int height, int32_t id);
int32_t Surface_CreateSpecial(int width, int height, int32_t id, int format);
SurfaceRecord* Surface_Get(int32_t id);
bool Surface_Exists(int32_t id);
// Frees the texture (resetting the target once first when the surface is
// bound); the record stays.
SurfaceRecord* Surface_Release(int32_t id);
// The application surface is freed only when forced.
void Surface_Free(int32_t id, bool force);
bool Surface_Resize(int32_t id, int width, int height);
int Surface_GetWidth(int32_t id);   // -1 when unknown
int Surface_GetHeight(int32_t id);  // -1 when unknown
int Surface_GetTexture(int32_t id);  // -1 when unknown
// Unwinds the surface stack, releases every surface and empties the table
// (before a device reset and at shutdown).
void Surface_FreeAll();
// Surface_FreeAll, ids counted from 0 again, the application surface
// record and the hooks as at process start (engine reset).
void Surface_ResetState();
int Surface_Count();
// The ids of every surface record, in the table's order (ascending).
std::vector<int32_t> Surface_Ids();

// --- the stack ----------------------------------------------------------------
bool Surface_SetTargetExt(int index, int32_t id);
bool Surface_SetTarget(int32_t id);
bool Surface_ResetTarget();
int Surface_StackDepth();
int32_t Surface_BoundTarget(int index);
// Empties the stack without touching the device (tests, game end).
void Surface_ResetStack();

// --- pixels and drawing ---------------------------------------------------------
// A width x height block of the surface at (x, y); the part outside the
// surface is transparent black (logged). Empty when the surface or the
// device is missing or the size is not positive.
std::vector<uint32_t> Surface_ReadPixels(int32_t id, int x, int y, int width, int height);

void Surface_Draw(int32_t id, float x, float y);
void Surface_DrawExt(int32_t id, float x, float y, float xScale, float yScale, float angleDegrees, uint32_t colour,
                     float alpha);
void Surface_DrawStretched(int32_t id, float x, float y, float width, float height, uint32_t colour, float alpha);
// An unknown id shows "Trying to use non-existing surface." and gives false.
bool Surface_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                      float yScale, uint32_t colour, float alpha);
void Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angleDegrees, uint32_t colour1, uint32_t colour2,
                         uint32_t colour3, uint32_t colour4, float alpha);
void Surface_DrawTiled(int32_t id, float x, float y, float xScale, float yScale, bool horizontal, bool vertical,
                       float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                       float alpha);

// Registers the surface, texture and screen built-ins and the buffer
// surface copies.
void InitSurfaceFunctions();

}  // namespace kv
