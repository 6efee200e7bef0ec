// Pixel-precise collision tests of sprites: world pixels are mapped back
// into frame pixels through the placement's position, scale and rotation
// and read from the byte masks (unpacked on first use). Walks cover only
// the overlap of the boxes and stop at the first solid pixel. Unscaled,
// unrotated pairs take an integer path.
#pragma once
#include "engine/resources/sprite_record.h"
#include "engine/world/collision_sprites.h"

namespace kv {

// Instance against instance; false when either sprite is missing or has no
// frames. A sprite without masks counts its whole frame as solid.
bool PreciseCollision(CSprite* s1, const SpritePlacement& p1, CSprite* s2, const SpritePlacement& p2);

// Shape tests: true when the sprite has no masks, false without frames.
bool Sprite_CollisionPoint(CSprite* s, const SpritePlacement& p, int px, int py);
bool Sprite_CollisionRectangle(CSprite* s, const SpritePlacement& p, int left, int top, int right, int bottom);
bool Sprite_CollisionEllipse(CSprite* s, const SpritePlacement& p, int left, int top, int right, int bottom);
bool Sprite_CollisionLine(CSprite* s, const SpritePlacement& p, int x1, int y1, int x2, int y2);

// Installs preciseShape and preciseCollision over the sprite registry.
void Sprite_InstallPreciseCollision();

}  // namespace kv
