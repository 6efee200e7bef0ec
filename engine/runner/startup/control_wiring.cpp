// The runner side of game and room control.
#include "engine/runner/startup/control_wiring.h"

#include "engine/graphics/gr_device.h"
#include "engine/runner/actions/action_builtins.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/commands/game_save.h"
#include "engine/runner/loop/frame_timer.h"
#include "engine/base/input/io_state.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/native/external_builtins.h"
#include "engine/world/event_builtins.h"
#include "engine/world/game_builtins.h"
#include "engine/world/timeline_pass.h"
#include "platform/window/clipboard.h"
#include "platform/window/main_window.h"
#include "platform/window/process_priority.h"
#include "platform/window/window_services.h"

namespace kv {
namespace {

void Sleep(int64_t microseconds) { Timing_Sleep(microseconds); }
double FramesPerSecond() { return FrameTimer().rate; }
void SetFramesPerSecond(double fps) { FrameTimer_SetFPS(fps); }

// A queued load starts with no pending room change and no input left from
// before it.
void ApplyPendingLoad() {
  if (!GameSave_LoadPending()) return;
  SetPendingRoomCode(kRoomCodeNone);
  IO_Clear();
  GameSave_ApplyPendingLoad();
}

void* WindowHandle() { return window::MainWindowHandle(); }
void* WindowDevice() { return GR_Device(); }

// The external-library built-ins exist only outside the restricted mode.
void ExternalFamily() { ExternalBuiltins_Register(Loader().settings.storeLayer); }

}  // namespace

void Runner_InstallControl() {
  ControlServices& c = World_ControlServices();
  c.sleepMicroseconds = Sleep;
  c.getFramesPerSecond = FramesPerSecond;
  c.setFramesPerSecond = SetFramesPerSecond;
  c.windowHandle = WindowHandle;
  c.windowDevice = WindowDevice;
  c.setProgramPriority = window::Priority_Apply;
  c.setWindowTitle = window::Window_SetTitleBytes;
  c.clipboardHasText = window::Clipboard_HasText;
  c.clipboardSetText = window::Clipboard_SetText;
  c.clipboardGetText = window::Clipboard_GetText;
  c.gameSave = GameSave_Save;
  c.gameSaveBuffer = GameSave_SaveBuffer;
  c.gameLoad = GameSave_Load;
  c.gameLoadBuffer = GameSave_LoadBuffer;

  LoopServices& l = Loop_Services();
  l.handleTimelines = HandleTimelines;
  l.applyPendingLoad = ApplyPendingLoad;

  BuiltinFamilies_Add("Function_Game", Function_Game_Register);
  BuiltinFamilies_Add("Function_Action", Function_Action_Register);
  BuiltinFamilies_Add("Function_Misc", Function_Misc_Register);
  BuiltinFamilies_Add("Function_External", ExternalFamily);
}

}  // namespace kv
