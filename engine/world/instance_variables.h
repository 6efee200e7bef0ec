// Variable access by id on one instance and on targets.
//
// Variable ids: 0..9999 a built-in variable (the built-in variable table),
// 100000 + n own slot n (the instance's property map). The array index is
// row * 32000 + column, or kNoArrayIndex for the whole variable.
//
// Targets: -1 self, -2 other, -3 every live instance of the active list,
// -4 noone, -5 global, 0..99999 an object index (the instances of the
// object and its descendants), from 100000 an instance id. A live instance
// is neither marked for removal nor deactivated. Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

class CInstance;

// Built-in ids go through the table's getter; own ids read the slot
// (a slot never assigned reads as unset). False for an instance without
// variable slots, an id that is neither, or a null instance.
bool GetInstanceVariable(CInstance* inst, int id, int index, RValue* out);
// Built-in ids: the setter's result, false when the variable is read-only.
// Own ids: the slot is written when the instance has slots; true.
bool SetInstanceVariable(CInstance* inst, int id, int index, const RValue* value);

// Reads the variable of the first selected instance. Clears the not-found
// flag first and sets it when the target selects no instance (-1, -2, -4,
// -5 and any other non-selecting target included).
bool GetTargetVariable(int target, int id, int index, RValue* out);
// Writes the variable into every selected instance and returns the result
// of the last write. Raises "Unable to find any instance for object index
// '%d' name '%s'" (object targets) or "Unable to find any instance for
// object index '%d'" (-3 and instance ids) when nothing was written;
// other negative targets return false quietly.
bool SetTargetVariable(int target, int id, int index, const RValue* value);

// The own-slot forms (a raw slot, no built-ins). Object targets match the
// pending arrays by the exact object index.
bool GetTargetOwnVariable(int target, int slot, int index, RValue* out);
void SetTargetOwnVariable(int target, int slot, int index, const RValue* value);

// The object name of a target: -3 the first live instance's object (sets
// the not-found flag when there is none), an object index its name, an
// instance id its object's name; otherwise "<unknown_object>".
const char* Target_GetObjectName(int target);

// Set when the last GetTargetVariable (or Target_GetObjectName on -3)
// selected no instance.
bool& Variable_NotFoundFlag();

}  // namespace kv
