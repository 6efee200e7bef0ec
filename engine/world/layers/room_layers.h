// A room's layers and their elements: lookups by id, name and depth,
// inserting, creating, re-sorting and deleting layers, and linking,
// adding, moving and deleting elements. Every function takes the room
// whose layer list it works on (the current room, a kept live room or a
// definition room); a null room, layer or element makes it do nothing
// (lookups give null or -1). Main thread only.
#pragma once
#include <cstdint>

#include "engine/world/layers/layer_types.h"

namespace kv {

class CRoom;

// --- lookup -------------------------------------------------------------------
RoomLayer* Room_GetLayer(CRoom* room, int32_t layerId);
// The first layer in depth order whose name equals `name` ignoring case;
// nameless layers never match, a null name finds nothing.
RoomLayer* Room_FindLayerByName(CRoom* room, const char* name);
// The first layer with exactly that depth (and dynamic, when asked); the
// walk stops at the first deeper layer.
RoomLayer* Room_FindLayerByDepth(CRoom* room, int32_t depth, bool dynamicOnly);
// The element with that id (the last one found first, then the element
// map); it becomes the last one found. Its layer goes to `layer` when
// given.
LayerElement* Room_FindElement(CRoom* room, int32_t elementId, RoomLayer** layer = nullptr);
// The first element of the layer, from the front, named `name` ignoring case.
LayerElement* Layer_FindElementByName(RoomLayer* layer, const char* name);
// The first element of the layer, from the front, with that id.
LayerElement* Layer_FindElementById(RoomLayer* layer, int32_t elementId);
// The id of the layer holding the room's instance element for that
// instance id, or -1.
int32_t Room_GetInstanceLayerId(CRoom* room, int32_t instanceId);

// --- layers ---------------------------------------------------------------------
// Before the first layer of a strictly greater depth (at the back when
// none), then entered in the id map.
void Room_InsertLayer(CRoom* room, RoomLayer* layer);
// A new layer with a new id at that depth; `name` is copied (null: none).
RoomLayer* Room_CreateLayer(CRoom* room, int32_t depth, const char* name);
// The same without a name and marked dynamic.
RoomLayer* Room_CreateDynamicLayer(CRoom* room, int32_t depth);
// Moves the layer to its place for the new depth: nearer, it goes before
// the layers that already had that depth; deeper, after them.
void Room_SetLayerDepth(CRoom* room, RoomLayer* layer, int32_t depth);
// Deletes every element (instances on the layer are destroyed with their
// events), then the layer. Nothing while that layer is being deleted.
void Room_DeleteLayer(CRoom* room, int32_t layerId);
// Every layer and element goes back to the pools; no instance is
// destroyed; the maps are emptied.
void Room_FreeLayers(CRoom* room);

// --- elements ------------------------------------------------------------------
// Links at the front (at the back when asked), sets the element's layer
// and enters it in the element map (instance elements also in the
// instance-element map). The element keeps its id.
void Layer_LinkElement(CRoom* room, RoomLayer* layer, LayerElement* element, bool atBack);
// Gives the element a new id and links it at the front; prepared for the
// running room when `initRuntime`. The id, or -1.
int32_t Layer_AddElement(CRoom* room, RoomLayer* layer, LayerElement* element, bool initRuntime);
// The same on the first layer of that depth (only dynamic layers when
// `createLayer`, making one when there is none); -1 when there is none.
int32_t Layer_AddElementAtDepth(CRoom* room, int32_t depth, LayerElement* element, bool initRuntime,
                                bool createLayer);
// Unmaps, resets and unlinks the element and gives it back to its pool;
// an instance element's instance leaves the layer and, when
// `destroyInstance`, is destroyed with its events.
void Layer_DeleteElement(CRoom* room, RoomLayer* layer, LayerElement* element, bool destroyInstance);
// Deletes the element of that id; its layer goes too when asked and it is
// a dynamic layer left empty.
void Layer_RemoveElement(CRoom* room, int32_t elementId, bool deleteEmptiedDynamicLayer, bool destroyInstance);
// Moves the element to the front of another layer of the same room (an
// emptied dynamic layer stays); an instance follows its element.
void Layer_MoveElement(CRoom* room, LayerElement* element, RoomLayer* target);

// --- runtime data -----------------------------------------------------------
// Prepares an element for the running room once: instance elements bind
// their instance; the other kinds are only marked ready.
void LayerElement_InitRuntime(CRoom* room, RoomLayer* layer, LayerElement* element);
// Undoes the preparation: an instance element lets its instance go.
void LayerElement_ResetRuntime(LayerElement* element);

// Deletes the elements of a layer one by one from the front.
void Layer_DeleteAllElements(CRoom* room, RoomLayer* layer, bool destroyInstances);

}  // namespace kv
