// Particle buffers: creation, removal of zombies, and the reordering that
// keeps every group's particles together.
#include <algorithm>
#include <cmath>

#include "engine/world/physics/particles/particle_system.h"

namespace kv {

PhysicsParticleSystem::PhysicsParticleSystem() = default;
PhysicsParticleSystem::~PhysicsParticleSystem() = default;

void PhysicsParticleSystem::SetRadius(float radius) {
  if (std::isfinite(radius) && radius > 0) diameter_ = 2 * radius;
}

float PhysicsParticleSystem::ParticleMass() const {
  const float stride = kParticleStride * diameter_;
  return density * stride * stride;
}

int32_t PhysicsParticleSystem::CreateParticle(const ParticleDef& def) {
  if (maxCount > 0 && Count() >= maxCount) return -1;
  flags.push_back(def.flags);
  position.push_back(def.position);
  velocity.push_back(def.velocity);
  colour.push_back(def.colour);
  userData.push_back(def.userData);
  groupOf.push_back(0);
  if (def.flags & kParticleZombie) anyZombie_ = true;
  return Count() - 1;
}

void PhysicsParticleSystem::DestroyParticle(int32_t index) {
  if (index < 0 || index >= Count()) return;
  flags[static_cast<size_t>(index)] |= kParticleZombie;
  anyZombie_ = true;
}

int32_t PhysicsParticleSystem::DestroyParticlesInShape(const b2Shape& shape, const b2Transform& xf) {
  int32_t n = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    if (!shape.TestPoint(xf, position[static_cast<size_t>(i)])) continue;
    DestroyParticle(i);
    ++n;
  }
  return n;
}

void PhysicsParticleSystem::DestroyParticlesInGroup(PhysicsParticleGroup* group) {
  if (!group) return;
  for (int32_t i = group->first_; i < group->last_; ++i) DestroyParticle(i);
  group->destroyAutomatically = true;
}

void PhysicsParticleSystem::DestroyGroup(int32_t id) { groups_.erase(id); }

namespace {

template <typename T>
void Compact(std::vector<T>& v, const std::vector<int32_t>& newIndex, size_t survivors) {
  for (size_t i = 0; i < v.size(); ++i) {
    if (newIndex[i] >= 0) v[static_cast<size_t>(newIndex[i])] = v[i];
  }
  v.resize(survivors);
}

}  // namespace

void PhysicsParticleSystem::RemoveZombies() {
  if (!anyZombie_) return;
  anyZombie_ = false;
  const size_t n = flags.size();
  std::vector<int32_t> newIndex(n, -1);
  std::vector<int32_t> before(n + 1, 0);  // survivors before each index
  int32_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    before[i] = k;
    if (!(flags[i] & kParticleZombie)) newIndex[i] = k++;
  }
  before[n] = k;
  const auto survivors = static_cast<size_t>(k);
  Compact(flags, newIndex, survivors);
  Compact(position, newIndex, survivors);
  Compact(velocity, newIndex, survivors);
  Compact(colour, newIndex, survivors);
  Compact(userData, newIndex, survivors);
  Compact(groupOf, newIndex, survivors);
  std::erase_if(pairs_, [&](Pair& p) {
    p.a = newIndex[static_cast<size_t>(p.a)];
    p.b = newIndex[static_cast<size_t>(p.b)];
    return p.a < 0 || p.b < 0;
  });
  for (auto it = groups_.begin(); it != groups_.end();) {
    PhysicsParticleGroup& g = *it->second;
    g.first_ = before[static_cast<size_t>(g.first_)];
    g.last_ = before[static_cast<size_t>(g.last_)];
    it = g.Count() == 0 && g.destroyAutomatically ? groups_.erase(it) : std::next(it);
  }
}

void PhysicsParticleSystem::RotateRange(int32_t first, int32_t middle, int32_t last) {
  if (first >= middle || middle >= last) return;
  auto rotate = [&](auto& v) { std::rotate(v.begin() + first, v.begin() + middle, v.begin() + last); };
  rotate(flags);
  rotate(position);
  rotate(velocity);
  rotate(colour);
  rotate(userData);
  rotate(groupOf);
  const int32_t right = last - middle, left = middle - first;
  auto moved = [&](int32_t i) {
    if (i >= first && i < middle) return i + right;
    if (i >= middle && i < last) return i - left;
    return i;
  };
  for (Pair& p : pairs_) {
    p.a = moved(p.a);
    p.b = moved(p.b);
  }
  for (auto& [id, g] : groups_) {
    if (g->Count() == 0) continue;
    const int32_t count = g->Count();
    g->first_ = moved(g->first_);
    g->last_ = g->first_ + count;
  }
}

void PhysicsParticleSystem::JoinGroups(PhysicsParticleGroup* a, PhysicsParticleGroup* b) {
  if (!a || !b || a == b) return;
  // b's particles go right after a's.
  if (b->first_ > a->last_) {
    RotateRange(a->last_, b->first_, b->last_);
  } else if (b->last_ <= a->first_) {
    RotateRange(b->first_, b->last_, a->last_);
  }
  const int32_t first = std::min(a->first_, b->first_);
  const int32_t count = a->Count() + b->Count();
  a->first_ = first;
  a->last_ = first + count;
  for (int32_t i = a->first_; i < a->last_; ++i) groupOf[static_cast<size_t>(i)] = a->id_;
  a->groupFlags |= b->groupFlags;
  DestroyGroup(b->id_);
}

}  // namespace kv
