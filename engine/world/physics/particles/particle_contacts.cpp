// Which particles touch: pairs closer than a diameter (through a grid of
// diameter-sized cells) and particles closer than a diameter to a fixture.
#include <algorithm>
#include <cmath>

#include "engine/world/physics/particles/particle_shape_distance.h"
#include "engine/world/physics/particles/particle_system.h"

namespace kv {
namespace {

// A cell's key keeps rows together and orders cells left to right in a row.
uint64_t CellKey(int32_t cx, int32_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cy) ^ 0x80000000u) << 32) |
         (static_cast<uint32_t>(cx) ^ 0x80000000u);
}

int32_t CellOf(float v, float inverse) {
  const float c = std::floor(v * inverse);
  if (!(c > -2.0e9f)) return -2000000000;  // also NaN
  if (c > 2.0e9f) return 2000000000;
  return static_cast<int32_t>(c);
}

struct Proxy {
  uint64_t key;
  int32_t index;
  bool operator<(const Proxy& o) const { return key < o.key; }
};

struct Grid {
  std::vector<Proxy> proxies;
  float inverse = 1;
  // Calls fn(index) for every particle in cells (x0..x1, y).
  template <typename Fn>
  void Row(int32_t x0, int32_t x1, int32_t y, Fn&& fn) const {
    auto it = std::lower_bound(proxies.begin(), proxies.end(), Proxy{CellKey(x0, y), 0});
    const uint64_t end = CellKey(x1, y);
    for (; it != proxies.end() && it->key <= end; ++it) fn(it->index);
  }
};

Grid& SharedGrid() {
  static Grid grid;
  return grid;
}

}  // namespace

void PhysicsParticleSystem::FindContacts() {
  contacts_.clear();
  Grid& grid = SharedGrid();
  grid.inverse = 1 / diameter_;
  const int32_t n = Count();
  grid.proxies.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const b2Vec2& p = position[static_cast<size_t>(i)];
    grid.proxies[static_cast<size_t>(i)] = {CellKey(CellOf(p.x, grid.inverse), CellOf(p.y, grid.inverse)), i};
  }
  std::sort(grid.proxies.begin(), grid.proxies.end());
  const float reach = diameter_ * diameter_;
  auto test = [&](int32_t a, int32_t b) {
    const b2Vec2 d = position[static_cast<size_t>(b)] - position[static_cast<size_t>(a)];
    const float d2 = d.LengthSquared();
    if (!(d2 < reach)) return;
    const float len = std::sqrt(d2);
    const b2Vec2 normal = len > 0 ? (1 / len) * d : b2Vec2(0, 1);
    contacts_.push_back({a, b, 1 - len / diameter_, normal,
                         flags[static_cast<size_t>(a)] | flags[static_cast<size_t>(b)]});
  };
  for (size_t k = 0; k < grid.proxies.size(); ++k) {
    const int32_t a = grid.proxies[k].index;
    const b2Vec2& p = position[static_cast<size_t>(a)];
    const int32_t cx = CellOf(p.x, grid.inverse), cy = CellOf(p.y, grid.inverse);
    // The rest of its own cell, the next cell of the row, the three below.
    for (size_t j = k + 1; j < grid.proxies.size() && grid.proxies[j].key == grid.proxies[k].key; ++j) {
      test(a, grid.proxies[j].index);
    }
    grid.Row(cx + 1, cx + 1, cy, [&](int32_t b) { test(a, b); });
    grid.Row(cx - 1, cx + 1, cy + 1, [&](int32_t b) { test(a, b); });
  }
}

void PhysicsParticleSystem::FindBodyContacts(b2World& world) {
  bodyContacts_.clear();
  if (Count() == 0) return;
  const Grid& grid = SharedGrid();
  b2AABB all;
  all.lowerBound = all.upperBound = position[0];
  for (const b2Vec2& p : position) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    all.lowerBound = b2Min(all.lowerBound, p);
    all.upperBound = b2Max(all.upperBound, p);
  }
  const b2Vec2 margin(diameter_, diameter_);
  all.lowerBound -= margin;
  all.upperBound += margin;
  const float invParticleMass = 1 / ParticleMass();

  struct Callback : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      if (!f->IsSensor()) found.push_back(f);
      return true;
    }
  } callback;
  world.QueryAABB(&callback, all);
  for (b2Fixture* f : callback.found) {
    b2Body* body = f->GetBody();
    const b2Transform& xf = body->GetTransform();
    const bool dynamic = body->GetType() == b2_dynamicBody;
    const float bodyMass = body->GetMass();
    const float centreInertia = body->GetInertia() - bodyMass * body->GetLocalCenter().LengthSquared();
    const float invBodyMass = dynamic && bodyMass > 0 ? 1 / bodyMass : 0;
    const float invBodyInertia = dynamic && centreInertia > 0 ? 1 / centreInertia : 0;
    for (int32_t child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      const b2AABB& box = f->GetAABB(child);
      const int32_t x0 = CellOf(box.lowerBound.x - diameter_, grid.inverse);
      const int32_t x1 = CellOf(box.upperBound.x + diameter_, grid.inverse);
      const int32_t y0 = CellOf(box.lowerBound.y - diameter_, grid.inverse);
      const int32_t y1 = CellOf(box.upperBound.y + diameter_, grid.inverse);
      auto touch = [&](int32_t i) {
        const b2Vec2& p = position[static_cast<size_t>(i)];
        float d;
        b2Vec2 n;
        if (!ParticleShape_Distance(*f->GetShape(), xf, p, child, &d, &n) || !(d < diameter_)) return;
        const float invA = flags[static_cast<size_t>(i)] & kParticleWall ? 0 : invParticleMass;
        const float rn = b2Cross(p - body->GetWorldCenter(), n);
        const float invM = invA + invBodyMass + invBodyInertia * rn * rn;
        bodyContacts_.push_back({i, body, 1 - d / diameter_, invM > 0 ? 1 / invM : 0, -n});
      };
      if (static_cast<int64_t>(y1) - y0 > Count()) {
        // Taller than there are particles: cheaper to look at each one.
        for (int32_t i = 0; i < Count(); ++i) {
          const b2Vec2& p = position[static_cast<size_t>(i)];
          if (p.x >= box.lowerBound.x - diameter_ && p.x <= box.upperBound.x + diameter_ &&
              p.y >= box.lowerBound.y - diameter_ && p.y <= box.upperBound.y + diameter_) {
            touch(i);
          }
        }
        continue;
      }
      for (int32_t y = y0; y <= y1; ++y) grid.Row(x0, x1, y, touch);
    }
  }
}

}  // namespace kv
