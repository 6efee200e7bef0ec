// The window, clipboard, priority and game-speed built-ins that
// Function_Misc_Register enters (the routines reach the window back end
// and the game-speed timer through ControlServices, game_builtins.h).
#pragma once

#include "engine/core/builtin_function.h"

namespace kv {

// window_handle, window_device: pointer values (0 without a window).
void F_WindowHandle(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_WindowDevice(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// set_program_priority (level -3 .. 3), set_application_title (text).
void F_SetProgramPriority(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_SetApplicationTitle(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// clipboard_has_text (bool), clipboard_set_text (text), clipboard_get_text
// (string, empty without a clipboard).
void F_ClipboardHasText(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_ClipboardSetText(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_ClipboardGetText(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// game_set_speed (value, kind): a negative value is the non-fatal error
// "game_set_speed() - game time can't run backwards"; 0 stops the timer's
// pacing whatever the kind; kind 0 frames per second, kind 1 microseconds
// per frame; other kinds nothing.
void F_GameSetSpeed(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// game_get_speed (kind): 0 without a speed; kind 0 frames per second, any
// other microseconds per frame.
void F_GameGetSpeed(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

}  // namespace kv
