// Bounding boxes of instances. An instance's box (bbox_left .. bbox_right,
// bbox_top .. bbox_bottom, inclusive) is computed from its collision
// sprite (the sprite of mask_index when that is 0 or more, else of
// sprite_index), its position, scales and angle, and only when it is out
// of date (bbox_dirty). An instance without a collision sprite has the
// one-pixel box at its truncated position.
//
// Box coordinates are rounded to the nearest integer (halves to even),
// except in the truncating mode (collision-tree mode on and
// rounded-coordinates mode off), where they are truncated toward zero.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/world/collision_sprites.h"

namespace kv {

class CInstance;

struct BBox {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const BBox&) const = default;
};

// The instance's stored box.
BBox Instance_Box(const CInstance* instance);

// Collision-tree mode on and rounded-coordinates mode off.
bool Collision_TruncatingMode();
// A box coordinate from a real: rounded, or truncated in the truncating
// mode. NaN gives 0; values beyond the int32 range are clamped.
int32_t Collision_BoxCoord(double value);
// Truncation toward zero with the same guards.
int32_t Collision_Truncate(double value);

// The collision sprite's geometry; false when the instance has none (the
// sprite does not exist or no geometry service is installed).
bool Instance_CollisionSprite(const CInstance* instance, CollisionSprite* out);
// The placement of the instance's collision sprite for a pixel test.
SpritePlacement Instance_SpritePlacement(const CInstance* instance);

// Recomputes the box, sets precise_mask from the collision sprite and
// clears bbox_dirty; with `updateTree` the collision tree is given the old
// and the new box. Returns precise_mask.
bool Compute_BoundingBox(CInstance* instance, bool updateTree);

// What every test does first: an instance with a skeleton takes its posed
// bounds (when the skeleton has them: box up to date, precise_mask set);
// then a box out of date is recomputed with the tree update.
void Instance_RefreshBoundingBox(CInstance* instance);

// Installs the read-only accessors of bbox_left, bbox_right, bbox_top and
// bbox_bottom (the box brought up to date first). After
// BuiltinVariable_Init.
void InstallBoundingBoxVariableAccessors();

}  // namespace kv
