// Skeleton bounds: the world polygons of the bounding-box attachments that
// slots show, their common box, and point and segment tests against them.
#include <algorithm>
#include <limits>

#include "engine/resources/skeleton/kit/kit_types.h"

namespace kv::skelkit {

struct Bounds {
  std::vector<std::string> names;
  std::vector<std::vector<float>> polygons;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

namespace {

bool PolygonContains(const std::vector<float>& p, float x, float y) {
  bool inside = false;
  const size_t n = p.size();
  for (size_t i = 0, j = n - 2; i < n; j = i, i += 2) {
    const float yi = p[i + 1], yj = p[j + 1];
    if ((yi < y && yj >= y) || (yj < y && yi >= y)) {
      const float xi = p[i], xj = p[j];
      if (xi + (y - yi) / (yj - yi) * (xj - xi) < x) inside = !inside;
    }
  }
  return inside;
}

// Whether segment (x1, y1)-(x2, y2) crosses segment (x3, y3)-(x4, y4).
bool SegmentsCross(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  const double d1x = x2 - x1, d1y = y2 - y1, d2x = x4 - x3, d2y = y4 - y3;
  const double den = d1x * d2y - d1y * d2x;
  if (den == 0) return false;  // parallel
  const double t = ((x3 - x1) * d2y - (y3 - y1) * d2x) / den;
  const double u = ((x3 - x1) * d1y - (y3 - y1) * d1x) / den;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

}  // namespace

Bounds* Bounds_Create() { return new Bounds(); }
void Bounds_Destroy(Bounds* b) { delete b; }

void Bounds_Update(Bounds* b, const Skeleton* sk, bool box) {
  b->names.clear();
  b->polygons.clear();
  for (size_t i = 0; i < sk->slots.size(); ++i) {
    const Attachment* a = sk->slots[i].attachment;
    if (a == nullptr || a->kind != AttachmentKind::kBoundingBox || a->vertexCount < 1) continue;
    std::vector<float> poly(static_cast<size_t>(a->vertexCount) * 2);
    Vertices_ToWorld(sk, static_cast<int>(i), a, poly.data());
    b->names.push_back(a->name);
    b->polygons.push_back(std::move(poly));
  }
  if (!box) return;
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const auto& p : b->polygons) {
    for (size_t k = 0; k < p.size(); k += 2) {
      minX = std::min(minX, p[k]);
      maxX = std::max(maxX, p[k]);
      minY = std::min(minY, p[k + 1]);
      maxY = std::max(maxY, p[k + 1]);
    }
  }
  if (b->polygons.empty()) minX = minY = maxX = maxY = 0;
  b->minX = minX;
  b->minY = minY;
  b->maxX = maxX;
  b->maxY = maxY;
}

int Bounds_Count(const Bounds* b) { return b != nullptr ? static_cast<int>(b->polygons.size()) : 0; }
const char* Bounds_Name(const Bounds* b, int i) {
  return i >= 0 && i < Bounds_Count(b) ? b->names[static_cast<size_t>(i)].c_str() : nullptr;
}
const std::vector<float>& Bounds_Polygon(const Bounds* b, int i) {
  static const std::vector<float> kNone;
  return i >= 0 && i < Bounds_Count(b) ? b->polygons[static_cast<size_t>(i)] : kNone;
}
void Bounds_Box(const Bounds* b, float* minX, float* minY, float* maxX, float* maxY) {
  *minX = b->minX;
  *minY = b->minY;
  *maxX = b->maxX;
  *maxY = b->maxY;
}

bool Bounds_ContainsPoint(const Bounds* b, float x, float y) {
  for (const auto& p : b->polygons)
    if (PolygonContains(p, x, y)) return true;
  return false;
}

bool Bounds_IntersectsSegment(const Bounds* b, float x1, float y1, float x2, float y2) {
  for (const auto& p : b->polygons) {
    const size_t n = p.size();
    for (size_t i = 0, j = n - 2; i < n; j = i, i += 2)
      if (SegmentsCross(x1, y1, x2, y2, p[j], p[j + 1], p[i], p[i + 1])) return true;
  }
  return false;
}

}  // namespace kv::skelkit
