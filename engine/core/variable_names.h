// The variable-name tables: names of the global slots and of the instance
// slots, the name -> instance-slot map, the per-script local names and the
// id list of instance-variable names. Filled while the game is bound and
// loaded; read by error texts, the debugger, the interpreter and the named
// property access of objects. Main thread only.
#pragma once

namespace kv {

class TWObjectBase;

// Scopes (kinds) of the name routines.
constexpr int kVariableScopeSelf = -1;
constexpr int kVariableScopeGlobal = -5;
constexpr int kVariableScopeResolve = -6;
constexpr int kVariableScopeLocal = -7;
constexpr int kVariableScopeArgument = -12;

constexpr const char* kUnknownVariableName = "<unknown variable>";

// Frees and re-sizes the global-name and instance-name lists to the counts
// (every name empty) and makes a new name -> slot map (capacity 128).
void Variable_InitTables(int globalCount, int instanceCount, int unused = 0);
// Frees every table, the id list and the locals lists (shutdown, tests).
void Variable_FreeTables();
// Variable_FreeTables and no running-script name provider (engine reset).
void Variable_ResetNames();

int Variable_GlobalNameCount();
int Variable_InstanceNameCount();

// scope -6: resolves a name: its global index + 100000, else its map slot
// + 100000, else its built-in variable id (-1 when none).
// scope -5: stores a copy at global slot `slot` (raising the global count
// to slot + 1 when below); returns slot + 100000.
// scope -1: stores a copy at instance slot `slot` when the list has room,
// and maps the name to the slot in any case; returns slot + 100000.
// scope -7: a local of a script (named by the locals lists): slot + 100000.
// A negative slot, a null name or another scope gives -1.
int Variable_RegisterName(const char* name, int scope, int slot);

// The name behind a variable id; "<unknown built-in variable>" or
// "<unknown variable>" when there is none. Kinds: -5 global names; -7 and
// -12 the running script's locals; -1, -9, -11 and kinds above 100000 the
// instance names, then the map.
const char* Variable_GetName(int kind, int id);

// The built-in variable id of the name, else 100000 + its position in the
// id list of instance-variable names (appended when new).
int Variable_GetIdByName(const char* name);
int Variable_IdListCount();

int Variable_FindGlobal(const char* name);  // global slot or -1 (text comparison)
int Variable_FindSlot(const char* name);    // instance slot from the map, or -1

// The slot of a named variable of `object`: the global-name list for the
// global object outside collector mode, otherwise the instance map. -1
// when the name has none.
int Variable_FindSlotByName(TWObjectBase* object, const char* name);
// As Variable_FindSlotByName, adding the name when missing (to the global
// names, or to the instance names and the map).
int Variable_GetOrAddSlotByName(TWObjectBase* object, const char* name);

// kind 0 globals, 1 instance, 2 locals of the running script, 3 all:
// the built-in id when the name is a built-in variable; then (kinds 1, 3)
// map slot + 100000; (kinds 0, 3) global slot + 100000; (kinds 2, 3)
// position in the running script's locals + 100000; else -1.
int Variable_LookupIdForDebugger(const char* name, int kind);

// Per-script local variable names (the archive's function chunk).
struct LocalVariableNames {
  const char* scriptName;
  int count;
  const char* const* names;  // `count` names
};
// Replaces the locals lists with copies of every text. Entries with a null
// script name or a negative count are skipped.
void LoadLocalVariableNames(const LocalVariableNames* entries, int entryCount);

// For the debugger's name lists: the name of a global or instance slot (null
// when the slot has none or lies outside the list), the number of locals
// lists and list i (false outside; the texts stay valid until the lists
// change).
const char* Variable_GlobalNameAt(int slot);
const char* Variable_InstanceNameAt(int slot);
int Variable_LocalsListCount();
bool Variable_LocalsListAt(int index, LocalVariableNames* out);

// The name of the script whose code is running (for the locals lists); set
// by the code runner. Null provider or null result: no running script.
using RunningScriptNameProvider = const char* (*)();
void Variable_SetRunningScriptNameProvider(RunningScriptNameProvider provider);

// Old-format archives name variables through the id list alone.
void Variable_SetOldFormat(bool oldFormat);

void Variable_ShutdownStub();

}  // namespace kv
