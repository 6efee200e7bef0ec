// The runner side of the mouse mapping: mouse_x / mouse_y and the device
// mouse built-ins through the views, the window area of the application
// surface for application_get_position and screen_save, the reset at game
// start, and the window_view(s)_mouse_* built-ins.
#pragma once

namespace kv {

void Runner_InstallViewMapping();

// Game start: the mapping entries emptied and the application surface
// requested again.
void Runner_ResetViewMappings();

}  // namespace kv
