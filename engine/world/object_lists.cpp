// Per-event object lists and the collision-pair table.
#include "engine/world/object_lists.h"

#include <array>
#include <unordered_set>

#include "engine/world/event_record.h"
#include "engine/world/object_events.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"

namespace kv {
namespace {

constexpr int kMaxChainSteps = kMaxObjectIndex + 1;

// Number of sub-numbers with a list, per kind.
constexpr std::array<int, kEventKindCount> kListedSubs = {
    1,    // create
    1,    // destroy
    13,   // alarm
    17,   // step
    0,    // collision: the pair table instead
    129,  // keyboard
    129,  // mouse
    129,  // other
    78,   // draw
    129,  // key press
    129,  // key release
    0,    // trigger
    0,    // clean-up
    129,  // gesture
    1,    // pre-create
};

struct Lists {
  std::array<std::vector<std::vector<int32_t>>, kEventKindCount> byKind;
  std::vector<ObjectCollisionPair> pairs;
};

Lists& L() {
  static Lists lists;
  return lists;
}

const std::vector<int32_t>& EmptyList() {
  static const std::vector<int32_t> empty;
  return empty;
}

bool HasOwnCode(const CObject* o, int kind, int sub) {
  const auto& table = o->events[kind];
  return static_cast<size_t>(sub) < table.size() && Event_HasCode(table[static_cast<size_t>(sub)].get());
}

// Adds `o` to the list of every listed (kind, sub) that it or an ancestor
// handles.
void ListObject(Lists& lists, const CObject* o) {
  for (int kind = 0; kind < kEventKindCount; ++kind) {
    auto& subs = lists.byKind[static_cast<size_t>(kind)];
    for (int sub = 0; sub < kListedSubs[static_cast<size_t>(kind)]; ++sub) {
      const CObject* a = o;
      for (int steps = 0; a && steps < kMaxChainSteps; ++steps, a = a->Parent()) {
        if (static_cast<size_t>(sub) >= a->events[kind].size()) continue;
        if (!HasOwnCode(a, kind, sub)) continue;
        subs[static_cast<size_t>(sub)].push_back(o->index);
        break;
      }
    }
  }
}

// True when the chain of `o` has any collision handler.
bool ChainHasCollisionEvents(const CObject* o) {
  for (int steps = 0; o && steps < kMaxChainSteps; ++steps, o = o->Parent())
    for (const auto& e : o->events[EVENT_COLLISION])
      if (Event_HasCode(e.get())) return true;
  return false;
}

}  // namespace

bool Object_CollidesWith(const CObject* object, const CObject* other) {
  if (!object || !other) return false;
  return GetEventInherited(object, EVENT_COLLISION, other->index) != nullptr;
}

void ObjectLists_Clear() {
  Lists& lists = L();
  for (int kind = 0; kind < kEventKindCount; ++kind) {
    auto& subs = lists.byKind[static_cast<size_t>(kind)];
    subs.assign(static_cast<size_t>(kListedSubs[static_cast<size_t>(kind)]), {});
  }
  lists.pairs.clear();
}

void ObjectLists_Rebuild() {
  ObjectLists_Clear();
  Lists& lists = L();
  const int count = Object_Count();
  std::vector<CObject*> withCollisions;
  for (int i = 0; i < count; ++i) {
    CObject* o = Object_Get(i);
    if (!o) continue;
    o->flags &= static_cast<uint8_t>(~OBJECT_COLLISION_EVENTS);
    ListObject(lists, o);
    if (ChainHasCollisionEvents(o)) withCollisions.push_back(o);
  }
  std::unordered_set<uint64_t> seen;
  for (CObject* o : withCollisions) {
    for (int j = 0; j < count; ++j) {
      CObject* other = Object_Get(j);
      if (!other || !Object_CollidesWith(o, other)) continue;
      o->flags |= OBJECT_COLLISION_EVENTS;
      other->flags |= OBJECT_COLLISION_EVENTS;
      CObject* first = o->index <= j ? o : other;
      CObject* second = o->index <= j ? other : o;
      const uint64_t key = (static_cast<uint64_t>(first->index) << 32) | static_cast<uint32_t>(second->index);
      if (!seen.insert(key).second) continue;
      lists.pairs.push_back({first->index, second->index, first, second, true});
    }
  }
}

const std::vector<int32_t>& ObjectLists_Get(int kind, int sub) {
  if (kind < 0 || kind >= kEventKindCount || sub < 0) return EmptyList();
  const auto& subs = L().byKind[static_cast<size_t>(kind)];
  if (static_cast<size_t>(sub) >= subs.size()) return EmptyList();
  return subs[static_cast<size_t>(sub)];
}

const std::vector<ObjectCollisionPair>& ObjectLists_CollisionPairs() { return L().pairs; }

}  // namespace kv
