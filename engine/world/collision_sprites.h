// What the collision tests need of sprites, behind function pointers that
// the sprite subsystem installs (engine/resources cannot be reached from
// here): the geometry of a sprite (box, origin, frames, mask kinds), the
// pixel-mask tests and the skeletal tests. Every hook may be null:
// without `geometry` no sprite exists; without a pixel or skeletal test the
// bounding-box result stands. Tests install test sprites. Main thread only.
#pragma once
#include <cstdint>

namespace kv {

class CInstance;

// A sprite as the collision tests see it.
struct CollisionSprite {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // the sprite's box, inclusive
  int32_t xOrigin = 0, yOrigin = 0;
  int32_t frameCount = 0;
  bool precise = false;      // keeps precise (pixel) masks
  bool rotatedRect = false;  // rotated-rectangle mask: oriented-box tests
};

// An instance's collision sprite as placed for a pixel test.
struct SpritePlacement {
  int sprite = -1;
  float imageIndex = 0;
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // the instance's box
  float x = 0, y = 0;  // rounded unless the truncating mode is on
  float xscale = 1, yscale = 1, angle = 0;
};

// A shape of a pixel or skeletal test. Points, rectangles, ellipse
// rectangles and line end points arrive rounded to integers.
enum class ShapeKind { kPoint, kRectangle, kEllipse, kLine };
struct ShapeArgs {
  ShapeKind kind = ShapeKind::kPoint;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a point uses x1, y1
};

struct CollisionSpriteServices {
  // The sprite's geometry; false when the sprite does not exist.
  bool (*geometry)(int sprite, CollisionSprite* out) = nullptr;
  // The sprite's precise test against a shape: true when the sprite keeps
  // no precise masks, false without frames, else the mask pixels.
  bool (*preciseShape)(const SpritePlacement& placement, const ShapeArgs& shape) = nullptr;
  // Pixel overlap of two placed sprites.
  bool (*preciseCollision)(const SpritePlacement& a, const SpritePlacement& b) = nullptr;
  // The posed skeleton's bounds of an instance with a skeleton
  // {left, top, right, bottom}; false when the skeleton has none.
  bool (*skeletonBounds)(CInstance* instance, int32_t box[4]) = nullptr;
  // The skeleton's own tests: against a shape, and of an instance with a
  // skeleton against another instance (skeleton or sprite).
  bool (*skeletonShape)(CInstance* instance, const ShapeArgs& shape) = nullptr;
  bool (*skeletonCollision)(CInstance* skeletal, CInstance* other) = nullptr;
};
CollisionSpriteServices& World_CollisionSprites();

}  // namespace kv
