// The runner side of the game window's services.
#include "engine/runner/startup/window_wiring.h"

#include "engine/graphics/gr_device.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/game_options.h"
#include "engine/base/input/window_input.h"
#include "engine/runner/builtins/window_builtins.h"
#include "engine/runner/loop/main_loop.h"
#include "platform/window/window_services.h"

namespace kv {
namespace {

// Captions change while the frame loop runs.
int RunState() { return Loop().runFlag == 1 ? 2 : 0; }

// Alt+Enter switches full screen when the game's options allow it.
void AltEnter() {
  if (Options().altEnterFullscreen) window::Window_SetFullscreen(!window::Window_GetFullscreen());
}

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
  BuiltinFamilies_Add("Function_Window", RegisterWindowAndDisplay);
}

}  // namespace kv
