// Physics drawing with the engine's graphics: the debug views of the world
// and of a body through the primitives, and the particles as quads of a
// sprite's image.
#pragma once
#include <cstdint>

namespace kv {

class CPhysicsWorld;

// Fills the physics world's drawing hooks.
void PhysicsDraw_Install();

// The particles whose flags are 0 or meet the type mask, and whose category
// is the one asked (any for 0), each as a quad of the sprite's image at its
// place, in its own colour. Nothing for a sprite or image without a
// texture.
void PhysicsDraw_Particles(const CPhysicsWorld& world, uint32_t typeMask, int32_t category, int32_t sprite,
                           int32_t image);
// The same particles scaled, turned (radians) and in one colour.
void PhysicsDraw_ParticlesExt(const CPhysicsWorld& world, uint32_t typeMask, int32_t category, int32_t sprite,
                              int32_t image, float xScale, float yScale, float angle, uint32_t colour, float alpha);

}  // namespace kv
