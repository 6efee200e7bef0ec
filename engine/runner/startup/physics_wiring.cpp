// The runner side of physics.
#include "engine/runner/startup/physics_wiring.h"

#include "engine/resources/physics_draw/physics_draw.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/loop/frame_timer.h"
#include "engine/world/physics/physics_builtins.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/world_state.h"

namespace kv {

void Runner_InstallPhysics() {
  Physics_InstallAssertHandler();
  World_InstanceServices().framesPerSecond = FrameTimer_GetFPS;
  PhysicsDraw_Install();
  BuiltinFamilies_Add("Function_Physics", RegisterPhysicsBuiltins);
}

}  // namespace kv
