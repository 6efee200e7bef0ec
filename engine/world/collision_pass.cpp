// The collision-event pass (the tree pass and the scan over the pair
// table) and the handling of one colliding pair.
#include "engine/world/collision_pass.h"

#include "engine/world/collision_tests.h"
#include "engine/world/collision_tree.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/frame_passes.h"
#include "engine/world/object_events.h"

namespace kv {
namespace {

uint64_t g_collisions = 0;
uint64_t g_visits = 0;
int32_t g_passNumber = 0;
std::vector<InstancePair> g_pairs;

// The overlap test: the installed service (tests may replace it), else the
// instance collision test.
bool Overlap(CInstance* a, CInstance* b) {
  auto test = World_InstanceServices().collisionInstance;
  return test ? test(a, b, true) : Collision_Instance(a, b, true);
}

bool Live(const CInstance* i) { return !i->marked && !i->deactivated; }

bool HasCollisionEvents(const CInstance* i) {
  return i->object && (i->object->flags & OBJECT_COLLISION_EVENTS) != 0;
}

// A member whose precise collision sprite is animated may change shape
// without moving: it searches again next pass.
bool KeepsSearching(const CInstance* m) {
  CollisionSprite s;
  return m->precise_mask && Instance_CollisionSprite(m, &s) && s.frameCount > 1;
}

void GoBack(CInstance* i) {
  i->SetPosition(i->xprevious, i->yprevious);
  i->SetPathPosition(i->path_positionprevious);
}

// The scanning pass over the collision-pair table.
void ScanPairs() {
  for (const ObjectCollisionPair& pair : ObjectLists_CollisionPairs()) {
    if (!pair.enabled) continue;
    CObject* first = Object_Get(pair.a);
    CObject* second = Object_Get(pair.b);
    if (!first || !second || !first->instances.head) continue;
    const uint64_t kept = Pass_Begin();
    for (InstanceNode* na = first->instances.head; na;) {
      InstanceNode* nextA = na->next;
      CInstance* a = na->instance;
      for (InstanceNode* nb = second->instances.head; nb && Pass_IsLive(a, kept);) {
        InstanceNode* nextB = nb->next;
        CInstance* b = nb->instance;
        if (b != a && Pass_IsLive(b, kept) && Overlap(a, b)) HandleCollisionPair(a, b, true);
        nb = nextB;
      }
      na = nextA;
    }
  }
}

}  // namespace

uint64_t& CollisionCount() { return g_collisions; }
int32_t& CollisionTree_PassNumber() { return g_passNumber; }
uint64_t& CollisionTree_VisitCount() { return g_visits; }

bool CollisionQuery_Visit(CInstance* found, CInstance* query) {
  ++g_visits;
  if (found == query || !Live(found) || !HasCollisionEvents(found)) return true;
  if (found->collision_mark == g_passNumber) return true;
  if (Object_CollidesWith(query->object, found->object) || Object_CollidesWith(found->object, query->object))
    CollisionPairs_Add(query, found);
  return true;
}

void CollisionTree_HandleCollision() {
  g_pairs.clear();
  CollisionTree_ProcessMoved();
  InstanceTree& tree = CollisionTree_Get();
  LinkRing& members = CollisionTree_Members();
  static std::vector<CInstance*> kept;  // kept between passes: no allocation per pass
  kept.clear();
  {
    CollisionTreeSearchScope searching;
    while (InstanceLink* link = members.First()) {
      CInstance* m = link->instance;
      link->Unlink();
      if (!Live(m)) continue;
      // Without collision events no pair can form with m.
      if (HasCollisionEvents(m))
        tree.Search(CollisionTree_InstanceRect(m), [m](CInstance* e) { return CollisionQuery_Visit(e, m); });
      if (KeepsSearching(m)) kept.push_back(m);
      m->collision_mark = g_passNumber;
    }
  }
  ++g_passNumber;
  members.Clear();
  for (CInstance* m : kept) members.PushBack(&m->tree_link);
  // Handlers may add pairs only through a later pass; index, not iterators.
  for (size_t k = 0; k < g_pairs.size(); ++k) HandleCollisionPair(g_pairs[k].a, g_pairs[k].b);
}

void CollisionPairs_Add(CInstance* a, CInstance* b) { g_pairs.push_back({a, b}); }
std::vector<InstancePair>& CollisionPairs() { return g_pairs; }

void HandleCollisionPair(CInstance* a, CInstance* b, bool tested) {
  if (!tested) {
    if (!Overlap(a, b) || a->deactivated || b->deactivated) return;
    ++g_collisions;
    if (World_Modes().collisionTree) CollisionTree_Touch(b);
  }
  if (a->solid || b->solid) {
    GoBack(a);
    GoBack(b);
  }
  PerformInstanceEvent(a, b, EVENT_COLLISION, b->object_index);
  PerformInstanceEvent(b, a, EVENT_COLLISION, a->object_index);
  if (a->solid || b->solid) {
    for (CInstance* i : {a, b}) {
      i->FollowPath();
      i->SetPosition(i->x + i->hspeed, i->y + i->vspeed);
    }
    if (Overlap(a, b)) {
      GoBack(a);
      GoBack(b);
    }
  }
}

void HandleCollision() {
  const RoomServices& rs = World_RoomServices();
  if (World_Modes().collisionTree) {
    if (rs.collisionTreePass) {
      rs.collisionTreePass();
    } else {
      CollisionTree_HandleCollision();
    }
    return;
  }
  ScanPairs();
}

}  // namespace kv
