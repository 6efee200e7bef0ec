// CPhysicsWorld: the physics world of a room. It owns the library world,
// steps it once per frame (in substeps that follow the update speed),
// writes the bodies' positions and angles back into their instances and
// turns the step's contacts into collision events. It hands out the 32
// collision categories that decide which bodies collide: an object's
// fixtures collide with the fixtures of the objects it has collision events
// with (in either direction), and with nothing when it has none.
//
// Lengths inside are metres; `scale` is metres per pixel. Bodies made by
// the world (CPhysicsObject) belong to it: a world that goes away takes
// them, and the joints registered for it, along. Main thread only.
#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/world/physics/physics_contacts.h"

namespace kv {

class Buffer;
class CInstance;
class CPhysicsFixture;
class CPhysicsObject;
class PhysicsParticleGroup;
class PhysicsParticleSystem;

constexpr int kPhysicsCategorySlots = 32;

struct PhysicsCategorySlot {
  int32_t owner = -1;  // object index, -1 free
  uint32_t category = 0;
  uint32_t mask = 0;
};

// The library's filter holds 16-bit categories: the 32-bit ones live in the
// world's slots, each fixture naming its slot in its user data (slot + 1,
// 0 for none: category 0, mask 0). The group index is the library's own.
class CPhysicsContactFilter : public b2ContactFilter {
 public:
  explicit CPhysicsContactFilter(const CPhysicsWorld* world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  const CPhysicsWorld* world_;
};

class CPhysicsWorld {
 public:
  // A world with gravity (0, 10) and 10 iterations.
  CPhysicsWorld(float scale, int32_t updateSpeed);
  // A fresh world with the source's iteration count, update speed, scale
  // and gravity; no bodies, joints or particles.
  static std::unique_ptr<CPhysicsWorld> CopyOf(const CPhysicsWorld& source);
  ~CPhysicsWorld();
  CPhysicsWorld(const CPhysicsWorld&) = delete;
  CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

  b2World& World() { return world_; }
  const b2World& World() const { return world_; }

  // Gravity in metres per second squared; a non-zero gravity wakes every
  // sleeping dynamic body.
  void SetGravity(float x, float y);

  // The per-frame step (physics_step.cpp): path following when asked, then,
  // unless paused, previous positions, the substeps, forces cleared, the
  // write-back into the instances and the contacts' collision events.
  // Nothing at all for a frame rate of 0 or below.
  void Update(int32_t frameRate, bool followPaths);

  // --- collision categories (physics_categories.cpp) ------------------------
  // The slot of the object's category, claimed on first use; -1 for an
  // object without collision partners or when all 32 slots are taken.
  int32_t GetCategoryForObject(int32_t object);
  // The ancestor that owns the object's category: the highest one reached
  // while each parent has as many collision pairs as the object (`pairs`).
  int32_t FindCategoryObject(int32_t object, int32_t pairs) const;
  // The owner's slot (claimed when it has none); -1 with the error shown
  // when all slots are taken.
  int32_t AssignCategory(int32_t owner);
  // Brings every fixture up to date after masks widened: contacts that
  // were filtered out are looked for again.
  void RefreshFilters();
  const PhysicsCategorySlot& Category(int32_t slot) const { return categories_[static_cast<size_t>(slot)]; }

  // --- bodies (physics_bind.cpp) -----------------------------------------------
  // Binds the definition to the instance: the instance's body is made on
  // first use. Returns the per-object fixture id, or -1.
  int32_t BindFixture(CPhysicsFixture& definition, CInstance* instance, float xOffset, float yOffset);
  // Whether any fixture of the instance's body, placed at (x, y) metres
  // turned by `angle` radians, overlaps a fixture of the other's body.
  bool TestOverlap(const CInstance* instance, const CInstance* other, float x, float y, float angle) const;
  // Every body the world made, in making order of what is left.
  const std::vector<CPhysicsObject*>& Objects() const { return objects_; }

  // --- contacts (physics_contacts.cpp) -------------------------------------------
  void RecordContact(b2Contact* contact) { contacts_.Push(contact); }
  void DispatchContacts();
  PhysicsContactStack& Contacts() { return contacts_; }
  // The contact whose collision events are running, or null.
  const PhysicsContactEntry* CurrentContact() const { return current_; }
  // Queries on the current contact for one of its two instances.
  int32_t GetContactPointCount(const CInstance* instance) const;
  bool GetContactPoint(const CInstance* instance, int32_t index, float* x, float* y) const;
  bool GetContactNormal(const CInstance* instance, int32_t index, float* nx, float* ny) const;

