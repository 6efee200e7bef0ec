#include "engine/world/physics/physics_builtins.h"

namespace kv {

void RegisterPhysicsBuiltins() {
  PhysicsBuiltins_RegisterWorld();
  PhysicsBuiltins_RegisterFixtures();
  PhysicsBuiltins_RegisterBodies();
  PhysicsBuiltins_RegisterJoints();
  PhysicsBuiltins_RegisterParticles();
}

}  // namespace kv
