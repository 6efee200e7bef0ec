// The collision tree: an R-tree over the bounding boxes of the current
// room's instances, refreshed lazily. Moving an instance only links it into
// the moved ring (CInstance::MarkMoved); the next query or collision pass
// calls CollisionTree_ProcessMoved, which brings every moved entry up to
// date. The member ring holds the instances the next collision pass must
// examine.
//
// Everything here does nothing while the collision-tree mode is off, except
// CollisionTree_RemoveInstance, which always leaves a tree that exists (so
// no tree ever keeps a deleted instance). Instances of an object whose
// OBJECT_COLLISIONS_ENABLED flag is clear, marked instances and deactivated
// instances are not entered or updated. Main thread only.
#pragma once
#include <cstdint>

#include "engine/world/bbox.h"
#include "engine/world/instance_link.h"
#include "engine/world/rtree.h"

namespace kv {

class CInstance;

using InstanceTree = RTree<CInstance*, int32_t, float, 6, 2>;
constexpr int kCollisionTreePoolCapacity = 1024;

// The current tree, or null.
InstanceTree* CollisionTree_Current();
// The current tree, made from the room (CollisionTree_Rebuild) when there
// is none.
InstanceTree& CollisionTree_Get();

// The instance's box normalised (min and max per axis).
InstanceTree::Rect CollisionTree_InstanceRect(const CInstance* instance);

// Creates the tree when there is none, recomputes the instance's box with
// the tree update (which enters it) and touches it.
void CollisionTree_AddInstance(CInstance* instance);
// For a live instance of an object with collisions enabled: its entry at
// `before` (or anywhere, through the whole-tree fallback) is replaced by
// one at its current box. While a tree search runs the update is deferred
// to the next CollisionTree_ProcessMoved.
void CollisionTree_UpdateInstance(CInstance* instance, const BBox& before);
// Removes the instance's entry when a tree exists (current box, then the
// whole-tree fallback) and unlinks it from both rings. From the instance
// destructor.
void CollisionTree_RemoveInstance(CInstance* instance);
// Links the instance at the front of the member ring.
InstanceLink* CollisionTree_Touch(CInstance* instance);
// Refreshes the entry of every instance on the moved ring (live ones; a
// skeleton's posed bounds or the recomputed box) and empties the ring.
void CollisionTree_ProcessMoved();

// A new empty tree; both rings emptied (room end, game end).
void CollisionTree_Reset();
// A new tree holding every live instance of the current room's active list
// whose object has collisions enabled (the old tree is discarded).
void CollisionTree_Rebuild();
// Drops the tree (before many removals; rebuilt afterwards).
void CollisionTree_Destroy();
// No tree, no members, no moved instances (engine reset).
void CollisionTree_ResetState();

// How a query over `target` runs: 1 through the tree, 2 by scanning the
// instance lists, -1 when the target names nothing (a missing object or a
// negative target other than -3).
int CollisionTree_ChooseQuery(int target);

// Marks a tree search in progress (nesting allowed): box updates are then
// deferred instead of changing the tree under the search.
class CollisionTreeSearchScope {
 public:
  CollisionTreeSearchScope();
  ~CollisionTreeSearchScope();
  CollisionTreeSearchScope(const CollisionTreeSearchScope&) = delete;
  CollisionTreeSearchScope& operator=(const CollisionTreeSearchScope&) = delete;
};

}  // namespace kv
