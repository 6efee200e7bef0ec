// The collision-event pass and the handling of one colliding pair.
#include "engine/world/event_dispatch.h"
#include "engine/world/frame_passes.h"
#include "engine/world/object_events.h"

namespace kv {
namespace {

uint64_t g_collisions = 0;
std::vector<InstancePair> g_pairs;

bool Overlap(CInstance* a, CInstance* b) {
  auto test = World_InstanceServices().collisionInstance;
  return test && test(a, b, true);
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

void CollisionPairs_Add(CInstance* a, CInstance* b) { g_pairs.push_back({a, b}); }
std::vector<InstancePair>& CollisionPairs() { return g_pairs; }

void HandleCollisionPair(CInstance* a, CInstance* b, bool tested) {
  if (!tested) {
    if (!Overlap(a, b) || a->deactivated || b->deactivated) return;
    ++g_collisions;
    if (World_Modes().collisionTree) CollisionTree_Members().PushFront(&b->tree_link);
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
  if (World_Modes().collisionTree && rs.collisionTreePass) {
    rs.collisionTreePass();
    return;
  }
  ScanPairs();
}

}  // namespace kv
