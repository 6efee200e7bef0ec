// The instance built-ins: creation, copy, object change, destruction,
// counting and finding, and deactivation.
#include "engine/world/instance_builtins.h"

#include <cstdio>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/error_report.h"
#include "engine/world/bbox.h"
#include "engine/world/collision_tests.h"
#include "engine/world/deactivation.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/instance.h"
#include "engine/world/instance_iterator.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_events.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

constexpr int32_t kNoone = -4;

bool Live(const CInstance* i) { return !i->marked && !i->deactivated; }


// A created or found instance: its id (`missing` when none), or the
// instance itself in instance-reference mode.
void PutInstance(RValue& result, CInstance* i, double missing) {
  if (World_Modes().scriptObjects) {
    ClearValue(&result);
    MakeObject(&result, i);
    return;
  }
  Result_Real(result, i ? i->id : missing);
}

// The pre-create and create events of a new instance, then the created flag.
void RunCreateEvents(CInstance* i) {
  PerformInstanceEvent(i, i, EVENT_PRECREATE, 0);
  PerformInstanceEvent(i, i, EVENT_CREATE, 0);
  i->create_done = true;
}

bool SpriteExists(int sprite) {
  const InstanceServices& s = World_InstanceServices();
  if (s.spriteFrameCount) return s.spriteFrameCount(sprite) >= 0;
  auto geometry = World_CollisionSprites().geometry;
  CollisionSprite g;
  return geometry && sprite >= 0 && geometry(sprite, &g);
}

// Without events: the clean-up event, then marked and counted.
void DestroyWithoutEvents(CInstance* i) {
  PerformInstanceEvent(i, i, EVENT_CLEANUP, 0);
  if (!i->marked) {
    i->marked = true;
    ++Instance_PendingRemovalCount();
  }
}

// --- creation ------------------------------------------------------------------

KV_BUILTIN(F_instance_create) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  PutInstance(result, Instance_CreateWithEvents(x, y, ArgToInt32(args, 2)), -1);
}

KV_BUILTIN(F_instance_create_depth) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  const int32_t depth = ArgToInt32(args, 2);
  PutInstance(result, Instance_CreateAtDepthWithEvents(x, y, depth, ArgToInt32(args, 3)), -1);
}

KV_BUILTIN(F_instance_create_layer) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  const InstanceLayerServices& layers = World_InstanceLayerServices();
  int32_t layer;
  if (KindOf(&args[2]) == KIND_STRING) {
    const char* name = ArgToString(args, 2);
    layer = layers.findLayer && name ? layers.findLayer(name) : -1;
    if (layer < 0) {
      Result_Real(result, kNoone);
      RaiseRuntimeError("instance_create_layer :: specified layer \"%s\" does not exist", name ? name : "");
      return;
    }
  } else {
    layer = ArgToInt32(args, 2);
  }
  const int32_t object = ArgToInt32(args, 3);
  if (!Object_Exists(object)) {
    ShowError(MessageWithNumber("Creating instance for non-existing object: ", object), false);
    PutInstance(result, nullptr, kNoone);
    return;
  }
  CInstance* i = layers.createOnLayer ? layers.createOnLayer(x, y, layer, object) : nullptr;
  if (!i) {
    DebugConsole().Output("Specified layer does not exist\n");
    PutInstance(result, nullptr, kNoone);
    return;
  }
  RunCreateEvents(i);
  PutInstance(result, i, kNoone);
}

KV_BUILTIN(F_instance_copy) {
  const bool performEvents = ArgToBool(args, 0);
  if (!self) return;
  CInstance* copy = Room_CreateInstance(self->x, self->y, self->object_index);
  if (!copy) copy = Instance_Create(self->x, self->y, self->object_index);
  const int32_t id = copy->id;
  copy->CopyFrom(self, true);
  copy->id = id;
  Pending_DepthChanges().Add(copy);
  if (performEvents) RunCreateEvents(copy);
  Result_Real(result, id);
}

KV_BUILTIN(F_instance_change) {
  const int32_t object = ArgToInt32(args, 0);
  const bool performEvents = ArgToBool(args, 1);
  Instance_ChangeObject(self, object, performEvents);
}

KV_BUILTIN(F_instance_destroy) { Instance_DestroyArgs(self, other, argc, args); }

KV_BUILTIN(F_instance_sprite) {
  const int32_t sprite = ArgToInt32(args, 0);
  if (!SpriteExists(sprite)) {
    ShowError(MessageWithNumber("Setting instance to non-existing sprite: ", sprite), false);
    return;
  }
  if (self) self->SetSpriteIndex(sprite);
}

// --- counting and finding ---------------------------------------------------------

KV_BUILTIN(F_instance_exists) { Result_Flag(result, Instance_Exists(self, other, ArgToInt32(args, 0))); }
KV_BUILTIN(F_instance_number) { Result_Real(result, Instance_Number(self, other, ArgToInt32(args, 0))); }

