#include "engine/world/with_iteration.h"

#include "engine/core/memory.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_table.h"

namespace kv {
namespace {

// The ordered, de-duplicated candidate set: a ring through each instance's
// runtime link. Adding an instance already on it moves it to the end. It is
// emptied once the list is built, so nested `with` statements never share it.
LinkRing& WithSet() {
  static LinkRing ring;
  return ring;
}

void AddLiveFrom(const InstanceArray& pending, int objectIndex) {
  for (CInstance* i : pending.Items())
    if (i && i->object_index == objectIndex && Instance_IsLive(i)) WithSet().PushBack(&i->runtime_link);
}

// Builds the list from the candidate set and empties the set.
int BuildList(WithIterator* it, CInstance** self, CInstance** other) {
  LinkRing& set = WithSet();
  const int count = set.count;
  if (count == 0) return 0;
  it->list = static_cast<CInstance**>(KV_ALLOC_CLEAR(sizeof(CInstance*) * static_cast<size_t>(count)));
  // Candidates are numbered 1..count: entry k holds candidate k for
  // k < count, and the last candidate runs first, as self.
  int n = 0;
  for (InstanceLink* link = set.First(); link; link = set.After(link)) {
    ++n;
    if (n < count) it->list[n] = link->instance;
  }
  *self = set.head.prev->instance;
  it->cursor = it->list + count;
  set.Clear();
  *other = it->savedSelf;
  return count;
}

int OneEntry(WithIterator* it) {
  it->list = static_cast<CInstance**>(KV_ALLOC_CLEAR(sizeof(CInstance*)));
  it->cursor = it->list + 1;
  return 1;
}

}  // namespace

int WithBegin(WithIterator* it, CInstance** self, CInstance** other, int target) {
  it->savedSelf = *self;
  it->savedOther = *other;
  it->list = nullptr;
  it->cursor = nullptr;
  switch (target) {
    case -1:
    case -6:
      *other = it->savedSelf;
      return OneEntry(it);
    case -2:
      *self = it->savedOther;
      *other = it->savedSelf;
      return OneEntry(it);
    case -3: {
      WithSet().Clear();
      for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room)
        if (Instance_IsLive(i)) WithSet().PushBack(&i->runtime_link);
      return BuildList(it, self, other);
    }
    case -4:
    case -5:
    case -7:
      return -1;
    default:
      break;
  }
  if (target < -7) return 0;
  if (target >= kFirstInstanceId) {
    CInstance* i = Instance_Find(target);
    if (!i || !Instance_IsLive(i)) return 0;
    *self = i;
    *other = it->savedSelf;
    return OneEntry(it);
  }
  // An object index.
  WithSet().Clear();
  if (CObject* o = Object_Get(target)) {
    for (InstanceNode* n = o->family_instances.head; n; n = n->next)
      if (Instance_IsLive(n->instance)) WithSet().PushBack(&n->instance->runtime_link);
  }
  AddLiveFrom(Pending_ChangedObjects(), target);
  AddLiveFrom(Pending_Activation(), target);
  return BuildList(it, self, other);
}

bool WithNext(WithIterator* it, CInstance** self) {
  if (!it->list) return false;
  if (it->cursor == it->list) return false;
  --it->cursor;
  if (!*it->cursor) return false;
  *self = *it->cursor;
  return true;
}

void WithEnd(WithIterator* it, CInstance** self, CInstance** other) {
  if (it->list) KV_FREE(it->list);
  it->list = nullptr;
  it->cursor = nullptr;
  *self = it->savedSelf;
  *other = it->savedOther;
}

}  // namespace kv
