// The runner side of cameras and views.
#include "engine/runner/startup/camera_wiring.h"

#include "engine/resources/room_draw/camera_builtins.h"
#include "engine/runner/archive/builtin_families.h"

namespace kv {

void Runner_InstallCameras() { BuiltinFamilies_Add("Camera", InitCameraFunctions); }

}  // namespace kv
