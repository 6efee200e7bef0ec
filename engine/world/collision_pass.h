// The collision-event pass in collision-tree mode (HandleCollision in
// frame_passes.h calls it). Each member of the tree-member ring searches
// the tree with its box; every entry found whose object and the member's
// object have a collision event for each other (through parents) and that
// has not itself searched in this pass becomes a pair. Then the pairs are
// handled in order (HandleCollisionPair): the touched partner searches
// again next pass, so overlapping instances keep colliding every step.
// Main thread only.
#pragma once
#include <cstdint>

namespace kv {

class CInstance;

// The tree-mode pass: pair count reset, moved entries refreshed, the
// members searched and unlinked (a member with a precise, animated
// collision sprite stays for the next pass), the pass number advanced,
// then every pair handled.
void CollisionTree_HandleCollision();

// The tree-search callback of the pass: adds (query, found) when they are
// different live instances whose objects collide with events and found has
// not searched in this pass. Always continues the search.
bool CollisionQuery_Visit(CInstance* found, CInstance* query);

// The number of the current tree-mode pass (stored in collision_mark).
int32_t& CollisionTree_PassNumber();
// Entries the pass callbacks have looked at (a statistic).
uint64_t& CollisionTree_VisitCount();

}  // namespace kv
