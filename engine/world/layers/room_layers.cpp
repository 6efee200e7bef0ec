#include "engine/world/layers/room_layers.h"

#include <strings.h>

#include "engine/world/instance.h"
#include "engine/world/instance_builtins.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/room_record.h"

namespace kv {
namespace {

constexpr int32_t kNoDestroyId = -14;

RoomLayerList* ListOf(CRoom* room) { return room != nullptr ? &room->layers : nullptr; }

void UnlinkLayer(RoomLayerList& l, RoomLayer* layer) {
  if (layer->prev != nullptr) layer->prev->next = layer->next;
  else l.first = layer->next;
  if (layer->next != nullptr) layer->next->prev = layer->prev;
  else l.last = layer->prev;
  layer->next = layer->prev = nullptr;
  --l.count;
}

// Links `layer` before `before` (at the back when null).
void LinkLayerBefore(RoomLayerList& l, RoomLayer* layer, RoomLayer* before) {
  layer->next = before;
  layer->prev = before != nullptr ? before->prev : l.last;
  if (layer->prev != nullptr) layer->prev->next = layer;
  else l.first = layer;
  if (before != nullptr) before->prev = layer;
  else l.last = layer;
  ++l.count;
}

void UnlinkElement(RoomLayer* layer, LayerElement* e) {
  if (e->prev != nullptr) e->prev->next = e->next;
  else layer->first = e->next;
  if (e->next != nullptr) e->next->prev = e->prev;
  else layer->last = e->prev;
  e->next = e->prev = nullptr;
  --layer->count;
}

void LinkElementAt(RoomLayer* layer, LayerElement* e, bool atBack) {
  if (atBack) {
    e->prev = layer->last;
    e->next = nullptr;
    if (layer->last != nullptr) layer->last->next = e;
    else layer->first = e;
    layer->last = e;
  } else {
    e->next = layer->first;
    e->prev = nullptr;
    if (layer->first != nullptr) layer->first->prev = e;
    else layer->last = e;
    layer->first = e;
  }
  e->layer = layer;
  ++layer->count;
}

void GiveBackLayer(RoomLayer* layer) {
  layer->first = layer->last = nullptr;
  layer->count = 0;
  LayerPool_GiveLayer(layer);
}

}  // namespace

// --- lookup ---------------------------------------------------------------------

RoomLayer* Room_GetLayer(CRoom* room, int32_t layerId) {
  RoomLayerList* l = ListOf(room);
  if (l == nullptr) return nullptr;
  RoomLayer** found = l->byId.Find(layerId);
  return found != nullptr ? *found : nullptr;
}

RoomLayer* Room_FindLayerByName(CRoom* room, const char* name) {
  RoomLayerList* l = ListOf(room);
  if (l == nullptr || name == nullptr) return nullptr;
  for (RoomLayer* layer = l->first; layer != nullptr; layer = layer->next) {
    if (layer->named && strcasecmp(layer->name.c_str(), name) == 0) return layer;
  }
  return nullptr;
}

RoomLayer* Room_FindLayerByDepth(CRoom* room, int32_t depth, bool dynamicOnly) {
  RoomLayerList* l = ListOf(room);
  if (l == nullptr) return nullptr;
  for (RoomLayer* layer = l->first; layer != nullptr; layer = layer->next) {
    if (layer->depth > depth) break;
    if (layer->depth == depth && (!dynamicOnly || layer->dynamic)) return layer;
  }
  return nullptr;
}

LayerElement* Room_FindElement(CRoom* room, int32_t elementId, RoomLayer** layer) {
  RoomLayerList* l = ListOf(room);
  if (l == nullptr) return nullptr;
  LayerElement* e = nullptr;
  if (l->lastFound != nullptr && l->lastFound->id == elementId) {
    e = l->lastFound;
  } else {
    LayerElement** found = l->elements.Find(elementId);
    e = found != nullptr ? *found : nullptr;
    l->lastFound = e;
  }
  if (e != nullptr && layer != nullptr) *layer = e->layer;
  return e;
}

LayerElement* Layer_FindElementByName(RoomLayer* layer, const char* name) {
  if (layer == nullptr || name == nullptr) return nullptr;
  for (LayerElement* e = layer->first; e != nullptr; e = e->next) {
    if (strcasecmp(e->name.c_str(), name) == 0 && !e->name.empty()) return e;
  }
  return nullptr;
}

LayerElement* Layer_FindElementById(RoomLayer* layer, int32_t elementId) {
  if (layer == nullptr) return nullptr;
  for (LayerElement* e = layer->first; e != nullptr; e = e->next) {
    if (e->id == elementId) return e;
  }
  return nullptr;
}

int32_t Room_GetInstanceLayerId(CRoom* room, int32_t instanceId) {
  RoomLayerList* l = ListOf(room);
  if (l == nullptr) return -1;
  InstanceElement** found = l->instanceElements.Find(instanceId);
  if (found == nullptr || (*found)->layer == nullptr) return -1;
  return (*found)->layer->id;
}

// --- layers -------------------------------------------------------------------------

void Room_InsertLayer(CRoom* room, RoomLayer* layer) {
  RoomLayerList* l = ListOf(room);
  if (l == nullptr || layer == nullptr) return;
  RoomLayer* before = l->first;
  while (before != nullptr && before->depth <= layer->depth) before = before->next;
  LinkLayerBefore(*l, layer, before);
  l->byId.Insert(layer->id, layer);
}

RoomLayer* Room_CreateLayer(CRoom* room, int32_t depth, const char* name) {
  if (room == nullptr) return nullptr;
  RoomLayer* layer = LayerPool_TakeLayer();
  layer->id = Layer_TakeLayerId();
  layer->depth = depth;
  layer->dynamic = false;
  layer->named = name != nullptr;
  if (name != nullptr) layer->name = name;
  Room_InsertLayer(room, layer);
  return layer;
}

RoomLayer* Room_CreateDynamicLayer(CRoom* room, int32_t depth) {
  RoomLayer* layer = Room_CreateLayer(room, depth, nullptr);
  if (layer != nullptr) layer->dynamic = true;
  return layer;
}

void Room_SetLayerDepth(CRoom* room, RoomLayer* layer, int32_t depth) {
  RoomLayerList* l = ListOf(room);
  if (l == nullptr || layer == nullptr || layer->depth == depth) return;
  const bool nearer = depth < layer->depth;
  layer->depth = depth;
  if (nearer) {
    // Right behind the first layer (walking back) with a smaller depth.
    RoomLayer* after = layer->prev;
    while (after != nullptr && after->depth >= depth) after = after->prev;
    UnlinkLayer(*l, layer);
    LinkLayerBefore(*l, layer, after != nullptr ? after->next : l->first);
  } else {
    // Right before the first layer (walking on) with a greater depth.
    RoomLayer* before = layer->next;
    while (before != nullptr && before->depth <= depth) before = before->next;
    UnlinkLayer(*l, layer);
    LinkLayerBefore(*l, layer, before);
  }
}

void Layer_DeleteAllElements(CRoom* room, RoomLayer* layer, bool destroyInstances) {
  while (layer->first != nullptr) Layer_DeleteElement(room, layer, layer->first, destroyInstances);
}

void Room_DeleteLayer(CRoom* room, int32_t layerId) {
  RoomLayerList* l = ListOf(room);
  RoomLayer* layer = Room_GetLayer(room, layerId);
  if (layer == nullptr || layer->deleting) return;
  layer->deleting = true;
  Layer_DeleteAllElements(room, layer, true);
  UnlinkLayer(*l, layer);
  l->byId.Delete(layer->id);
  GiveBackLayer(layer);
}

void Room_FreeLayers(CRoom* room) {
  RoomLayerList* l = ListOf(room);
  if (l == nullptr) return;
  while (RoomLayer* layer = l->first) {
    Layer_DeleteAllElements(room, layer, false);
    UnlinkLayer(*l, layer);
    GiveBackLayer(layer);
  }
  l->byId.Clear();
  l->elements.Clear();
  l->instanceElements.Clear();
  l->lastFound = nullptr;
}

// --- elements -----------------------------------------------------------------------

void Layer_LinkElement(CRoom* room, RoomLayer* layer, LayerElement* e, bool atBack) {
  RoomLayerList* l = ListOf(room);
  if (l == nullptr || layer == nullptr || e == nullptr) return;
  LinkElementAt(layer, e, atBack);
  l->elements.Insert(e->id, e);
  if (e->kind == kLayerElementInstance) {
    auto* ie = static_cast<InstanceElement*>(e);
    l->instanceElements.Insert(ie->instanceId, ie);
  }
}

int32_t Layer_AddElement(CRoom* room, RoomLayer* layer, LayerElement* e, bool initRuntime) {
  if (room == nullptr || layer == nullptr || e == nullptr) return -1;
  e->id = Layer_TakeElementId();
  Layer_LinkElement(room, layer, e, false);
  if (initRuntime) LayerElement_InitRuntime(room, layer, e);
  return e->id;
}

int32_t Layer_AddElementAtDepth(CRoom* room, int32_t depth, LayerElement* e, bool initRuntime, bool createLayer) {
  if (room == nullptr || e == nullptr) return -1;
  RoomLayer* layer = Room_FindLayerByDepth(room, depth, createLayer);
  if (layer == nullptr) {
    if (!createLayer) return -1;
    layer = Room_CreateDynamicLayer(room, depth);
  }
  return Layer_AddElement(room, layer, e, initRuntime);
}

void Layer_DeleteElement(CRoom* room, RoomLayer* layer, LayerElement* e, bool destroyInstance) {
  RoomLayerList* l = ListOf(room);
  if (l == nullptr || layer == nullptr || e == nullptr) return;
  l->elements.Delete(e->id);
  if (l->lastFound == e) l->lastFound = nullptr;
  LayerElement_ResetRuntime(e);
  if (e->kind == kLayerElementInstance) {
    auto* ie = static_cast<InstanceElement*>(e);
    InstanceElement** mapped = l->instanceElements.Find(ie->instanceId);
    if (mapped != nullptr && *mapped == ie) l->instanceElements.Delete(ie->instanceId);
    if (destroyInstance && ie->instanceId != kNoDestroyId) {
      Instance_DestroyTarget(nullptr, nullptr, ie->instanceId, true);
    }
  }
  // A destroy event may have moved the element on; it is unlinked from
  // where it is now.
  if (e->layer != nullptr) UnlinkElement(e->layer, e);
  LayerPool_Give(e);
}

void Layer_RemoveElement(CRoom* room, int32_t elementId, bool deleteEmptiedDynamicLayer, bool destroyInstance) {
  RoomLayer* layer = nullptr;
  LayerElement* e = Room_FindElement(room, elementId, &layer);
  if (e == nullptr) return;
  Layer_DeleteElement(room, layer, e, destroyInstance);
  if (deleteEmptiedDynamicLayer && layer != nullptr && layer->dynamic && layer->count == 0) {
    Room_DeleteLayer(room, layer->id);
  }
}

void Layer_MoveElement(CRoom* room, LayerElement* e, RoomLayer* target) {
  if (room == nullptr || e == nullptr || target == nullptr || e->layer == target) return;
  if (e->layer != nullptr) UnlinkElement(e->layer, e);
  LinkElementAt(target, e, false);
  if (e->kind != kLayerElementInstance) return;
  CInstance* i = static_cast<InstanceElement*>(e)->instance;
  if (i == nullptr) return;
  i->layer = target->id;
  i->on_layer = true;
  Layer_ResortInstanceElement(room, i);
}

// --- runtime data -----------------------------------------------------------------

void LayerElement_InitRuntime(CRoom* room, RoomLayer* layer, LayerElement* e) {
  if (e == nullptr || e->runtimeReady || e->kind < kLayerElementBackground || e->kind > kLayerElementTile) return;
  if (e->kind == kLayerElementInstance) {
    InstanceElement_Bind(room, layer, static_cast<InstanceElement*>(e));
    return;
  }
  e->runtimeReady = true;
}

void LayerElement_ResetRuntime(LayerElement* e) {
  if (e == nullptr) return;
  if (e->kind == kLayerElementInstance) InstanceElement_Unbind(static_cast<InstanceElement*>(e));
  e->runtimeReady = false;
}

}  // namespace kv
