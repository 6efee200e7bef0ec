// Creating, destroying and changing instances while the game runs, and
// removing the marked ones.
#include "engine/world/instance_lifecycle.h"

#include <cstdio>
#include <vector>

#include "engine/core/error_report.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/instance_walk.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/object_events.h"
#include "engine/world/object_table.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

int g_pendingRemovals = 0;

constexpr int kTreeRebuildThreshold = 250;

// On `layer` when given, else on the layer the instance's depth picks.
CInstance* CreateInRoom(float x, float y, const int32_t* depth, int objectIndex, RoomLayer* layer = nullptr) {
  if (!Object_Exists(objectIndex)) return nullptr;
  CRoom* room = World_CurrentRoom();
  auto* instance = new CInstance(x, y, Instance_NextId(), objectIndex, true);
  if (depth) instance->depth = static_cast<float>(*depth);
  instance->CreatePhysicsObject(room);
  World_RoomLists().active.InsertByDepth(instance);
  Instance_HashAdd(instance);
  if (layer != nullptr) {
    Layer_AddInstance(room, layer, instance);
  } else {
    Layer_AttachInstance(room, instance);
  }
  instance->MarkMoved();
  return instance;
}

CInstance* CreateWithEvents(float x, float y, const int32_t* depth, int objectIndex) {
  if (!Object_Exists(objectIndex)) {
    char text[96];
    std::snprintf(text, sizeof text, "Creating instance for non-existing object: %d", objectIndex);
    ShowError(text, false);
    return nullptr;
  }
  CInstance* i = CreateInRoom(x, y, depth, objectIndex);
  PerformInstanceEvent(i, i, EVENT_PRECREATE, 0);
  PerformInstanceEvent(i, i, EVENT_CREATE, 0);
  i->create_done = true;
  return i;
}

}  // namespace

int& Instance_PendingRemovalCount() { return g_pendingRemovals; }

CInstance* Room_CreateInstance(float x, float y, int objectIndex) { return CreateInRoom(x, y, nullptr, objectIndex); }

CInstance* Room_CreateInstanceAtDepth(float x, float y, int32_t depth, int objectIndex) {
  return CreateInRoom(x, y, &depth, objectIndex);
}

CInstance* Room_CreateInstanceOnLayer(float x, float y, int32_t layerId, int objectIndex) {
  RoomLayer* layer = Room_GetLayer(World_CurrentRoom(), layerId);
  if (layer == nullptr) return nullptr;
  const int32_t depth = layer->depth;
  return CreateInRoom(x, y, &depth, objectIndex, layer);
}

CInstance* Instance_CreateWithEvents(float x, float y, int objectIndex) {
  return CreateWithEvents(x, y, nullptr, objectIndex);
}

CInstance* Instance_CreateAtDepthWithEvents(float x, float y, int32_t depth, int objectIndex) {
  return CreateWithEvents(x, y, &depth, objectIndex);
}

void Instance_DestroyOne(CInstance* i, bool performEvents) {
  if (!i || i->destroy_done) return;
  i->destroy_done = true;
  if (performEvents) {
    PerformInstanceEvent(i, i, EVENT_DESTROY, 0);
    PerformInstanceEvent(i, i, EVENT_CLEANUP, 0);
  }
  if (!i->marked) {
    i->marked = true;
    ++g_pendingRemovals;
  }
}

void Instance_ChangeObject(CInstance* i, int objectIndex, bool performEvents) {
  if (!i) return;
  if (!Object_Exists(objectIndex)) {
    char text[96];
    std::snprintf(text, sizeof text, "Asking to change into non-existing object: %d", objectIndex);
    ShowError(text, false);
    return;
  }
  if (i->object_index == objectIndex) return;
  if (performEvents && !i->destroy_done) {
    PerformInstanceEvent(i, i, EVENT_DESTROY, 0);
    PerformInstanceEvent(i, i, EVENT_CLEANUP, 0);
  }
  i->SetObjectIndex(objectIndex);
  if (performEvents) {
    PerformInstanceEvent(i, i, EVENT_PRECREATE, 0);
    PerformInstanceEvent(i, i, EVENT_CREATE, 0);
  }
}

void Room_RemoveMarkedInstances() {
  // Every marked instance is counted (destruction, room end, loading), so
  // with none counted there is nothing to walk for.
  if (g_pendingRemovals == 0) return;
  const RoomServices& rs = World_RoomServices();
  const bool dropTree = World_Modes().collisionTree && g_pendingRemovals > kTreeRebuildThreshold;
  if (dropTree && rs.collisionTreeDestroy) rs.collisionTreeDestroy();
  CRoom* room = World_CurrentRoom();
  // Deleting runs no events, so the marked instances are gathered first and
  // then deleted in list order.
  static std::vector<CInstance*> doomed;  // kept between calls
  doomed.clear();
  WalkRoomList(World_RoomLists().active, [](CInstance* i) {
    if (i->marked) doomed.push_back(i);
  });
  for (CInstance* i : doomed) {
    Pending_DepthChanges().Remove(i);
    Layer_DetachInstance(room, i);
    Instance_HashRemove(i);
    delete i;  // leaves the list, the object lists and the pending arrays
  }
  doomed.clear();
  if (dropTree && rs.collisionTreeRebuild) rs.collisionTreeRebuild();
  g_pendingRemovals = 0;
}

}  // namespace kv
