// The per-event object lists the per-frame passes walk, and the table of
// object pairs that collide with events.
//
// For every (kind, sub-number) a pass uses, the list holds the indexes of
// the objects (ascending) that have an inherited handler for it. Lists are
// kept for kind 0 sub 0, kind 1 sub 0, kind 2 subs 0..12, kind 3 subs
// 0..16, kinds 5, 6, 7, 9, 10 and 13 subs 0..128, kind 8 subs 0..77 and
// kind 14 sub 0; other kinds and sub-numbers have empty lists.
//
// The collision-pair table holds one entry per unordered pair of objects
// {a < b, or a == b} where either object has an inherited collision handler
// for the other; both objects of such a pair get OBJECT_COLLISION_EVENTS.
// The table is built in every mode (the collision-tree pass uses the flags,
// the scanning pass the table).
//
// Rebuilt once when the game starts and again whenever parents or events
// change at run time. Main thread only.
#pragma once
#include <cstdint>
#include <vector>

namespace kv {

class CObject;

struct ObjectCollisionPair {
  int32_t a = -1, b = -1;  // object indexes, a <= b
  CObject* objectA = nullptr;
  CObject* objectB = nullptr;
  bool enabled = true;
};

void ObjectLists_Rebuild();
// Empties every list and the pair table (objects deleted, tests).
void ObjectLists_Clear();

// The list of (kind, sub); an empty list outside the kept ranges.
const std::vector<int32_t>& ObjectLists_Get(int kind, int sub);
const std::vector<ObjectCollisionPair>& ObjectLists_CollisionPairs();

// True when `object` has an inherited collision handler for `other`
// (through either object's ancestors).
bool Object_CollidesWith(const CObject* object, const CObject* other);

}  // namespace kv
