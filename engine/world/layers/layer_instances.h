// Instances on layers. In the layer era every instance of the running
// room sits on exactly one layer: an instance with `on_layer` set has one
// instance element, in the layer whose id is its `layer`, bound to it.
// Outside the layer era Layer_AttachInstance and
// Layer_ResortInstanceElement do nothing (nothing else puts an instance
// on a layer). Main thread only.
#pragma once
#include <cstdint>

#include "engine/world/layers/layer_types.h"

namespace kv {

class CInstance;
class CRoom;

// Debug-console texts.
constexpr const char* kLayerAddedTwice = "Attempting to add instance %d multiple times to a layer";
constexpr const char* kLayerIntegrity = "Layer system integrity compromised, instance %d not on layer %d\n";

// Puts the instance on the layer (nothing when it is on one already): a
// new element at the front (at the back when deactivated), or the room's
// unbound element for its id where it lies. The instance takes the
// layer's id and depth.
void Layer_AddInstance(CRoom* room, RoomLayer* layer, CInstance* instance);
// Puts the instance on its recorded layer, or else on a dynamic layer at
// its depth truncated toward zero (made when none exists).
void Layer_AttachInstance(CRoom* room, CInstance* instance);
// Takes the instance off its layer (its element goes); an unknown layer
// only clears its layer fields.
void Layer_DetachInstance(CRoom* room, CInstance* instance);
// Removes the instance's element from that layer (a dynamic layer left
// empty goes too); an element on another layer is reported and kept.
void Layer_RemoveInstanceElement(CRoom* room, RoomLayer* layer, CInstance* instance);
// The same by instance id, for rooms other than the current one: the
// instance itself is not touched.
void Layer_RemoveInstanceElementById(CRoom* room, RoomLayer* layer, int32_t instanceId);
// Relinks the instance's element at the back of its layer when the
// instance is deactivated, at the front otherwise.
void Layer_ResortInstanceElement(CRoom* room, CInstance* instance);
// Moves the elements of deactivated instances to the back of the layer.
void Layer_SortDeactivatedToBack(RoomLayer* layer);
// After a depth change: an instance on a layer of another depth moves to
// the (dynamic) layer of its new depth.
void Layer_UpdateInstanceDepth(CRoom* room, CInstance* instance);
// A copied room's new instance joins the layer holding the room's
// element for its id (nothing when the room has none).
void Layer_PlaceCopiedInstance(CRoom* room, CInstance* instance);

// Binding an element to its instance (found by id in the instance-id
// hash; one that is on another element already leaves that element, which
// goes back to its pool) and letting it go.
void InstanceElement_Bind(CRoom* room, RoomLayer* layer, InstanceElement* element);
void InstanceElement_Unbind(InstanceElement* element);

}  // namespace kv
