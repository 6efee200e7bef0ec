// The particle group built-ins: the pending group, making, joining and
// deleting groups, and the groups' queries by slot.
#include "engine/core/builtin_result.h"
#include "engine/data/buffer/buffer.h"
#include "engine/world/physics/particles/particle_system.h"
#include "engine/world/physics/physics_builtin_util.h"
#include "engine/world/physics/physics_builtins.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_world.h"

namespace kv {
namespace {


KV_BUILTIN(F_physics_particle_group_begin) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_group_begin")) {
    w->BeginParticleGroup(ArgToUInt32(args, 0), ArgToUInt32(args, 1), PhysicsArgFloat(args, 2), PhysicsArgFloat(args, 3), PhysicsArgFloat(args, 4), PhysicsArgFloat(args, 5), PhysicsArgFloat(args, 6),
                          PhysicsArgFloat(args, 7), static_cast<uint32_t>(PhysicsArgInt(args, 8)), PhysicsArgFloat(args, 9), PhysicsArgFloat(args, 10), PhysicsArgInt(args, 11));
  }
}
KV_BUILTIN(F_physics_particle_group_circle) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_group_circle")) w->SetParticleGroupCircle(PhysicsArgFloat(args, 0));
}
KV_BUILTIN(F_physics_particle_group_box) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_group_box")) {
    w->SetParticleGroupBox(PhysicsArgFloat(args, 0), PhysicsArgFloat(args, 1));
  }
}
KV_BUILTIN(F_physics_particle_group_polygon) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_group_polygon")) w->SetParticleGroupPolygon();
}
KV_BUILTIN(F_physics_particle_group_add_point) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_group_add_point")) {
    w->AddParticleGroupPoint(PhysicsArgFloat(args, 0), PhysicsArgFloat(args, 1));
  }
}
KV_BUILTIN(F_physics_particle_group_end) {
  Result_Real(result, -1);
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_group_end")) Result_Real(result, w->EndParticleGroup());
}
KV_BUILTIN(F_physics_particle_group_join) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_group_join")) w->JoinParticleGroups(PhysicsArgInt(args, 0), PhysicsArgInt(args, 1));
}
KV_BUILTIN(F_physics_particle_group_delete) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_group_delete")) w->DeleteParticleGroup(PhysicsArgInt(args, 0));
}
KV_BUILTIN(F_physics_particle_group_get_data) {
  Result_Real(result, -1);
  CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_group_get_data");
  Buffer* b = w ? Physics_ParticleBuffer(args, 1) : nullptr;
  const PhysicsParticleGroup* g = b ? w->GroupInSlot(PhysicsArgInt(args, 0)) : nullptr;
  if (g) w->WriteParticleData(*b, ArgToUInt32(args, 2), g->First(), g->First() + g->Count());
}

// A query of the group in the slot: -1 without a world, 0 for a slot out
// of range or free.
template <typename Read>
void Query(RValue& result, RValue* args, const char* name, Read read) {
  Result_Real(result, -1);
  CPhysicsWorld* w = Physics_ParticleWorld(name);
  if (!w) return;
  PhysicsParticleGroup* g = w->GroupInSlot(PhysicsArgInt(args, 0));
  if (!g) {
    Result_Real(result, 0);
    return;
  }
  w->Particles().UpdateStatistics(*g);
  Result_Real(result, read(*g, w->scale));
}

constexpr float kDegrees = 180.0f / kPhysicsPi;

