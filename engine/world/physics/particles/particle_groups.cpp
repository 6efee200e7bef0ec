// Particle groups: filling a shape on the lattice, springs between the
// group's neighbours, and the group's statistics.
#include <cmath>

#include "engine/world/physics/particles/particle_system.h"

namespace kv {

PhysicsParticleGroup* PhysicsParticleSystem::Group(int32_t id) const {
  auto it = groups_.find(id);
  return it == groups_.end() ? nullptr : it->second.get();
}

PhysicsParticleGroup* PhysicsParticleSystem::CreateGroup(const ParticleGroupDef& def) {
  if (!def.shape) return nullptr;
  b2Transform xf;
  xf.Set(def.position, def.angle);
  const b2Transform identity = b2Transform(b2Vec2(0, 0), b2Rot(0));
  const float stride = kParticleStride * diameter_;
  auto g = std::make_unique<PhysicsParticleGroup>();
  g->id_ = ++lastGroupId_;
  g->first_ = g->last_ = Count();
  g->groupFlags = def.groupFlags;
  g->strength = def.strength;
  g->userData = def.userData;
  g->destroyAutomatically = def.destroyAutomatically;
  g->transform = xf;
  for (int32_t child = 0; child < def.shape->GetChildCount(); ++child) {
    b2AABB box;
    def.shape->ComputeAABB(&box, identity, child);
    // Bounded so that a huge shape cannot fill memory: the particles past
    // the maximum are not made anyway.
    int64_t budget = 4'000'000;
    for (float y = std::floor(box.lowerBound.y / stride) * stride; y < box.upperBound.y && budget > 0; y += stride) {
      for (float x = std::floor(box.lowerBound.x / stride) * stride; x < box.upperBound.x && --budget > 0;
           x += stride) {
        const b2Vec2 local(x, y);
        if (!def.shape->TestPoint(identity, local)) continue;
        ParticleDef p;
        p.flags = def.flags;
        p.position = b2Mul(xf, local);
        p.velocity = def.linearVelocity + b2Cross(def.angularVelocity, p.position - xf.p);
        p.colour = def.colour;
        p.userData = def.userData;
        const int32_t index = CreateParticle(p);
        if (index < 0) break;
        groupOf[static_cast<size_t>(index)] = g->id_;
        g->last_ = index + 1;
      }
    }
  }
  // Springs between neighbours of the new group.
  if (def.flags & (kParticleSpring | kParticleElastic)) {
    FindContacts();
    for (const Contact& c : contacts_) {
      if (c.a < g->first_ || c.b < g->first_) continue;
      const float d = (position[static_cast<size_t>(c.b)] - position[static_cast<size_t>(c.a)]).Length();
      pairs_.push_back({c.a, c.b, d, def.strength, def.flags});
    }
  }
  PhysicsParticleGroup* made = g.get();
  groups_.emplace(made->id_, std::move(g));
  UpdateStatistics(*made);
  return made;
}

void PhysicsParticleSystem::UpdateStatistics(PhysicsParticleGroup& g) const {
  const float m = ParticleMass();
  g.mass = 0;
  g.centre.SetZero();
  g.linearVelocity.SetZero();
  for (int32_t i = g.first_; i < g.last_; ++i) {
    g.mass += m;
    g.centre += m * position[static_cast<size_t>(i)];
    g.linearVelocity += m * velocity[static_cast<size_t>(i)];
  }
  if (g.mass > 0) {
    g.centre *= 1 / g.mass;
    g.linearVelocity *= 1 / g.mass;
  }
  g.inertia = 0;
  g.angularVelocity = 0;
  for (int32_t i = g.first_; i < g.last_; ++i) {
    const b2Vec2 p = position[static_cast<size_t>(i)] - g.centre;
    const b2Vec2 v = velocity[static_cast<size_t>(i)] - g.linearVelocity;
    g.inertia += m * b2Dot(p, p);
    g.angularVelocity += m * b2Cross(p, v);
  }
  if (g.inertia > 0) g.angularVelocity *= 1 / g.inertia;
}

}  // namespace kv
