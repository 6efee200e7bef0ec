// The physics built-in family: the world, fixture definition, body, joint
// and particle built-ins, registered in that order (98 in all).
#pragma once
#include <cstdint>

namespace kv {

class Buffer;
class CPhysicsWorld;
struct RValue;

void RegisterPhysicsBuiltins();

// The groups, each registering its rows in order.
void PhysicsBuiltins_RegisterWorld();
void PhysicsBuiltins_RegisterFixtures();
void PhysicsBuiltins_RegisterBodies();
void PhysicsBuiltins_RegisterJoints();
void PhysicsBuiltins_RegisterParticles();       // the particles, then the groups, then the settings
void PhysicsBuiltins_RegisterParticleGroups();

// For the particle built-ins: the current room's world, or null after
// "<name>() The current room does not have a physics world representation";
// the buffer of an argument, or null after "Illegal Buffer Index".
CPhysicsWorld* Physics_ParticleWorld(const char* messageName);
Buffer* Physics_ParticleBuffer(RValue* args, int index);

}  // namespace kv
