// The world built-ins: making the room's world, gravity, speed, iterations,
// debug drawing and pausing.
#include "engine/world/physics/physics_builtin_util.h"
#include "engine/world/physics/physics_builtins.h"
#include "engine/world/physics/physics_debug_draw.h"
#include "engine/world/physics/physics_room.h"
#include "engine/world/physics/physics_world.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

// The current room's world after the room and world checks, or null.
CPhysicsWorld* CheckedWorld() {
  if (!World_CurrentRoom()) {
    Physics_Error("%s", kNoRoomForWorld);
    return nullptr;
  }
  CPhysicsWorld* w = Physics_RoomWorld();
  if (!w) Physics_Error("%s", kNoPhysicsWorld);
  return w;
}

KV_BUILTIN(F_physics_world_create) {
  CRoom* room = World_CurrentRoom();
  if (!room) {
    Physics_Error("%s", kNoRoomForWorld);
    return;
  }
  const float scale = PhysicsArgFloat(args, 0);
  const int32_t rate = Physics_FrameRate(*room);
  if (room->physics) {
    room->physics->scale = scale;
    room->physics->updateSpeed = rate;
    return;
  }
  room->physics = new CPhysicsWorld(scale, rate);
}

KV_BUILTIN(F_physics_world_gravity) {
  if (CPhysicsWorld* w = CheckedWorld()) w->SetGravity(PhysicsArgFloat(args, 0), PhysicsArgFloat(args, 1));
}

KV_BUILTIN(F_physics_world_update_speed) {
  if (CPhysicsWorld* w = CheckedWorld()) w->updateSpeed = PhysicsArgInt(args, 0);
}

KV_BUILTIN(F_physics_world_update_iterations) {
  if (CPhysicsWorld* w = CheckedWorld()) w->iterations = PhysicsArgInt(args, 0);
}

KV_BUILTIN(F_physics_world_draw_debug) {
  CPhysicsWorld* w = Physics_RoomWorld();
  if (!w) {
    Physics_Error("%s", kNoPhysicsWorld);
    return;
  }
  PhysicsWorld_DrawDebug(*w, ArgToUInt32(args, 0));
}

KV_BUILTIN(F_physics_pause_enable) {
  if (!World_CurrentRoom()) {
    Physics_Error("%s", kNoRoomForWorld);
    return;
  }
  CPhysicsWorld* w = Physics_RoomWorld();
  if (!w) {
    Physics_Error("physics_pause_enable() %s", kNoPhysicsWorld);
    return;
  }
  w->paused = PhysicsArgBool(args, 0);
}

const BuiltinRow kWorldRows[] = {
    {"physics_world_create", F_physics_world_create, 1, 0},
    {"physics_world_gravity", F_physics_world_gravity, 2, 0},
    {"physics_world_update_speed", F_physics_world_update_speed, 1, 0},
    {"physics_world_update_iterations", F_physics_world_update_iterations, 1, 0},
    {"physics_world_draw_debug", F_physics_world_draw_debug, 1, 0},
    {"physics_pause_enable", F_physics_pause_enable, 1, 0},
};

}  // namespace

void PhysicsBuiltins_RegisterWorld() { RegisterBuiltinRows(kWorldRows); }

}  // namespace kv
