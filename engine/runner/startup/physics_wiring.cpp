// The runner side of physics.
#include "engine/runner/startup/physics_wiring.h"

#include "engine/runner/loop/frame_timer.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/world_state.h"

namespace kv {

void Runner_InstallPhysics() {
  Physics_InstallAssertHandler();
  World_InstanceServices().framesPerSecond = FrameTimer_GetFPS;
}

}  // namespace kv
