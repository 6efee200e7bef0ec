#include "engine/runner/startup/draw_wiring.h"

#include <cmath>

#include "engine/core/error_report.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/surface.h"
#include "engine/resources/fonts/text_draw.h"
#include "engine/resources/room_draw/draw_image_builtins.h"
#include "engine/services/async/highscore_builtins.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/resources/room_draw/text_builtins.h"
#include "engine/resources/room_draw/tile_builtins.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/game_options.h"
#include "engine/base/input/io_state.h"
#include "engine/runner/builtins/display_settings.h"
#include "engine/runner/commands/game_values.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/world/room_views.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

bool AppSurfaceEnabled() { return AppSurface_Flags().enabled; }
bool DrawAutomatically() { return AppSurface_Flags().drawAutomatically; }
bool KeepAspect() { return GR_State().keepAspect; }
uint32_t WindowColour() { return Options().windowColour; }
int CursorSprite() { return Game_Values().cursorSprite; }
void MousePosition(int* x, int* y) {
  *x = IO_MouseX(0);
  *y = IO_MouseY(0);
}
int64_t FrameCounter() { return Loop().frameCount; }
void ShowDrawError(const char* text) { ShowError(text, false); }
bool GuiViewActive() { return RoomDraw_State().guiDrawing; }
// Without a device (a headless run with no renderer) only the views move
// (and are recorded for the mouse mapping).
void DrawStage() {
  if (GR_Device() == nullptr) {
    if (World_CurrentRoom() != nullptr) RoomDraw_UpdateViews(World_CurrentRoom());
    return;
  }
  DrawRoom();
}
void ReapplyGuiView() {
  GR_Rect rect;
  Runner_ApplyGuiView(&rect);
}
// application_surface_enable while enabled: the surface's present size is
// the one it gets back when it is enabled again.
void RecordAppSurfaceSize() {
  const AppSurfaceState& app = Surface_AppSurface();
  if (app.width <= 0 || app.height <= 0) return;
  RoomDraw_State().appSurfaceDefaultWidth = app.width;
  RoomDraw_State().appSurfaceDefaultHeight = app.height;
}
// draw_highscore: text in the current font, colour and alignment.
void HighScoreText(float x, float y, const char* text) { GR_Text_Draw(x, y, text, -1, -1); }
float HighScoreTextWidth(const char* text) { return static_cast<float>(GR_Text_Width(text, -1, -1)); }

}  // namespace

void Runner_GuiScaleAndOffset(float* scaleX, float* scaleY, float* left, float* top) {
  const int ww = Display_BackBufferWidth(), wh = Display_BackBufferHeight();
  const AppSurfaceState& app = Surface_AppSurface();
  const bool haveApp = app.id != kNoApplicationSurface && Surface_Exists(app.id);
  const GuiDisplaySettings& gui = Gui_Settings();
  const float guiW = static_cast<float>(gui.guiWidth >= 0 ? gui.guiWidth : (haveApp ? app.width : ww));
  const float guiH = static_cast<float>(gui.guiHeight >= 0 ? gui.guiHeight : (haveApp ? app.height : wh));
  int ax = 0, ay = 0, aw = ww, ah = wh;
  Display_AppSurfaceRect(&ax, &ay, &aw, &ah);
  float sx = 1, sy = 1, x0 = 0, y0 = 0;
  if (!gui.maximise) {
    // The GUI space covers the area showing the application surface.
    sx = guiW > 0 ? static_cast<float>(aw) / guiW : 1;
    sy = guiH > 0 ? static_cast<float>(ah) / guiH : 1;
    x0 = static_cast<float>(ax);
    y0 = static_cast<float>(ay);
  } else {
    sx = gui.scaleX != 0 ? gui.scaleX : 1;
    sy = gui.scaleY != 0 ? gui.scaleY : 1;
    if (gui.offsetX != kGuiOffsetNotGiven && gui.offsetX >= 0) x0 = gui.offsetX;
    if (gui.offsetY != kGuiOffsetNotGiven && gui.offsetY >= 0) y0 = gui.offsetY;
  }
  *scaleX = sx;
  *scaleY = sy;
  *left = x0;
  *top = y0;
}

void Runner_ApplyGuiView(GR_Rect* drawRect) {
  const int ww = Display_BackBufferWidth(), wh = Display_BackBufferHeight();
  GR_D3D_SetViewport(0, 0, ww, wh);
  float sx = 1, sy = 1, left = 0, top = 0;
  Runner_GuiScaleAndOffset(&sx, &sy, &left, &top);
  // The window (in GUI units) seen from the GUI origin.
  const float viewX = -left / sx, viewY = -top / sy;
  const float viewW = static_cast<float>(ww) / sx, viewH = static_cast<float>(wh) / sy;
  GR_SetViewArea(viewX, viewY, viewW, viewH, 0);
  drawRect->left = static_cast<int>(std::floor(viewX));
  drawRect->top = static_cast<int>(std::floor(viewY));
  drawRect->right = static_cast<int>(std::ceil(viewX + viewW));
  drawRect->bottom = static_cast<int>(std::ceil(viewY + viewH));
}

void Runner_InstallDrawing() {
  RoomDrawHooks hooks;
  hooks.appSurfaceEnabled = AppSurfaceEnabled;
  hooks.drawAppSurfaceAutomatically = DrawAutomatically;
  hooks.keepAspect = KeepAspect;
  hooks.windowColour = WindowColour;
  hooks.cursorSprite = CursorSprite;
  hooks.mouseWindowPosition = MousePosition;
  hooks.frameCounter = FrameCounter;
  hooks.applyGuiView = Runner_ApplyGuiView;
  hooks.showError = ShowDrawError;
  RoomDraw_SetHooks(hooks);
  RunnerDisplayHooks& display = RunnerBuiltins_DisplayHooks();
  display.guiViewActive = GuiViewActive;
  display.applyGuiView = ReapplyGuiView;
  display.recordAppSurfaceSize = RecordAppSurfaceSize;
  // A target popped during the GUI pass brings the GUI view back.
  Surface_Hooks().guiDrawing = GuiViewActive;
  Surface_Hooks().applyGuiView = ReapplyGuiView;
  GetHighScoreDrawHooks().drawText = HighScoreText;
  GetHighScoreDrawHooks().textWidth = HighScoreTextWidth;
  Loop_Services().drawRoom = DrawStage;
  BuiltinFamilies_Add("Function_Draw_Images", InitDrawImageFunctions);
  BuiltinFamilies_Add("Function_Tiles", InitTileFunctions);
  BuiltinFamilies_Add("Function_Text_Draw", InitTextDrawFunctions);
}

}  // namespace kv
