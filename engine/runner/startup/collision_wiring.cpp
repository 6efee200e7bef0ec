// The runner side of collisions.
#include "engine/runner/startup/collision_wiring.h"

#include "engine/resources/sprite_collision_geometry.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/world/collision_services.h"
#include "engine/world/instance_builtins.h"

namespace kv {
namespace {

// The family also installs the instance-list and bounding-box variables:
// families run after the built-in variable table is made.
void InstanceFamily() {
  InitInstanceFunctions();
  InstallCollisionVariableAccessors();
}

}  // namespace

void Runner_InstallCollision() {
  Collision_InstallServices();
  Sprite_InstallCollisionGeometry();
  BuiltinFamilies_Add("Function_Instance", InstanceFamily);
}

}  // namespace kv
