// Registration of the data-structure built-ins and the routines that the
// engine entries call directly.
#pragma once
#include "engine/core/builtin_function.h"
#include "engine/data/ds/ds_builtin_util.h"

namespace kv {

// Registers every ds_* built-in (flag 1): ds_set_precision, ds_exists, then
// the stack, queue, list, map, priority-queue and grid families. The secure
// map built-ins are registered by their own module.
void InitDataStructuresFunctions();

// Chooses the ds_grid_set / ds_grid_get routines after qvs_release_mode.
// Grid access stays bounds-checked whatever the flag says; the flag also
// switches the min/max mixed-kinds warnings.
void DsGrid_RegisterAccessors(bool guarded);

namespace ds {
void RegisterStackQueueBuiltins();
void RegisterListBuiltins();
void RegisterMapBuiltins();
void RegisterPriorityBuiltins();
void RegisterGridBuiltins();
}  // namespace ds

KV_BUILTIN(F_ds_set_precision);
KV_BUILTIN(F_ds_exists);

KV_BUILTIN(F_ds_queue_create);
KV_BUILTIN(F_ds_queue_enqueue);
KV_BUILTIN(F_ds_queue_dequeue);
KV_BUILTIN(F_ds_queue_size);
KV_BUILTIN(F_ds_queue_clear);

KV_BUILTIN(F_ds_list_create);
KV_BUILTIN(F_ds_list_clear);
KV_BUILTIN(F_ds_list_add);
KV_BUILTIN(F_ds_list_mark_as_map);

KV_BUILTIN(F_ds_map_create);
KV_BUILTIN(F_ds_map_destroy);
KV_BUILTIN(F_ds_map_clear);
KV_BUILTIN(F_ds_map_add);
KV_BUILTIN(F_ds_map_add_list);

}  // namespace kv
