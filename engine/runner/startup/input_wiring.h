// The runner side of the input passes: which instances the mouse is over,
// window points in room and GUI coordinates for the mouse and gesture
// events, the gestures' clock, and the drawing of the virtual buttons.
#pragma once

namespace kv {

void Runner_InstallInputMapping();

}  // namespace kv
