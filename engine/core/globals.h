// The global object and its variables, the per-slot flag bytes, the save
// form of the globals, and the interpreter's scope chain.
//
// Variable ids: 0 to 9999 a built-in variable, 100000 + n own slot n.
// An array index of kNoArrayIndex (0x80000000) means the whole variable.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

class TWObjectBase;
class IBuffer;

constexpr int kVariableIdBase = 100000;    // own-variable ids start here
constexpr int kMaxBuiltinVariableId = 9999;

// The global object: one TWObjectBase whose variables are the game's global
// variables (kept in its property map). The loader makes it; collector
// shutdown forgets it.
TWObjectBase* Variable_GlobalObject();
void Variable_SetGlobalObject(TWObjectBase* object);
// Makes the global object (AllocObjectBase(slotCount, unset, no slot
// array)), sets it and makes it the scope head. Returns it.
TWObjectBase* Variable_CreateGlobalObject(int slotCount);

// Reads global slot id - 100000 into `out` (which holds a valid value).
// False when there is no global object, it has no slots, or the id is not
// an own-variable id. When the value read is unset and the global's name
// is a built-in function, `out` becomes a method value for that built-in.
bool GetGlobalVariable(int id, int index, RValue* out);
// Writes global slot id - 100000 (with the global object on the context
// stack). The slot keeps its old flags; a slot that was unset gets flags 7
// (enumerable, configurable, writable). Ignored without a global object or
// for an id that is not an own-variable id.
void SetGlobalVariable(int id, int index, const RValue* value);

// The write used by SetGlobalVariable and ScopeSetVariable on one object.
void WriteVariableKeepingFlags(TWObjectBase* object, int slot, int index, const RValue* value);

// ---------------------------------------------------------------------------
// Slot flag bytes: one byte per own slot, read by the interpreter and saved
// with the globals.

constexpr int kInitialSlotFlagCount = 10000;
void Variable_ResetSlotFlags();                 // 10000 zero bytes
uint8_t Variable_GetSlotFlag(int id);           // byte of slot id - 100000, 0 outside
void Variable_SetSlotFlag(int id, uint8_t flag);  // grows the array when needed
int Variable_SlotFlagCount();
void Variable_FreeSlotFlags();                  // no bytes at all (shutdown)

// Writes: s32 global count, every global slot in the serialised value form,
// s32 flag count, every flag byte as s32.
void Variable_SaveGlobals(IBuffer* buffer);
// Reads what Variable_SaveGlobals wrote. A global count that differs from
// the running game's raises "Save game format has changed" and returns
// false (nothing is read when errors are caught). Flags come back as 1
// (saved value above 0.5) or 0. False as well for corrupt data (the
// globals read so far are kept) or without a global object.
bool Variable_LoadGlobals(IBuffer* buffer);

// ---------------------------------------------------------------------------
// The interpreter's scope chain: the scope head (the global object at load),
// then each object's scopeLink; null ends the chain.

TWObjectBase* Variable_ScopeHead();
void Variable_SetScopeHead(TWObjectBase* object);
// Frees the global object; no scope head, no accessor hooks and the slot
// flags at their start size (engine reset).
void Variable_ResetGlobals();

// Accessor objects (class 2) of the script-object runtime. Null hooks:
// accessor values are read and written as plain values.
struct ScopeAccessorHooks {
  void (*callGetter)(TWObjectBase* self, RValue* result, RValue* accessor) = nullptr;
  void (*callSetter)(TWObjectBase* self, const RValue* value, RValue* accessor) = nullptr;
};
void Variable_SetScopeAccessorHooks(const ScopeAccessorHooks& hooks);
const ScopeAccessorHooks& Variable_ScopeAccessorHooks();

// Sets `out` unset, then reads the first object of the chain (objects with
// no slots skipped) whose slot is set; an accessor object read is replaced
// by its getter's result. True when a set slot was found.
bool ScopeGetVariable(int id, int index, RValue* out);
// Writes into the first object of the chain whose slot is set, else into
// the head (when it has slots); an accessor calls its setter instead.
void ScopeSetVariable(int id, int index, const RValue* value);
// Unsets the first set slot of the chain: true when none is set or it was
// deleted, false when the slot is not configurable.
bool ScopeDeleteVariable(int id, int index);

}  // namespace kv
