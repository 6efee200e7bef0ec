// Pending activation, object and depth changes.
#include "engine/world/active_lists.h"

#include <vector>

#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/object_record.h"
#include "engine/world/world_state.h"

namespace kv {

void UpdateActiveLists() {
  if (!Pending_Activation().Empty()) SyncDeactivation();
  if (!Pending_ChangedObjects().Empty()) ProcessChangedObjects();
  if (!Pending_DepthChanges().Empty()) ApplyDepthChanges();
}

void SyncDeactivation() {
  RoomInstanceLists& lists = World_RoomLists();
  for (CInstance* i = lists.deactivated.head; i;) {
    CInstance* next = i->next_in_room;
    if (!i->deactivated) {
      lists.active.InsertByDepth(i);
      AddInstanceToObjectLists(i->object, i);
    }
    i = next;
  }
  for (CInstance* i = lists.active.head; i;) {
    CInstance* next = i->next_in_room;
    if (i->deactivated) {
      lists.deactivated.Append(i);
      RemoveInstanceFromObjectLists(i->object, i);
    }
    i = next;
  }
  Pending_Activation().Clear();
}

void ProcessChangedObjects() {
  InstanceArray& changed = Pending_ChangedObjects();
  // Relinking touches no pending array, so the array is stable here.
  for (CInstance* i : changed.Items()) i->RelinkObjectLists();
  changed.Clear();
}

void ApplyDepthChanges() {
  InstanceArray& pending = Pending_DepthChanges();
  InstanceList& active = World_RoomLists().active;
  static std::vector<CInstance*> taken;  // kept between calls: no allocation per pass
  taken.clear();
  for (CInstance* i : pending.Items())
    if (!i->deactivated) taken.push_back(i);
  active.ReinsertByDepth(taken);
  pending.Clear();
}

void Instance_SetDepth(CInstance* instance, float depth) {
  if (!instance || instance->depth == depth) return;
  instance->depth = depth;
  Layer_UpdateInstanceDepth(World_CurrentRoom(), instance);
  Pending_DepthChanges().AddUnique(instance);
}

}  // namespace kv
