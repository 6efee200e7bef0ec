#include "engine/runner/startup/view_mapping_wiring.h"

#include "engine/graphics/surface.h"
#include "engine/graphics/surface_internal.h"
#include "engine/resources/room_draw/view_mapping.h"
#include "engine/resources/room_draw/view_mapping_builtins.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/builtins/display_settings.h"
#include "engine/runner/loop/loop_services.h"

namespace kv {
namespace {

// The game-start step that ran before the mapping reset was chained on.
void (*g_previousGameStartReset)() = nullptr;

void ResetLiveRoomsAndMappings() {
  if (g_previousGameStartReset != nullptr) g_previousGameStartReset();
  Runner_ResetViewMappings();
}

// application_get_position wants a position and a size.
void AppSurfaceRectAsSize(int* x, int* y, int* width, int* height) {
  int left = 0, top = 0, right = 0, bottom = 0;
  Window_GetAppSurfaceRect(&left, &top, &right, &bottom);
  *x = left;
  *y = top;
  *width = right - left;
  *height = bottom - top;
}

}  // namespace

void Runner_ResetViewMappings() {
  Window_ResetViewMappings();
  AppSurface_Flags().enabled = true;
}

void Runner_InstallViewMapping() {
  RunnerDisplayHooks& display = RunnerBuiltins_DisplayHooks();
  display.viewsMouseX = Window_ViewsMouseX;
  display.viewsMouseY = Window_ViewsMouseY;
  display.appSurfaceRect = AppSurfaceRectAsSize;
  Surface_Hooks().appSurfaceRect = Window_GetAppSurfaceRect;

  // Chained once: installing again must not chain the reset onto itself.
  LoopServices& loop = Loop_Services();
  if (loop.resetLiveRooms != ResetLiveRoomsAndMappings) {
    g_previousGameStartReset = loop.resetLiveRooms;
    loop.resetLiveRooms = ResetLiveRoomsAndMappings;
  }
  BuiltinFamilies_Add("Window_ViewMapping", InitViewMappingFunctions);
}

}  // namespace kv
