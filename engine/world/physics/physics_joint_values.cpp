// Joint motors, springs and the numbered joint values.
#include <cmath>

#include "engine/world/physics/physics_joint_spring.h"
#include "engine/world/physics/physics_joints.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_world.h"

namespace kv {
namespace {

using K = PhysicsJointKind;

void WakeBodies(b2Joint* j) {
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

// The value numbers, as the phy_joint_* constants name 0 to 18.
enum Value : int32_t {
  kAnchorAX, kAnchorAY, kAnchorBX, kAnchorBY, kReactionX, kReactionY, kReactionTorque, kMotorSpeed, kAngle,
  kMotorTorque, kMaxMotorTorque, kTranslation, kSpeed, kMotorForce, kMaxMotorForce, kLength, kLengthB,
  kDampingRatio, kFrequency, kLowerAngle, kUpperAngle, kLimitEnabled, kMaxLength, kMaxTorque, kMaxForce
};

}  // namespace

void PhysicsJoint_Spring(PhysicsJointKind kind, const b2Body* a, const b2Body* b, float frequency,
                         float dampingRatio, float* stiffness, float* damping) {
  *stiffness = 0;
  *damping = 0;
  if (!(frequency > 0) || !Physics_Finite(frequency) || !Physics_Finite(dampingRatio)) return;
  if (kind == K::kWeld) {
    b2AngularStiffness(*stiffness, *damping, frequency, dampingRatio, a, b);
  } else {
    b2LinearStiffness(*stiffness, *damping, frequency, dampingRatio, a, b);
  }
}

void PhysicsJoint_SetDistanceLength(b2DistanceJoint* joint, float length, bool spring) {
  if (!Physics_Finite(length)) return;
  joint->SetLength(length);
  joint->SetMaxLength(b2_maxFloat);
  if (spring) {
    joint->SetMinLength(0);  // the library keeps its smallest length
  } else {
    joint->SetMinLength(joint->GetLength());
    joint->SetMaxLength(joint->GetLength());
  }
}

void PhysicsJoint_ApplySpring(CPhysicsJoint& e) {
  float stiffness = 0, damping = 0;
  b2Joint* j = e.joint;
  PhysicsJoint_Spring(e.kind, j->GetBodyA(), j->GetBodyB(), e.frequency, e.dampingRatio, &stiffness, &damping);
  switch (e.kind) {
    case K::kDistance: {
      auto* d = static_cast<b2DistanceJoint*>(j);
      PhysicsJoint_SetDistanceLength(d, d->GetLength(), stiffness > 0);
      d->SetStiffness(stiffness);
      d->SetDamping(damping);
      break;
    }
    case K::kWheel:
      static_cast<b2WheelJoint*>(j)->SetStiffness(stiffness);
      static_cast<b2WheelJoint*>(j)->SetDamping(damping);
      break;
    case K::kWeld:
      static_cast<b2WeldJoint*>(j)->SetStiffness(stiffness);
      static_cast<b2WeldJoint*>(j)->SetDamping(damping);
      break;
    default:
      break;
  }
}

void PhysicsJoint_EnableMotor(CPhysicsJoint& e, bool flag) {
  b2Joint* j = e.joint;
  switch (e.kind) {
    case K::kRevolute:
      WakeBodies(j);
      static_cast<b2RevoluteJoint*>(j)->EnableMotor(flag);
      break;
    case K::kPrismatic:
      WakeBodies(j);
      static_cast<b2PrismaticJoint*>(j)->EnableMotor(flag);
      break;
    case K::kWheel:
      WakeBodies(j);
      static_cast<b2WheelJoint*>(j)->EnableMotor(flag);
      break;
    default:
      break;
  }
}

float PhysicsJoint_GetValue(const CPhysicsJoint& e, int32_t number) {
  b2Joint* j = e.joint;
  const float scale = e.world->scale;
  // The library's inverse time step argument gets the step length itself.
  const float step = 1.0f / static_cast<float>(e.world->updateSpeed);
  // Each kind's view of the joint; asked for only when the kind matches.
  auto rev = [j] { return static_cast<b2RevoluteJoint*>(j); };
  auto pri = [j] { return static_cast<b2PrismaticJoint*>(j); };
  auto whl = [j] { return static_cast<b2WheelJoint*>(j); };
  auto dst = [j] { return static_cast<b2DistanceJoint*>(j); };
  auto pul = [j] { return static_cast<b2PulleyJoint*>(j); };
  auto fri = [j] { return static_cast<b2FrictionJoint*>(j); };
  const K k = e.kind;
  switch (number) {
    case kAnchorAX: return j->GetAnchorA().x / scale;
    case kAnchorAY: return j->GetAnchorA().y / scale;
    case kAnchorBX: return j->GetAnchorB().x / scale;
    case kAnchorBY: return j->GetAnchorB().y / scale;
    case kReactionX: return j->GetReactionForce(step).x;
    case kReactionY: return j->GetReactionForce(step).y;
    case kReactionTorque: return j->GetReactionTorque(step);
    case kMotorSpeed:
      if (k == K::kRevolute) return rev()->GetMotorSpeed();
      if (k == K::kPrismatic) return pri()->GetMotorSpeed();
      if (k == K::kWheel) return whl()->GetMotorSpeed();
      return 0;
    case kAngle:
      if (k == K::kRevolute) return rev()->GetJointAngle();
      if (k == K::kWeld) return static_cast<const b2WeldJoint*>(j)->GetReferenceAngle();
      return 0;
    case kMotorTorque:
      if (k == K::kRevolute) return rev()->GetMotorTorque(step);
      if (k == K::kWheel) return whl()->GetMotorTorque(step);
      return 0;
    case kMaxMotorTorque:
      if (k == K::kRevolute) return rev()->GetMaxMotorTorque();
      if (k == K::kWheel) return whl()->GetMaxMotorTorque();
      return 0;
    case kTranslation:
      if (k == K::kPrismatic) return pri()->GetJointTranslation() / scale;
      if (k == K::kWheel) return whl()->GetJointTranslation() / scale;
      return 0;
    case kSpeed:
      if (k == K::kPrismatic) return pri()->GetJointSpeed();
      if (k == K::kWheel) return whl()->GetJointAngularSpeed();  // the wheel's speed is its turning speed
      return 0;
    case kMotorForce: return k == K::kPrismatic ? pri()->GetMotorForce(step) : 0;
    case kMaxMotorForce: return k == K::kPrismatic ? pri()->GetMaxMotorForce() : 0;
    case kLength:
      if (k == K::kDistance) return dst()->GetLength() / scale;
      if (k == K::kPulley) return pul()->GetLengthA() / scale;
      return 0;
    case kLengthB: return k == K::kPulley ? pul()->GetLengthB() / scale : 0;
    case kDampingRatio:
      return k == K::kDistance || k == K::kWheel || k == K::kWeld ? e.dampingRatio : 0;
    case kFrequency: return k == K::kDistance || k == K::kWheel || k == K::kWeld ? e.frequency : 0;
    case kLowerAngle: return k == K::kRevolute ? rev()->GetLowerLimit() * 180.0f / kPhysicsPi : 0;
    case kUpperAngle: return k == K::kRevolute ? rev()->GetUpperLimit() * 180.0f / kPhysicsPi : 0;
    case kLimitEnabled: return k == K::kRevolute && rev()->IsLimitEnabled() ? 1.0f : 0.0f;
    case kMaxLength: return k == K::kRope ? dst()->GetMaxLength() / scale : 0;
    case kMaxTorque: return k == K::kFriction ? fri()->GetMaxTorque() : 0;
    case kMaxForce: return k == K::kFriction ? fri()->GetMaxForce() : 0;
    default: return 0;
  }
}

void PhysicsJoint_SetValue(CPhysicsJoint& e, int32_t number, float value) {
  b2Joint* j = e.joint;
  const K k = e.kind;
  switch (number) {
    case kMotorSpeed:
      if (k != K::kRevolute && k != K::kPrismatic && k != K::kWheel) return;
      WakeBodies(j);
      if (k == K::kRevolute) static_cast<b2RevoluteJoint*>(j)->SetMotorSpeed(value);
      if (k == K::kPrismatic) static_cast<b2PrismaticJoint*>(j)->SetMotorSpeed(value);
      if (k == K::kWheel) static_cast<b2WheelJoint*>(j)->SetMotorSpeed(value);
      return;
    case kMaxMotorTorque:
      if (k == K::kRevolute) static_cast<b2RevoluteJoint*>(j)->SetMaxMotorTorque(value);
      if (k == K::kWheel) static_cast<b2WheelJoint*>(j)->SetMaxMotorTorque(value);
      return;
    case kMaxMotorForce:
      if (k == K::kPrismatic) static_cast<b2PrismaticJoint*>(j)->SetMaxMotorForce(value);
      return;
    case kLength:
      if (k == K::kDistance) PhysicsJoint_SetDistanceLength(static_cast<b2DistanceJoint*>(j), value, e.frequency > 0);
      return;
    case kDampingRatio:
    case kFrequency:
      if (k != K::kDistance && k != K::kWheel && k != K::kWeld) return;
      (number == kFrequency ? e.frequency : e.dampingRatio) = value;
      PhysicsJoint_ApplySpring(e);
      return;
    case kLowerAngle:
    case kUpperAngle: {
      if (k != K::kRevolute) return;
      auto* rev = static_cast<b2RevoluteJoint*>(j);
      const float radians = value * kPhysicsPi / 180.0f;
      const float lower = number == kLowerAngle ? radians : rev->GetLowerLimit();
      const float upper = number == kUpperAngle ? radians : rev->GetUpperLimit();
      if (!(lower <= upper)) {
        Physics_AssertHandler(false, "lower <= upper");
        return;
      }
      rev->SetLimits(lower, upper);
      return;
    }
    case kLimitEnabled:
      if (k == K::kRevolute) static_cast<b2RevoluteJoint*>(j)->EnableLimit(value > 0.5f);
      return;
    case kMaxLength:
      if (k == K::kRope && Physics_Finite(value)) static_cast<b2DistanceJoint*>(j)->SetMaxLength(value);
      return;
    case kMaxTorque:
    case kMaxForce: {
      if (k != K::kFriction) return;
      if (!Physics_Finite(value) || value < 0) {
        Physics_AssertHandler(false, "b2IsValid(force) && force >= 0.0f");
        return;
      }
      auto* fri = static_cast<b2FrictionJoint*>(j);
      if (number == kMaxTorque) fri->SetMaxTorque(value);
      else fri->SetMaxForce(value);
      return;
    }
    default:
      return;
  }
}

}  // namespace kv