KV_BUILTIN(F_physics_particle_group_count) {
  Query(result, args, "physics_particle_group_count", [](auto& g, float) { return g.Count(); });
}
KV_BUILTIN(F_physics_particle_group_get_mass) {
  Query(result, args, "physics_particle_group_get_mass", [](auto& g, float) { return g.mass; });
}
KV_BUILTIN(F_physics_particle_group_get_inertia) {
  Query(result, args, "physics_particle_group_get_inertia", [](auto& g, float) { return g.inertia; });
}
KV_BUILTIN(F_physics_particle_group_get_centre_x) {
  Query(result, args, "physics_particle_group_get_centre_x", [](auto& g, float s) { return g.centre.x / s; });
}
KV_BUILTIN(F_physics_particle_group_get_centre_y) {
  Query(result, args, "physics_particle_group_get_centre_y", [](auto& g, float s) { return g.centre.y / s; });
}
KV_BUILTIN(F_physics_particle_group_get_vel_x) {
  Query(result, args, "physics_particle_group_get_vel_x", [](auto& g, float s) { return g.linearVelocity.x / s; });
}
KV_BUILTIN(F_physics_particle_group_get_vel_y) {
  Query(result, args, "physics_particle_group_get_vel_y", [](auto& g, float s) { return g.linearVelocity.y / s; });
}
KV_BUILTIN(F_physics_particle_group_get_ang_vel) {
  Query(result, args, "physics_particle_group_get_ang_vel",
        [](auto& g, float) { return g.angularVelocity * kDegrees; });
}
KV_BUILTIN(F_physics_particle_group_get_x) {
  Query(result, args, "physics_particle_group_get_x", [](auto& g, float s) { return g.transform.p.x / s; });
}
KV_BUILTIN(F_physics_particle_group_get_y) {
  Query(result, args, "physics_particle_group_get_y", [](auto& g, float s) { return g.transform.p.y / s; });
}
KV_BUILTIN(F_physics_particle_group_get_angle) {
  Query(result, args, "physics_particle_group_get_angle",
        [](auto& g, float) { return g.transform.q.GetAngle() * kDegrees; });
}
KV_BUILTIN(F_physics_particle_set_group_flags) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_set_group_flags")) {
    w->SetParticleGroupFlags(PhysicsArgInt(args, 0), ArgToUInt32(args, 1));
  }
}
KV_BUILTIN(F_physics_particle_get_group_flags) {
  Query(result, args, "physics_particle_get_group_flags", [](auto& g, float) { return g.groupFlags; });
}

const BuiltinRow kGroupRows[] = {
    {"physics_particle_group_begin", F_physics_particle_group_begin, 12, 0},
    {"physics_particle_group_circle", F_physics_particle_group_circle, 2, 0},
    {"physics_particle_group_box", F_physics_particle_group_box, 3, 0},
    {"physics_particle_group_polygon", F_physics_particle_group_polygon, 1, 0},
    {"physics_particle_group_add_point", F_physics_particle_group_add_point, 3, 0},
    {"physics_particle_group_end", F_physics_particle_group_end, 0, 0},
    {"physics_particle_group_join", F_physics_particle_group_join, 2, 0},
    {"physics_particle_group_delete", F_physics_particle_group_delete, 1, 0},
    {"physics_particle_group_count", F_physics_particle_group_count, 1, 0},
    {"physics_particle_group_get_data", F_physics_particle_group_get_data, 3, 0},
    {"physics_particle_group_get_mass", F_physics_particle_group_get_mass, 1, 0},
    {"physics_particle_group_get_inertia", F_physics_particle_group_get_inertia, 1, 0},
    {"physics_particle_group_get_centre_x", F_physics_particle_group_get_centre_x, 1, 0},
    {"physics_particle_group_get_centre_y", F_physics_particle_group_get_centre_y, 1, 0},
    {"physics_particle_group_get_vel_x", F_physics_particle_group_get_vel_x, 1, 0},
    {"physics_particle_group_get_vel_y", F_physics_particle_group_get_vel_y, 1, 0},
    {"physics_particle_group_get_ang_vel", F_physics_particle_group_get_ang_vel, 1, 0},
    {"physics_particle_group_get_x", F_physics_particle_group_get_x, 1, 0},
    {"physics_particle_group_get_y", F_physics_particle_group_get_y, 1, 0},
    {"physics_particle_group_get_angle", F_physics_particle_group_get_angle, 1, 0},
    {"physics_particle_set_group_flags", F_physics_particle_set_group_flags, 2, 0},
    {"physics_particle_get_group_flags", F_physics_particle_get_group_flags, 1, 0},
};

}  // namespace

void PhysicsBuiltins_RegisterParticleGroups() { RegisterBuiltinRows(kGroupRows); }

}  // namespace kv
