// Gathering contacts during a step and their collision events after it.
#include "engine/world/physics/physics_contacts.h"

#include <functional>

#include "engine/core/console.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/instance.h"
#include "engine/world/object_events.h"
#include "engine/world/physics/physics_world.h"

namespace kv {

CInstance* Physics_FixtureInstance(const b2Fixture* fixture) {
  if (!fixture) return nullptr;
  const b2Body* body = fixture->GetBody();
  return body ? reinterpret_cast<CInstance*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

// --- the stack ----------------------------------------------------------------------

PhysicsContactStack::PairKey PhysicsContactStack::KeyOf(const b2Fixture* a, const b2Fixture* b) {
  return a < b ? PairKey{a, b} : PairKey{b, a};
}

size_t PhysicsContactStack::PairHash::operator()(const PairKey& k) const {
  const auto a = reinterpret_cast<uintptr_t>(k.low), b = reinterpret_cast<uintptr_t>(k.high);
  return std::hash<uintptr_t>()(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull));
}

void PhysicsContactStack::Push(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  const b2Manifold* manifold = contact->GetManifold();
  b2WorldManifold wm;
  wm.Initialize(manifold, fa->GetBody()->GetTransform(), fa->GetShape()->m_radius, fb->GetBody()->GetTransform(),
                fb->GetShape()->m_radius);
  PhysicsWorldManifold world;
  world.normal = wm.normal;
  world.points[0] = wm.points[0];
  world.points[1] = wm.points[1];

  auto [it, added] = byPair_.try_emplace(KeyOf(fa, fb), count_);
  if (!added) {
    PhysicsContactEntry& e = entries_[static_cast<size_t>(it->second)];
    if (e.manifoldCount >= kMaxContactManifolds) {
      DebugConsole().Output("WARNING: Too many manifolds in collision\n");
      return;
    }
    e.manifolds[e.manifoldCount] = *manifold;
    e.world[e.manifoldCount] = world;
    ++e.manifoldCount;
    return;
  }
  if (static_cast<size_t>(count_) == entries_.size()) entries_.resize(entries_.size() + 10);
  PhysicsContactEntry& e = entries_[static_cast<size_t>(count_++)];
  e.manifoldCount = 1;
  e.fixtureA = fa;
  e.fixtureB = fb;
  e.manifolds[0] = *manifold;
  e.world[0] = world;
}

PhysicsContactEntry* PhysicsContactStack::Pop() {
  if (!byPair_.empty()) byPair_.clear();  // gathering is over
  if (count_ == 0) return nullptr;
  return &entries_[static_cast<size_t>(--count_)];
}

void PhysicsContactStack::ForgetFixture(const b2Fixture* fixture) {
  for (int32_t i = 0; i < count_; ++i) {
    PhysicsContactEntry& e = entries_[static_cast<size_t>(i)];
    if (e.fixtureA == fixture) e.fixtureA = nullptr;
    if (e.fixtureB == fixture) e.fixtureB = nullptr;
  }
}

void PhysicsContactStack::Clear() {
  count_ = 0;
  byPair_.clear();
}

// --- the listener ---------------------------------------------------------------------

void CRunnerContactListener::BeginContact(b2Contact* contact) {
  if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) world_->RecordContact(contact);
}

void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) { world_->RecordContact(contact); }

// --- dispatch and queries ---------------------------------------------------------------

void CPhysicsWorld::DispatchContacts() {
  while (PhysicsContactEntry* e = contacts_.Pop()) {
    if (!e->fixtureA || !e->fixtureB) continue;
    CInstance* a = Physics_FixtureInstance(e->fixtureA);
    CInstance* b = Physics_FixtureInstance(e->fixtureB);
    if (!a || !b) continue;
    current_ = e;
    PerformInstanceEvent(a, b, EVENT_COLLISION, b->object_index);
    PerformInstanceEvent(b, a, EVENT_COLLISION, a->object_index);
    current_ = nullptr;
  }
}

namespace {

bool IsPartOf(const PhysicsContactEntry* e, const CInstance* instance) {
  return e && instance &&
         (Physics_FixtureInstance(e->fixtureA) == instance || Physics_FixtureInstance(e->fixtureB) == instance);
}

// The manifold holding the index-th point of the contact, and the point's
// number in it; false past the last point.
bool FindPoint(const PhysicsContactEntry* e, int32_t index, int32_t* manifold, int32_t* point) {
  if (index < 0) return false;
  int32_t before = 0;
  for (int32_t m = 0; m < e->manifoldCount; ++m) {
    const int32_t total = before + e->manifolds[m].pointCount;
    if (total > index) {
      *manifold = m;
      *point = index - before;
      return true;
    }
    before = total;
  }
  return false;
}

}  // namespace

int32_t CPhysicsWorld::GetContactPointCount(const CInstance* instance) const {
  if (!IsPartOf(current_, instance)) return 0;
  int32_t n = 0;
  for (int32_t m = 0; m < current_->manifoldCount; ++m) n += current_->manifolds[m].pointCount;
  return n;
}

bool CPhysicsWorld::GetContactPoint(const CInstance* instance, int32_t index, float* x, float* y) const {
  int32_t m = 0, p = 0;
  if (!IsPartOf(current_, instance) || !FindPoint(current_, index, &m, &p)) return false;
  *x = current_->world[m].points[p].x / scale;
  *y = current_->world[m].points[p].y / scale;
  return true;
}

bool CPhysicsWorld::GetContactNormal(const CInstance* instance, int32_t index, float* nx, float* ny) const {
  int32_t m = 0, p = 0;
  if (!IsPartOf(current_, instance) || !FindPoint(current_, index, &m, &p)) return false;
  *nx = current_->world[m].normal.x;
  *ny = current_->world[m].normal.y;
  return true;
}

}  // namespace kv
