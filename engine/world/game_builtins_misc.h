// The window, clipboard, priority and game-speed built-ins that
// Function_Misc_Register enters (the routines reach the window back end
// and the game-speed timer through ControlServices, game_builtins.h).
#pragma once

#include "engine/core/builtin_function.h"

namespace kv {

// window_handle, window_device: pointer values (0 without a window).
KV_BUILTIN(F_WindowHandle);
KV_BUILTIN(F_WindowDevice);
// set_program_priority (level -3 .. 3), set_application_title (text).
KV_BUILTIN(F_SetProgramPriority);
KV_BUILTIN(F_SetApplicationTitle);
// clipboard_has_text (bool), clipboard_set_text (text), clipboard_get_text
// (string, empty without a clipboard).
KV_BUILTIN(F_ClipboardHasText);
KV_BUILTIN(F_ClipboardSetText);
KV_BUILTIN(F_ClipboardGetText);
// game_set_speed (value, kind): a negative value is the non-fatal error
// "game_set_speed() - game time can't run backwards"; 0 stops the timer's
// pacing whatever the kind; kind 0 frames per second, kind 1 microseconds
// per frame; other kinds nothing.
KV_BUILTIN(F_GameSetSpeed);
// game_get_speed (kind): 0 without a speed; kind 0 frames per second, any
// other microseconds per frame.
KV_BUILTIN(F_GameGetSpeed);

}  // namespace kv
