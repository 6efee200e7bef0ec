// Connects the collision code to the world's service hooks.
#pragma once

namespace kv {

// Installs into World_InstanceServices the bounding-box refresh
// (Instance_RefreshBoundingBox) and the instance overlap test
// (Collision_Instance), and into World_RoomServices the collision-tree
// pass, destroy, rebuild and reset. Called once at start-up.
void Collision_InstallServices();

}  // namespace kv
