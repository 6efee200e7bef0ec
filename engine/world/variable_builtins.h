// Access to global and instance variables by name: variable_global_exists,
// variable_global_get, variable_global_set, variable_instance_exists,
// variable_instance_get, variable_instance_set and
// variable_instance_get_names (registered by Function_Misc_Register).
//
// A name resolves to a built-in variable id first, else to an own slot
// (global names for the global forms, instance names for the instance
// forms) + 100000. Built-in variables below the global boundary
// (argument_relative and after are global) are instance variables: the
// global forms read them as undefined and ignore writes. An own slot that
// exists but was never assigned (the unset kind) reads as undefined and
// does not exist. Main thread only.
#pragma once

#include "engine/core/builtin_function.h"

namespace kv {

KV_BUILTIN(F_VariableGlobalExists);
KV_BUILTIN(F_VariableGlobalGet);
KV_BUILTIN(F_VariableGlobalSet);
// variable_instance_exists (target, name): the target is walked as the
// script language does (self, other, all, an object with its instances,
// an instance id), skipping marked and deactivated instances; true at the
// first instance whose variable is set.
KV_BUILTIN(F_VariableInstanceExists);
// variable_instance_get (id, name): by instance id only (an object index
// names no instance); undefined when there is no instance or no value.
KV_BUILTIN(F_VariableInstanceGet);
// variable_instance_set (id, name, value): the slot is made when missing.
KV_BUILTIN(F_VariableInstanceSet);
// variable_instance_get_names (id): an array of the names of the
// instance's set own variables, in the variable map's order.
KV_BUILTIN(F_VariableInstanceGetNames);

}  // namespace kv
