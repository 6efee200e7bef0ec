// The runner's plain message box: the game's display name as its caption,
// an OK button, shown over everything. Headless runs and runs without a
// window print the text on standard error instead.
#pragma once
#include <string>

namespace kv {

// The caption (the display name from the archive header).
void MessageBoxText_SetCaption(const std::string& caption);
const std::string& MessageBoxText_Caption();
// Headless runs never show a box.
void MessageBoxText_SetHeadless(bool headless);
// The default caption and boxes shown again (engine reset).
void MessageBoxText_Reset();

// Leaves exclusive full screen first (the error form's dialog hook), then
// shows the box. Returns true when a box was shown.
bool ShowMessageBoxText(const char* text);

}  // namespace kv
