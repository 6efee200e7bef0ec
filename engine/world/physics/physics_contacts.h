// Contacts gathered during a physics step and turned into collision events
// after it. The contact listener records a sensor contact when it begins
// and a solid contact after every solver pass in which it touches; records
// of one fixture pair (in either order) merge into one entry of up to eight
// manifolds, each with its world normal and points (metres). Dispatch pops
// the entries last first and runs both instances' collision events while
// the entry is the world's current contact. Main thread only.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kv {

class CPhysicsWorld;
class CInstance;

constexpr int kMaxContactManifolds = 8;

struct PhysicsWorldManifold {
  b2Vec2 normal{0, 0};   // from fixture A towards fixture B
  b2Vec2 points[2]{};    // world contact points, metres
};

struct PhysicsContactEntry {
  int32_t manifoldCount = 0;
  b2Fixture* fixtureA = nullptr;  // null once forgotten
  b2Fixture* fixtureB = nullptr;
  b2Manifold manifolds[kMaxContactManifolds];
  PhysicsWorldManifold world[kMaxContactManifolds];
};

class PhysicsContactStack {
 public:
  // Records the contact: a new entry, or a manifold more for the entry of
  // the same fixture pair. A ninth manifold prints "WARNING: Too many
  // manifolds in collision\n" on the debug console and is dropped.
  void Push(b2Contact* contact);
  // The last entry, taken off the stack (it stays valid until the next
  // Push), or null when empty.
  PhysicsContactEntry* Pop();
  // Entries naming the fixture forget it (they are then not dispatched).
  void ForgetFixture(const b2Fixture* fixture);
  void Clear();
  int32_t Count() const { return count_; }
  const PhysicsContactEntry& At(int32_t i) const { return entries_[static_cast<size_t>(i)]; }

 private:
  struct PairKey {
    const b2Fixture* low;
    const b2Fixture* high;
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    size_t operator()(const PairKey& k) const;
  };
  static PairKey KeyOf(const b2Fixture* a, const b2Fixture* b);
  std::vector<PhysicsContactEntry> entries_;  // [0, count_) in use; kept for reuse
  int32_t count_ = 0;
  // Fixture pair -> entry index while the step gathers, so that merging
  // does not search the stack.
  std::unordered_map<PairKey, int32_t, PairHash> byPair_;
};

// The library's contact callbacks, bound to one world.
class CRunnerContactListener : public b2ContactListener {
 public:
  explicit CRunnerContactListener(CPhysicsWorld* world) : world_(world) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact*) override {}
  void PreSolve(b2Contact*, const b2Manifold*) override {}
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

 private:
  CPhysicsWorld* world_;
};

// The instance a fixture's body belongs to (its user data), or null.
CInstance* Physics_FixtureInstance(const b2Fixture* fixture);

}  // namespace kv
