// The runner side of cameras and views.
#include "engine/runner/startup/camera_wiring.h"

#include "engine/resources/room_draw/camera.h"
#include "engine/resources/room_draw/camera_builtins.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/commands/game_save.h"
#include "engine/runner/loop/main_loop.h"

namespace kv {
namespace {

int64_t FrameNumber() { return Loop().frameCount; }
void WriteCameras(IBuffer* buffer) { Camera_Manager().Write(buffer); }
bool ReadCameras(IBuffer* buffer, bool apply) { return Camera_Manager().Read(buffer, apply); }

}  // namespace

void Runner_InstallCameras() {
  BuiltinFamilies_Add("Camera", InitCameraFunctions);
  Camera_InstallHooks();
  Camera_Services().frameNumber = FrameNumber;
  GameSaveServices& save = GameSave_Services();
  save.writeCameras = WriteCameras;
  save.readCameras = ReadCameras;
}

}  // namespace kv
