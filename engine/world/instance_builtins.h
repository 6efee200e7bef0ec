// The instance and collision built-ins and their direct entries for the
// compiled game: creating, copying, changing and destroying instances,
// counting and finding them, deactivation, and the collision queries.
//
// InitInstanceFunctions registers, in this order, the collision-query
// built-ins (collision_point ... distance_to_object) and the instance
// built-ins (instance_create ... instance_activate_region); instance_create
// only outside the layer era (World_Modes().layerEra read at registration).
//
// Results: ids as reals, -4 (noone) when nothing is found; in
// instance-reference mode (World_Modes().scriptObjects) the creating
// built-ins and instance_find give the instance as an object value (a null
// one when none). Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

class CInstance;

void InitInstanceFunctions();
void RegisterCollisionBuiltins();  // the collision-query group
void RegisterInstanceBuiltins();   // the instance group

// instance_count and instance_id (the i-th instance of the active list, -4
// outside 0..count-1 or without a subscript), and the bounding-box sides.
// After BuiltinVariable_Init.
void InstallCollisionVariableAccessors();

// The layers the layer-era creation reaches; unset hooks mean no layers.
struct InstanceLayerServices {
  // The id of the layer with the name; -1 when none has it.
  int (*findLayer)(const char* name) = nullptr;
  // An instance of the object made on the layer (at the layer's depth, on
  // the layer); no events run. Null when the layer does not exist.
  CInstance* (*createOnLayer)(float x, float y, int layer, int objectIndex) = nullptr;
};
InstanceLayerServices& World_InstanceLayerServices();

// --- direct entries ------------------------------------------------------------
// Creation with the pre-create and create events: the new id, -1 when the
// object does not exist (after the non-fatal error).
int32_t Instance_CreateAt(float x, float y, int objectIndex);
// The target yields a live instance (-1 self, -2 other, -3, object, id).
bool Instance_Exists(CInstance* self, CInstance* other, int target);
// Live instances of the target; -1 / -2 count the caller / the other.
int32_t Instance_Number(CInstance* self, CInstance* other, int target);
// -3 the live instances of the active list; an id 1 when live; an object
// the live instances of its family list plus the live instances of the
// changed-object pending array changed into it; otherwise 0.
int32_t CountInstances(int target);
// instance_destroy's argument rules: no argument destroys the caller with
// events; args[0] is the target, args[1] (when given) whether events run.
void Instance_DestroyArgs(CInstance* self, CInstance* other, int argc, RValue* args);
// Each live instance of the target: with events (once per instance) destroy
// and clean-up, else only clean-up; then marked and counted.
void Instance_DestroyTarget(CInstance* self, CInstance* other, int target, bool performEvents);
// The live instance at position n of the target's iteration, or null.
CInstance* Instance_FindNth(CInstance* self, CInstance* other, int target, int n);
// The live instance nearest to / furthest from (x, y) (all or an object;
// the first met wins ties), or null.
CInstance* Instance_Nearest(float x, float y, int target, bool furthest);
// The id of the n-th instance of the active list, -4 outside.
int32_t Instance_IdGet(int n);

// `text` followed by the number, in one static buffer overwritten by the
// next call.
const char* MessageWithNumber(const char* text, int number);

}  // namespace kv
