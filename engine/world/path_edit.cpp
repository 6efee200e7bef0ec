// Path edits and transforms. Every change recomputes the curve so the
// length, time and look-ups always match the control points.
#include <algorithm>
#include <cmath>

#include "engine/world/path_record.h"
#include "engine/world/path_registry.h"

namespace kv {

namespace {
constexpr float kPi = 3.1415927f;
}

void CPath::Clear() {
  points.clear();
  points.shrink_to_fit();
  ComputeCurve();
}

int CPath::AddPoint(float px, float py, float sp) {
  const int index = GetNumber();
  InsertPoint(index, px, py, sp);
  return index;
}

void CPath::InsertPoint(int index, float px, float py, float sp) {
  if (index < 0 || index > GetNumber()) return;
  points.insert(points.begin() + index, PathControlPoint{px, py, sp});
  ComputeCurve();
}

void CPath::ChangePoint(int index, float px, float py, float sp) {
  if (index < 0 || index >= GetNumber()) return;
  points[static_cast<size_t>(index)] = {px, py, sp};
  ComputeCurve();
}

void CPath::DeletePoint(int index) {
  if (index < 0 || index >= GetNumber()) return;
  points.erase(points.begin() + index);
  ComputeCurve();
}

PathControlPoint CPath::GetPoint(int index) const {
  if (index < 0 || index >= GetNumber()) return {0, 0, 0};
  return points[static_cast<size_t>(index)];
}

void CPath::SetKind(int value) {
  kind = (value == 1) ? 1 : 0;
  ComputeCurve();
}

void CPath::SetClosed(bool value) {
  closed = value;
  ComputeCurve();
}

void CPath::SetPrecision(int value) {
  precision = std::clamp(value, 0, 8);
  ComputeCurve();
}

void CPath::Reverse() {
  if (points.size() >= 2) std::reverse(points.begin(), points.end());
  ComputeCurve();
}

void CPath::Shift(float dx, float dy) {
  for (PathControlPoint& p : points) {
    p.x += dx;
    p.y += dy;
  }
  ComputeCurve();
}

void CPath::Append(const CPath* other) {
  if (other == nullptr || other->points.empty()) return;
  const std::vector<PathControlPoint> copy = other->points;  // other may be this path
  points.insert(points.end(), copy.begin(), copy.end());
  ComputeCurve();
}

void CPath::Centre(float* cx, float* cy) const {
  if (points.empty()) {
    *cx = 0;
    *cy = 0;
    return;
  }
  float minX = 1e8f, minY = 1e8f, maxX = -1e8f, maxY = -1e8f;
  for (const PathControlPoint& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  *cx = (minX + maxX) / 2;
  *cy = (minY + maxY) / 2;
}

void CPath::Mirror() {
  float cx, cy;
  Centre(&cx, &cy);
  for (PathControlPoint& p : points) p.x = 2 * cx - p.x;
  ComputeCurve();
}

void CPath::Flip() {
  float cx, cy;
  Centre(&cx, &cy);
  for (PathControlPoint& p : points) p.y = 2 * cy - p.y;
  ComputeCurve();
}

void CPath::Rotate(float degrees) {
  float cx, cy;
  Centre(&cx, &cy);
  const float r = degrees * kPi / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  for (PathControlPoint& p : points) {
    const float dx = p.x - cx, dy = p.y - cy;
    p.x = cx + c * dx + s * dy;
    p.y = cy + c * dy - s * dx;
  }
  ComputeCurve();
}

void CPath::Scale(float sx, float sy) {
  float cx, cy;
  Centre(&cx, &cy);
  for (PathControlPoint& p : points) {
    p.x = cx + sx * (p.x - cx);
    p.y = cy + sy * (p.y - cy);
  }
  ComputeCurve();
}

bool Path_DrawSamples(int index, float x, float y, bool absolute, std::vector<PathControlPoint>* out) {
  out->clear();
  const CPath* path = Path_Get(index);
  if (path == nullptr) return false;
  const double quarter = std::nearbyint(path->length / 4.0);  // default rounding: halves to even
  if (quarter <= 0) return true;
  const int samples = static_cast<int>(std::min(quarter, 1e6)) + (path->closed ? 1 : 0);
  float ox = x, oy = y;
  if (!absolute) {
    const PathControlPoint start = path->PointAt(0.0);
    ox -= start.x;
    oy -= start.y;
  }
  out->reserve(static_cast<size_t>(samples));
  for (int k = 0; k < samples; ++k) {
    PathControlPoint p = path->PointAt(static_cast<double>(k) / samples);
    p.x += ox;
    p.y += oy;
    out->push_back(p);
  }
  return true;
}

}  // namespace kv
