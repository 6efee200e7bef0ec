// Window, clipboard, priority and game-speed built-ins.
#include "engine/world/game_builtins_misc.h"

#include <string>

#include "engine/core/args.h"
#include "engine/core/error_report.h"
#include "engine/world/game_builtins.h"

namespace kv {
namespace {

const ControlServices& C() { return World_ControlServices(); }

}  // namespace

void F_WindowHandle(RValue& result, CInstance*, CInstance*, int, RValue*) {
  MakePointer(&result, C().windowHandle ? C().windowHandle() : nullptr);
}

void F_WindowDevice(RValue& result, CInstance*, CInstance*, int, RValue*) {
  MakePointer(&result, C().windowDevice ? C().windowDevice() : nullptr);
}

void F_SetProgramPriority(RValue&, CInstance*, CInstance*, int, RValue* args) {
  const int level = ArgToInt32(args, 0);
  if (C().setProgramPriority) C().setProgramPriority(level);
}

void F_SetApplicationTitle(RValue&, CInstance*, CInstance*, int, RValue* args) {
  const char* text = ArgToString(args, 0);
  if (C().setWindowTitle) C().setWindowTitle(text != nullptr ? text : "");
}

void F_ClipboardHasText(RValue& result, CInstance*, CInstance*, int, RValue*) {
  MakeBool(&result, C().clipboardHasText && C().clipboardHasText());
}

void F_ClipboardSetText(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  MakeReal(&result, 0);
  const char* text = ArgToString(args, 0);
  // No text (a value that is not one): the clipboard is left alone.
  if (text != nullptr && C().clipboardSetText) C().clipboardSetText(text);
}

void F_ClipboardGetText(RValue& result, CInstance*, CInstance*, int, RValue*) {
  const std::string text = C().clipboardGetText ? C().clipboardGetText() : std::string();
  MakeString(&result, text.c_str());
}

void F_GameSetSpeed(RValue&, CInstance*, CInstance*, int, RValue* args) {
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

void F_GameGetSpeed(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  const int kind = ArgToInt32(args, 0);
  const double fps = C().getFramesPerSecond ? C().getFramesPerSecond() : 0;
  double speed = 0;
  if (fps > 0) speed = kind == 0 ? fps : 1000000.0 / fps;
  MakeReal(&result, speed);
}

}  // namespace kv
