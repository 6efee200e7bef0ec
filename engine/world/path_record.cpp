// Path curve computation: straight paths join the control points; smooth
// paths run quadratic curves between the midpoints of successive segments
// (through the end points of an open path), each cut into 2^precision
// pieces.
#include "engine/world/path_record.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

PathControlPoint Mid(const PathControlPoint& a, const PathControlPoint& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.speed + b.speed) / 2};
}

// `a` is taken by value: callers pass out.back(), which push_back may move.
void AddQuadratic(std::vector<PathControlPoint>& out, const PathControlPoint a, const PathControlPoint c,
                  const PathControlPoint b, int steps) {
  for (int s = 1; s <= steps; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(steps);
    const float u = 1 - t;
    out.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y,
                   u * u * a.speed + 2 * u * t * c.speed + t * t * b.speed});
  }
}

}  // namespace

void CPath::SetPoints(int k, bool c, int p, std::vector<PathControlPoint> pts) {
  kind = k;
  closed = c;
  precision = p;
  points = std::move(pts);
  ComputeCurve();
}

void CPath::CopyFrom(const CPath& source) {
  kind = source.kind;
  closed = source.closed;
  precision = source.precision;
  points = source.points;
  curve = source.curve;
  distances = source.distances;
  length = source.length;
  time = source.time;
}

void CPath::ComputeCurve() {
  curve.clear();
  const size_t n = points.size();
  if (n > 0) {
    if (kind != 1 || n < 3) {
      curve = points;
      if (closed) curve.push_back(points[0]);
    } else {
      const int steps = 1 << std::clamp(precision, 1, 8);
      if (closed) {
        curve.push_back(Mid(points[n - 1], points[0]));
        for (size_t i = 0; i < n; ++i) {
          AddQuadratic(curve, curve.back(), points[i], Mid(points[i], points[(i + 1) % n]), steps);
        }
      } else {
        curve.push_back(points[0]);
        for (size_t i = 1; i + 1 < n; ++i) {
          const PathControlPoint end = (i + 2 == n) ? points[n - 1] : Mid(points[i], points[i + 1]);
          AddQuadratic(curve, curve.back(), points[i], end, steps);
        }
      }
    }
  }
  distances.assign(curve.size(), 0.0);
  length = 0;
  time = 0;
  for (size_t i = 1; i < curve.size(); ++i) {
    const double s = std::hypot(static_cast<double>(curve[i].x) - curve[i - 1].x,
                                static_cast<double>(curve[i].y) - curve[i - 1].y);
    length += s;
    distances[i] = length;
    const double mean = (static_cast<double>(curve[i - 1].speed) + curve[i].speed) / 2.0 / 100.0;
    time += mean != 0 ? s / mean : (s > 0 ? HUGE_VAL : 0.0);
  }
}

PathControlPoint CPath::PointAt(double position) const {
  if (curve.empty()) return {};
  if (curve.size() == 1 || length <= 0) return curve[0];
  const double d = std::clamp(position, 0.0, 1.0) * length;
  const auto it = std::upper_bound(distances.begin(), distances.end(), d);
  size_t i = static_cast<size_t>(it - distances.begin());
  if (i >= curve.size()) return curve.back();
  if (i == 0) i = 1;
  const double span = distances[i] - distances[i - 1];
  const float t = span > 0 ? static_cast<float>((d - distances[i - 1]) / span) : 0.0f;
  const PathControlPoint& a = curve[i - 1];
  const PathControlPoint& b = curve[i];
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.speed + (b.speed - a.speed) * t};
}

}  // namespace kv
