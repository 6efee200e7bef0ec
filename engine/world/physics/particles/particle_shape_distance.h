// The distance from a point to a shape's surface, with the direction away
// from the shape: negative inside. For the particles' contacts with
// fixtures.
#pragma once
#include <box2d/box2d.h>

namespace kv {

// False for a shape kind without a distance (none here).
bool ParticleShape_Distance(const b2Shape& shape, const b2Transform& xf, const b2Vec2& p, int32_t child,
                            float* distance, b2Vec2* normal);

}  // namespace kv
