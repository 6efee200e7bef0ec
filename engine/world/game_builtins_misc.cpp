// Window, clipboard, priority and game-speed built-ins.
#include "engine/world/game_builtins_misc.h"

#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/world/game_builtins.h"

namespace kv {
namespace {

const ControlServices& C() { return World_ControlServices(); }

}  // namespace

KV_BUILTIN(F_WindowHandle) {
  MakePointer(&result, C().windowHandle ? C().windowHandle() : nullptr);
}

KV_BUILTIN(F_WindowDevice) {
  MakePointer(&result, C().windowDevice ? C().windowDevice() : nullptr);
}

KV_BUILTIN(F_SetProgramPriority) {
  const int level = ArgToInt32(args, 0);
  if (C().setProgramPriority) C().setProgramPriority(level);
}

KV_BUILTIN(F_SetApplicationTitle) {
  const char* text = ArgToString(args, 0);
  if (C().setWindowTitle) C().setWindowTitle(text != nullptr ? text : "");
}

KV_BUILTIN(F_ClipboardHasText) {
  Result_Bool(result, C().clipboardHasText && C().clipboardHasText());
}

KV_BUILTIN(F_ClipboardSetText) {
  Result_Real(result, 0);
  const char* text = ArgToString(args, 0);
  // No text (a value that is not one): the clipboard is left alone.
  if (text != nullptr && C().clipboardSetText) C().clipboardSetText(text);
}

KV_BUILTIN(F_ClipboardGetText) {
  const std::string text = C().clipboardGetText ? C().clipboardGetText() : std::string();
  Result_String(result, text.c_str());
}

KV_BUILTIN(F_GameSetSpeed) {
  const double value = ArgToReal(args, 0);
  const int kind = ArgToInt32(args, 1);
  if (value < 0) {
    ShowErrorMessage("game_set_speed() - game time can't run backwards", false);
    return;
  }
  double fps;
  if (value == 0) {
    fps = 0;  // no pacing, whatever the kind (never a division by zero)
  } else if (kind == 0) {
    fps = value;
  } else if (kind == 1) {
    fps = 1000000.0 / value;
  } else {
    return;
  }
  if (C().setFramesPerSecond) C().setFramesPerSecond(fps);
}

KV_BUILTIN(F_GameGetSpeed) {
  const int kind = ArgToInt32(args, 0);
  const double fps = C().getFramesPerSecond ? C().getFramesPerSecond() : 0;
  double speed = 0;
  if (fps > 0) speed = kind == 0 ? fps : 1000000.0 / fps;
  Result_Real(result, speed);
}

}  // namespace kv
