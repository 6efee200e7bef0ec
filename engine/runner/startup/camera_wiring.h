// The runner side of cameras and views: their built-in family, the camera
// hooks of the world model, surface stack and back end, the frame number
// that stamps cached view areas, and the camera block of saved games.
#pragma once

namespace kv {

void Runner_InstallCameras();

}  // namespace kv
