// The frame's drawing of the current room: the application surface upkeep,
// the pre-draw event, each visible view drawn through its port onto the
// application surface (or the whole room when views are off), the
// post-draw event, the presentation of the application surface in the
// window, the GUI events over it and the mouse cursor sprite.
// DrawTheRoom draws one view: backgrounds, the depth merge of instances,
// tiles and particle systems, foregrounds, and the draw begin/end events.
// Rooms with layers are drawn through the drawLayers hook. Main thread only.
#pragma once
#include <cstdint>

#include "engine/graphics/gr_view_area.h"
#include "engine/resources/room_draw/room_draw_views.h"

namespace kv {

class CRoom;
class CInstance;
struct RoomTile;

constexpr const char* kUnbalancedSurfaceStack =
    "Unbalanced surface stack. You MUST use surface_reset_target() for each set.";

// Draw event subtypes (event kind 8).
enum RoomDrawEvent : int {
  kDrawNormal = 0,
  kDrawGui = 64,
  kDrawBegin = 72,
  kDrawEnd = 73,
  kDrawGuiBegin = 74,
  kDrawGuiEnd = 75,
  kDrawPre = 76,
  kDrawPost = 77,
};

// What the drawing needs from the runner. Unset entries take the defaults
// named; the runner's start-up installs its own (draw_wiring.cpp).
struct RoomDrawHooks {
  bool (*appSurfaceEnabled)() = nullptr;          // default true
  bool (*drawAppSurfaceAutomatically)() = nullptr; // default true
  bool (*keepAspect)() = nullptr;                  // default false: stretched over the window
  uint32_t (*windowColour)() = nullptr;            // 0xBBGGRR, default 0
  int (*cursorSprite)() = nullptr;                 // default -1
  void (*mouseWindowPosition)(int* x, int* y) = nullptr;  // default 0, 0
  int64_t (*frameCounter)() = nullptr;             // default 0
  // Applies the GUI view and stores its draw rectangle; default: the
  // window's area, one GUI unit per pixel.
  void (*applyGuiView)(GR_Rect* drawRect) = nullptr;
  // Where the window area showing the application surface goes (mouse
  // mapping): left, top, right, bottom.
  void (*appSurfaceArea)(int left, int top, int right, int bottom) = nullptr;
  void (*showError)(const char* text) = nullptr;   // default GR_ShowError
  void (*drawLayers)(CRoom* room, const GR_Rect& drawRect) = nullptr;  // rooms with layers
  void (*profilerBegin)(const char* name) = nullptr;
  void (*profilerEnd)() = nullptr;
};
void RoomDraw_SetHooks(const RoomDrawHooks& hooks);
RoomDrawHooks& RoomDraw_Hooks();

// Frame state the drawing keeps and the built-ins read.
struct RoomDrawState {
  PortScale portScale;
  int currentView = 0;
  GR_Rect drawRect;
  int32_t currentViewSurface = -1;
  CInstance* drawingInstance = nullptr;
  bool appSurfaceInUse = false;
  bool appSurfaceWasInUse = false;
  bool guiDrawing = false;
  int32_t appSurfaceDefaultWidth = 0, appSurfaceDefaultHeight = 0;
  int errorsShown = 0;  // unbalanced-stack frames (diagnostics)
};
RoomDrawState& RoomDraw_State();
void RoomDraw_Reset();

// The whole frame (no current room: only the GUI-free upkeep).
void DrawRoom();
// One view's (or the room's) drawing into the current target.
void DrawTheRoom(CRoom* room, const GR_Rect& drawRect);

// Port scales onto the application surface and the per-view upkeep.
void RoomDraw_UpdateViews(CRoom* room);

// One draw event for every drawn instance that has it, from the greatest
// depth down.
void Room_DrawEventPass(CRoom* room, const GR_Rect& drawRect, int subtype);

// How an instance draws itself: its draw event, else its sprite.
void RoomDraw_DrawInstance(CInstance* instance);
// The frame the default draw uses for a subimage of -1 (image_index
// truncated toward zero; floor for the simple draw).
int RoomDraw_DefaultSubimage(float imageIndex);
// A tile, culled against the draw rectangle (inclusive edges).
bool RoomDraw_TileVisible(const RoomTile& tile, const GR_Rect& drawRect);
void RoomDraw_DrawTile(const RoomTile& tile, const GR_Rect& drawRect);

// Draws a surface into the window area, optionally keeping its aspect;
// with `setStates` culling, depth, lighting, fog, blending, alpha test and
// stencil are off for the draw (and the area shown reaches the mouse
// mapping). The frame presents the application surface this way.
void AppSurface_Present(int32_t surface, int x, int y, int width, int height, bool keepAspect, bool setStates);

// Global built-in variables of this module (the background_ and view_
// variables of the current room and view_current): installs their accessors
// where the variable is registered and still a placeholder; returns the
// number installed (one family of GlobalVariables_Install).
int RoomViewVariables_Install();

}  // namespace kv
