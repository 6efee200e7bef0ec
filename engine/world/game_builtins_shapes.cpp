// point_in_rectangle, point_in_circle, point_in_triangle and the three
// rectangle tests. Coordinates are single precision throughout; results
// are reals: 0 or 1, and for the rectangle tests 0 apart, 1 inside, 2
// overlapping.
#include <cmath>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/world/game_builtins.h"

namespace kv {
namespace {

struct Point {
  float x, y;
};

Point ArgPoint(RValue* args, int first) { return {ArgToFloat(args, first), ArgToFloat(args, first + 1)}; }

bool InTriangle(Point p, Point a, Point b, Point c) { return PointInTriangle(p.x, p.y, a.x, a.y, b.x, b.y, c.x, c.y); }

}  // namespace

bool PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3) {
  const float ax = x2 - x1, ay = y2 - y1;
  const float bx = x3 - x1, by = y3 - y1;
  const float cx = px - x1, cy = py - y1;
  const float aa = ax * ax + ay * ay;
  const float ab = ax * bx + ay * by;
  const float bb = bx * bx + by * by;
  const float ac = ax * cx + ay * cy;
  const float bc = bx * cx + by * cy;
  const float denominator = aa * bb - ab * ab;
  if (denominator == 0.0f || !std::isfinite(denominator)) return false;  // degenerate: contains nothing
  const float inv = 1.0f / denominator;
  const float s = (aa * bc - ab * ac) * inv;
  const float t = (bb * ac - ab * bc) * inv;
  return s >= 0.0f && t >= 0.0f && s + t < 1.0f;
}

KV_BUILTIN(F_PointInRectangle) {
  const Point p = ArgPoint(args, 0);
  const Point a = ArgPoint(args, 2);
  const Point b = ArgPoint(args, 4);
  Result_Flag(result, a.x <= p.x && p.x <= b.x && a.y <= p.y && p.y <= b.y);
}

KV_BUILTIN(F_PointInCircle) {
  const Point p = ArgPoint(args, 0);
  const Point c = ArgPoint(args, 2);
  const float r = ArgToFloat(args, 4);
  const float dx = p.x - c.x, dy = p.y - c.y;
  Result_Flag(result, std::sqrt(dx * dx + dy * dy) <= r);
}

KV_BUILTIN(F_PointInTriangle) {
  Result_Flag(result, InTriangle(ArgPoint(args, 0), ArgPoint(args, 2), ArgPoint(args, 4), ArgPoint(args, 6)));
}

KV_BUILTIN(F_RectangleInRectangle) {
  const Point s1 = ArgPoint(args, 0), s2 = ArgPoint(args, 2);
  const Point d1 = ArgPoint(args, 4), d2 = ArgPoint(args, 6);
  const float sl = std::fmin(s1.x, s2.x), sr = std::fmax(s1.x, s2.x);
  const float st = std::fmin(s1.y, s2.y), sb = std::fmax(s1.y, s2.y);
  const float dl = std::fmin(d1.x, d2.x), dr = std::fmax(d1.x, d2.x);
  const float dt = std::fmin(d1.y, d2.y), db = std::fmax(d1.y, d2.y);
  double r = 0;
  if (sl >= dl && sr <= dr && st >= dt && sb <= db) {
    r = 1;  // all four source corners inside
  } else if (sl <= dr && sr >= dl && st <= db && sb >= dt) {
    r = 2;  // a corner of either inside the other, or the two cross
  }
  Result_Real(result, r);
}

KV_BUILTIN(F_RectangleInCircle) {
  const Point s1 = ArgPoint(args, 0), s2 = ArgPoint(args, 2);
  const Point c = ArgPoint(args, 4);
  const float r = ArgToFloat(args, 6);
  const float rr = r * r;
  auto distance2 = [&c](float x, float y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y); };
  // The rectangle's point nearest the centre (corners are not reordered).
  const float nx = c.x < s1.x ? s1.x : (c.x > s2.x ? s2.x : c.x);
  const float ny = c.y < s1.y ? s1.y : (c.y > s2.y ? s2.y : c.y);
  double value = 0;
  if (!(distance2(nx, ny) > rr)) {
    const bool all = distance2(s1.x, s1.y) <= rr && distance2(s2.x, s1.y) <= rr && distance2(s2.x, s2.y) <= rr &&
                     distance2(s1.x, s2.y) <= rr;
    value = all ? 1 : 2;
  }
  Result_Real(result, value);
}

KV_BUILTIN(F_RectangleInTriangle) {
  const Point s1 = ArgPoint(args, 0), s2 = ArgPoint(args, 2);
  const Point a = ArgPoint(args, 4), b = ArgPoint(args, 6), c = ArgPoint(args, 8);
  int inside = 0;
  for (Point corner : {Point{s1.x, s1.y}, Point{s2.x, s1.y}, Point{s2.x, s2.y}, Point{s1.x, s2.y}}) {
    if (InTriangle(corner, a, b, c)) ++inside;
  }
  Result_Real(result, inside == 4 ? 1 : (inside > 0 ? 2 : 0));
}

}  // namespace kv
