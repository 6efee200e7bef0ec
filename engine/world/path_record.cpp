// Path curve computation: straight paths join the control points; smooth
// paths run a quadratic curve from the midpoint of each leg to the midpoint
// of the next with the shared control point as its handle (an open path
// starts and ends at its end points). Each curve is split at its middle
// recursively, `precision` levels deep, but legs of 4 units or less are not
// split further.
#include "engine/world/path_record.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

PathControlPoint Mid(const PathControlPoint& a, const PathControlPoint& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.speed + b.speed) / 2};
}

float Dist2(const PathControlPoint& a, const PathControlPoint& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Emits the points of the curve (a, b handle, c) strictly between a and c,
// in order along it.
void Subdivide(std::vector<PathControlPoint>& out, const PathControlPoint& a, const PathControlPoint& b,
               const PathControlPoint& c, int depth) {
  if (depth <= 0) return;
  const PathControlPoint m{(a.x + 2 * b.x + c.x) / 4, (a.y + 2 * b.y + c.y) / 4,
                           (a.speed + 2 * b.speed + c.speed) / 4};
  if (Dist2(a, b) > 16) Subdivide(out, a, Mid(a, b), m, depth - 1);
  out.push_back(m);
  if (Dist2(b, c) > 16) Subdivide(out, m, Mid(b, c), c, depth - 1);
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
    if (kind != 1) {
      curve = points;
      if (closed) curve.push_back(points[0]);
    } else {
      // Depth is capped so a corrupt precision cannot explode the curve.
      const int depth = std::min(precision, 16);
      if (!closed) curve.push_back(points[0]);
      const size_t pieces = closed ? n : n - 1;  // pieces 1 .. n (closed) or 1 .. n - 2
      for (size_t i = 1; closed ? i <= pieces : i < pieces; ++i) {
        const PathControlPoint& prev = points[(i - 1) % n];
        const PathControlPoint& cur = points[i % n];
        const PathControlPoint& next = points[(i + 1) % n];
        Subdivide(curve, Mid(prev, cur), cur, Mid(cur, next), depth);
      }
      if (!closed) {
        curve.push_back(points[n - 1]);
      } else if (!curve.empty()) {
        const PathControlPoint first = curve.front();
        curve.push_back(first);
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
