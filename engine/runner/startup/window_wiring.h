// The runner side of the game window's services: the window requests
// recorded in the device's own values, the caption's run state, Alt+Enter,
// and the display and window built-in family.
#pragma once

namespace kv {

void Runner_InstallWindow();

}  // namespace kv
