// Walks over the room's instance lists and the objects' instance lists for
// the per-frame passes.
//
// A walk visits the instances of a list in order and takes the next one
// before the handler runs, so a handler may remove the current instance;
// instances linked in behind the current one are reached, as a walk along
// the links reaches them. A list of many instances does not fit in the
// caches and a walk along its links waits for memory at every step, so the
// walk reads the list's order array (the instances in list order, kept
// while the list is unchanged) and loads instances several places ahead of
// the handler. When a handler changes the list, the walk carries on along
// the links from the instance that followed the current one, which is what
// a walk along the links would do. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/world/instance.h"
#include "engine/world/instance_list.h"
#include "engine/world/object_record.h"

namespace kv {

// How many instances ahead a walk loads. A walk asks only for the lines its
// pass reads (a prefetcher argument), since the number of loads a core can
// have in flight, not the distance, bounds it.
constexpr size_t kWalkAhead = 16;

// Asks for the cache lines of an instance from field `from` to field `to`.
inline void Instance_PrefetchSpan(const void* from, const void* to) {
  const uintptr_t end = reinterpret_cast<uintptr_t>(to);
  for (uintptr_t line = reinterpret_cast<uintptr_t>(from) & ~uintptr_t{63}; line <= end; line += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// What every pass reads: the removal, deactivation and pass marks and the
// object.
struct PrefetchPassMarks {
  void operator()(const CInstance* i) const { Instance_PrefetchSpan(&i->bbox_dirty, &i->object); }
};

// fn(instance) for every instance of a room list, head to tail.
template <typename Prefetch = PrefetchPassMarks, typename Fn>
void WalkRoomList(InstanceList& list, Fn&& fn, Prefetch prefetch = {}) {
  const std::vector<CInstance*>& order = list.Order();
  const uint64_t changes = list.Changes();
  const size_t n = order.size();
  for (size_t k = 0; k < n; ++k) {
    if (k + kWalkAhead < n) prefetch(order[k + kWalkAhead]);
    CInstance* following = k + 1 < n ? order[k + 1] : nullptr;
    fn(order[k]);
    if (list.Changes() == changes) continue;
    for (CInstance* i = following; i;) {
      CInstance* next = i->next_in_room;
      fn(i);
      i = next;
    }
    return;
  }
}

// fn(instance) for every node of an object's instance list, in order.
template <typename Prefetch = PrefetchPassMarks, typename Fn>
void WalkObjectList(InstanceNodeList& list, Fn&& fn, Prefetch prefetch = {}) {
  const std::vector<InstanceNodeList::OrderedNode>& order = list.Order();
  const uint64_t changes = list.Changes();
  const size_t n = order.size();
  for (size_t k = 0; k < n; ++k) {
    if (k + kWalkAhead < n) prefetch(order[k + kWalkAhead].instance);
    InstanceNode* following = k + 1 < n ? order[k + 1].node : nullptr;
    fn(order[k].instance);
    if (list.Changes() == changes) continue;
    for (InstanceNode* node = following; node;) {
      InstanceNode* next = node->next;
      fn(node->instance);
      node = next;
    }
    return;
  }
}

}  // namespace kv
