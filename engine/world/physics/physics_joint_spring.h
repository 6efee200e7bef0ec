// Springs of distance, wheel and weld joints: the game gives a frequency
// (Hz) and a damping ratio, the library takes a stiffness and a damping
// that depend on the bodies' masses. A distance joint without a spring is
// rigid at its length; with one it pulls towards its length.
#pragma once
#include <box2d/box2d.h>

#include "engine/world/physics/physics_joints.h"

namespace kv {

// The stiffness and damping for the frequency and ratio (0 and 0 for a
// frequency of 0 or below): linear for distance and wheel joints, angular
// for weld joints.
void PhysicsJoint_Spring(PhysicsJointKind kind, const b2Body* a, const b2Body* b, float frequency,
                         float dampingRatio, float* stiffness, float* damping);
// Gives the library the entry's current frequency and damping ratio.
void PhysicsJoint_ApplySpring(CPhysicsJoint& joint);
// A distance joint's length in metres, kept rigid or springy as it is.
void PhysicsJoint_SetDistanceLength(b2DistanceJoint* joint, float length, bool spring);

}  // namespace kv