KV_BUILTIN(F_instance_find) {
  const int32_t target = ArgToInt32(args, 0);
  const int32_t n = ArgToInt32(args, 1);
  PutInstance(result, Instance_FindNth(self, other, target, n), kNoone);
}

KV_BUILTIN(F_instance_nearest) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  CInstance* i = Instance_Nearest(x, y, ArgToInt32(args, 2), false);
  Result_Real(result, i ? i->id : kNoone);
}

KV_BUILTIN(F_instance_furthest) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  CInstance* i = Instance_Nearest(x, y, ArgToInt32(args, 2), true);
  Result_Real(result, i ? i->id : kNoone);
}

KV_BUILTIN(F_instance_id_get) { Result_Real(result, Instance_IdGet(ArgToInt32(args, 0))); }

// --- by position ---------------------------------------------------------------------

KV_BUILTIN(F_position_destroy) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  for (CInstance* i = World_RoomLists().active.head; i;) {
    CInstance* next = i->next_in_room;
    if (!i->destroy_done && Instance_CollisionPoint(i, x, y, true)) Instance_DestroyOne(i, true);
    i = next;
  }
}

KV_BUILTIN(F_position_change) {
  const float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  const int32_t object = ArgToInt32(args, 2);
  const bool performEvents = ArgToBool(args, 3);
  if (!Object_Exists(object)) {
    ShowError(MessageWithNumber("Asking to change into non-existing object: ", object), false);
    return;
  }
  for (CInstance* i = World_RoomLists().active.head; i;) {
    CInstance* next = i->next_in_room;
    if (Instance_CollisionPoint(i, x, y, true)) Instance_ChangeObject(i, object, performEvents);
    i = next;
  }
}

// --- deactivation ----------------------------------------------------------------------

KV_BUILTIN(F_instance_deactivate_all) { Instance_DeactivateAll(self, ArgToBool(args, 0)); }
KV_BUILTIN(F_instance_deactivate_object) { Instance_DeactivateObject(self, other, ArgToInt32(args, 0)); }

KV_BUILTIN(F_instance_deactivate_region) {
  const float left = ArgToFloat(args, 0), top = ArgToFloat(args, 1);
  const float width = ArgToFloat(args, 2), height = ArgToFloat(args, 3);
  const bool inside = ArgToBool(args, 4), notme = ArgToBool(args, 5);
  Instance_DeactivateRegion(self, left, top, width, height, inside, notme);
}

KV_BUILTIN(F_instance_deactivate_region_special) {
  const float left = ArgToFloat(args, 0), top = ArgToFloat(args, 1);
  const float width = ArgToFloat(args, 2), height = ArgToFloat(args, 3);
  const bool inside = ArgToBool(args, 4), notme = ArgToBool(args, 5);
  Instance_DeactivateRegionSpecial(self, left, top, width, height, inside, notme, &args[6], &args[7]);
}

KV_BUILTIN(F_instance_activate_all) { Instance_ActivateAll(); }
KV_BUILTIN(F_instance_activate_object) { Instance_ActivateObject(self, other, ArgToInt32(args, 0)); }

KV_BUILTIN(F_instance_activate_region) {
  const float left = ArgToFloat(args, 0), top = ArgToFloat(args, 1);
  const float width = ArgToFloat(args, 2), height = ArgToFloat(args, 3);
  Instance_ActivateRegion(left, top, width, height, ArgToBool(args, 4));
}

// --- built-in variables -------------------------------------------------------------------

bool Get_instance_count(CInstance*, int, RValue* out) {
  ClearValue(out);
  MakeReal(out, World_RoomLists().active.count);
  return true;
}

bool Get_instance_id(CInstance*, int arrayIndex, RValue* out) {
  ClearValue(out);
  MakeReal(out, arrayIndex == kNoArrayIndex ? kNoone : Instance_IdGet(arrayIndex));
  return true;
}

}  // namespace

InstanceLayerServices& World_InstanceLayerServices() {
  static InstanceLayerServices services;
  return services;
}

const char* MessageWithNumber(const char* text, int number) {
  static char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "%s%d", text ? text : "", number);
  return buffer;
}

int32_t Instance_CreateAt(float x, float y, int objectIndex) {
  CInstance* i = Instance_CreateWithEvents(x, y, objectIndex);
  return i ? i->id : -1;
}

bool Instance_Exists(CInstance* self, CInstance* other, int target) {
  CInstanceIterator it;
  it.Init(target, self, other, false);
  for (CInstance* i; (i = it.Current()); it.Advance())
    if (Live(i)) return true;
  return false;
}

