// Instance collision tests: boxes first, oriented boxes for sprites that
// need them, pixel tests only on request.
#include "engine/world/collision_tests.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/world/instance.h"

namespace kv {
namespace {

constexpr double kPi = static_cast<double>(3.14159265358979323846f);

int32_t RoundToInt(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

// The box's exclusive right and bottom edges, as reals.
double RightEdge(const CInstance* i) { return static_cast<double>(i->bbox_right) + 1.0; }
double BottomEdge(const CInstance* i) { return static_cast<double>(i->bbox_bottom) + 1.0; }

// The box rejection shared by the rectangle, ellipse and line tests: true
// when the box cannot touch [minX, maxX] x [minY, maxY].
bool BoxMisses(const CInstance* i, double minX, double minY, double maxX, double maxY) {
  return RightEdge(i) <= minX || static_cast<double>(i->bbox_left) > maxX || BottomEdge(i) <= minY ||
         static_cast<double>(i->bbox_top) > maxY;
}

bool HasFrames(const CInstance* i, CollisionSprite* s) { return Instance_CollisionSprite(i, s) && s->frameCount > 0; }

// The skeleton's or the sprite's own test of a shape.
bool PreciseShape(CInstance* i, const ShapeArgs& shape) {
  const CollisionSpriteServices& services = World_CollisionSprites();
  if (services.skeletonShape && i->GetSkeletonAnimation()) return services.skeletonShape(i, shape);
  if (!services.preciseShape) return true;
  return services.preciseShape(Instance_SpritePlacement(i), shape);
}

bool HasSkeleton(CInstance* i) { return World_CollisionSprites().skeletonCollision && i->GetSkeletonAnimation(); }

bool BoxesTouch(const CInstance* a, const CInstance* b) {
  return static_cast<int64_t>(b->bbox_left) < static_cast<int64_t>(a->bbox_right) + 1 &&
         static_cast<int64_t>(a->bbox_left) < static_cast<int64_t>(b->bbox_right) + 1 &&
         static_cast<int64_t>(b->bbox_top) < static_cast<int64_t>(a->bbox_bottom) + 1 &&
         static_cast<int64_t>(a->bbox_top) < static_cast<int64_t>(b->bbox_bottom) + 1;
}

// An instance with a skeleton against another instance.
bool SkeletalCollision(CInstance* s, CInstance* o, bool precise) {
  Instance_RefreshBoundingBox(s);
  Instance_RefreshBoundingBox(o);
  if (!BoxesTouch(s, o)) return false;
  CollisionSprite other;
  if (!HasFrames(o, &other)) return false;
  CollisionSprite own;
  const auto geometry = World_CollisionSprites().geometry;
  const bool ownPrecise = geometry && s->sprite_index >= 0 && geometry(s->sprite_index, &own) && own.precise;
  if (!precise || (!ownPrecise && !other.precise)) return true;
  return World_CollisionSprites().skeletonCollision(s, o);
}

// Projections of points onto an axis.
struct Range {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  void Add(double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
};

// The unit normal of the edge (x0, y0) -> (x1, y1); false for a zero-length edge.
bool EdgeNormal(double x0, double y0, double x1, double y1, double* nx, double* ny) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return false;
  *nx = -dy / length;
  *ny = dx / length;
  return true;
}

// True when some axis separates the point sets (touching separates).
template <int NA, int NB>
bool SeparatedOn(double nx, double ny, const double (&ax)[NA], const double (&ay)[NA], const double (&bx)[NB],
                 const double (&by)[NB]) {
  Range a, b;
  for (int k = 0; k < NA; ++k) a.Add(ax[k] * nx + ay[k] * ny);
  for (int k = 0; k < NB; ++k) b.Add(bx[k] * nx + by[k] * ny);
  return a.lo >= b.hi || b.lo >= a.hi;
}

}  // namespace

bool Instance_CollisionPoint(CInstance* i, float px, float py, bool precise) {
  Instance_RefreshBoundingBox(i);
  const double x = px, y = py;
  if (x < static_cast<double>(i->bbox_left) || x >= RightEdge(i) || y < static_cast<double>(i->bbox_top) ||
      y >= BottomEdge(i) || i->marked)
    return false;
  CollisionSprite s;
  if (!HasFrames(i, &s)) return false;
  if (!precise || !s.precise) return true;
  ShapeArgs shape{ShapeKind::kPoint, static_cast<double>(RoundToInt(x)), static_cast<double>(RoundToInt(y)), 0, 0};
  return PreciseShape(i, shape);
}

bool Instance_CollisionRectangle(CInstance* i, float x1, float y1, float x2, float y2, bool precise) {
  Instance_RefreshBoundingBox(i);
  const double minX = std::min(x1, x2), maxX = std::max(x1, x2);
  const double minY = std::min(y1, y2), maxY = std::max(y1, y2);
  if (BoxMisses(i, minX, minY, maxX, maxY) || i->marked) return false;
  if (!precise || !i->precise_mask) return true;
  CollisionSprite s;
  if (!HasFrames(i, &s)) return false;
  ShapeArgs shape{ShapeKind::kRectangle, static_cast<double>(RoundToInt(minX)), static_cast<double>(RoundToInt(minY)),
                  static_cast<double>(RoundToInt(maxX)), static_cast<double>(RoundToInt(maxY))};
  return PreciseShape(i, shape);
}

bool PointInEllipse(const BBox& box, double px, double py) {
  const int64_t l = box.left, t = box.top, r = box.right, b = box.bottom;
  const double cx = static_cast<double>((l + r) / 2), rx = static_cast<double>((r - l) / 2);
  const double cy = static_cast<double>((t + b) / 2), ry = static_cast<double>((b - t) / 2);
  // A zero radius leaves only the centre line on that axis.
  auto term = [](double p, double c, double radius) {
    if (radius == 0) return p == c ? 0.0 : std::numeric_limits<double>::infinity();
    const double d = (p - c) / radius;
    return d * d;
  };
  return term(px, cx, rx) + term(py, cy, ry) <= 1.0;
}

bool Instance_CollisionEllipse(CInstance* i, float x1, float y1, float x2, float y2, bool precise) {
  Instance_RefreshBoundingBox(i);
  const double minX = std::min(x1, x2), maxX = std::max(x1, x2);
  const double minY = std::min(y1, y2), maxY = std::max(y1, y2);
  if (BoxMisses(i, minX, minY, maxX, maxY) || i->marked) return false;
  const int32_t rx1 = RoundToInt(x1), ry1 = RoundToInt(y1), rx2 = RoundToInt(x2), ry2 = RoundToInt(y2);
  if (rx1 == rx2 || ry1 == ry2) return Instance_CollisionRectangle(i, x1, y1, x2, y2, precise);
  const BBox e{std::min(rx1, rx2), std::min(ry1, ry2), std::max(rx1, rx2), std::max(ry1, ry2)};
  const int64_t cx = (static_cast<int64_t>(e.left) + e.right) / 2;
  const int64_t cy = (static_cast<int64_t>(e.top) + e.bottom) / 2;
  const bool centreInside = (cx >= i->bbox_left && cx <= i->bbox_right) || (cy >= i->bbox_top && cy <= i->bbox_bottom);
  const bool overlap = centreInside || PointInEllipse(e, i->bbox_left, i->bbox_top) ||
                       PointInEllipse(e, i->bbox_left, i->bbox_bottom) || PointInEllipse(e, i->bbox_right, i->bbox_top) ||
                       PointInEllipse(e, i->bbox_right, i->bbox_bottom);
  if (!overlap) return false;
  if (!precise || !i->precise_mask) return true;
  CollisionSprite s;
  if (!HasFrames(i, &s)) return false;
  ShapeArgs shape{ShapeKind::kEllipse, static_cast<double>(e.left), static_cast<double>(e.top),
                  static_cast<double>(e.right), static_cast<double>(e.bottom)};
  return PreciseShape(i, shape);
}

bool Instance_CollisionLine(CInstance* i, float fx1, float fy1, float fx2, float fy2, bool precise) {
  Instance_RefreshBoundingBox(i);
  double x1 = fx1, y1 = fy1, x2 = fx2, y2 = fy2;
  if (BoxMisses(i, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)) || i->marked)
    return false;
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // Clip to the box's columns (the slope as the engine has always taken it).
  const double left = i->bbox_left, right = RightEdge(i);
  if (left > x1) {
    y1 = (y2 - y1 + 1) / (x2 - x1 + 1) * (left - x1) + y1;
    x1 = left;
  }
  if (right < x2) {
    y2 = (y2 - y1 + 1) / (x2 - x1 + 1) * (right - x2) + y2;
    x2 = right;
  }
  const double top = i->bbox_top, bottom = BottomEdge(i);
  if ((y1 < top && y2 < top) || (y1 >= bottom && y2 >= bottom)) return false;
  CollisionSprite s;
  if (!HasFrames(i, &s)) return false;
  if ((s.precise || s.rotatedRect) && !OrientedBoxLineOverlap(i, x1, y1, x2, y2)) return false;
  if (!precise || !i->precise_mask) return true;
  ShapeArgs shape{ShapeKind::kLine, static_cast<double>(RoundToInt(x1)), static_cast<double>(RoundToInt(y1)),
                  static_cast<double>(RoundToInt(x2)), static_cast<double>(RoundToInt(y2))};
  return PreciseShape(i, shape);
}

bool Collision_Instance(CInstance* a, CInstance* b, bool precise) {
  if (a == b || !a || !b || a->marked || b->marked) return false;
  if (HasSkeleton(a)) return SkeletalCollision(a, b, precise);
  if (HasSkeleton(b)) return SkeletalCollision(b, a, precise);
  Instance_RefreshBoundingBox(a);
  Instance_RefreshBoundingBox(b);
  if (!BoxesTouch(a, b)) return false;
  CollisionSprite sa, sb;
  if (!HasFrames(a, &sa) || !HasFrames(b, &sb)) return false;
  if ((sa.rotatedRect || sa.precise || sb.rotatedRect || sb.precise) && !OrientedBoxesOverlap(a, b)) return false;
  if (!precise || (!sa.precise && !sb.precise)) return true;
  auto pixels = World_CollisionSprites().preciseCollision;
  return !pixels || pixels(Instance_SpritePlacement(a), Instance_SpritePlacement(b));
}

OrientedBox Instance_OrientedBox(const CInstance* i, const CollisionSprite& s) {
  const double xs = i->image_xscale, ys = i->image_yscale;
  const double l = (std::min(s.left, s.right) - s.xOrigin) * xs;
  const double r = (static_cast<double>(std::max(s.left, s.right)) + 1 - s.xOrigin) * xs;
  const double t = (std::min(s.top, s.bottom) - s.yOrigin) * ys;
  const double b = (static_cast<double>(std::max(s.top, s.bottom)) + 1 - s.yOrigin) * ys;
  const double a = static_cast<double>(i->image_angle) * kPi / 180.0;
  const double c = std::cos(a), sn = std::sin(a);
  const double px[4] = {l, r, r, l};
  const double py[4] = {t, t, b, b};
  OrientedBox box;
  for (int k = 0; k < 4; ++k) {
    box.x[k] = RoundToInt(i->x + c * px[k] + sn * py[k]);
    box.y[k] = RoundToInt(i->y + c * py[k] - sn * px[k]);
  }
  return box;
}

bool OrientedBoxesOverlap(const CInstance* a, const CInstance* b) {
  CollisionSprite sa, sb;
  if (!Instance_CollisionSprite(a, &sa) || !Instance_CollisionSprite(b, &sb)) return false;
  const OrientedBox oa = Instance_OrientedBox(a, sa), ob = Instance_OrientedBox(b, sb);
  for (const OrientedBox* box : {&oa, &ob}) {
    for (int e = 0; e < 2; ++e) {
      double nx, ny;
      if (!EdgeNormal(box->x[e], box->y[e], box->x[e + 1], box->y[e + 1], &nx, &ny)) continue;
      if (SeparatedOn(nx, ny, oa.x, oa.y, ob.x, ob.y)) return false;
    }
  }
  return true;
}

bool OrientedBoxLineOverlap(const CInstance* i, double x1, double y1, double x2, double y2) {
  CollisionSprite s;
  if (!Instance_CollisionSprite(i, &s)) return false;
  const OrientedBox box = Instance_OrientedBox(i, s);
  const double lx[2] = {x1, x2}, ly[2] = {y1, y2};
  double nx, ny;
  for (int e = 0; e < 2; ++e) {
    if (EdgeNormal(box.x[e], box.y[e], box.x[e + 1], box.y[e + 1], &nx, &ny) &&
        SeparatedOn(nx, ny, box.x, box.y, lx, ly))
      return false;
  }
  if (EdgeNormal(x1, y1, x2, y2, &nx, &ny) && SeparatedOn(nx, ny, box.x, box.y, lx, ly)) return false;
  return true;
}

}  // namespace kv
