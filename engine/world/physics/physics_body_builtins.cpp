// The built-ins on the calling instance's body: forces, impulses, mass,
// debug drawing, the overlap test, fixture removal and fixture materials.
#include "engine/core/builtin_result.h"
#include "engine/world/instance.h"
#include "engine/world/instance_iterator.h"
#include "engine/world/instance_registry.h"
#include "engine/world/physics/physics_builtin_util.h"
#include "engine/world/physics/physics_builtins.h"
#include "engine/world/physics/physics_debug_draw.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_object.h"
#include "engine/world/physics/physics_world.h"

namespace kv {
namespace {


CPhysicsObject* Body(CInstance* self) {
  CPhysicsObject* o = self ? self->physics_object : nullptr;
  if (!o) Physics_Error("%s", kNoBody);
  return o;
}

// The body, then the world, each with its error.
CPhysicsObject* BodyInWorld(CInstance* self, CPhysicsWorld** world) {
  CPhysicsObject* o = Body(self);
  if (!o) return nullptr;
  *world = Physics_RoomWorld();
  if (!*world) {
    Physics_Error("%s", kNoPhysicsWorld);
    return nullptr;
  }
  return o;
}

KV_BUILTIN(F_physics_apply_force) {
  CPhysicsWorld* w = nullptr;
  if (CPhysicsObject* o = BodyInWorld(self, &w)) {
    o->ApplyForce(b2Vec2(PhysicsArgFloat(args, 0) * w->scale, PhysicsArgFloat(args, 1) * w->scale), b2Vec2(PhysicsArgFloat(args, 2), PhysicsArgFloat(args, 3)));
  }
}
KV_BUILTIN(F_physics_apply_impulse) {
  CPhysicsWorld* w = nullptr;
  if (CPhysicsObject* o = BodyInWorld(self, &w)) {
    o->ApplyImpulse(b2Vec2(PhysicsArgFloat(args, 0) * w->scale, PhysicsArgFloat(args, 1) * w->scale), b2Vec2(PhysicsArgFloat(args, 2), PhysicsArgFloat(args, 3)));
  }
}
KV_BUILTIN(F_physics_apply_angular_impulse) {
  CPhysicsWorld* w = nullptr;
  if (CPhysicsObject* o = BodyInWorld(self, &w)) o->ApplyAngularImpulse(PhysicsArgFloat(args, 0));
}
KV_BUILTIN(F_physics_apply_local_force) {
  CPhysicsWorld* w = nullptr;
  if (CPhysicsObject* o = BodyInWorld(self, &w)) {
    o->ApplyLocalForce(b2Vec2(PhysicsArgFloat(args, 0) * w->scale, PhysicsArgFloat(args, 1) * w->scale), b2Vec2(PhysicsArgFloat(args, 2), PhysicsArgFloat(args, 3)));
  }
}
KV_BUILTIN(F_physics_apply_local_impulse) {
  CPhysicsWorld* w = nullptr;
  if (CPhysicsObject* o = BodyInWorld(self, &w)) {
    o->ApplyLocalImpulse(b2Vec2(PhysicsArgFloat(args, 0) * w->scale, PhysicsArgFloat(args, 1) * w->scale), b2Vec2(PhysicsArgFloat(args, 2), PhysicsArgFloat(args, 3)));
  }
}
KV_BUILTIN(F_physics_apply_torque) {
  if (CPhysicsObject* o = Body(self)) o->ApplyTorque(PhysicsArgFloat(args, 0));
}
KV_BUILTIN(F_physics_mass_properties) {
  CPhysicsWorld* w = nullptr;
  if (CPhysicsObject* o = BodyInWorld(self, &w)) {
    o->SetMassData(PhysicsArgFloat(args, 0), PhysicsArgFloat(args, 1) * w->scale, PhysicsArgFloat(args, 2) * w->scale, PhysicsArgFloat(args, 3));
  }
}
KV_BUILTIN(F_physics_draw_debug) {
  CPhysicsWorld* w = Physics_RoomWorld();
  if (!w) {
    Physics_Error("%s", kNoPhysicsWorld);
    return;
  }
  if (self && self->physics_object) PhysicsObject_DebugDraw(*self->physics_object, 1.0f / w->scale);
}
KV_BUILTIN(F_physics_test_overlap) {
  Result_Real(result, 0);
  CPhysicsWorld* w = nullptr;
  if (!BodyInWorld(self, &w)) return;
  int32_t target = PhysicsArgInt(args, 3);
  if (target == -1) target = self->id;
  const float x = PhysicsArgFloat(args, 0) * w->scale, y = PhysicsArgFloat(args, 1) * w->scale;
  const float angle = PhysicsArgFloat(args, 2) * kPhysicsPi / 180.0f;
  CInstanceIterator it;
  it.Init(target, self, self, false);
  for (CInstance* i; (i = it.Current()); it.Advance()) {
    if (Instance_IsLive(i) && w->TestOverlap(self, i, x, y, angle)) {
      Result_Real(result, 1);
      return;
    }
  }
}
KV_BUILTIN(F_physics_remove_fixture) {
  Result_Real(result, -1);
  if (!Physics_RoomWorld()) {
    Physics_Error("%s", kNoWorldToBind);
    return;
  }
  const int32_t id = PhysicsArgInt(args, 1);
  CInstanceIterator it;
  it.Init(PhysicsArgInt(args, 0), self, self, false);
  for (CInstance* i; (i = it.Current()); it.Advance()) {
    if (Instance_IsLive(i) && i->physics_object) Result_Flag(result, i->physics_object->RemoveFixture(id));
  }
}

template <float (CPhysicsObject::*Get)(int32_t) const>
void Getter(RValue& result, CInstance* self, RValue* args) {
  Result_Real(result, -1);
  if (CPhysicsObject* o = Body(self)) Result_Real(result, (o->*Get)(PhysicsArgInt(args, 0)));
}
template <void (CPhysicsObject::*Set)(int32_t, float)>
void Setter(RValue& result, CInstance* self, RValue* args) {
  Result_Real(result, 0);
  if (CPhysicsObject* o = Body(self)) (o->*Set)(PhysicsArgInt(args, 0), PhysicsArgFloat(args, 1));
}

KV_BUILTIN(F_physics_get_friction) { Getter<&CPhysicsObject::GetFixtureFriction>(result, self, args); }
KV_BUILTIN(F_physics_get_density) { Getter<&CPhysicsObject::GetFixtureDensity>(result, self, args); }
KV_BUILTIN(F_physics_get_restitution) { Getter<&CPhysicsObject::GetFixtureRestitution>(result, self, args); }
KV_BUILTIN(F_physics_set_friction) { Setter<&CPhysicsObject::SetFixtureFriction>(result, self, args); }
KV_BUILTIN(F_physics_set_density) { Setter<&CPhysicsObject::SetFixtureDensity>(result, self, args); }
KV_BUILTIN(F_physics_set_restitution) { Setter<&CPhysicsObject::SetFixtureRestitution>(result, self, args); }

const BuiltinRow kBodyRows[] = {
    {"physics_apply_force", F_physics_apply_force, 4, 0},
    {"physics_apply_impulse", F_physics_apply_impulse, 4, 0},
    {"physics_apply_angular_impulse", F_physics_apply_angular_impulse, 1, 0},
    {"physics_apply_local_force", F_physics_apply_local_force, 4, 0},
    {"physics_apply_local_impulse", F_physics_apply_local_impulse, 4, 0},
    {"physics_apply_torque", F_physics_apply_torque, 1, 0},
    {"physics_mass_properties", F_physics_mass_properties, 4, 0},
    {"physics_draw_debug", F_physics_draw_debug, 0, 0},
    {"physics_test_overlap", F_physics_test_overlap, 4, 0},
    {"physics_remove_fixture", F_physics_remove_fixture, 2, 0},
    {"physics_get_friction", F_physics_get_friction, 1, 0},
    {"physics_get_density", F_physics_get_density, 1, 0},
    {"physics_get_restitution", F_physics_get_restitution, 1, 0},
    {"physics_set_friction", F_physics_set_friction, 2, 0},
    {"physics_set_density", F_physics_set_density, 2, 0},
    {"physics_set_restitution", F_physics_set_restitution, 2, 0},
};

}  // namespace

void PhysicsBuiltins_RegisterBodies() { RegisterBuiltinRows(kBodyRows); }

}  // namespace kv
