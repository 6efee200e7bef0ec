// The runner side of game and room control.
#include "engine/runner/startup/control_wiring.h"

#include <SDL.h>
#include <sys/resource.h>

#include <string>

#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/commands/game_save.h"
#include "engine/runner/loop/frame_timer.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/timing.h"
#include "engine/world/event_builtins.h"
#include "engine/world/game_builtins.h"
#include "engine/world/timeline_pass.h"
#include "platform/window/main_window.h"

namespace kv {
namespace {

void Sleep(int64_t microseconds) { Timing_Sleep(microseconds); }
double FramesPerSecond() { return FrameTimer().rate; }
void SetFramesPerSecond(double fps) { FrameTimer_SetFPS(fps); }

void* WindowHandle() { return window::MainWindowHandle(); }

// Levels -3 (idle) to 3 (real time) as nice values; a level the process
// may not take (raising needs privileges) leaves the priority as it is.
void SetProgramPriority(int level) {
  static const int kNice[] = {19, 10, 5, 0, -5, -10, -20};
  if (level < -3) level = -3;
  if (level > 3) level = 3;
  setpriority(PRIO_PROCESS, 0, kNice[level + 3]);
}

void SetWindowTitle(const char* text) {
  if (SDL_Window* w = window::MainWindowHandle()) SDL_SetWindowTitle(w, text);
}

// The clipboard needs the video subsystem, which only a windowed run has.
bool ClipboardHasText() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_HasClipboardText() == SDL_TRUE; }
void ClipboardSetText(const char* text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText(text);
}
std::string ClipboardGetText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
  char* text = SDL_GetClipboardText();
  std::string copy = text != nullptr ? text : "";
  SDL_free(text);
  return copy;
}

}  // namespace

void Runner_InstallControl() {
  ControlServices& c = World_ControlServices();
  c.sleepMicroseconds = Sleep;
  c.getFramesPerSecond = FramesPerSecond;
  c.setFramesPerSecond = SetFramesPerSecond;
  c.windowHandle = WindowHandle;
  c.setProgramPriority = SetProgramPriority;
  c.setWindowTitle = SetWindowTitle;
  c.clipboardHasText = ClipboardHasText;
  c.clipboardSetText = ClipboardSetText;
  c.clipboardGetText = ClipboardGetText;
  c.gameSave = GameSave_Save;
  c.gameSaveBuffer = GameSave_SaveBuffer;
  c.gameLoad = GameSave_Load;
  c.gameLoadBuffer = GameSave_LoadBuffer;

  LoopServices& l = Loop_Services();
  l.handleTimelines = HandleTimelines;
  l.applyPendingLoad = [] { GameSave_ApplyPendingLoad(); };

  BuiltinFamilies_Add("Function_Game", Function_Game_Register);
  BuiltinFamilies_Add("Function_Misc", Function_Misc_Register);
}

}  // namespace kv
