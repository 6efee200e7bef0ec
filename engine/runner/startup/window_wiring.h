// The runner side of the game window's services: the window requests
// recorded in the device's own values, the caption's run state, Alt+Enter,
// and the display and window built-in family.
#pragma once

namespace kv {

void Runner_InstallWindow();

// The window takes the size the room's views ask for (limited to the
// screen): the display size is set at once and the window follows through
// the resize countdown. Nothing when the size is the window's already.
class CRoom;
void Runner_SetWindowSizeFromViews(CRoom* room);

}  // namespace kv
