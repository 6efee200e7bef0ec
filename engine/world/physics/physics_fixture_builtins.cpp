// The fixture definition built-ins: making, setting, shaping, binding and
// deleting definitions.
#include "engine/core/builtin_result.h"
#include "engine/world/instance.h"
#include "engine/world/instance_iterator.h"
#include "engine/world/instance_registry.h"
#include "engine/world/physics/physics_builtin_util.h"
#include "engine/world/physics/physics_builtins.h"
#include "engine/world/physics/physics_fixture.h"
#include "engine/world/physics/physics_world.h"

namespace kv {
namespace {


CPhysicsFixture* Definition(RValue* args) {
  CPhysicsFixture* d = PhysicsFixture_Find(PhysicsArgInt(args, 0));
  if (!d) Physics_Error("%s", kNoFixture);
  return d;
}

// The definition and the world's scale, for the shapes given in pixels.
CPhysicsFixture* DefinitionWithWorld(RValue* args, float* scale) {
  CPhysicsFixture* d = Definition(args);
  if (!d) return nullptr;
  const CPhysicsWorld* w = Physics_RoomWorld();
  if (!w) {
    Physics_Error("%s", kNoPhysicsWorld);
    return nullptr;
  }
  *scale = w->scale;
  return d;
}

KV_BUILTIN(F_physics_fixture_create) { Result_Real(result, PhysicsFixture_New()->id); }

KV_BUILTIN(F_physics_fixture_set_kinematic) {
  if (CPhysicsFixture* d = Definition(args)) d->kinematic = true;
}
KV_BUILTIN(F_physics_fixture_set_awake) {
  if (CPhysicsFixture* d = Definition(args)) d->awake = PhysicsArgBool(args, 1);
}
KV_BUILTIN(F_physics_fixture_set_density) {
  if (CPhysicsFixture* d = Definition(args)) d->definition.density = PhysicsArgFloat(args, 1);
}
KV_BUILTIN(F_physics_fixture_set_restitution) {
  if (CPhysicsFixture* d = Definition(args)) d->definition.restitution = PhysicsArgFloat(args, 1);
}
KV_BUILTIN(F_physics_fixture_set_friction) {
  if (CPhysicsFixture* d = Definition(args)) d->definition.friction = PhysicsArgFloat(args, 1);
}
KV_BUILTIN(F_physics_fixture_set_collision_group) {
  if (CPhysicsFixture* d = Definition(args)) d->definition.filter.groupIndex = static_cast<int16_t>(PhysicsArgInt(args, 1));
}
KV_BUILTIN(F_physics_fixture_set_sensor) {
  if (CPhysicsFixture* d = Definition(args)) d->definition.isSensor = PhysicsArgBool(args, 1);
}
KV_BUILTIN(F_physics_fixture_set_linear_damping) {
  if (CPhysicsFixture* d = Definition(args)) d->linearDamping = PhysicsArgFloat(args, 1);
}
KV_BUILTIN(F_physics_fixture_set_angular_damping) {
  if (CPhysicsFixture* d = Definition(args)) d->angularDamping = PhysicsArgFloat(args, 1);
}

KV_BUILTIN(F_physics_fixture_set_circle_shape) {
  float s = 0;
  if (CPhysicsFixture* d = DefinitionWithWorld(args, &s)) d->SetCircleShape(PhysicsArgFloat(args, 1) * s);
}
KV_BUILTIN(F_physics_fixture_set_box_shape) {
  float s = 0;
  if (CPhysicsFixture* d = DefinitionWithWorld(args, &s)) d->SetBoxShape(PhysicsArgFloat(args, 1) * s, PhysicsArgFloat(args, 2) * s);
}
KV_BUILTIN(F_physics_fixture_set_edge_shape) {
  float s = 0;
  if (CPhysicsFixture* d = DefinitionWithWorld(args, &s)) {
    d->SetEdgeShape(PhysicsArgFloat(args, 1) * s, PhysicsArgFloat(args, 2) * s, PhysicsArgFloat(args, 3) * s, PhysicsArgFloat(args, 4) * s);
  }
}
KV_BUILTIN(F_physics_fixture_set_polygon_shape) {
  if (CPhysicsFixture* d = Definition(args)) d->BeginPolygonShape();
}
KV_BUILTIN(F_physics_fixture_set_chain_shape) {
  if (CPhysicsFixture* d = Definition(args)) d->BeginChainShape(PhysicsArgBool(args, 1));
}
KV_BUILTIN(F_physics_fixture_add_point) {
  float s = 0;
  CPhysicsFixture* d = DefinitionWithWorld(args, &s);
  if (d && !d->AddPoint(PhysicsArgFloat(args, 1) * s, PhysicsArgFloat(args, 2) * s)) Physics_Error("%s", kBadPolygon);
}

// Binds to every live instance of the target; the last bind's answer.
void Bind(RValue& result, CInstance* self, RValue* args, float xOffset, float yOffset) {
  Result_Real(result, -1);
  CPhysicsFixture* d = PhysicsFixture_Find(PhysicsArgInt(args, 0));
  if (!d) {
    Physics_Error("%s", kNoFixture);
    return;
  }
  CPhysicsWorld* w = Physics_RoomWorld();
  if (!w) {
    Physics_Error("%s", kNoWorldToBind);
    return;
  }
  CInstanceIterator it;
  it.Init(PhysicsArgInt(args, 1), self, self, false);
  for (CInstance* i; (i = it.Current()); it.Advance()) {
    if (Instance_IsLive(i)) Result_Real(result, w->BindFixture(*d, i, xOffset, yOffset));
  }
}

KV_BUILTIN(F_physics_fixture_bind) { Bind(result, self, args, 0, 0); }
KV_BUILTIN(F_physics_fixture_bind_ext) { Bind(result, self, args, PhysicsArgFloat(args, 2), PhysicsArgFloat(args, 3)); }
KV_BUILTIN(F_physics_fixture_delete) { PhysicsFixture_Delete(PhysicsArgInt(args, 0)); }

const BuiltinRow kFixtureRows[] = {
    {"physics_fixture_create", F_physics_fixture_create, 0, 0},
    {"physics_fixture_set_kinematic", F_physics_fixture_set_kinematic, 1, 0},
    {"physics_fixture_set_awake", F_physics_fixture_set_awake, 2, 0},
    {"physics_fixture_set_density", F_physics_fixture_set_density, 2, 0},
    {"physics_fixture_set_restitution", F_physics_fixture_set_restitution, 2, 0},
    {"physics_fixture_set_friction", F_physics_fixture_set_friction, 2, 0},
    {"physics_fixture_set_collision_group", F_physics_fixture_set_collision_group, 2, 0},
    {"physics_fixture_set_sensor", F_physics_fixture_set_sensor, 2, 0},
    {"physics_fixture_set_linear_damping", F_physics_fixture_set_linear_damping, 2, 0},
    {"physics_fixture_set_angular_damping", F_physics_fixture_set_angular_damping, 2, 0},
    {"physics_fixture_set_circle_shape", F_physics_fixture_set_circle_shape, 2, 0},
    {"physics_fixture_set_box_shape", F_physics_fixture_set_box_shape, 3, 0},
    {"physics_fixture_set_edge_shape", F_physics_fixture_set_edge_shape, 5, 0},
    {"physics_fixture_set_polygon_shape", F_physics_fixture_set_polygon_shape, 1, 0},
    {"physics_fixture_set_chain_shape", F_physics_fixture_set_chain_shape, 2, 0},
    {"physics_fixture_add_point", F_physics_fixture_add_point, 3, 0},
    {"physics_fixture_bind", F_physics_fixture_bind, 2, 0},
    {"physics_fixture_bind_ext", F_physics_fixture_bind_ext, 4, 0},
    {"physics_fixture_delete", F_physics_fixture_delete, 1, 0},
};

}  // namespace

void PhysicsBuiltins_RegisterFixtures() { RegisterBuiltinRows(kFixtureRows); }

}  // namespace kv
