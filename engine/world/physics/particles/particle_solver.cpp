// One step of the particles: the solver stages in the order the particle
// layer runs them, then the move.
#include <algorithm>
#include <cmath>

#include "engine/world/physics/particles/particle_system.h"

namespace kv {
namespace {

// Strengths of the solver stages.
constexpr float kPressureStrength = 0.05f;
constexpr float kMaxPressure = 0.25f;
constexpr float kMinWeight = 1.0f;
constexpr float kMaxWeight = 5.0f;
constexpr float kViscousStrength = 0.25f;
constexpr float kPowderStrength = 0.5f;
constexpr float kSurfaceTensionA = 0.1f;
constexpr float kSurfaceTensionB = 0.2f;
constexpr float kMaxForce = 0.5f;
constexpr float kEjectionStrength = 0.5f;
constexpr float kSpringStrength = 0.25f;
constexpr float kElasticStrength = 0.25f;
constexpr int32_t kColourMixing128 = 64;  // half of 128: a mixing strength of 0.5

}  // namespace

uint32_t PhysicsParticleSystem::AllFlags() const {
  uint32_t all = 0;
  for (uint32_t f : flags) all |= f;
  return all;
}

uint32_t PhysicsParticleSystem::AllGroupFlags() const {
  uint32_t all = 0;
  for (const auto& [id, g] : groups_) all |= g->groupFlags;
  return all;
}

void PhysicsParticleSystem::Step(float dt, b2World& world) {
  RemoveZombies();
  if (Count() == 0 || !(dt > 0)) return;
  FindContacts();
  FindBodyContacts(world);
  ComputeWeights();
  const uint32_t all = AllFlags(), groups = AllGroupFlags();
  if (all & kParticleViscous) SolveViscous();
  if (all & kParticlePowder) SolvePowder(dt);
  if (all & kParticleTensile) SolveTensile(dt);
  if (groups & kParticleGroupSolid) SolveSolid(dt);
  if (all & kParticleColourMixing) SolveColourMixing();
  SolveGravity(dt, world.GetGravity());
  SolvePressure(dt);
  SolveDamping(dt);
  if (all & (kParticleSpring | kParticleElastic)) SolveSprings(dt);
  LimitVelocity(dt);
  SolveCollision(dt, world);
  if (groups & kParticleGroupRigid) SolveRigid(dt);
  if (all & kParticleWall) SolveWalls();
  for (size_t i = 0; i < position.size(); ++i) position[i] += dt * velocity[i];
}

void PhysicsParticleSystem::ComputeWeights() {
  weight_.assign(position.size(), 0.0f);
  for (const Contact& c : contacts_) {
    weight_[static_cast<size_t>(c.a)] += c.w;
    weight_[static_cast<size_t>(c.b)] += c.w;
  }
  for (const BodyContact& c : bodyContacts_) weight_[static_cast<size_t>(c.index)] += c.w;
}

void PhysicsParticleSystem::SolveGravity(float dt, const b2Vec2& gravity) {
  const b2Vec2 dv = dt * gravityScale * gravity;
  for (b2Vec2& v : velocity) v += dv;
}

void PhysicsParticleSystem::SolvePressure(float dt) {
  const float cv = CriticalVelocity(dt);
  const float criticalPressure = density * cv * cv;
  const float perWeight = kPressureStrength * criticalPressure;
  const float maxPressure = kMaxPressure * criticalPressure;
  accumulation_.resize(position.size());
  for (size_t i = 0; i < position.size(); ++i) {
    const float w = std::min(weight_[i], kMaxWeight);
    accumulation_[i] = std::min(perWeight * std::max(0.0f, w - kMinWeight), maxPressure);
  }
  const float velocityPerPressure = dt / (density * diameter_);
  const float invMass = 1 / ParticleMass();
  for (const BodyContact& c : bodyContacts_) {
    const float h = accumulation_[static_cast<size_t>(c.index)] + perWeight * c.w;
    const b2Vec2 f = velocityPerPressure * c.w * c.mass * h * c.n;
    velocity[static_cast<size_t>(c.index)] -= invMass * f;
    c.body->ApplyLinearImpulse(f, position[static_cast<size_t>(c.index)], true);
  }
  for (const Contact& c : contacts_) {
    const float h = accumulation_[static_cast<size_t>(c.a)] + accumulation_[static_cast<size_t>(c.b)];
    const b2Vec2 f = velocityPerPressure * c.w * h * c.n;
    velocity[static_cast<size_t>(c.a)] -= f;
    velocity[static_cast<size_t>(c.b)] += f;
  }
}

void PhysicsParticleSystem::SolveDamping(float dt) {
  const float linear = damping;
  const float quadratic = 1 / CriticalVelocity(dt);
  const float invMass = 1 / ParticleMass();
  for (const BodyContact& c : bodyContacts_) {
    const b2Vec2& p = position[static_cast<size_t>(c.index)];
    b2Vec2& v = velocity[static_cast<size_t>(c.index)];
    const float vn = b2Dot(c.body->GetLinearVelocityFromWorldPoint(p) - v, c.n);
    if (vn >= 0) continue;
    const float d = std::max(linear * c.w, std::min(-quadratic * vn, 0.5f));
    const b2Vec2 f = d * c.mass * vn * c.n;
    v += invMass * f;
    c.body->ApplyLinearImpulse(-f, p, true);
  }
  for (const Contact& c : contacts_) {
    b2Vec2& va = velocity[static_cast<size_t>(c.a)];
    b2Vec2& vb = velocity[static_cast<size_t>(c.b)];
    const float vn = b2Dot(vb - va, c.n);
    if (vn >= 0) continue;
    const float d = std::max(linear * c.w, std::min(-quadratic * vn, 0.5f));
    const b2Vec2 f = d * vn * c.n;
    va += f;
    vb -= f;
  }
}

void PhysicsParticleSystem::SolveViscous() {
  const float invMass = 1 / ParticleMass();
  for (const BodyContact& c : bodyContacts_) {
    if (!(flags[static_cast<size_t>(c.index)] & kParticleViscous)) continue;
    const b2Vec2& p = position[static_cast<size_t>(c.index)];
    b2Vec2& v = velocity[static_cast<size_t>(c.index)];
    const b2Vec2 f = kViscousStrength * c.mass * c.w * (c.body->GetLinearVelocityFromWorldPoint(p) - v);
    v += invMass * f;
    c.body->ApplyLinearImpulse(-f, p, true);
  }
  for (const Contact& c : contacts_) {
    if (!(c.flags & kParticleViscous)) continue;
    b2Vec2& va = velocity[static_cast<size_t>(c.a)];
    b2Vec2& vb = velocity[static_cast<size_t>(c.b)];
    const b2Vec2 f = kViscousStrength * c.w * (vb - va);
    va += f;
    vb -= f;
  }
}

void PhysicsParticleSystem::SolvePowder(float dt) {
  const float strength = kPowderStrength * CriticalVelocity(dt);
  const float minWeight = 1 - kParticleStride;
  const float invMass = 1 / ParticleMass();
  for (const BodyContact& c : bodyContacts_) {
    if (!(flags[static_cast<size_t>(c.index)] & kParticlePowder) || c.w <= minWeight) continue;
    const b2Vec2 f = strength * c.mass * (c.w - minWeight) * c.n;
    velocity[static_cast<size_t>(c.index)] -= invMass * f;
    c.body->ApplyLinearImpulse(f, position[static_cast<size_t>(c.index)], true);
  }
  for (const Contact& c : contacts_) {
    if (!(c.flags & kParticlePowder) || c.w <= minWeight) continue;
    const b2Vec2 f = strength * (c.w - minWeight) * c.n;
    velocity[static_cast<size_t>(c.a)] -= f;
    velocity[static_cast<size_t>(c.b)] += f;
  }
}

void PhysicsParticleSystem::SolveTensile(float dt) {
  accumulation2_.assign(position.size(), b2Vec2(0, 0));
  for (const Contact& c : contacts_) {
    if (!(c.flags & kParticleTensile)) continue;
    accumulation2_[static_cast<size_t>(c.a)] -= c.w * c.n;
    accumulation2_[static_cast<size_t>(c.b)] += c.w * c.n;
  }
  const float cv = CriticalVelocity(dt);
  const float pressureStrength = kSurfaceTensionA * cv, normalStrength = kSurfaceTensionB * cv;
  const float maxVariation = kMaxForce * cv;
  for (const Contact& c : contacts_) {
    if (!(c.flags & kParticleTensile)) continue;
    const float h = weight_[static_cast<size_t>(c.a)] + weight_[static_cast<size_t>(c.b)];
    const b2Vec2 s = accumulation2_[static_cast<size_t>(c.b)] - accumulation2_[static_cast<size_t>(c.a)];
    const float fn = std::min(pressureStrength * (h - 2) + normalStrength * b2Dot(s, c.n), maxVariation) * c.w;
    const b2Vec2 f = fn * c.n;
    velocity[static_cast<size_t>(c.a)] -= f;
    velocity[static_cast<size_t>(c.b)] += f;
  }
}

void PhysicsParticleSystem::SolveSolid(float dt) {
  // Particles of a solid group push out particles of other groups.
  const float strength = kEjectionStrength / dt * diameter_;
  for (const Contact& c : contacts_) {
    const int32_t ga = groupOf[static_cast<size_t>(c.a)], gb = groupOf[static_cast<size_t>(c.b)];
    if (ga == gb) continue;
    const PhysicsParticleGroup* a = Group(ga);
    const PhysicsParticleGroup* b = Group(gb);
    const bool solid = (a && (a->groupFlags & kParticleGroupSolid)) || (b && (b->groupFlags & kParticleGroupSolid));
    if (!solid) continue;
    const b2Vec2 f = strength * c.w * c.n;
    velocity[static_cast<size_t>(c.a)] -= f;
    velocity[static_cast<size_t>(c.b)] += f;
  }
}

void PhysicsParticleSystem::SolveColourMixing() {
  for (const Contact& c : contacts_) {
    if (!(flags[static_cast<size_t>(c.a)] & flags[static_cast<size_t>(c.b)] & kParticleColourMixing)) continue;
    ParticleColour& a = colour[static_cast<size_t>(c.a)];
    ParticleColour& b = colour[static_cast<size_t>(c.b)];
    auto mix = [](uint8_t& x, uint8_t& y) {
      const int32_t d = (kColourMixing128 * (y - x)) >> 8;
      x = static_cast<uint8_t>(x + d);
      y = static_cast<uint8_t>(y - d);
    };
    mix(a.r, b.r);
    mix(a.g, b.g);
    mix(a.b, b.b);
    mix(a.a, b.a);
  }
}

void PhysicsParticleSystem::SolveSprings(float dt) {
  for (const Pair& p : pairs_) {
    const float strength = (p.flags & kParticleSpring ? kSpringStrength : kElasticStrength) / dt * p.strength;
    b2Vec2& va = velocity[static_cast<size_t>(p.a)];
    b2Vec2& vb = velocity[static_cast<size_t>(p.b)];
    const b2Vec2 d = (position[static_cast<size_t>(p.b)] + dt * vb) - (position[static_cast<size_t>(p.a)] + dt * va);
    const float r = d.Length();
    if (!(r > 0)) continue;
    const b2Vec2 f = strength * (p.distance - r) / r * d;
    va -= f;
    vb += f;
  }
}

void PhysicsParticleSystem::LimitVelocity(float dt) {
  const float cv = CriticalVelocity(dt);
  const float limit = cv * cv;
  for (b2Vec2& v : velocity) {
    const float v2 = v.LengthSquared();
    if (v2 > limit) v *= std::sqrt(limit / v2);
  }
}

void PhysicsParticleSystem::SolveCollision(float dt, b2World& world) {
  // Each particle's path this step against the fixtures it crosses: a hit
  // stops it at the surface and gives the body the particle's momentum.
  struct Callback : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      if (!f->IsSensor()) found.push_back(f);
      return true;
    }
  } callback;
  b2AABB all;
  all.lowerBound = b2Vec2(b2_maxFloat, b2_maxFloat);
  all.upperBound = b2Vec2(-b2_maxFloat, -b2_maxFloat);
  for (size_t i = 0; i < position.size(); ++i) {
    const b2Vec2 p2 = position[i] + dt * velocity[i];
    if (!std::isfinite(p2.x) || !std::isfinite(p2.y)) continue;
    all.lowerBound = b2Min(all.lowerBound, b2Min(position[i], p2));
    all.upperBound = b2Max(all.upperBound, b2Max(position[i], p2));
  }
  if (!(all.lowerBound.x <= all.upperBound.x)) return;
  world.QueryAABB(&callback, all);
  if (callback.found.empty()) return;
  const float mass = ParticleMass();
  for (size_t i = 0; i < position.size(); ++i) {
    if (flags[i] & kParticleWall) continue;
    const b2Vec2 p1 = position[i];
    b2AABB path;
    path.lowerBound = b2Min(p1, p1 + dt * velocity[i]);
    path.upperBound = b2Max(p1, p1 + dt * velocity[i]);
    for (b2Fixture* f : callback.found) {
      for (int32_t child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        if (!b2TestOverlap(f->GetAABB(child), path)) continue;
        b2RayCastInput in;
        in.p1 = p1;
        in.p2 = p1 + dt * velocity[i];
        in.maxFraction = 1;
        b2RayCastOutput out;
        if (!f->RayCast(&out, in, child)) continue;
        const b2Vec2 stop = (1 - out.fraction) * in.p1 + out.fraction * in.p2 + b2_linearSlop * out.normal;
        const b2Vec2 v = (1 / dt) * (stop - p1);
        f->GetBody()->ApplyLinearImpulse(mass * (velocity[i] - v), stop, true);
        velocity[i] = v;
        path.lowerBound = b2Min(p1, stop);
        path.upperBound = b2Max(p1, stop);
      }
    }
  }
}

void PhysicsParticleSystem::SolveRigid(float dt) {
  for (auto& [id, gp] : groups_) {
    PhysicsParticleGroup& g = *gp;
    if (!(g.groupFlags & kParticleGroupRigid) || g.Count() == 0) continue;
    UpdateStatistics(g);
    const b2Rot rotation(dt * g.angularVelocity);
    const b2Transform step(g.centre + dt * g.linearVelocity - b2Mul(rotation, g.centre), rotation);
    g.transform = b2Mul(step, g.transform);
    b2Transform perSecond;
    perSecond.p = (1 / dt) * step.p;
    perSecond.q.s = (1 / dt) * step.q.s;
    perSecond.q.c = (1 / dt) * (step.q.c - 1);
    for (int32_t i = g.First(); i < g.First() + g.Count(); ++i) {
      velocity[static_cast<size_t>(i)] = b2Mul(perSecond, position[static_cast<size_t>(i)]);
    }
  }
}

void PhysicsParticleSystem::SolveWalls() {
  for (size_t i = 0; i < flags.size(); ++i) {
    if (flags[i] & kParticleWall) velocity[i].SetZero();
  }
}

}  // namespace kv
