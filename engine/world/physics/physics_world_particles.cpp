// The world's particle operations in game units, over its particle system.
#include <algorithm>
#include <cmath>

#include "engine/data/buffer/buffer.h"
#include "engine/world/physics/particles/particle_system.h"
#include "engine/world/physics/physics_fixture.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_world.h"

namespace kv {
namespace {

ParticleColour ColourOf(uint32_t colour, float alpha) {
  ParticleColour c;
  c.r = static_cast<uint8_t>(colour & 0xFF);
  c.g = static_cast<uint8_t>((colour >> 8) & 0xFF);
  c.b = static_cast<uint8_t>((colour >> 16) & 0xFF);
  const float a = alpha * 255.0f;
  c.a = static_cast<uint8_t>(std::isfinite(a) ? static_cast<int64_t>(a) & 0xFF : 0);
  return c;
}

}  // namespace

PhysicsParticleSystem& CPhysicsWorld::Particles() {
  if (!particles_) particles_ = std::make_unique<PhysicsParticleSystem>();
  return *particles_;
}

int32_t CPhysicsWorld::CreateParticle(uint32_t flags, float x, float y, float vx, float vy, uint32_t colour,
                                      float alpha, int32_t category) {
  ParticleDef d;
  d.flags = flags;
  d.position.Set(x * scale, y * scale);
  d.velocity.Set(vx * scale, vy * scale);
  d.colour = ColourOf(colour, alpha);
  d.userData = category;
  return Particles().CreateParticle(d);
}

void CPhysicsWorld::DeleteParticle(int32_t index) {
  if (particles_) particles_->DestroyParticle(index);
}

void CPhysicsWorld::DeleteParticlesInCircle(float x, float y, float radius) {
  if (!particles_) return;
  b2CircleShape c;
  c.m_radius = radius * scale;
  particles_->DestroyParticlesInShape(c, b2Transform(b2Vec2(x * scale, y * scale), b2Rot(0)));
}

void CPhysicsWorld::DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight) {
  if (!particles_) return;
  b2PolygonShape box;
  box.SetAsBox(halfWidth * scale, halfHeight * scale);
  particles_->DestroyParticlesInShape(box, b2Transform(b2Vec2(x * scale, y * scale), b2Rot(0)));
}

void CPhysicsWorld::DeleteParticlesInPolygon(const std::vector<b2Vec2>& points) {
  if (!particles_) return;
  std::vector<b2Vec2> v;
  for (size_t i = 0; i < points.size() && i < kPhysicsPolygonPoints; ++i) v.push_back(scale * points[i]);
  b2PolygonShape polygon;
  if (Physics_PolygonAcceptable(v.data(), static_cast<int32_t>(v.size()))) {
    polygon.Set(v.data(), static_cast<int32_t>(v.size()));
  } else {
    Physics_AssertHandler(false, "Polygon is degenerate");
    polygon.SetAsBox(1.0f, 1.0f);
  }
  particles_->DestroyParticlesInShape(polygon, b2Transform(b2Vec2(0, 0), b2Rot(0)));
}

void CPhysicsWorld::SetParticleFlags(int32_t index, uint32_t flags) {
  if (!particles_ || index < 0 || index >= particles_->Count()) return;
  particles_->flags[static_cast<size_t>(index)] = flags;
}

void CPhysicsWorld::SetParticleCategoryFlags(int32_t category, uint32_t flags) {
  if (!particles_) return;
  for (int32_t i = 0; i < particles_->Count(); ++i) {
    if (category == 0 || particles_->userData[static_cast<size_t>(i)] == category) {
      particles_->flags[static_cast<size_t>(i)] = flags;
    }
  }
}

// --- groups ---------------------------------------------------------------------

void CPhysicsWorld::BeginParticleGroup(uint32_t flags, uint32_t groupFlags, float x, float y, float angle, float vx,
                                       float vy, float angularVelocity, uint32_t colour, float alpha, float strength,
                                       int32_t category) {
  pendingFlags_ = flags;
  pendingGroupFlags_ = groupFlags;
  pendingPosition_.Set(x * scale, y * scale);
  pendingAngle_ = -angle * kPhysicsPi / 180.0f;
  pendingVelocity_.Set(vx * scale, vy * scale);
  pendingAngularVelocity_ = angularVelocity * kPhysicsPi / 180.0f;
  const ParticleColour c = ColourOf(colour, alpha);
  pendingColour_ = c.r | (c.g << 8) | (c.b << 16) | (static_cast<uint32_t>(c.a) << 24);
  pendingStrength_ = strength;
  pendingCategory_ = category;
}

void CPhysicsWorld::SetParticleGroupCircle(float radius) {
  pendingKind_ = PendingShape::kCircle;
  pendingRadius_ = std::fabs(radius * scale);
  pendingPoints_.clear();
}

void CPhysicsWorld::SetParticleGroupBox(float halfWidth, float halfHeight) {
  pendingKind_ = PendingShape::kBox;
  pendingHalfWidth_ = scale * (halfWidth == 0 ? 1.0f : halfWidth);
  pendingHalfHeight_ = scale * (halfHeight == 0 ? 1.0f : halfHeight);
  pendingPoints_.clear();
}

void CPhysicsWorld::SetParticleGroupPolygon() {
  pendingKind_ = PendingShape::kPolygon;
  pendingPoints_.clear();
}

