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

class CInstance;
class CPhysicsFixture;
class CPhysicsObject;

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
};

}  // namespace kv
