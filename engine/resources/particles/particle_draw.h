// Drawing particle systems: each particle as a sprite image or one of the
// 14 built-in shapes (the archive's embedded shape image when it has one,
// else the runner's own shape texture), with angle and size wiggles,
// additive or normal blending and the system's draw order.
#pragma once

namespace kv {

struct DeviceTexture;

// Draws a system's particles (oldest first when its draw order says so).
// A particle with no lifetime left, of a missing type, of a shape outside
// 0..13 or of a sprite without images is skipped. Blending is normal
// afterwards.
void ParticleSystem_DrawAt(int system);
// ParticleSystem_DrawAt when the system exists and draws automatically
// (what a particle-system layer element calls).
void ParticleSystem_DrawIfAuto(int system);

// Depth interleaving for rooms without layers: the greatest depth of an
// automatically drawn system (-1e9 when none), the greatest such depth below
// d, and drawing every such system within 0.01 of d, in index order.
float ParticleSystem_MaxDepth();
float ParticleSystem_NextDepthBelow(float depth);
void ParticleSystem_DrawAtDepth(float depth);

// The 14 built-in shape textures (made at each game start from the
// runner's built-in images 1..14; remade when called again).
void Particle_CreateShapeTextures();
void Particle_FreeShapeTextures();
DeviceTexture* Particle_ShapeTexture(int shape);  // null before creation

}  // namespace kv
