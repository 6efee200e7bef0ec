// Bounding-box computation.
#include "engine/world/bbox.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/world/collision_tree.h"
#include "engine/world/instance.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

// Degrees become radians with the single-precision value of pi.
constexpr float kPiF = 3.14159265358979323846f;

int32_t ClampToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// One less, without wrapping at the int32 minimum.
int32_t MinusOne(int32_t v) { return v == std::numeric_limits<int32_t>::min() ? v : v - 1; }

int CollisionSpriteIndex(const CInstance* i) { return i->mask_index >= 0 ? i->mask_index : i->sprite_index; }

}  // namespace

BBox Instance_Box(const CInstance* i) { return {i->bbox_left, i->bbox_top, i->bbox_right, i->bbox_bottom}; }

CollisionSpriteServices& World_CollisionSprites() {
  static CollisionSpriteServices services;
  return services;
}

bool Collision_TruncatingMode() {
  const WorldModes& m = World_Modes();
  return m.collisionTree && !m.roundedCoords;
}

int32_t Collision_Truncate(double value) { return ClampToInt(std::trunc(value)); }

int32_t Collision_BoxCoord(double value) {
  return Collision_TruncatingMode() ? ClampToInt(std::trunc(value)) : ClampToInt(std::nearbyint(value));
}

bool Instance_CollisionSprite(const CInstance* i, CollisionSprite* out) {
  auto geometry = World_CollisionSprites().geometry;
  const int sprite = CollisionSpriteIndex(i);
  if (!geometry || sprite < 0) return false;
  CollisionSprite scratch;
  return geometry(sprite, out ? out : &scratch);
}

SpritePlacement Instance_SpritePlacement(const CInstance* i) {
  SpritePlacement p;
  p.sprite = CollisionSpriteIndex(i);
  p.imageIndex = i->image_index;
  p.left = i->bbox_left;
  p.top = i->bbox_top;
  p.right = i->bbox_right;
  p.bottom = i->bbox_bottom;
  if (Collision_TruncatingMode()) {
    p.x = i->x;
    p.y = i->y;
  } else {
    p.x = std::nearbyint(i->x);
    p.y = std::nearbyint(i->y);
  }
  p.xscale = i->image_xscale;
  p.yscale = i->image_yscale;
  p.angle = i->image_angle;
  return p;
}

bool Compute_BoundingBox(CInstance* i, bool updateTree) {
  const BBox before = Instance_Box(i);
  CollisionSprite s;
  const bool hasSprite = Instance_CollisionSprite(i, &s);
  if (!hasSprite) {
    i->bbox_left = i->bbox_right = Collision_Truncate(i->x);
    i->bbox_top = i->bbox_bottom = Collision_Truncate(i->y);
    i->precise_mask = false;
  } else if (i->image_angle != 0.0f) {
    // The extents of the rotated, scaled box, in single precision.
    const float a = i->image_angle * kPiF / 180.0f;
    const float c = std::cos(a), sn = std::sin(a);
    const float xs = i->image_xscale, ys = i->image_yscale;
    const float l = static_cast<float>(std::min(s.left, s.right) - s.xOrigin) * xs;
    const float r = static_cast<float>(std::max(s.left, s.right) + 1 - s.xOrigin) * xs;
    const float t = static_cast<float>(std::min(s.top, s.bottom) - s.yOrigin) * ys;
    const float b = static_cast<float>(std::max(s.top, s.bottom) + 1 - s.yOrigin) * ys;
    const float minX = i->x + std::min(c * l, c * r) + std::min(sn * t, sn * b);
    const float maxX = i->x + std::max(c * l, c * r) + std::max(sn * t, sn * b);
    const float minY = i->y + std::min(c * t, c * b) - std::max(sn * l, sn * r);
    const float maxY = i->y + std::max(c * t, c * b) - std::min(sn * l, sn * r);
    i->bbox_left = Collision_BoxCoord(minX);
    i->bbox_right = MinusOne(Collision_BoxCoord(maxX));
    i->bbox_top = Collision_BoxCoord(minY);
    i->bbox_bottom = MinusOne(Collision_BoxCoord(maxY));
  } else {
    const float xs = i->image_xscale, ys = i->image_yscale;
    int32_t left = Collision_BoxCoord(static_cast<float>(s.left - s.xOrigin) * xs + i->x);
    int32_t right = Collision_BoxCoord(static_cast<float>(s.right - s.left + 1) * xs + static_cast<float>(left));
    if (right < left) std::swap(left, right);
    int32_t top = Collision_BoxCoord(static_cast<float>(s.top - s.yOrigin) * ys + i->y);
    int32_t bottom = Collision_BoxCoord(static_cast<float>(s.bottom - s.top + 1) * ys + static_cast<float>(top));
    if (bottom < top) std::swap(top, bottom);
    i->bbox_left = left;
    i->bbox_right = MinusOne(right);
    i->bbox_top = top;
    i->bbox_bottom = MinusOne(bottom);
  }
  if (hasSprite) i->precise_mask = s.precise;
  i->bbox_dirty = false;
  if (updateTree) CollisionTree_UpdateInstance(i, before);
  return i->precise_mask;
}

void Instance_RefreshBoundingBox(CInstance* i) {
  auto bounds = World_CollisionSprites().skeletonBounds;
  if (bounds && i->GetSkeletonAnimation()) {
    int32_t box[4];
    if (bounds(i, box)) {
      i->bbox_left = box[0];
      i->bbox_top = box[1];
      i->bbox_right = box[2];
      i->bbox_bottom = box[3];
      i->bbox_dirty = false;
      i->precise_mask = true;
    }
  }
  if (i->bbox_dirty) Compute_BoundingBox(i, true);
}

}  // namespace kv
