// Joints between the bodies of two instances, and the joint registry that
// hands the game integer ids for them (from 1, never reused). Creation
// takes metres and radians (the built-ins convert) and answers the new id,
// or -1 when the library cannot make the joint. The rope joint is the
// library's distance joint with a free lower length; spring frequencies and
// damping ratios are kept with the entry and given to the library as
// stiffness and damping. Main thread only.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>

namespace kv {

class CPhysicsWorld;

enum class PhysicsJointKind { kDistance, kRope, kRevolute, kPrismatic, kPulley, kWheel, kGear, kWeld, kFriction };

struct CPhysicsJoint {
  CPhysicsWorld* world = nullptr;
  b2Joint* joint = nullptr;
  int32_t id = 0;
  PhysicsJointKind kind = PhysicsJointKind::kDistance;
  float frequency = 0;     // Hz (distance, wheel, weld)
  float dampingRatio = 0;  // (distance, wheel, weld)
};

// --- registry ----------------------------------------------------------------
CPhysicsJoint* PhysicsJoint_Find(int32_t id);
// The entry holding a library joint, or null.
CPhysicsJoint* PhysicsJoint_FindByJoint(const b2Joint* joint);
// Deletes the entry and its library joint (gear joints built on it first);
// false when no entry has the id.
bool PhysicsJoint_Delete(int32_t id);
// The same for the entry holding a library joint; false when none does.
bool PhysicsJoint_DeleteLibraryJoint(b2Joint* joint);
// Every joint of the world's library world, through the registry.
void PhysicsJoint_DeleteAll(CPhysicsWorld& world);
// Drops the entries of a world being destroyed (the library joints go with
// it).
void PhysicsJoint_ForgetWorld(const CPhysicsWorld& world);
// Empties the registry and restarts the ids at 1 (tests).
void PhysicsJoint_ResetRegistry();
int32_t PhysicsJoint_Count();

// --- creation (bodies a and b, points in metres, angles in radians) ---------------
int32_t PhysicsJoint_CreateDistance(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB,
                                    bool collide);
int32_t PhysicsJoint_CreateRope(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB,
                                float maxLength, bool collide);
int32_t PhysicsJoint_CreateRevolute(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchor, float lower,
                                    float upper, bool enableLimit, float maxMotorTorque, float motorSpeed,
                                    bool enableMotor, bool collide);
int32_t PhysicsJoint_CreatePrismatic(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchor, b2Vec2 axis,
                                     float lower, float upper, bool enableLimit, float maxMotorForce,
                                     float motorSpeed, bool enableMotor, bool collide);
// The local anchors are in body space, metres.
int32_t PhysicsJoint_CreatePulley(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 groundA, b2Vec2 groundB,
                                  b2Vec2 localA, b2Vec2 localB, float ratio, bool collide);
int32_t PhysicsJoint_CreateWheel(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchor, b2Vec2 axis,
                                 bool enableMotor, float maxMotorTorque, float motorSpeed, float frequency,
                                 float dampingRatio, bool collide);
int32_t PhysicsJoint_CreateWeld(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchor, float referenceAngle,
                                float frequency, float dampingRatio, bool collide);
int32_t PhysicsJoint_CreateFriction(CPhysicsWorld& world, b2Body* a, b2Body* b, b2Vec2 anchor, float maxForce,
                                    float maxTorque, bool collide);
// -1 unless both joints are revolute or prismatic.
int32_t PhysicsJoint_CreateGear(CPhysicsWorld& world, b2Body* a, b2Body* b, const CPhysicsJoint& joint1,
                                const CPhysicsJoint& joint2, float ratio);

// --- values (physics_joint_values.cpp) -------------------------------------------
// Wakes both bodies and switches the motor of a revolute, prismatic or
// wheel joint; other kinds nothing.
void PhysicsJoint_EnableMotor(CPhysicsJoint& joint, bool flag);
// Value numbers 0 to 24 (anchors, reactions, motor, angle, translation,
// lengths, spring, limits, friction); 0 for a number or kind without it.
float PhysicsJoint_GetValue(const CPhysicsJoint& joint, int32_t number);
void PhysicsJoint_SetValue(CPhysicsJoint& joint, int32_t number, float value);

}  // namespace kv
