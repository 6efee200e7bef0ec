// The physics built-in family: the world, fixture, body and joint
// built-ins, registered in that order.
#pragma once

namespace kv {

void RegisterPhysicsBuiltins();

// The groups, each registering its rows in order.
void PhysicsBuiltins_RegisterJoints();

}  // namespace kv
