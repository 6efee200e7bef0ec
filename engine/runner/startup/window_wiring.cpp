// The runner side of the game window's services.
#include "engine/runner/startup/window_wiring.h"

#include <algorithm>

#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_font_sheet.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/game_options.h"
#include "engine/base/input/window_input.h"
#include "engine/runner/builtins/window_builtins.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/world/room_record.h"
#include "engine/world/room_views.h"
#include "engine/world/world_state.h"
#include "platform/dialog/dialog_form.h"
#include "platform/window/main_window.h"
#include "platform/window/window_services.h"

namespace kv {
namespace {

// Captions change while the frame loop runs.
int RunState() { return Loop().runFlag == 1 ? 2 : 0; }

// The runner's dialog forms write with the engine's default font: the
// glyphs of the font sheet.
dialogs::FormFont DefaultFontForForms() {
  dialogs::FormFont font;
  font.pixels = GR_FontSheetPixels();
  font.width = kFontSheetWidth;
  font.height = kFontSheetHeight;
  font.first = kFontSheetFirst;
  for (int c = kFontSheetFirst; c <= kFontSheetLast; ++c) {
    const OverlayGlyph g = GR_FontSheetGlyph(c);
    font.glyphs.push_back({g.x, g.y, g.width, g.height});
  }
  return font;
}

// Alt+Enter switches full screen when the game's options allow it.
void AltEnter() {
  if (Options().altEnterFullscreen) window::Window_SetFullscreen(!window::Window_GetFullscreen());
}

}  // namespace

void Runner_SetWindowSizeFromViews(CRoom* room) {
  if (room == nullptr) return;
  int width = 0, height = 0;
  Room_WindowSizeFromViews(*room, &width, &height);
  if (Display_GetWidth() > 0) width = std::min(width, Display_GetWidth());
  if (Display_GetHeight() > 0) height = std::min(height, Display_GetHeight());
  if (width <= 0 || height <= 0) return;
  const bool haveWindow = window::MainWindowHandle() != nullptr;
  const int current = haveWindow ? window::Window_GetClientWidth() : GR_State().backBufferWidth;
  const int currentHeight = haveWindow ? window::Window_GetClientHeight() : GR_State().backBufferHeight;
  if (width == current && height == currentHeight) return;
  GR_SetDisplaySize(width, height);
  // The window follows through the size countdown (the device is reset for
  // the new size when it ends).
  window::Window_SetSize(width, height);
}

namespace {

void RegisterWindowAndDisplay() {
  Display_RegisterBuiltins();
  Window_RegisterBuiltins();
}

}  // namespace

void Runner_InstallWindow() {
  GR_DeviceState& s = GR_State();
  window::WindowDeviceLink link;
  link.fullScreen = &s.fullScreen;
  link.savedWidth = &s.savedWindowedWidth;
  link.savedHeight = &s.savedWindowedHeight;
  link.pendingWidth = &s.pendingWidth;
  link.pendingHeight = &s.pendingHeight;
  link.backBufferWidth = &s.backBufferWidth;
  link.backBufferHeight = &s.backBufferHeight;
  link.keepPosition = &s.keepWindowPosition;
  link.colour = &Options().windowColour;
  window::Window_LinkDevice(link);
  window::Window_SetRunStateReader(RunState);
  IO_WindowHooks().altEnter = AltEnter;
  World_RoomServices().setWindowSizeFromViews = Runner_SetWindowSizeFromViews;
  dialogs::Forms_SetFontSource(DefaultFontForForms);
  BuiltinFamilies_Add("Function_Window", RegisterWindowAndDisplay);
}

}  // namespace kv
