// The camera_* built-ins over the camera manager and the view_* built-ins
// over the current room's view slots.
#pragma once

namespace kv {

void InitCameraFunctions();

}  // namespace kv
