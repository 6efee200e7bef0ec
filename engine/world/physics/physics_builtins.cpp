#include "engine/world/physics/physics_builtins.h"

namespace kv {

void RegisterPhysicsBuiltins() { PhysicsBuiltins_RegisterJoints(); }

}  // namespace kv
