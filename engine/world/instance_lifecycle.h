// Instances entering and leaving the current room while the game runs:
// creation in the room with the creation events, destruction (events, then
// marked for removal), object change with events, and the count of
// instances marked and not yet removed. Main thread only.
#pragma once
#include <cstdint>

namespace kv {

class CInstance;

// Instances marked for removal since the room last removed them. Code that
// marks an instance counts it here (Instance_DestroyOne does); the removal
// does not walk the room while the count is 0.
int& Instance_PendingRemovalCount();

// The room's creation: the next instance id, constructed at (x, y) for the
// object (joining its lists; at `depth` when given), its physics body,
// inserted by depth into the active list, entered in the id hash, put on
// its layer and into the collision tree. No events run. Null for a missing
// object.
CInstance* Room_CreateInstance(float x, float y, int objectIndex);
CInstance* Room_CreateInstanceAtDepth(float x, float y, int32_t depth, int objectIndex);
// The same on the current room's layer of that id, at the layer's depth;
// null also when the room has no such layer.
CInstance* Room_CreateInstanceOnLayer(float x, float y, int32_t layerId, int objectIndex);

// Room_CreateInstance followed by the pre-create (14) and create (0)
// events; the instance is flagged create_done. A missing object gives the
// non-fatal error "Creating instance for non-existing object: %d" and null.
CInstance* Instance_CreateWithEvents(float x, float y, int objectIndex);
CInstance* Instance_CreateAtDepthWithEvents(float x, float y, int32_t depth, int objectIndex);

// Once per instance: the destroy (1) and clean-up (12) events when
// `performEvents`, then the instance is marked for removal and counted.
void Instance_DestroyOne(CInstance* instance, bool performEvents = true);

// A change of object: a missing object gives the non-fatal error "Asking
// to change into non-existing object: %d"; the same object does nothing.
// With events: destroy and clean-up first (unless destroy already ran),
// then the change (SetObjectIndex), then pre-create and create.
void Instance_ChangeObject(CInstance* instance, int objectIndex, bool performEvents);

// Removes every instance marked for removal from the current room's active
// list (taken out of the depth-change array, off its layer, out of the id
// hash, deleted). With the collision tree on and more than 250 removals the
// tree is dropped first and rebuilt afterwards. The count becomes 0.
void Room_RemoveMarkedInstances();

}  // namespace kv
