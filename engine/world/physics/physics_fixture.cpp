// Fixture definitions and the fixture table.
#include "engine/world/physics/physics_fixture.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/world/instance.h"
#include "engine/world/object_table.h"
#include "engine/world/physics/physics_math.h"

namespace kv {

CPhysicsFixture::CPhysicsFixture(int32_t fixtureId) : id(fixtureId) {
  definition.friction = 0.2f;
  definition.restitution = 0;
  definition.density = 0;
  definition.isSensor = false;
  definition.filter.categoryBits = 1;
  definition.filter.maskBits = 0xFFFF;
  definition.filter.groupIndex = 0;
}

void CPhysicsFixture::ReplaceShape(PhysicsShapeKind kind, std::unique_ptr<b2Shape> shape) {
  kind_ = kind;
  shape_ = std::move(shape);
  points_.clear();
  points_.shrink_to_fit();
}

void CPhysicsFixture::SetCircleShape(float radius) {
  auto c = std::make_unique<b2CircleShape>();
  c->m_radius = radius;
  c->m_p.SetZero();
  ReplaceShape(PhysicsShapeKind::kCircle, std::move(c));
}

void CPhysicsFixture::SetBoxShape(float halfWidth, float halfHeight) {
  // The library needs a box with an area: a half size below its smallest
  // length (0.005 m) is taken as that length.
  const float hw = std::max(std::fabs(halfWidth), b2_linearSlop);
  const float hh = std::max(std::fabs(halfHeight), b2_linearSlop);
  auto p = std::make_unique<b2PolygonShape>();
  p->SetAsBox(Physics_Finite(hw) ? hw : b2_linearSlop, Physics_Finite(hh) ? hh : b2_linearSlop);
  ReplaceShape(PhysicsShapeKind::kBox, std::move(p));
}

void CPhysicsFixture::BeginPolygonShape() {
  ReplaceShape(PhysicsShapeKind::kPolygon, std::make_unique<b2PolygonShape>());
  points_.reserve(kPhysicsPolygonPoints);
}

void CPhysicsFixture::SetEdgeShape(float x1, float y1, float x2, float y2) {
  auto e = std::make_unique<b2EdgeShape>();
  e->SetTwoSided(b2Vec2(x1, y1), b2Vec2(x2, y2));
  ReplaceShape(PhysicsShapeKind::kEdge, std::move(e));
  points_ = {b2Vec2(x1, y1), b2Vec2(x2, y2)};
}

void CPhysicsFixture::BeginChainShape(bool loopFlag) {
  ReplaceShape(PhysicsShapeKind::kChain, std::make_unique<b2ChainShape>());
  loop = loopFlag;
  points_.reserve(kPhysicsPolygonPoints);
}

bool CPhysicsFixture::AddPoint(float x, float y) {
  if (kind_ == PhysicsShapeKind::kPolygon) {
    if (points_.size() >= kPhysicsPolygonPoints) return false;
    points_.emplace_back(x, y);
    return CheckConvex();
  }
  if (kind_ == PhysicsShapeKind::kChain) {
    if (points_.size() == points_.capacity()) points_.reserve(points_.size() * 3 / 2);
    points_.emplace_back(x, y);
    return true;
  }
  return false;
}

bool CPhysicsFixture::CheckConvex() const {
  const size_t n = points_.size();
  if (n < 3) return true;
  for (size_t i = 0; i < n; ++i) {
    const b2Vec2& a = points_[i];
    const b2Vec2& b = points_[(i + 1) % n];
    for (size_t j = 0; j < n; ++j) {
      if (j == i || j == (i + 1) % n) continue;
      const b2Vec2& p = points_[j];
      const float cross = (p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y);
      if (cross <= -1e-5f) {
        RaiseRuntimeError("ERROR: The polygon shape for fixture %d is concave or ordered anti-clockwise", id);
        return false;
      }
    }
  }
  return true;
}

namespace {

const char* ObjectNameOf(const CInstance* instance) {
  const char* name = instance ? Object_GetName(instance->object_index) : nullptr;
  return name ? name : "<undefined>";
}

// Chain points the library takes: consecutive points (and, for a loop, the
// last and the first) further apart than its smallest length.
std::vector<b2Vec2> WeldChain(const std::vector<b2Vec2>& points, bool loop) {
  std::vector<b2Vec2> out;
  out.reserve(points.size());
  constexpr float kMin = b2_linearSlop * b2_linearSlop;
  for (const b2Vec2& p : points) {
    if (!Physics_Finite(p)) continue;
    if (!out.empty() && b2DistanceSquared(out.back(), p) <= kMin) continue;
    out.push_back(p);
  }
  if (loop) {
    while (out.size() > 1 && b2DistanceSquared(out.back(), out.front()) <= kMin) out.pop_back();
  }
  return out;
}

}  // namespace

bool CPhysicsFixture::FinaliseShape(const CInstance* instance) {
  if (kind_ == PhysicsShapeKind::kPolygon) {
    if (points_.size() <= 2) {
      char text[512];
      std::snprintf(text, sizeof text, "Too few vertices in polygon shape fixture for %s", ObjectNameOf(instance));
      ShowError(text, true);
      return false;
    }
    auto* polygon = static_cast<b2PolygonShape*>(shape_.get());
    const int32_t n = static_cast<int32_t>(points_.size());
    if (Physics_PolygonAcceptable(points_.data(), n)) {
      polygon->Set(points_.data(), n);
    } else {
      // The library's own answer to a degenerate polygon: its assertion,
      // then a 1 x 1 metre box.
      Physics_AssertHandler(false, "Polygon is degenerate");
      polygon->SetAsBox(1.0f, 1.0f);
    }
    return true;
  }
  if (kind_ == PhysicsShapeKind::kChain) {
    auto* chain = static_cast<b2ChainShape*>(shape_.get());
    chain->Clear();  // a chain made before (an earlier bind) is made anew
    const std::vector<b2Vec2> v = WeldChain(points_, loop);
    const size_t n = v.size();
    if (n != points_.size()) Physics_AssertHandler(false, "b2DistanceSquared(v1, v2) > b2_linearSlop * b2_linearSlop");
    if (loop && n >= 3) {
      chain->CreateLoop(v.data(), static_cast<int32_t>(n));
    } else if (!loop && n >= 2) {
      // Ghost vertices continue the end segments straight on.
      chain->CreateChain(v.data(), static_cast<int32_t>(n), v[0] + (v[0] - v[1]), v[n - 1] + (v[n - 1] - v[n - 2]));
    } else {
      Physics_AssertHandler(false, loop ? "count >= 3" : "count >= 2");
    }
    return true;
  }
  return true;
}

bool Physics_PolygonAcceptable(const b2Vec2* points, int32_t count) {
  if (count < 3 || count > kPhysicsPolygonPoints) return false;
  b2Vec2 ps[kPhysicsPolygonPoints];
  int32_t n = 0;
  constexpr float kWeld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
  for (int32_t i = 0; i < count; ++i) {
    if (!Physics_Finite(points[i])) return false;
    bool unique = true;
    for (int32_t j = 0; j < n && unique; ++j) unique = b2DistanceSquared(points[i], ps[j]) >= kWeld;
    if (unique) ps[n++] = points[i];
  }
  if (n < 3) return false;
  // The library's gift wrapping, from the right-most point.
  int32_t i0 = 0;
  for (int32_t i = 1; i < n; ++i) {
    if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) i0 = i;
  }
  int32_t hull[kPhysicsPolygonPoints];
  int32_t m = 0;
  for (int32_t ih = i0;;) {
    if (m >= kPhysicsPolygonPoints) return false;
    hull[m] = ih;
    int32_t ie = 0;
    for (int32_t j = 1; j < n; ++j) {
      if (ie == ih) {
        ie = j;
        continue;
      }
      const b2Vec2 r = ps[ie] - ps[hull[m]];
      const b2Vec2 v = ps[j] - ps[hull[m]];
      const float c = b2Cross(r, v);
      if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) ie = j;
    }
    ++m;
    ih = ie;
    if (ie == i0) break;
  }
  if (m < 3) return false;
  float area = 0;
  for (int32_t i = 0; i < m; ++i) {
    const b2Vec2 a = ps[hull[i]];
    const b2Vec2 b = ps[hull[(i + 1) % m]];
    if ((b - a).LengthSquared() <= b2_epsilon * b2_epsilon) return false;
    const b2Vec2 e1 = a - ps[hull[0]];
    const b2Vec2 e2 = b - ps[hull[0]];
    area += 0.5f * b2Cross(e1, e2);
  }
  return area > b2_epsilon;
}

// --- table ---------------------------------------------------------------------

namespace {

struct FixtureTable {
  std::unordered_map<int32_t, std::unique_ptr<CPhysicsFixture>> byId;
  int32_t lastId = 0;
};

FixtureTable& Table() {
  static FixtureTable table;
  return table;
}

}  // namespace

CPhysicsFixture* PhysicsFixture_New() {
  FixtureTable& t = Table();
  const int32_t id = ++t.lastId;
  auto& slot = t.byId[id];
  slot = std::make_unique<CPhysicsFixture>(id);
  return slot.get();
}

CPhysicsFixture* PhysicsFixture_Find(int32_t id) {
  auto it = Table().byId.find(id);
  return it == Table().byId.end() ? nullptr : it->second.get();
}

bool PhysicsFixture_Delete(int32_t id) { return Table().byId.erase(id) != 0; }

void PhysicsFixture_Reset() {
  Table().byId.clear();
  Table().lastId = 0;
}

}  // namespace kv