int32_t CountInstances(int target) {
  int32_t n = 0;
  if (target == -3) {
    for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room) n += Live(i) ? 1 : 0;
    return n;
  }
  if (target >= kFirstInstanceId) {
    const CInstance* i = Instance_Find(target);
    return i && Live(i) ? 1 : 0;
  }
  const CObject* o = target >= 0 ? Object_Get(target) : nullptr;
  if (!o) return 0;
  for (const InstanceNode* node = o->family_instances.head; node; node = node->next) n += Live(node->instance) ? 1 : 0;
  for (CInstance* i : Pending_ChangedObjects().Items()) n += i->object_index == target && Live(i) ? 1 : 0;
  return n;
}

int32_t Instance_Number(CInstance* self, CInstance* other, int target) {
  if (target == -1) return self && Live(self) ? 1 : 0;
  if (target == -2) return other && Live(other) ? 1 : 0;
  return CountInstances(target);
}

void Instance_DestroyTarget(CInstance* self, CInstance* other, int target, bool performEvents) {
  CInstanceIterator it;
  it.Init(target, self, other, false);
  for (CInstance* i; (i = it.Current()); it.Advance()) {
    if (!Live(i)) continue;
    if (performEvents) {
      Instance_DestroyOne(i, true);
    } else {
      DestroyWithoutEvents(i);
    }
  }
}

void Instance_DestroyArgs(CInstance* self, CInstance* other, int argc, RValue* args) {
  const int target = argc > 0 ? ArgToInt32(args, 0) : -1;
  const bool performEvents = argc > 1 ? ArgToBool(args, 1) : true;
  Instance_DestroyTarget(self, other, target, performEvents);
}

CInstance* Instance_FindNth(CInstance* self, CInstance* other, int target, int n) {
  CInstanceIterator it;
  it.Init(target, self, other, false);
  int count = 0;
  for (CInstance* i; (i = it.Current()); it.Advance()) {
    if (!Live(i)) continue;
    if (count == n) return i;
    ++count;
  }
  return nullptr;
}

CInstance* Instance_Nearest(float x, float y, int target, bool furthest) {
  CInstance* best = nullptr;
  float bestDistance = furthest ? -1.0f : 3.4028235e38f;
  auto consider = [&](CInstance* i) {
    if (!Live(i)) return;
    const float dx = i->x - x, dy = i->y - y;
    const float d = dx * dx + dy * dy;
    if (furthest ? d > bestDistance : d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  };
  if (target == -3) {
    for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room) consider(i);
  } else if (target >= 0 && target < kFirstInstanceId) {
    if (const CObject* o = Object_Get(target))
      for (const InstanceNode* node = o->family_instances.head; node; node = node->next) consider(node->instance);
  }
  return best;
}

int32_t Instance_IdGet(int n) {
  if (n < 0) return kNoone;
  int k = 0;
  for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room, ++k)
    if (k == n) return i->id;
  return kNoone;
}

void InstallCollisionVariableAccessors() {
  BuiltinVariable_SetAccessors("instance_count", Get_instance_count, nullptr);
  BuiltinVariable_SetAccessors("instance_id", Get_instance_id, nullptr);
  InstallBoundingBoxVariableAccessors();
}

void RegisterInstanceBuiltins() {
  // Archives of the layer era create instances by depth or layer only.
  static constexpr BuiltinRow kCreateBeforeLayers[] = {
      {"instance_create", F_instance_create, 3, 0},
  };
  if (!World_Modes().layerEra) RegisterBuiltinRows(kCreateBeforeLayers);
  static constexpr BuiltinRow kInstanceBuiltins[] = {
      {"instance_create_depth", F_instance_create_depth, 4, 0},
      {"instance_create_layer", F_instance_create_layer, 4, 0},
      {"instance_copy", F_instance_copy, 1, 0},
      {"instance_change", F_instance_change, 2, 0},
      {"instance_destroy", F_instance_destroy, kBuiltinVariableArgs, 0},
      {"instance_sprite", F_instance_sprite, 1, 0},
      {"instance_exists", F_instance_exists, 1, 0},
      {"instance_number", F_instance_number, 1, 0},
      {"instance_find", F_instance_find, 2, 0},
      {"instance_nearest", F_instance_nearest, 3, 0},
      {"instance_furthest", F_instance_furthest, 3, 0},
      {"instance_id_get", F_instance_id_get, 1, 0},
      {"position_destroy", F_position_destroy, 2, 0},
      {"position_change", F_position_change, 4, 0},
      {"instance_deactivate_all", F_instance_deactivate_all, 1, 0},
      {"instance_deactivate_object", F_instance_deactivate_object, 1, 0},
      {"instance_deactivate_region", F_instance_deactivate_region, 6, 0},
      {"instance_deactivate_region_special", F_instance_deactivate_region_special, 8, 0},
      {"instance_activate_all", F_instance_activate_all, 0, 0},
      {"instance_activate_object", F_instance_activate_object, 1, 0},
      {"instance_activate_region", F_instance_activate_region, 5, 0},
  };
  RegisterBuiltinRows(kInstanceBuiltins);
}

void InitInstanceFunctions() {
  RegisterCollisionBuiltins();
  RegisterInstanceBuiltins();
}

}  // namespace kv
