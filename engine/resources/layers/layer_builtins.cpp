// The built-ins on whole layers, on elements in general and on the layer
// settings, and the activation of a layer's instances.
#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/graphics/matrix_array.h"
#include "engine/resources/layers/layer_builtin_routines.h"
#include "engine/resources/layers/layer_builtin_support.h"
#include "engine/world/active_lists.h"
#include "engine/world/instance.h"
#include "engine/world/instance_builtins.h"
#include "engine/world/instance_registry.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/object_record.h"
#include "engine/world/room_record.h"

namespace kv {

using namespace layer_builtins;

namespace {

constexpr int32_t kFirstInstance = 100000;

// A layer argument of a one-argument routine, with its missing text on the
// debug console (none when `missing` is null).
RoomLayer* OneLayer(RValue& result, int argc, RValue* args, const char* name, double fallback, const char* missing) {
  Result_Real(result, fallback);
  if (!CountIs(name, argc, 1)) return nullptr;
  RoomLayer* layer = LayerArg(args, 0);
  if (layer == nullptr && missing != nullptr) Say(missing);
  return layer;
}

// A two-argument setter of a layer field.
RoomLayer* LayerToSet(RValue& result, int argc, RValue* args, const char* name) {
  Result_Real(result, -1);
  if (!CountIs(name, argc, 2)) return nullptr;
  return LayerArg(args, 0);
}

void Ids(RValue& result, const std::vector<double>& ids) {
  Array_MakeFromReals(result, ids.data(), static_cast<int>(ids.size()));
}

// The ids of the room's non-dynamic layers (of that depth when asked).
std::vector<double> NamedLayerIds(CRoom* room, const int32_t* depth) {
  std::vector<double> ids;
  if (room == nullptr) return ids;
  for (RoomLayer* l = room->layers.first; l != nullptr; l = l->next) {
    if (!l->dynamic && (depth == nullptr || l->depth == *depth)) ids.push_back(l->id);
  }
  return ids;
}

}  // namespace

KV_BUILTIN(F_layer_get_id) {
  Result_Real(result, -1);
  if (!CountIs("layer_get_id", argc, 1)) return;
  const RoomLayer* layer = Room_FindLayerByName(Room(), ArgToString(args, 0));
  if (layer != nullptr) Result_Real(result, layer->id);
}

KV_BUILTIN(F_layer_get_id_at_depth) {
  std::vector<double> ids;
  if (argc != 1) {
    Error("layer_get_id_at_depth() - takes a single argument");
  } else {
    const int32_t depth = ArgToInt32(args, 0);
    ids = NamedLayerIds(Room(), &depth);
  }
  if (ids.empty()) ids.push_back(-1);
  Ids(result, ids);
}

KV_BUILTIN(F_layer_get_depth) {
  if (RoomLayer* l = OneLayer(result, argc, args, "layer_get_depth", -1,
                              "layer_get_depth() - layer not found in current room\n")) {
    Result_Real(result, l->depth);
  }
}

KV_BUILTIN(F_layer_create) {
  Result_Real(result, -1);
  if (argc < 1) {
    Error("layer_create() - must have at least 1 argument");
    return;
  }
  const int32_t depth = ArgToInt32(args, 0);
  const std::string name = argc >= 2 ? ArgToStdString(args, 1) : std::string();
  RoomLayer* layer = Room_CreateLayer(Room(), depth, argc >= 2 ? name.c_str() : nullptr);
  if (layer == nullptr) {
    Error("layer_create() - can't create layer");
    return;
  }
  Result_Real(result, layer->id);
}

KV_BUILTIN(F_layer_destroy) {
  if (RoomLayer* l = OneLayer(result, argc, args, "layer_destroy", -1,
                              "layer_destroy() - layer not found in current room\n")) {
    Room_DeleteLayer(Room(), l->id);
  }
}

KV_BUILTIN(F_layer_destroy_instances) {
  Result_Real(result, -1);
  if (argc != 1) {
    Error("layer_destroy_instances() - takes one argument");
    return;
  }
  RoomLayer* layer = LayerArg(args, 0);
  if (layer == nullptr) {
    Say("layer_destroy_instances() - can't find specified layer\n");
    return;
  }
  // Destroy events may change the layer: the ids are taken first.
  std::vector<int32_t> ids;
  for (LayerElement* e = layer->first; e != nullptr; e = e->next) {
    if (e->kind == kLayerElementInstance) ids.push_back(static_cast<InstanceElement*>(e)->instanceId);
  }
  for (int32_t id : ids) Instance_DestroyTarget(self, other, id, true);
}

KV_BUILTIN(F_layer_add_instance) {
  Result_Real(result, -1);
  if (!CountIs("layer_add_instance", argc, 2)) return;
  CRoom* room = Room();
  RoomLayer* layer = LayerArg(args, 0);
  if (layer == nullptr) {
    Error("layer_add_instance() - could not find specified layer in current room");
    return;
  }
  const int32_t id = ArgToInt32(args, 1);
  if (RoomIsCurrent()) {
    CInstance* i = Instance_Find(id);
    if (i == nullptr) {
      Error("layer_add_instance() - could not find specified instance");
      return;
    }
    Layer_DetachInstance(room, i);
    Layer_AddInstance(room, layer, i);
    return;
  }
  // Another room: its element for the id moves to the layer.
  Layer_RemoveInstanceElementById(room, Room_GetLayer(room, Room_GetInstanceLayerId(room, id)), id);
  InstanceElement* e = LayerPool_TakeInstance();
  e->instanceId = id;
  e->id = Layer_TakeElementId();
  Layer_LinkElement(room, layer, e, false);
}

KV_BUILTIN(F_layer_has_instance) {
  Result_Real(result, -1);
  if (!CountIs("layer_has_instance", argc, 2)) return;
  RoomLayer* layer = LayerArg(args, 0);
  if (layer == nullptr) {
    Say("layer_has_instance() - could not find specified layer in current room\n");
    return;
  }
  const int32_t target = ArgToInt32(args, 1);
  if (target >= kFirstInstance) {
    const CInstance* i = Instance_Find(target);
    if (i == nullptr) {
      Say("layer_has_instance() - could not find specified instance\n");
      return;
    }
    if (i->on_layer && i->layer == layer->id) Result_Real(result, 1);
    return;
  }
  for (LayerElement* e = layer->first; e != nullptr; e = e->next) {
    if (e->kind != kLayerElementInstance) continue;
    const CInstance* i = static_cast<InstanceElement*>(e)->instance;
    if (i != nullptr && i->object != nullptr && i->object->IsOrDescendsFrom(target)) {
      Result_Real(result, 1);
      return;
    }
  }
}

KV_BUILTIN(F_layer_set_visible) {
  Result_Real(result, -1);
  if (!CountIs("layer_set_visible", argc, 2)) return;
  RoomLayer* layer = LayerArg(args, 0);
  if (layer == nullptr) {
    Say("layer_set_visible() - could not find specified layer in current room\n");
    return;
  }
  layer->visible = ArgToBool(args, 1);
}

KV_BUILTIN(F_layer_get_visible) {
  if (RoomLayer* l = OneLayer(result, argc, args, "layer_get_visible", 0,
                              "layer_get_visible() - could not find specified layer in current room\n")) {
    Result_Real(result, l->visible ? 1 : 0);
  }
}

KV_BUILTIN(F_layer_exists) {
  if (OneLayer(result, argc, args, "layer_exists", 0, nullptr) != nullptr) Result_Real(result, 1);
}

KV_BUILTIN(F_layer_x) {
  if (RoomLayer* l = LayerToSet(result, argc, args, "layer_x")) l->x = ArgToFloat(args, 1);
}
KV_BUILTIN(F_layer_y) {
  if (RoomLayer* l = LayerToSet(result, argc, args, "layer_y")) l->y = ArgToFloat(args, 1);
}
KV_BUILTIN(F_layer_get_x) {
  if (RoomLayer* l = OneLayer(result, argc, args, "layer_get_x", 0, nullptr)) Result_Real(result, l->x);
}
KV_BUILTIN(F_layer_get_y) {
  if (RoomLayer* l = OneLayer(result, argc, args, "layer_get_y", 0, nullptr)) Result_Real(result, l->y);
}
KV_BUILTIN(F_layer_hspeed) {
  if (RoomLayer* l = LayerToSet(result, argc, args, "layer_hspeed")) l->hspeed = ArgToFloat(args, 1);
}
KV_BUILTIN(F_layer_vspeed) {
  if (RoomLayer* l = LayerToSet(result, argc, args, "layer_vspeed")) l->vspeed = ArgToFloat(args, 1);
}
KV_BUILTIN(F_layer_get_hspeed) {
  if (RoomLayer* l = OneLayer(result, argc, args, "layer_get_hspeed", 0, nullptr)) Result_Real(result, l->hspeed);
}
KV_BUILTIN(F_layer_get_vspeed) {
  if (RoomLayer* l = OneLayer(result, argc, args, "layer_get_vspeed", 0, nullptr)) Result_Real(result, l->vspeed);
}

KV_BUILTIN(F_layer_script_begin) {
  if (RoomLayer* l = LayerToSet(result, argc, args, "layer_script_begin")) {
    l->beginScript = ArgToInt32(args, 1);
    if (l->beginScript != -1) Layer_EnsureScriptInstance();
  }
}
KV_BUILTIN(F_layer_script_end) {
  if (RoomLayer* l = LayerToSet(result, argc, args, "layer_script_end")) {
    l->endScript = ArgToInt32(args, 1);
    if (l->endScript != -1) Layer_EnsureScriptInstance();
  }
}
KV_BUILTIN(F_layer_shader) {
  if (RoomLayer* l = LayerToSet(result, argc, args, "layer_shader")) l->shader = ArgToInt32(args, 1);
}
KV_BUILTIN(F_layer_get_script_begin) {
  if (RoomLayer* l = OneLayer(result, argc, args, "layer_get_script_begin", -1, nullptr)) {
    Result_Real(result, l->beginScript);
  }
}
KV_BUILTIN(F_layer_get_script_end) {
  if (RoomLayer* l = OneLayer(result, argc, args, "layer_get_script_end", -1, nullptr)) {
    Result_Real(result, l->endScript);
  }
}
KV_BUILTIN(F_layer_get_shader) {
  if (RoomLayer* l = OneLayer(result, argc, args, "layer_get_shader", -1, nullptr)) Result_Real(result, l->shader);
}

KV_BUILTIN(F_layer_set_target_room) { Layer_Globals().targetRoom = ArgToInt32(args, 0); }
KV_BUILTIN(F_layer_get_target_room) { Result_Real(result, Layer_Globals().targetRoom); }
KV_BUILTIN(F_layer_reset_target_room) { Layer_Globals().targetRoom = -1; }

KV_BUILTIN(F_layer_get_all) {
  Result_Real(result, -1);
  if (argc != 0) {
    Error("layer_get_all() - doesn't take any arguments");
    return;
  }
  if (Room() == nullptr) return;
  Ids(result, NamedLayerIds(Room(), nullptr));
}

KV_BUILTIN(F_layer_get_all_elements) {
  Result_Real(result, -1);
  if (argc != 1) {
    Error("layer_get_all_elements() - takes one argument");
    return;
  }
  RoomLayer* layer = LayerArg(args, 0);
  if (layer == nullptr) {
    Say("layer_get_all_elements() - can't find specified layer\n");
    return;
  }
  std::vector<double> ids;
  ids.reserve(static_cast<size_t>(layer->count));
  for (LayerElement* e = layer->first; e != nullptr; e = e->next) ids.push_back(e->id);
  Ids(result, ids);
}

KV_BUILTIN(F_layer_get_name) {
  Result_Real(result, -1);
  if (argc != 1) {
    Error("layer_get_name() - takes a layer name or ID");
    return;
  }
  if (RoomLayer* l = LayerArg(args, 0)) Result_String(result, l->named ? l->name.c_str() : "");
}

KV_BUILTIN(F_layer_depth) {
  Result_Real(result, -1);
  if (argc != 2) {
    Error("layer_depth() - wrong number of parameters");
    return;
  }
  RoomLayer* layer = LayerArg(args, 0);
  if (layer == nullptr) {
    Say("layer_depth() - can't find specified layer\n");
    return;
  }
  const int32_t depth = ArgToInt32(args, 1);
  if (layer->depth == depth) return;
  Room_SetLayerDepth(Room(), layer, depth);
  for (LayerElement* e = layer->first; e != nullptr; e = e->next) {
    if (e->kind != kLayerElementInstance) continue;
    if (CInstance* i = static_cast<InstanceElement*>(e)->instance) {
      i->depth = static_cast<float>(depth);
      Pending_DepthChanges().AddUnique(i);
    }
  }
}

KV_BUILTIN(F_layer_get_element_layer) {
  Result_Real(result, -1);
  if (argc != 1) {
    Error("layer_get_element_layer() - takes a single parameter");
    return;
  }
  if (Room() == nullptr) {
    Say("layer_get_element_layer() - room is invalid\n");
    return;
  }
  RoomLayer* layer = nullptr;
  if (ElementArg(args, 0, &layer) == nullptr) {
    Say("layer_get_element_layer() - can't find specified element\n");
    return;
  }
  if (layer == nullptr) {
    Say("layer_get_element_layer() - element is not on a valid layer\n");
    return;
  }
  Result_Real(result, layer->id);
}

KV_BUILTIN(F_layer_get_element_type) {
  Result_Real(result, -1);
  if (argc != 1) {
    Error("layer_get_element_type() - takes a single parameter");
    return;
  }
  if (Room() == nullptr) {
    Say("layer_get_element_type() - room is invalid\n");
    return;
  }
  const LayerElement* e = ElementArg(args, 0);
  if (e == nullptr) {
    Say("layer_get_element_type() - can't find specified element\n");
    return;
  }
  Result_Real(result, e->kind);
}

KV_BUILTIN(F_layer_element_move) {
  Result_Real(result, -1);
  if (argc != 2) {
    Error("layer_element_move() - takes two parameters");
    return;
  }
  CRoom* room = Room();
  if (room == nullptr) {
    Say("layer_element_move() - room is invalid\n");
    return;
  }
  LayerElement* e = ElementArg(args, 0);
  if (e == nullptr) {
    Say("layer_element_move() - can't find specified element\n");
    return;
  }
  RoomLayer* target = Room_GetLayer(room, ArgToInt32(args, 1));
  if (target == nullptr) {
    Say("layer_element_move() - can't find target layer\n");
    return;
  }
  Layer_MoveElement(room, e, target);
}

KV_BUILTIN(F_layer_force_draw_depth) {
  if (argc != 2) {
    Result_Real(result, -1);
    Error("layer_force_draw_depth() - takes two parameters");
    return;
  }
  LayerGlobals& g = Layer_Globals();
  g.forcedDepthOn = ArgToBool(args, 0);
  g.forcedDepth = ArgToInt32(args, 1);
}

KV_BUILTIN(F_layer_is_draw_depth_forced) {
  Result_Real(result, -1);
  if (CountIs("layer_is_draw_depth_forced", argc, 0)) Result_Real(result, Layer_Globals().forcedDepthOn ? 1 : 0);
}

KV_BUILTIN(F_layer_get_forced_depth) {
  Result_Real(result, -1);
  if (CountIs("layer_get_forced_depth", argc, 0)) Result_Real(result, Layer_Globals().forcedDepth);
}

KV_BUILTIN(F_instance_activate_layer) {
  Result_Real(result, 0);
  if (!CountIs("instance_activate_layer", argc, 1)) return;
  RoomLayer* layer = LayerArg(args, 0);
  if (layer == nullptr) return;
  // From the back: only deactivated instances until the first active one.
  for (LayerElement* e = layer->last; e != nullptr;) {
    LayerElement* prev = e->prev;  // activation moves the element to the front
    if (e->kind == kLayerElementInstance) {
      if (CInstance* i = static_cast<InstanceElement*>(e)->instance) {
        if (!i->deactivated) break;
        i->SetDeactivated(false);
        Pending_Activation().Add(i);
      }
    }
    e = prev;
  }
}

KV_BUILTIN(F_instance_deactivate_layer) {
  Result_Real(result, 0);
  if (!CountIs("instance_deactivate_layer", argc, 1)) return;
  RoomLayer* layer = LayerArg(args, 0);
  if (layer == nullptr) return;
  // From the front: only active instances until the first deactivated one.
  for (LayerElement* e = layer->first; e != nullptr;) {
    LayerElement* next = e->next;  // deactivation moves the element to the back
    if (e->kind == kLayerElementInstance) {
      if (CInstance* i = static_cast<InstanceElement*>(e)->instance) {
        if (i->deactivated) break;
        i->SetDeactivated(true);
        Pending_Activation().Add(i);
      }
    }
    e = next;
  }
}

}  // namespace kv
