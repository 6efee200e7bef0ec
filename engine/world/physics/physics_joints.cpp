// The joint registry and joint creation.
#include "engine/world/physics/physics_joints.h"

#include <map>
#include <utility>

#include "engine/world/physics/physics_joint_spring.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_world.h"

namespace kv {
namespace {

struct Registry {
  std::map<int32_t, CPhysicsJoint> byId;
  int32_t lastId = 0;
  int32_t gears = 0;  // gear entries, which depend on other joints
};

Registry& R() {
  static Registry registry;
  return registry;
}

int32_t Register(CPhysicsWorld& world, const b2JointDef& def, PhysicsJointKind kind, float frequency = 0,
                 float dampingRatio = 0) {
  Registry& r = R();
  CPhysicsJoint entry;
  entry.world = &world;
  entry.id = ++r.lastId;
  entry.kind = kind;
  entry.frequency = frequency;
  entry.dampingRatio = dampingRatio;
  entry.joint = world.World().CreateJoint(&def);
  entry.joint->GetUserData().pointer = static_cast<uintptr_t>(entry.id);
  if (kind == PhysicsJointKind::kGear) ++r.gears;
  r.byId.emplace(entry.id, entry);
  return entry.id;
}

// Every creation wakes both bodies first; the library refuses a joint of a
// body with itself.
bool Prepare(b2Body* a, b2Body* b, b2JointDef& def, bool collide) {
  if (!a || !b) return false;
  if (a == b) {
    Physics_AssertHandler(false, "def->bodyA != def->bodyB");
    return false;
  }
  a->SetAwake(true);
  b->SetAwake(true);
  def.collideConnected = collide;
  return true;
}

void DestroyEntry(std::map<int32_t, CPhysicsJoint>::iterator it) {
  Registry& r = R();
  CPhysicsJoint entry = it->second;
  r.byId.erase(it);
  if (entry.kind == PhysicsJointKind::kGear) --r.gears;
  // A gear joint reads the joints it couples: it goes before them.
  if (r.gears > 0 && (entry.kind == PhysicsJointKind::kRevolute || entry.kind == PhysicsJointKind::kPrismatic)) {
    for (auto g = r.byId.begin(); g != r.byId.end();) {
      auto* gear = g->second.kind == PhysicsJointKind::kGear ? static_cast<b2GearJoint*>(g->second.joint) : nullptr;
      if (gear && (gear->GetJoint1() == entry.joint || gear->GetJoint2() == entry.joint)) {
        DestroyEntry(g);
        g = r.byId.begin();  // the map changed
      } else {
        ++g;
      }
    }
  }
  entry.world->World().DestroyJoint(entry.joint);
}

}  // namespace

// --- registry -------------------------------------------------------------------

CPhysicsJoint* PhysicsJoint_Find(int32_t id) {
  auto it = R().byId.find(id);
  return it == R().byId.end() ? nullptr : &it->second;
}

CPhysicsJoint* PhysicsJoint_FindByJoint(const b2Joint* joint) {
  if (!joint) return nullptr;
  CPhysicsJoint* e = PhysicsJoint_Find(static_cast<int32_t>(const_cast<b2Joint*>(joint)->GetUserData().pointer));
  return e && e->joint == joint ? e : nullptr;
}

bool PhysicsJoint_Delete(int32_t id) {
  auto it = R().byId.find(id);
  if (it == R().byId.end()) return false;
  DestroyEntry(it);
  return true;
}

bool PhysicsJoint_DeleteLibraryJoint(b2Joint* joint) {
  const CPhysicsJoint* e = PhysicsJoint_FindByJoint(joint);
  return e && PhysicsJoint_Delete(e->id);
}

void PhysicsJoint_DeleteAll(CPhysicsWorld& world) {
  while (b2Joint* j = world.World().GetJointList()) {
    if (!PhysicsJoint_DeleteLibraryJoint(j)) world.World().DestroyJoint(j);
  }
}

void PhysicsJoint_ForgetWorld(const CPhysicsWorld& world) {
  Registry& r = R();
  for (auto it = r.byId.begin(); it != r.byId.end();) {
    if (it->second.world != &world) {
      ++it;
      continue;
    }
    if (it->second.kind == PhysicsJointKind::kGear) --r.gears;
    it = r.byId.erase(it);
  }
}

void PhysicsJoint_ResetRegistry() { R() = Registry{}; }

int32_t PhysicsJoint_Count() { return static_cast<int32_t>(R().byId.size()); }

// --- creation ----------------------------------------------------------------------

int32_t PhysicsJoint_CreateDistance(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB,
                                    bool collide) {
  b2DistanceJointDef def;
  if (!Prepare(a, b, def, collide)) return -1;
  def.Initialize(a, b, anchorA, anchorB);
  def.stiffness = 0;
  def.damping = 0;
  return Register(world, def, PhysicsJointKind::kDistance);
}

int32_t PhysicsJoint_CreateRope(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB,
                                float maxLength, bool collide) {
  b2DistanceJointDef def;
  if (!Prepare(a, b, def, collide)) return -1;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = a->GetLocalPoint(anchorA);
  def.localAnchorB = b->GetLocalPoint(anchorB);
  def.length = maxLength;
  def.minLength = 0;  // slack below the maximum
  def.maxLength = maxLength;
  def.stiffness = 0;
  def.damping = 0;
  return Register(world, def, PhysicsJointKind::kRope);
}

int32_t PhysicsJoint_CreateRevolute(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchor, float lower,
                                    float upper, bool enableLimit, float maxMotorTorque, float motorSpeed,
                                    bool enableMotor, bool collide) {
  b2RevoluteJointDef def;
  if (!Prepare(a, b, def, collide)) return -1;
  def.Initialize(a, b, anchor);
  def.lowerAngle = lower;
  def.upperAngle = upper;
  def.enableLimit = enableLimit;
  def.maxMotorTorque = maxMotorTorque;
  def.motorSpeed = motorSpeed;
  def.enableMotor = enableMotor;
  return Register(world, def, PhysicsJointKind::kRevolute);
}

int32_t PhysicsJoint_CreatePrismatic(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchor, b2Vec2 axis,
                                     float lower, float upper, bool enableLimit, float maxMotorForce,
                                     float motorSpeed, bool enableMotor, bool collide) {
  b2PrismaticJointDef def;
  if (!Prepare(a, b, def, collide)) return -1;
  def.Initialize(a, b, anchor, axis);
  if (!(lower <= upper)) {
    Physics_AssertHandler(false, "def->lowerTranslation <= def->upperTranslation");
    std::swap(lower, upper);
  }
  def.lowerTranslation = lower;
  def.upperTranslation = upper;
  def.enableLimit = enableLimit;
  def.maxMotorForce = maxMotorForce;
  def.motorSpeed = motorSpeed;
  def.enableMotor = enableMotor;
  return Register(world, def, PhysicsJointKind::kPrismatic);
}

int32_t PhysicsJoint_CreatePulley(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 groundA, b2Vec2 groundB,
                                  b2Vec2 localA, b2Vec2 localB, float ratio, bool collide) {
  b2PulleyJointDef def;
  if (!Prepare(a, b, def, collide)) return -1;
  if (!(ratio > b2_epsilon)) {
    Physics_AssertHandler(false, "ratio > b2_epsilon");
    return -1;
  }
  def.Initialize(a, b, groundA, groundB, a->GetWorldPoint(localA), b->GetWorldPoint(localB), ratio);
  return Register(world, def, PhysicsJointKind::kPulley);
}

int32_t PhysicsJoint_CreateWheel(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchor, b2Vec2 axis,
                                 bool enableMotor, float maxMotorTorque, float motorSpeed, float frequency,
                                 float dampingRatio, bool collide) {
  b2WheelJointDef def;
  if (!Prepare(a, b, def, collide)) return -1;
  def.Initialize(a, b, anchor, axis);
  def.enableMotor = enableMotor;
  def.maxMotorTorque = maxMotorTorque;
  def.motorSpeed = motorSpeed;
  PhysicsJoint_Spring(PhysicsJointKind::kWheel, a, b, frequency, dampingRatio, &def.stiffness, &def.damping);
  return Register(world, def, PhysicsJointKind::kWheel, frequency, dampingRatio);
}

int32_t PhysicsJoint_CreateWeld(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchor, float referenceAngle,
                                float frequency, float dampingRatio, bool collide) {
  b2WeldJointDef def;
  if (!Prepare(a, b, def, collide)) return -1;
  def.Initialize(a, b, anchor);
  def.referenceAngle = referenceAngle;
  PhysicsJoint_Spring(PhysicsJointKind::kWeld, a, b, frequency, dampingRatio, &def.stiffness, &def.damping);
  return Register(world, def, PhysicsJointKind::kWeld, frequency, dampingRatio);
}

int32_t PhysicsJoint_CreateFriction(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchor, float maxForce,
                                    float maxTorque, bool collide) {
  b2FrictionJointDef def;
  if (!Prepare(a, b, def, collide)) return -1;
  def.Initialize(a, b, anchor);
  def.maxForce = maxForce;
  def.maxTorque = maxTorque;
  return Register(world, def, PhysicsJointKind::kFriction);
}

int32_t PhysicsJoint_CreateGear(CPhysicsWorld& world, b2Body* a, b2Body* b, const CPhysicsJoint& joint1,
                                const CPhysicsJoint& joint2, float ratio) {
  auto coupled = [](const CPhysicsJoint& j) {
    return j.kind == PhysicsJointKind::kRevolute || j.kind == PhysicsJointKind::kPrismatic;
  };
  if (!coupled(joint1) || !coupled(joint2)) return -1;
  if (joint1.world != &world || joint2.world != &world) return -1;  // joints of another room's world
  b2GearJointDef def;
  if (!Prepare(a, b, def, false)) return -1;
  // The library turns the second body of each coupled joint: both must move.
  if (joint1.joint->GetBodyB()->GetType() != b2_dynamicBody || joint2.joint->GetBodyB()->GetType() != b2_dynamicBody) {
    Physics_AssertHandler(false, "m_bodyA->m_type == b2_dynamicBody");
    return -1;
  }
  def.bodyA = a;
  def.bodyB = b;
  def.joint1 = joint1.joint;
  def.joint2 = joint2.joint;
  def.ratio = ratio;
  return Register(world, def, PhysicsJointKind::kGear);
}

}  // namespace kv
