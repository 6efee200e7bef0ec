// Gives the collision tests of the world model the geometry of the
// registry's sprites (engine/world/collision_sprites.h).
#pragma once

namespace kv {

// Installs World_CollisionSprites().geometry over the sprite registry.
// Pixel-mask tests are not installed here.
void Sprite_InstallCollisionGeometry();

}  // namespace kv
