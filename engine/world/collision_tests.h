// The instance collision tests every query ends in: an instance against a
// point, a rectangle, an ellipse, a line or another instance. Each brings
// the boxes up to date first, compares the integer boxes, then (for sprites
// with rotated-rectangle masks or precise masks) the oriented boxes, and,
// when precise checking is asked for and the sprite keeps precise masks,
// the pixel test of the sprite services. A marked instance collides with
// nothing; an instance never collides with itself. Main thread only.
#pragma once
#include <cstdint>

#include "engine/world/bbox.h"

namespace kv {

class CInstance;

bool Instance_CollisionPoint(CInstance* instance, float px, float py, bool precise);
bool Instance_CollisionRectangle(CInstance* instance, float x1, float y1, float x2, float y2, bool precise);
bool Instance_CollisionEllipse(CInstance* instance, float x1, float y1, float x2, float y2, bool precise);
bool Instance_CollisionLine(CInstance* instance, float x1, float y1, float x2, float y2, bool precise);
bool Collision_Instance(CInstance* a, CInstance* b, bool precise);

// The four corners of an instance's oriented box (the collision sprite's
// box scaled and rotated about the position, rounded to integers), in the
// order (l, t), (r + 1, t), (r + 1, b + 1), (l, b + 1).
struct OrientedBox {
  double x[4];
  double y[4];
};
OrientedBox Instance_OrientedBox(const CInstance* instance, const CollisionSprite& sprite);

// Separating-axis tests (touching counts as separate).
bool OrientedBoxesOverlap(const CInstance* a, const CInstance* b);
bool OrientedBoxLineOverlap(const CInstance* instance, double x1, double y1, double x2, double y2);
// ((px - cx) / rx)^2 + ((py - cy) / ry)^2 <= 1 with integer centre and radii
// of the box {l, t, r, b}; a zero radius admits only the centre line.
bool PointInEllipse(const BBox& box, double px, double py);

}  // namespace kv
