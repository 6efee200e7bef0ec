// The per-frame event passes. Each pass increments the event-pass counter
// once at its start and keeps the value it had; an instance whose
// creation stamp is later than that value was created during the pass and
// is skipped by it. Passes over objects walk the per-event object list
// (ascending object index) and each object's own instances in insertion
// order, taking the next node before the handler runs; they skip instances
// that are marked or deactivated.
//
// The frame loop calls them in this order (see docs/arch/world.md):
// Frame_PrepareInstances, HandleStep(1), HandleAlarm, the input passes,
// HandleStep(0), HandleInstanceMovement, HandleOther, the asynchronous
// results, HandleCollision (unless the movement stepped a physics world),
// HandleStep(2), with UpdateActiveLists after each. Main thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/world/instance.h"
#include "engine/world/instance_walk.h"
#include "engine/world/object_lists.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"
#include "engine/world/world_state.h"

namespace kv {

// Starts a pass: increments the counter and returns the value before.
inline uint64_t Pass_Begin() { return EventPassCounter()++; }

// Live for a pass started with `kept`: not marked, not deactivated and not
// created during the pass.
inline bool Pass_IsLive(const CInstance* i, uint64_t kept) {
  return !i->marked && !i->deactivated && i->creation_stamp <= kept;
}

// Starts a pass and calls fn(instance) for every live instance of every
// object of the list (kind, sub).
template <typename Fn>
void Pass_ForListedInstances(int kind, int sub, Fn&& fn) {
  const uint64_t kept = Pass_Begin();
  for (int32_t index : ObjectLists_Get(kind, sub)) {
    CObject* o = Object_Get(index);
    if (!o) continue;
    WalkObjectList(o->instances, [&](CInstance* i) {
      if (Pass_IsLive(i, kept)) fn(i);
    });
  }
}

// What the preparation loop noted.
struct FramePreparation {
  bool anyTimeline = false;  // some instance has timeline_running
  bool anyPath = false;      // some instance follows a path
};

// For every instance of the active list: previous position and path
// position saved, image advanced (AdvanceImageIndex).
FramePreparation Frame_PrepareInstances();
// Adds the image speed to image_index and wraps it once past the frame
// count, running the animation-end event (7, 7) when it wraps.
void AdvanceImageIndex(CInstance* instance);

// The event (kind, sub) for the live instances of the objects listed for
// it: HandleStep is (3, sub); the input passes use it with their key,
// mouse and gesture sub-numbers.
void HandleObjectEvent(int kind, int sub);
// sub 1 begin step, 0 step, 2 end step.
void HandleStep(int sub);
// Alarms 0..11 in turn: a non-negative alarm counts down by one; at 0 the
// alarm event runs.
void HandleAlarm();
// Friction and gravity, the path step (end-of-path event) and the move by
// hspeed / vspeed for every instance of the active list; or the physics
// world's step, when the room has one (then true).
bool HandleInstanceMovement(bool anyPath);
// Outside room, intersect boundary, outside view and boundary view.
void HandleOther();

// The collision events of one overlapping pair (solid instances go back to
// their previous places; a's event first). `tested` skips the overlap test
// and the tree touch (the scanning pass tested already).
void HandleCollisionPair(CInstance* a, CInstance* b, bool tested = false);
// The collision-event pass: the tree pass in collision-tree mode when the
// tree is there; otherwise the scan over the collision-pair table.
void HandleCollision();
// The number of collision pairs handled so far (a statistic).
uint64_t& CollisionCount();

// Pairs collected by tree queries for the tree pass: {a, b} in order.
struct InstancePair {
  CInstance* a;
  CInstance* b;
};
void CollisionPairs_Add(CInstance* a, CInstance* b);
std::vector<InstancePair>& CollisionPairs();

}  // namespace kv
