// Gives the collision tests of the world model the geometry of the
// registry's sprites (engine/world/collision_sprites.h).
#pragma once

namespace kv {

// Installs World_CollisionSprites().geometry and the pixel-mask tests
// over the sprite registry.
void Sprite_InstallCollisionGeometry();

}  // namespace kv
