// The instance registry: instance id allocation, the id lookup, the room's
// active and deactivated lists, and the pending arrays of changes made while
// events run. Rooms, the instance lifecycle and the per-frame passes build on
// it. Main thread only.
#pragma once
#include <cstdint>

#include "engine/world/instance_list.h"

namespace kv {

class CInstance;

constexpr int32_t kFirstInstanceId = 100000;

// --- Instance ids --------------------------------------------------------
// The game-wide last instance id handed out (the loader sets it from the
// archive); the next id is last + 1. Starts at kFirstInstanceId - 1.
int32_t Instance_GetLastId();
void Instance_SetLastId(int32_t id);
int32_t Instance_NextId();  // advances the last id and returns it

// --- The instance-id hash ------------------------------------------------
// The instance with that id, or null (negative ids give null).
CInstance* Instance_Find(int32_t id);
// Enters the instance under its id (replacing an entry of the same id).
void Instance_HashAdd(CInstance* instance);
// Removes the entry of the instance's id when it maps to that instance.
void Instance_HashRemove(CInstance* instance);
int Instance_HashCount();
// Empties the hash, deleting no instance.
void Instance_HashClear();

// --- The room's lists ----------------------------------------------------
struct RoomInstanceLists {
  InstanceList active;       // ascending depth, ties in insertion order
  InstanceList deactivated;  // in order of deactivation
};
// The current room's lists. Until a room record owns them, the registry's
// own pair is current. Never null.
RoomInstanceLists& World_RoomLists();
// Makes another pair current (a room record's); null restores the
// registry's own pair.
void World_SetRoomLists(RoomInstanceLists* lists);

// True when the instance is neither marked for removal nor deactivated.
bool Instance_IsLive(const CInstance* instance);

// --- Pending arrays ------------------------------------------------------
InstanceArray& Pending_DepthChanges();    // instances whose depth changed
InstanceArray& Pending_ChangedObjects();  // instances whose object changed
InstanceArray& Pending_Activation();      // instances whose activation changed

// Takes the instance out of the pending arrays (from the instance
// destructor): when the activation array holds entries it is removed from
// it and from both room lists; it is removed from the other two arrays.
void RemoveFromPendingArrays(CInstance* instance);
// Empties the changed-object and depth-change arrays (shutdown).
void ClearPendingArrays();

// --- Minimal creation and deletion ---------------------------------------
// Creates an instance the way a room does, without layers, physics or the
// collision tree: the next instance id, constructed at (x, y) for the object
// (joining its instance lists), inserted by depth into the active list and
// entered in the id hash. No events run.
CInstance* Instance_Create(float x, float y, int objectIndex);
// Deletes one instance: out of the room lists, the id hash and the pending
// arrays, then destroyed.
void Instance_Delete(CInstance* instance);
// Deletes every instance of the id hash, then empties it (shutdown).
void Instance_DeleteAll();

// --- The object collector ------------------------------------------------
// Registers the room's active and deactivated instances as collector roots
// (a second call adds nothing; used in collector mode).
void World_InstallCollectorRoots();

// Deletes every instance, empties the lists, the hash and the pending
// arrays and resets the last id (start-up and tests).
void World_ResetInstances();

}  // namespace kv
