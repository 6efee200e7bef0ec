// The display and window built-ins: the desktop's mode and mouse, the
// device switches (vertex feeding, vertical sync, anti-aliasing, timing),
// and the game window (full screen, position, size, caption, colour,
// cursor, limits, monitors). Size, full-screen and display resets are
// requests the frame driver carries out through the change countdown.
#pragma once
#include <string>

namespace kv {

// Registers the display_* built-ins (display_builtins.cpp).
void Display_RegisterBuiltins();
// Registers the window_* built-ins (window_builtins.cpp) except the
// view-mapping ones.
void Window_RegisterBuiltins();

// The caption of the runner's message boxes and dialogs: the game's
// display name at load, then whatever window_set_caption sets.
void Window_SetDialogCaption(const std::string& caption);

// The timing-method switch of display_set_timing_method (0 or 1).
int& Display_TimingMethod();

}  // namespace kv
