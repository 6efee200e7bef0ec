// The sprite registry seen through the collision tests' geometry hook.
#include "engine/resources/sprite_collision_geometry.h"

#include "engine/resources/sprite_registry.h"
#include "engine/resources/sprites/sprite_precise.h"
#include "engine/world/collision_sprites.h"

namespace kv {
namespace {

bool Geometry(int index, CollisionSprite* out) {
  const CSprite* s = Sprite_Get(index);
  if (!s) return false;
  out->left = s->bboxLeft;
  out->top = s->bboxTop;
  out->right = s->bboxRight;
  out->bottom = s->bboxBottom;
  out->xOrigin = s->xOrigin;
  out->yOrigin = s->yOrigin;
  out->frameCount = s->frameCount;
  out->precise = s->precise;
  out->rotatedRect = false;  // the archive's mask kind 2 is not kept by the loader yet
  return true;
}

}  // namespace

void Sprite_InstallCollisionGeometry() {
  World_CollisionSprites().geometry = Geometry;
  Sprite_InstallPreciseCollision();
}

}  // namespace kv
