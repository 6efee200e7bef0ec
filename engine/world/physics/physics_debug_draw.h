// Debug drawing of the physics world and of one instance's body, in room
// pixels through the engine's primitives, and the sprite drawing of the
// particles. The drawing itself belongs to higher layers, which fill the
// hooks at start-up; without hooks nothing is drawn.
#pragma once
#include <cstdint>

namespace kv {

class CPhysicsObject;
class CPhysicsWorld;

struct PhysicsDrawHooks {
  void (*setColour)(uint32_t scriptColour) = nullptr;
  void (*line)(float x1, float y1, float x2, float y2) = nullptr;
  void (*triangle)(float x1, float y1, float x2, float y2, float x3, float y3, bool outline) = nullptr;
  void (*ellipse)(float x1, float y1, float x2, float y2, bool outline) = nullptr;
  // A script colour from red, green and blue, each cut to its low 8 bits.
  uint32_t (*makeColour)(int32_t red, int32_t green, int32_t blue) = nullptr;
  // The particles that pass the type mask and category, as quads of a
  // sprite's image; the second form scaled, turned (radians) and coloured.
  void (*particles)(const CPhysicsWorld& world, uint32_t typeMask, int32_t category, int32_t sprite,
                    int32_t image) = nullptr;
  void (*particlesExt)(const CPhysicsWorld& world, uint32_t typeMask, int32_t category, int32_t sprite,
                       int32_t image, float xScale, float yScale, float angle, uint32_t colour,
                       float alpha) = nullptr;
};
PhysicsDrawHooks& Physics_DrawHooks();

// The game's debug flags (shapes 1, joints 2, centres of mass 4, bounding
// boxes 8, pairs 64; 16 and 32 draw nothing) as the library draws them.
// Leaves the draw colour at the last one it set.
void PhysicsWorld_DrawDebug(CPhysicsWorld& world, uint32_t flags);
// The body's fixtures and joints in the current colour, coordinates times
// `factor` (1 / scale).
void PhysicsObject_DebugDraw(const CPhysicsObject& object, float factor);

}  // namespace kv
