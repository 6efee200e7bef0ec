#include "engine/world/layers/layer_instances.h"

#include <cmath>

#include "engine/core/console.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

bool LayerEra() { return World_Modes().layerEra; }

void Relink(RoomLayer* layer, LayerElement* e, bool atBack) {
  if (e->prev != nullptr) e->prev->next = e->next;
  else layer->first = e->next;
  if (e->next != nullptr) e->next->prev = e->prev;
  else layer->last = e->prev;
  if (atBack) {
    e->next = nullptr;
    e->prev = layer->last;
    if (layer->last != nullptr) layer->last->next = e;
    else layer->first = e;
    layer->last = e;
  } else {
    e->prev = nullptr;
    e->next = layer->first;
    if (layer->first != nullptr) layer->first->prev = e;
    else layer->last = e;
    layer->first = e;
  }
}

// The instance takes the layer's depth; one in the room's active list is
// re-sorted with the next depth changes.
void TakeLayerDepth(CRoom* room, CInstance* i, const RoomLayer* layer) {
  const auto depth = static_cast<float>(layer->depth);
  if (i->depth == depth) return;
  i->depth = depth;
  if (i->room_list == &room->lists.active) Pending_DepthChanges().AddUnique(i);
}

void BindTo(InstanceElement* e, CInstance* i, const RoomLayer* layer) {
  e->instance = i;
  e->runtimeReady = true;
  i->layer_element = e;
  i->layer = layer->id;
  i->on_layer = true;
}

void ClearLayerFields(CInstance* i) {
  if (i->layer_element != nullptr && i->layer_element->instance == i) i->layer_element->instance = nullptr;
  i->layer_element = nullptr;
  i->on_layer = false;
  i->layer = -1;
}

int32_t DepthOf(const CInstance* i) { return static_cast<int32_t>(std::trunc(i->depth)); }

}  // namespace

void Layer_AddInstance(CRoom* room, RoomLayer* layer, CInstance* i) {
  if (room == nullptr || layer == nullptr || i == nullptr || i->on_layer) return;
  RoomLayerList& l = room->layers;
  InstanceElement** found = l.instanceElements.Find(i->id);
  InstanceElement* e = found != nullptr ? *found : nullptr;
  if (e != nullptr && e->instance != nullptr) {
    DebugConsole().Output(kLayerAddedTwice, i->id);
    return;
  }
  const bool isNew = e == nullptr;
  if (isNew) {
    e = LayerPool_TakeInstance();
    e->id = Layer_TakeElementId();
    e->instanceId = i->id;
  }
  // A reused element stays on its own layer, which the instance joins.
  RoomLayer* home = isNew || e->layer == nullptr ? layer : e->layer;
  BindTo(e, i, home);
  TakeLayerDepth(room, i, home);
  if (isNew) {
    Layer_LinkElement(room, home, e, i->deactivated);
  } else if (i->deactivated) {
    Layer_ResortInstanceElement(room, i);
  }
}

void Layer_AttachInstance(CRoom* room, CInstance* i) {
  if (!LayerEra() || room == nullptr || i == nullptr || i->on_layer) return;
  if (RoomLayer* layer = Room_GetLayer(room, i->layer)) return Layer_AddInstance(room, layer, i);
  const int32_t depth = DepthOf(i);
  RoomLayer* layer = Room_FindLayerByDepth(room, depth, true);
  if (layer == nullptr) layer = Room_CreateDynamicLayer(room, depth);
  Layer_AddInstance(room, layer, i);
}

void Layer_DetachInstance(CRoom* room, CInstance* i) {
  if (i == nullptr || !i->on_layer) return;
  if (RoomLayer* layer = Room_GetLayer(room, i->layer)) {
    Layer_RemoveInstanceElement(room, layer, i);
    if (!i->on_layer) return;
  }
  ClearLayerFields(i);
}