  // --- particles (physics_world_particles.cpp) ----------------------------------
  // Positions, sizes and velocities in pixels (per second), angles in
  // degrees, colours 0xBBGGRR with alpha 0..1, as the particle built-ins
  // give them. The particle system is made on first use.
  PhysicsParticleSystem& Particles();
  PhysicsParticleSystem* ParticlesIfAny() const { return particles_.get(); }
  int32_t CreateParticle(uint32_t flags, float x, float y, float vx, float vy, uint32_t colour, float alpha,
                         int32_t category);
  void DeleteParticle(int32_t index);
  void DeleteParticlesInCircle(float x, float y, float radius);
  void DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight);
  void DeleteParticlesInPolygon(const std::vector<b2Vec2>& points);  // at most the first 8
  void SetParticleFlags(int32_t index, uint32_t flags);
  // Every particle of the category (every particle for category 0).
  void SetParticleCategoryFlags(int32_t category, uint32_t flags);
  // The pending group definition: its settings, then its shape. It stays
  // for the next group.
  void BeginParticleGroup(uint32_t flags, uint32_t groupFlags, float x, float y, float angle, float vx, float vy,
                          float angularVelocity, uint32_t colour, float alpha, float strength, int32_t category);
  void SetParticleGroupCircle(float radius);
  void SetParticleGroupBox(float halfWidth, float halfHeight);  // a 0 half size counts as 1 pixel
  void SetParticleGroupPolygon();
  void AddParticleGroupPoint(float x, float y);  // up to 8; more are ignored
  // The slot of the new group; -1 without a pending shape.
  int32_t EndParticleGroup();
  void JoinParticleGroups(int32_t slotA, int32_t slotB);
  void DeleteParticleGroup(int32_t slot);
  // The group in a slot, or null for a slot out of range, free or emptied.
  PhysicsParticleGroup* GroupInSlot(int32_t slot) const;
  // The first free slot (the slots grow to (length x 3 + 3) / 2).
  int32_t NewParticleGroupIndex();
  void SetParticleGroupFlags(int32_t slot, uint32_t flags);
  // Writes the fields (1 flags, 2 position, 4 velocity, 8 colour, 16
  // category) of particles first .. end - 1 at the buffer's position, which
  // does not move. Nothing unless 0 <= first < count and first <= end <= count.
  void WriteParticleData(Buffer& buffer, uint32_t fields, int32_t first, int32_t end) const;

  float scale;               // metres per pixel
  int32_t updateSpeed;       // simulated steps per second
  int32_t iterations = 10;   // velocity and position iterations of a step
  bool paused = false;

 private:
  friend class CPhysicsObject;
  void Init();
  void FollowPaths();
  void SavePreviousPositions();
  void UpdateInstances();
  // Makes the body and its CPhysicsObject for the instance.
  CPhysicsObject* MakeBody(CPhysicsFixture& definition, CInstance* instance, int32_t slot, float xOffset,
                           float yOffset);
  // Takes a destroyed object out of the list.
  void Forget(CPhysicsObject* object);

  b2World world_;
  PhysicsContactStack contacts_;
  PhysicsContactEntry* current_ = nullptr;
  CRunnerContactListener listener_;
  CPhysicsContactFilter filter_;
  std::array<PhysicsCategorySlot, kPhysicsCategorySlots> categories_{};
  bool masksChanged_ = false;
  std::vector<CPhysicsObject*> objects_;  // owned
  std::unique_ptr<PhysicsParticleSystem> particles_;
  std::vector<int32_t> groupSlots_;  // group ids, 0 free
  // The pending particle group: its definition and shape.
  uint32_t pendingFlags_ = 0, pendingGroupFlags_ = 0;
  b2Vec2 pendingPosition_{0, 0}, pendingVelocity_{0, 0};
  float pendingAngle_ = 0, pendingAngularVelocity_ = 0, pendingStrength_ = 1;
  uint32_t pendingColour_ = 0;  // the particle colour bytes r, g, b, a (low to high)
  int32_t pendingCategory_ = 0;
  enum class PendingShape { kNone, kCircle, kBox, kPolygon } pendingKind_ = PendingShape::kNone;
  float pendingRadius_ = 0, pendingHalfWidth_ = 0, pendingHalfHeight_ = 0;
  std::vector<b2Vec2> pendingPoints_;
};

}  // namespace kv
