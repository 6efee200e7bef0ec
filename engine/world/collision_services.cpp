// The collision code's hooks into the world services.
#include "engine/world/collision_services.h"

#include "engine/world/bbox.h"
#include "engine/world/collision_pass.h"
#include "engine/world/collision_tests.h"
#include "engine/world/collision_tree.h"
#include "engine/world/world_state.h"

namespace kv {

void Collision_InstallServices() {
  InstanceServices& s = World_InstanceServices();
  s.updateBoundingBox = Instance_RefreshBoundingBox;
  s.collisionInstance = Collision_Instance;
  RoomServices& r = World_RoomServices();
  r.collisionTreePass = CollisionTree_HandleCollision;
  r.collisionTreeDestroy = CollisionTree_Destroy;
  r.collisionTreeRebuild = CollisionTree_Rebuild;
  r.collisionTreeReset = CollisionTree_Reset;
}

}  // namespace kv