void Layer_RemoveInstanceElement(CRoom* room, RoomLayer* layer, CInstance* i) {
  if (room == nullptr || layer == nullptr || i == nullptr || !i->on_layer) return;
  InstanceElement** found = room->layers.instanceElements.Find(i->id);
  if (found == nullptr) return;
  InstanceElement* e = *found;
  if (e->layer != layer) {
    DebugConsole().Output(kLayerIntegrity, i->id, layer->id);
    return;
  }
  Layer_DeleteElement(room, layer, e, false);
  ClearLayerFields(i);
  if (layer->dynamic && layer->count == 0) Room_DeleteLayer(room, layer->id);
}

void Layer_RemoveInstanceElementById(CRoom* room, RoomLayer* layer, int32_t instanceId) {
  if (room == nullptr || layer == nullptr) return;
  InstanceElement** found = room->layers.instanceElements.Find(instanceId);
  if (found == nullptr) return;
  InstanceElement* e = *found;
  if (e->layer != layer) {
    DebugConsole().Output(kLayerIntegrity, instanceId, layer->id);
    return;
  }
  Layer_DeleteElement(room, layer, e, false);
  if (layer->dynamic && layer->count == 0) Room_DeleteLayer(room, layer->id);
}

void Layer_ResortInstanceElement(CRoom* room, CInstance* i) {
  if (!LayerEra() || room == nullptr || i == nullptr || !i->on_layer) return;
  InstanceElement** found = room->layers.instanceElements.Find(i->id);
  if (found == nullptr || (*found)->layer == nullptr) return;
  Relink((*found)->layer, *found, i->deactivated);
}

void Layer_SortDeactivatedToBack(RoomLayer* layer) {
  if (layer == nullptr) return;
  for (LayerElement* e = layer->last; e != nullptr;) {
    LayerElement* prev = e->prev;
    if (e->kind == kLayerElementInstance) {
      CInstance* i = static_cast<InstanceElement*>(e)->instance;
      if (i != nullptr && i->deactivated) Relink(layer, e, true);
    }
    e = prev;
  }
}

void Layer_UpdateInstanceDepth(CRoom* room, CInstance* i) {
  if (room == nullptr || i == nullptr || !i->on_layer) return;
  RoomLayer* layer = Room_GetLayer(room, i->layer);
  if (layer == nullptr || layer->depth == DepthOf(i)) return;
  Layer_DetachInstance(room, i);
  i->layer = -1;
  Layer_AttachInstance(room, i);
}

void Layer_PlaceCopiedInstance(CRoom* room, CInstance* i) {
  if (!LayerEra() || room == nullptr || i == nullptr) return;
  Layer_AddInstance(room, Room_GetLayer(room, Room_GetInstanceLayerId(room, i->id)), i);
}

void InstanceElement_Bind(CRoom* room, RoomLayer* layer, InstanceElement* e) {
  if (room == nullptr || layer == nullptr || e == nullptr) return;
  CInstance* i = Instance_Find(e->instanceId);
  if (i == nullptr) return;
  RoomLayerList& l = room->layers;
  if (InstanceElement* old = i->layer_element; old != nullptr && old != e) {
    // The element the instance is on now goes.
    if (old->layer != nullptr) {
      RoomLayer* from = old->layer;
      if (old->prev != nullptr) old->prev->next = old->next;
      else from->first = old->next;
      if (old->next != nullptr) old->next->prev = old->prev;
      else from->last = old->prev;
      --from->count;
    }
    LayerElement** mapped = l.elements.Find(old->id);
    if (mapped != nullptr && *mapped == old) l.elements.Delete(old->id);
    if (l.lastFound == old) l.lastFound = nullptr;
    LayerPool_Give(old);
  }
  BindTo(e, i, layer);
  l.instanceElements.Insert(i->id, e);
}

void InstanceElement_Unbind(InstanceElement* e) {
  if (e == nullptr) return;
  if (CInstance* i = e->instance; i != nullptr && i->layer_element == e) {
    i->layer_element = nullptr;
    i->on_layer = false;
    i->layer = -1;
  }
  e->instance = nullptr;
}

}  // namespace kv
