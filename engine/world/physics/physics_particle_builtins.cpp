// The particle built-ins on single particles, their data, their drawing
// and the particle system's settings. Each needs the current room's world
// and names itself in the error when there is none.
#include <vector>

#include "engine/core/builtin_result.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_list.h"
#include "engine/world/physics/particles/particle_system.h"
#include "engine/world/physics/physics_builtin_util.h"
#include "engine/world/physics/physics_builtins.h"
#include "engine/world/physics/physics_debug_draw.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_world.h"

namespace kv {

CPhysicsWorld* Physics_ParticleWorld(const char* messageName) {
  CPhysicsWorld* w = Physics_RoomWorld();
  if (!w) Physics_Error("%s() %s", messageName, kNoPhysicsWorld);
  return w;
}

Buffer* Physics_ParticleBuffer(RValue* args, int index) {
  Buffer* b = Buffer_Get(PhysicsArgInt(args, index));
  if (!b) Physics_Error("Illegal Buffer Index");
  return b;
}

namespace {


KV_BUILTIN(F_physics_particle_create) {
  Result_Real(result, -1);
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_create")) {
    Result_Real(result, w->CreateParticle(ArgToUInt32(args, 0), PhysicsArgFloat(args, 1), PhysicsArgFloat(args, 2), PhysicsArgFloat(args, 3), PhysicsArgFloat(args, 4),
                                        static_cast<uint32_t>(PhysicsArgInt(args, 5)), PhysicsArgFloat(args, 6), PhysicsArgInt(args, 7)));
  }
}
KV_BUILTIN(F_physics_particle_delete) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_delete")) w->DeleteParticle(PhysicsArgInt(args, 0));
}
KV_BUILTIN(F_physics_particle_delete_region_circle) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_delete_region_circle")) {
    w->DeleteParticlesInCircle(PhysicsArgFloat(args, 0), PhysicsArgFloat(args, 1), PhysicsArgFloat(args, 2));
  }
}
KV_BUILTIN(F_physics_particle_delete_region_box) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_delete_region_box")) {
    w->DeleteParticlesInBox(PhysicsArgFloat(args, 0), PhysicsArgFloat(args, 1), PhysicsArgFloat(args, 2), PhysicsArgFloat(args, 3));
  }
}
KV_BUILTIN(F_physics_particle_delete_region_poly) {
  CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_delete_region_poly");
  if (!w) return;
  const CDS_List* list = DsList_Get(PhysicsArgInt(args, 0));
  if (!list) {
    Physics_Error("Data structure with index does not exist.");
    return;
  }
  const int32_t n = list->Size();
  if (n < 1) return;
  std::vector<b2Vec2> points;
  for (int32_t i = 0; i + 1 < n; i += 2) {
    points.emplace_back(static_cast<float>(ValueToReal(list->GetItem(i))),
                        static_cast<float>(ValueToReal(list->GetItem(i + 1))));
  }
  w->DeleteParticlesInPolygon(points);
}
KV_BUILTIN(F_physics_particle_set_flags) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_set_flags")) w->SetParticleFlags(PhysicsArgInt(args, 0), ArgToUInt32(args, 1));
}
KV_BUILTIN(F_physics_particle_set_category_flags) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_set_category_flags")) {
    w->SetParticleCategoryFlags(PhysicsArgInt(args, 0), ArgToUInt32(args, 1));
  }
}
KV_BUILTIN(F_physics_particle_draw) {
  CPhysicsWorld* w = Physics_ParticleWorld("physics_particles_draw");
  if (w && Physics_DrawHooks().particles) Physics_DrawHooks().particles(*w, ArgToUInt32(args, 0), PhysicsArgInt(args, 1), PhysicsArgInt(args, 2), PhysicsArgInt(args, 3));
}
KV_BUILTIN(F_physics_particle_draw_ext) {
  CPhysicsWorld* w = Physics_ParticleWorld("physics_particles_draw");
  if (w && Physics_DrawHooks().particlesExt) {
    Physics_DrawHooks().particlesExt(*w, ArgToUInt32(args, 0), PhysicsArgInt(args, 1), PhysicsArgInt(args, 2), PhysicsArgInt(args, 3), PhysicsArgFloat(args, 4), PhysicsArgFloat(args, 5),
                                     PhysicsArgFloat(args, 6) * kPhysicsPi / 180.0f, static_cast<uint32_t>(PhysicsArgInt(args, 7)), PhysicsArgFloat(args, 8));
  }
}
KV_BUILTIN(F_physics_particle_count) {
  Result_Real(result, -1);
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_count")) {
    Result_Real(result, w->ParticlesIfAny() ? w->ParticlesIfAny()->Count() : 0);
  }
}
KV_BUILTIN(F_physics_particle_get_data) {
  Result_Real(result, -1);
  CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_data");
  Buffer* b = w ? Physics_ParticleBuffer(args, 0) : nullptr;
  if (b && w->ParticlesIfAny()) w->WriteParticleData(*b, ArgToUInt32(args, 1), 0, w->ParticlesIfAny()->Count());
}
KV_BUILTIN(F_physics_particle_get_data_particle) {
  Result_Real(result, -1);
  CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_get_data_particle");
  Buffer* b = w ? Physics_ParticleBuffer(args, 1) : nullptr;
  const int32_t index = PhysicsArgInt(args, 0);
  if (b && index < INT32_MAX) w->WriteParticleData(*b, ArgToUInt32(args, 2), index, index + 1);
}

