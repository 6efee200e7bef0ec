// The joint built-ins: creation of the nine joint kinds between the bodies
// of two instances, motors, values and deletion.
#include "engine/core/builtin_result.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"
#include "engine/world/physics/physics_builtin_util.h"
#include "engine/world/physics/physics_builtins.h"
#include "engine/world/physics/physics_joints.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_object.h"
#include "engine/world/physics/physics_world.h"

namespace kv {
namespace {


// -1 self, -2 other, an object index its first instance, else an id.
CInstance* JointInstance(int32_t target, CInstance* self, CInstance* other) {
  if (target == -1) return self;
  if (target == -2) return other;
  if (target >= 0 && target < 100000) {
    const CObject* o = Object_Get(target);
    return o && o->instances.head ? o->instances.head->instance : nullptr;
  }
  return Instance_Find(target);
}

// The two bodies of a create built-in, with its errors; `name` is the
// message's prefix for an instance without a body.
struct JointBodies {
  CPhysicsWorld* world = nullptr;
  b2Body* a = nullptr;
  b2Body* b = nullptr;
};

bool FindBodies(const char* name, RValue* args, CInstance* self, CInstance* other, JointBodies* out) {
  CInstance* found[2] = {};
  for (int k = 0; k < 2; ++k) {
    const int32_t target = PhysicsArgInt(args, k);
    found[k] = JointInstance(target, self, other);
    if (!found[k]) {
      Physics_Error("Unable to find instance: %d", target);
      return false;
    }
  }
  out->world = Physics_RoomWorld();
  if (!out->world) {
    Physics_Error("%s", kNoPhysicsWorld);
    return false;
  }
  if (!found[0]->physics_object || !found[1]->physics_object) {
    Physics_Error("%s: An instance does not have an associated physics representation", name);
    return false;
  }
  out->a = found[0]->physics_object->Body();
  out->b = found[1]->physics_object->Body();
  return true;
}

b2Vec2 Pixels(RValue* args, int i, float scale) { return b2Vec2(PhysicsArgFloat(args, i) * scale, PhysicsArgFloat(args, i + 1) * scale); }
float Radians(float degrees) { return degrees * kPhysicsPi / 180.0f; }

KV_BUILTIN(F_physics_joint_distance_create) {
  Result_Real(result, -1);
  JointBodies j;
  if (!FindBodies("physics_joint_distance_create", args, self, other, &j)) return;
  const float s = j.world->scale;
  Result_Real(result, PhysicsJoint_CreateDistance(*j.world, j.a, j.b, Pixels(args, 2, s), Pixels(args, 4, s), PhysicsArgBool(args, 6)));
}

KV_BUILTIN(F_physics_joint_rope_create) {
  Result_Real(result, -1);
  JointBodies j;
  if (!FindBodies("physics_rope_distance_create", args, self, other, &j)) return;
  const float s = j.world->scale;
  Result_Real(result, PhysicsJoint_CreateRope(*j.world, j.a, j.b, Pixels(args, 2, s), Pixels(args, 4, s),
                                            PhysicsArgFloat(args, 6) * s, PhysicsArgBool(args, 7)));
}

KV_BUILTIN(F_physics_joint_revolute_create) {
  Result_Real(result, -1);
  JointBodies j;
  if (!FindBodies("physics_joint_revolute_create", args, self, other, &j)) return;
  Result_Real(result, PhysicsJoint_CreateRevolute(*j.world, j.a, j.b, Pixels(args, 2, j.world->scale),
                                                Radians(PhysicsArgFloat(args, 4)), Radians(PhysicsArgFloat(args, 5)), PhysicsArgBool(args, 6), PhysicsArgFloat(args, 7),
                                                PhysicsArgFloat(args, 8), PhysicsArgBool(args, 9), PhysicsArgBool(args, 10)));
}

KV_BUILTIN(F_physics_joint_prismatic_create) {
  Result_Real(result, -1);
  JointBodies j;
  if (!FindBodies("physics_joint_prismatic_create", args, self, other, &j)) return;
  const float s = j.world->scale;
  Result_Real(result, PhysicsJoint_CreatePrismatic(*j.world, j.a, j.b, Pixels(args, 2, s), b2Vec2(PhysicsArgFloat(args, 4), PhysicsArgFloat(args, 5)),
                                                 PhysicsArgFloat(args, 6) * s, PhysicsArgFloat(args, 7) * s, PhysicsArgBool(args, 8), PhysicsArgFloat(args, 9), PhysicsArgFloat(args, 10),
                                                 PhysicsArgBool(args, 11), PhysicsArgBool(args, 12)));
}

KV_BUILTIN(F_physics_joint_pulley_create) {
  Result_Real(result, -1);
  JointBodies j;
  if (!FindBodies("physics_joint_pulley_create", args, self, other, &j)) return;
  const float s = j.world->scale;
  Result_Real(result, PhysicsJoint_CreatePulley(*j.world, j.a, j.b, Pixels(args, 2, s), Pixels(args, 4, s),
                                              b2Vec2(PhysicsArgFloat(args, 6), PhysicsArgFloat(args, 7)), b2Vec2(PhysicsArgFloat(args, 8), PhysicsArgFloat(args, 9)),
                                              PhysicsArgFloat(args, 10), PhysicsArgBool(args, 11)));
}

KV_BUILTIN(F_physics_joint_wheel_create) {
  Result_Real(result, -1);
  JointBodies j;
  if (!FindBodies("physics_joint_wheel_create", args, self, other, &j)) return;
  Result_Real(result, PhysicsJoint_CreateWheel(*j.world, j.a, j.b, Pixels(args, 2, j.world->scale),
                                             b2Vec2(PhysicsArgFloat(args, 4), PhysicsArgFloat(args, 5)), PhysicsArgBool(args, 6), PhysicsArgFloat(args, 7), PhysicsArgFloat(args, 8),
                                             PhysicsArgFloat(args, 9), PhysicsArgFloat(args, 10), PhysicsArgBool(args, 11)));
}

KV_BUILTIN(F_physics_joint_gear_create) {
  Result_Real(result, -1);
  JointBodies j;
  if (!FindBodies("physics_joint_gear_create", args, self, other, &j)) return;
  const CPhysicsJoint* first = PhysicsJoint_Find(PhysicsArgInt(args, 2));
  const CPhysicsJoint* second = PhysicsJoint_Find(PhysicsArgInt(args, 3));
  if (!first || !second) {
    Physics_Error("%s", kNoJoint);
    return;
  }
  Result_Real(result, PhysicsJoint_CreateGear(*j.world, j.a, j.b, *first, *second, PhysicsArgFloat(args, 4)));
}

KV_BUILTIN(F_physics_joint_weld_create) {
  Result_Real(result, -1);
  JointBodies j;
  if (!FindBodies("physics_joint_weld_create", args, self, other, &j)) return;
  Result_Real(result, PhysicsJoint_CreateWeld(*j.world, j.a, j.b, Pixels(args, 2, j.world->scale), -Radians(PhysicsArgFloat(args, 4)),
                                            PhysicsArgFloat(args, 5), PhysicsArgFloat(args, 6), PhysicsArgBool(args, 7)));
}

KV_BUILTIN(F_physics_joint_friction_create) {
  Result_Real(result, -1);
  JointBodies j;
  if (!FindBodies("physics_joint_friction_create", args, self, other, &j)) return;
  Result_Real(result, PhysicsJoint_CreateFriction(*j.world, j.a, j.b, Pixels(args, 2, j.world->scale), PhysicsArgFloat(args, 4),
                                                PhysicsArgFloat(args, 5), PhysicsArgBool(args, 6)));
}

CPhysicsJoint* ExistingJoint(RValue* args) {
  CPhysicsJoint* j = PhysicsJoint_Find(PhysicsArgInt(args, 0));
  if (!j) Physics_Error("%s", kNoJoint);
  return j;
}

KV_BUILTIN(F_physics_joint_enable_motor) {
  if (CPhysicsJoint* j = ExistingJoint(args)) PhysicsJoint_EnableMotor(*j, PhysicsArgBool(args, 1));
}

KV_BUILTIN(F_physics_joint_get_value) {
  if (CPhysicsJoint* j = ExistingJoint(args)) Result_Real(result, PhysicsJoint_GetValue(*j, PhysicsArgInt(args, 1)));
}

KV_BUILTIN(F_physics_joint_set_value) {
  if (CPhysicsJoint* j = ExistingJoint(args)) PhysicsJoint_SetValue(*j, PhysicsArgInt(args, 1), PhysicsArgFloat(args, 2));
}

KV_BUILTIN(F_physics_joint_delete) {
  if (!Physics_RoomWorld()) {
    Physics_Error("%s", kNoPhysicsWorld);
    return;
  }
  PhysicsJoint_Delete(PhysicsArgInt(args, 0));
}

const BuiltinRow kPhysicsJointBuiltins[] = {
    {"physics_joint_distance_create", F_physics_joint_distance_create, 7, 0},
    {"physics_joint_rope_create", F_physics_joint_rope_create, 8, 0},
    {"physics_joint_revolute_create", F_physics_joint_revolute_create, 11, 0},
    {"physics_joint_prismatic_create", F_physics_joint_prismatic_create, 13, 0},
    {"physics_joint_pulley_create", F_physics_joint_pulley_create, 12, 0},
    {"physics_joint_wheel_create", F_physics_joint_wheel_create, 12, 0},
    {"physics_joint_gear_create", F_physics_joint_gear_create, 5, 0},
    {"physics_joint_weld_create", F_physics_joint_weld_create, 8, 0},
    {"physics_joint_friction_create", F_physics_joint_friction_create, 7, 0},
    {"physics_joint_enable_motor", F_physics_joint_enable_motor, 2, 0},
    {"physics_joint_get_value", F_physics_joint_get_value, 2, 0},
    {"physics_joint_set_value", F_physics_joint_set_value, 3, 0},
    {"physics_joint_delete", F_physics_joint_delete, 1, 0},
};

}  // namespace

void PhysicsBuiltins_RegisterJoints() { RegisterBuiltinRows(kPhysicsJointBuiltins); }

}  // namespace kv