void CPhysicsWorld::AddParticleGroupPoint(float x, float y) {
  if (pendingKind_ != PendingShape::kPolygon || pendingPoints_.size() >= kPhysicsPolygonPoints) return;
  pendingPoints_.emplace_back(x * scale, y * scale);
}

int32_t CPhysicsWorld::NewParticleGroupIndex() {
  for (size_t i = 0; i < groupSlots_.size(); ++i) {
    if (!GroupInSlot(static_cast<int32_t>(i))) return static_cast<int32_t>(i);
  }
  const size_t old = groupSlots_.size();
  groupSlots_.resize((old * 3 + 3) / 2, 0);
  return static_cast<int32_t>(old);
}

int32_t CPhysicsWorld::EndParticleGroup() {
  b2CircleShape circle;
  b2PolygonShape polygon;
  const b2Shape* shape = nullptr;
  switch (pendingKind_) {
    case PendingShape::kNone:
      return -1;
    case PendingShape::kCircle:
      circle.m_radius = pendingRadius_;
      shape = &circle;
      break;
    case PendingShape::kBox:
      polygon.SetAsBox(pendingHalfWidth_, pendingHalfHeight_);
      shape = &polygon;
      break;
    case PendingShape::kPolygon: {
      const auto n = static_cast<int32_t>(pendingPoints_.size());
      if (Physics_PolygonAcceptable(pendingPoints_.data(), n)) {
        polygon.Set(pendingPoints_.data(), n);
      } else {
        Physics_AssertHandler(false, n < 3 ? "3 <= count && count <= b2_maxPolygonVertices" : "Polygon is degenerate");
        polygon.SetAsBox(1.0f, 1.0f);
      }
      shape = &polygon;
      break;
    }
  }
  ParticleGroupDef d;
  d.flags = pendingFlags_;
  d.groupFlags = pendingGroupFlags_;
  d.position = pendingPosition_;
  d.angle = pendingAngle_;
  d.linearVelocity = pendingVelocity_;
  d.angularVelocity = pendingAngularVelocity_;
  d.colour = {static_cast<uint8_t>(pendingColour_), static_cast<uint8_t>(pendingColour_ >> 8),
              static_cast<uint8_t>(pendingColour_ >> 16), static_cast<uint8_t>(pendingColour_ >> 24)};
  d.strength = pendingStrength_;
  d.userData = pendingCategory_;
  d.shape = shape;
  PhysicsParticleGroup* group = Particles().CreateGroup(d);
  if (!group) return -1;
  const int32_t slot = NewParticleGroupIndex();
  groupSlots_[static_cast<size_t>(slot)] = group->Id();
  return slot;
}

PhysicsParticleGroup* CPhysicsWorld::GroupInSlot(int32_t slot) const {
  if (!particles_ || slot < 0 || static_cast<size_t>(slot) >= groupSlots_.size()) return nullptr;
  const int32_t id = groupSlots_[static_cast<size_t>(slot)];
  return id == 0 ? nullptr : particles_->Group(id);
}

void CPhysicsWorld::JoinParticleGroups(int32_t slotA, int32_t slotB) {
  PhysicsParticleGroup* a = GroupInSlot(slotA);
  PhysicsParticleGroup* b = GroupInSlot(slotB);
  if (!a || !b || a == b) return;
  particles_->JoinGroups(a, b);
  groupSlots_[static_cast<size_t>(slotB)] = 0;
}

void CPhysicsWorld::DeleteParticleGroup(int32_t slot) {
  PhysicsParticleGroup* g = GroupInSlot(slot);
  if (!g) return;
  particles_->DestroyParticlesInGroup(g);
  groupSlots_[static_cast<size_t>(slot)] = 0;
}

void CPhysicsWorld::SetParticleGroupFlags(int32_t slot, uint32_t flags) {
  if (PhysicsParticleGroup* g = GroupInSlot(slot)) g->groupFlags = flags;
}

// --- data into buffers --------------------------------------------------------------

void CPhysicsWorld::WriteParticleData(Buffer& buffer, uint32_t fields, int32_t first, int32_t end) const {
  const PhysicsParticleSystem* s = particles_.get();
  const int32_t count = s ? s->Count() : 0;
  if (first < 0 || first >= count || end < first || end > count) return;
  const int32_t start = buffer.Tell();
  RValue v;
  auto put = [&](int type, double value) {
    MakeReal(&v, value);
    buffer.Write(type, &v);
  };
  constexpr int kU32 = 5, kS32 = 6, kF32 = 8;
  for (int32_t i = first; i < end; ++i) {
    const auto k = static_cast<size_t>(i);
    if (fields & 1) put(kU32, s->flags[k]);
    if (fields & 2) {
      put(kF32, s->position[k].x / scale);
      put(kF32, s->position[k].y / scale);
    }
    if (fields & 4) {
      put(kF32, s->velocity[k].x / scale);
      put(kF32, s->velocity[k].y / scale);
    }
    if (fields & 8) {
      const ParticleColour& c = s->colour[k];
      put(kU32, (static_cast<uint32_t>(c.a) << 24) | (c.r << 16) | (c.g << 8) | c.b);
    }
    if (fields & 16) put(kS32, s->userData[k]);
  }
  buffer.Seek(BUFFER_SEEK_START, start);
}

}  // namespace kv