// --- settings ---------------------------------------------------------------------

template <typename Read>
void Setting(RValue& result, const char* name, Read read) {
  Result_Real(result, -1);
  if (CPhysicsWorld* w = Physics_ParticleWorld(name)) Result_Real(result, read(*w, w->Particles()));
}

KV_BUILTIN(F_physics_particle_get_max_count) {
  Setting(result, "physics_particle_max_count", [](CPhysicsWorld&, PhysicsParticleSystem& s) { return s.maxCount; });
}
KV_BUILTIN(F_physics_particle_get_radius) {
  Setting(result, "physics_particle_radius",
          [](CPhysicsWorld& w, PhysicsParticleSystem& s) { return s.Radius() / w.scale; });
}
KV_BUILTIN(F_physics_particle_get_density) {
  Setting(result, "physics_particle_density", [](CPhysicsWorld&, PhysicsParticleSystem& s) { return s.density; });
}
KV_BUILTIN(F_physics_particle_get_damping) {
  Setting(result, "physics_particle_damping", [](CPhysicsWorld&, PhysicsParticleSystem& s) { return s.damping; });
}
KV_BUILTIN(F_physics_particle_get_gravity_scale) {
  Setting(result, "physics_particle_gravity_scale",
          [](CPhysicsWorld&, PhysicsParticleSystem& s) { return s.gravityScale; });
}
KV_BUILTIN(F_physics_particle_set_max_count) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_set_max_count")) w->Particles().maxCount = PhysicsArgInt(args, 0);
}
KV_BUILTIN(F_physics_particle_set_radius) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_set_radius")) {
    w->Particles().SetRadius(PhysicsArgFloat(args, 0) * w->scale);
  }
}
KV_BUILTIN(F_physics_particle_set_density) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_set_density")) w->Particles().density = PhysicsArgFloat(args, 0);
}
KV_BUILTIN(F_physics_particle_set_damping) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_set_damping")) w->Particles().damping = PhysicsArgFloat(args, 0);
}
KV_BUILTIN(F_physics_particle_set_gravity_scale) {
  if (CPhysicsWorld* w = Physics_ParticleWorld("physics_particle_set_gravity_scale")) {
    w->Particles().gravityScale = PhysicsArgFloat(args, 0);
  }
}

const BuiltinRow kParticleRows[] = {
    {"physics_particle_create", F_physics_particle_create, 8, 0},
    {"physics_particle_delete", F_physics_particle_delete, 1, 0},
    {"physics_particle_delete_region_circle", F_physics_particle_delete_region_circle, 3, 0},
    {"physics_particle_delete_region_box", F_physics_particle_delete_region_box, 4, 0},
    {"physics_particle_delete_region_poly", F_physics_particle_delete_region_poly, 1, 0},
    {"physics_particle_set_flags", F_physics_particle_set_flags, 2, 0},
    {"physics_particle_set_category_flags", F_physics_particle_set_category_flags, 2, 0},
    {"physics_particle_draw", F_physics_particle_draw, 4, 0},
    {"physics_particle_draw_ext", F_physics_particle_draw_ext, 9, 0},
    {"physics_particle_count", F_physics_particle_count, 0, 0},
    {"physics_particle_get_data", F_physics_particle_get_data, 2, 0},
    {"physics_particle_get_data_particle", F_physics_particle_get_data_particle, 3, 0},
};

const BuiltinRow kSettingRows[] = {
    {"physics_particle_get_max_count", F_physics_particle_get_max_count, 0, 0},
    {"physics_particle_get_radius", F_physics_particle_get_radius, 0, 0},
    {"physics_particle_get_density", F_physics_particle_get_density, 0, 0},
    {"physics_particle_get_damping", F_physics_particle_get_damping, 0, 0},
    {"physics_particle_get_gravity_scale", F_physics_particle_get_gravity_scale, 0, 0},
    {"physics_particle_set_max_count", F_physics_particle_set_max_count, 1, 0},
    {"physics_particle_set_radius", F_physics_particle_set_radius, 1, 0},
    {"physics_particle_set_density", F_physics_particle_set_density, 1, 0},
    {"physics_particle_set_damping", F_physics_particle_set_damping, 1, 0},
    {"physics_particle_set_gravity_scale", F_physics_particle_set_gravity_scale, 1, 0},
};

}  // namespace

void PhysicsBuiltins_RegisterParticles() {
  RegisterBuiltinRows(kParticleRows);
  PhysicsBuiltins_RegisterParticleGroups();
  RegisterBuiltinRows(kSettingRows);
}

}  // namespace kv
