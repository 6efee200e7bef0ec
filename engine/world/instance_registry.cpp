#include "engine/world/instance_registry.h"

#include <unordered_set>
#include <vector>

#include "engine/core/collector.h"
#include "engine/core/int_hash_map.h"
#include "engine/world/instance.h"

namespace kv {
namespace {

struct Registry {
  int32_t lastId = kFirstInstanceId - 1;
  IntHashMap<CInstance*> byId{12};
  RoomInstanceLists ownLists;
  RoomInstanceLists* current = &ownLists;
  InstanceArray depthChanges{kPendingDepth};
  InstanceArray changedObjects{kPendingObject};
  InstanceArray activation{kPendingActivation};
};

Registry& R() {
  static Registry registry;
  return registry;
}

}  // namespace

int32_t Instance_GetLastId() { return R().lastId; }
void Instance_SetLastId(int32_t id) { R().lastId = id; }
int32_t Instance_NextId() { return ++R().lastId; }

CInstance* Instance_Find(int32_t id) {
  if (id < 0) return nullptr;
  CInstance* const* found = R().byId.Find(id);
  return found ? *found : nullptr;
}

void Instance_HashAdd(CInstance* instance) { R().byId.Insert(instance->id, instance); }

void Instance_HashRemove(CInstance* instance) {
  CInstance* const* found = R().byId.Find(instance->id);
  if (found && *found == instance) R().byId.Delete(instance->id);
}

int Instance_HashCount() { return R().byId.Count(); }
void Instance_HashClear() { R().byId.Clear(); }

RoomInstanceLists& World_RoomLists() { return *R().current; }
void World_SetRoomLists(RoomInstanceLists* lists) { R().current = lists ? lists : &R().ownLists; }

bool Instance_IsLive(const CInstance* instance) { return !instance->marked && !instance->deactivated; }

InstanceArray& Pending_DepthChanges() { return R().depthChanges; }
InstanceArray& Pending_ChangedObjects() { return R().changedObjects; }
InstanceArray& Pending_Activation() { return R().activation; }

void RemoveFromPendingArrays(CInstance* instance) {
  Registry& r = R();
  if (!r.activation.Empty()) {
    r.activation.Remove(instance);
    r.current->active.Remove(instance);
    r.current->deactivated.Remove(instance);
  }
  r.depthChanges.Remove(instance);
  r.changedObjects.Remove(instance);
}

void ClearPendingArrays() {
  R().changedObjects.Clear();
  R().depthChanges.Clear();
}

CInstance* Instance_Create(float x, float y, int objectIndex) {
  auto* instance = new CInstance(x, y, Instance_NextId(), objectIndex, true);
  World_RoomLists().active.InsertByDepth(instance);
  Instance_HashAdd(instance);
  return instance;
}

void Instance_Delete(CInstance* instance) {
  if (!instance) return;
  // The destructor leaves every list, the hash and the pending arrays.
  delete instance;
}

void Instance_DeleteAll() {
  std::vector<CInstance*> all;
  R().byId.ForEach([&](int32_t, CInstance*& i) { all.push_back(i); });
  R().byId.Clear();
  for (CInstance* i : all) delete i;
}

namespace {

void MarkRoomInstances(uint32_t* bits, int bitCount) {
  const RoomInstanceLists& lists = World_RoomLists();
  for (CInstance* i = lists.active.head; i; i = i->next_in_room) i->GCMark(bits, bitCount);
  for (CInstance* i = lists.deactivated.head; i; i = i->next_in_room) i->GCMark(bits, bitCount);
}

}  // namespace

void World_InstallCollectorRoots() { Collector_AddRootSource(MarkRoomInstances); }

void World_ResetInstances() {
  Registry& r = R();
  std::vector<CInstance*> all;
  std::unordered_set<CInstance*> seen;
  auto collect = [&](CInstance* i) {
    if (seen.insert(i).second) all.push_back(i);
  };
  r.byId.ForEach([&](int32_t, CInstance*& i) { collect(i); });
  for (RoomInstanceLists* lists : {&r.ownLists, r.current}) {
    for (CInstance* i = lists->active.head; i; i = i->next_in_room) collect(i);
    for (CInstance* i = lists->deactivated.head; i; i = i->next_in_room) collect(i);
  }
  r.byId.Clear();
  for (CInstance* i : all) delete i;
  r.depthChanges.Clear();
  r.changedObjects.Clear();
  r.activation.Clear();
  r.lastId = kFirstInstanceId - 1;
}

}  // namespace kv
