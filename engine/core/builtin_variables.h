// The built-in variable table: the variables the runner itself provides
// (`x`, `room_speed`, `argument0`, `current_time`, ...). Each entry pairs a
// name with a getter and a setter; its id is its row. Compiled code, the
// interpreter, the variable built-ins and the debugger reach a built-in
// variable by id. Main thread only.
//
// Ids are fixed by registration order (BuiltinVariable_Init):
//   0 .. 85     the instance list (x = 0, y = 1, ..., layer = 85)
//   86 .. 203   the global list (argument_relative = 86, ...)
//   204 .. 209  os_type, os_device, os_version, os_browser,
//               browser_width, browser_height
//
// Ownership. The table registers every name with its final id. A few
// variables are constants served here (see builtin_variables_list.cpp). All
// others start with placeholder accessors: the placeholder getter leaves
// `out` undefined and returns false, the placeholder setter refuses the
// write (false). The subsystem that owns a variable (instances: engine/world;
// rooms, views, backgrounds; input; the interpreter's arguments; timing and
// dates; captions, score, lives, health) installs the real accessors after
// BuiltinVariable_Init with BuiltinVariable_SetAccessors, by id or name.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

class CInstance;  // engine/world

// `self` is the instance on whose behalf the access is made (may be null for
// global built-ins); `arrayIndex` the script's subscript or kNoArrayIndex.
// True when the access was carried out.
using BuiltinGetter = bool (*)(CInstance* self, int arrayIndex, RValue* out);
using BuiltinSetter = bool (*)(CInstance* self, int arrayIndex, RValue* value);

struct BuiltinVariable {
  char* name;  // the table's own copy
  BuiltinGetter getter;
  BuiltinSetter setter;  // null: read-only
  uint8_t canSet;        // 1 when a setter is present
};

constexpr int kBuiltinVariableCapacity = 500;
constexpr int kBuiltinVariableStandardCount = 210;  // after BuiltinVariable_Init
constexpr int kFirstGlobalBuiltinVariableId = 86;
constexpr const char* kUnknownBuiltinVariableName = "<unknown built-in variable>";

// Creates the name map, clears all entries and registers the 210 standard
// variables in their fixed order (placeholders where a subsystem owns them).
void BuiltinVariable_Init();
// Appends an entry; the 501st shows "INTERNAL ERROR: Adding too many
// variables" and is dropped. canSet = (setter != null). Returns the id, or
// -1 when dropped or the name is null.
int RegisterBuiltinVariable(const char* name, BuiltinGetter getter, BuiltinSetter setter);
// The id of the name (case-sensitive, text compared), or -1.
int BuiltinVariable_Find(const char* name);
// The entry's name, or "<unknown built-in variable>" outside 0 .. count-1.
const char* BuiltinVariable_GetName(int id);
// Frees every name, clears the entries, count 0, frees the slot flag bytes.
void BuiltinVariable_FreeAll();

int BuiltinVariable_Count();
// The count when the global list began to register (86).
int FirstGlobalBuiltinId();
// The entry of an id, or null.
const BuiltinVariable* BuiltinVariable_Get(int id);

// Installs the real accessors of a registered variable (canSet = setter !=
// null). False for an unknown id or name, or a null getter.
bool BuiltinVariable_SetAccessors(int id, BuiltinGetter getter, BuiltinSetter setter);
bool BuiltinVariable_SetAccessors(const char* name, BuiltinGetter getter, BuiltinSetter setter);

// One variable of a family's table: its name and accessors (setter null:
// read-only).
struct BuiltinVariableRow {
  const char* name;
  BuiltinGetter get;
  BuiltinSetter set;
};
// Installs the accessors of every row whose variable is registered and still
// has its placeholder (an owner that installed earlier keeps its own).
// Returns the number installed.
int BuiltinVariable_InstallRows(const BuiltinVariableRow* rows, size_t count);
template <size_t N>
int BuiltinVariable_InstallRows(const BuiltinVariableRow (&rows)[N]) {
  return BuiltinVariable_InstallRows(rows, N);
}
// While on (the game test harness), reading a variable that still has its
// placeholder getter raises a run-time error naming it instead of reading
// undefined. Off by default.
void BuiltinVariable_SetUnprovidedReadsFail(bool fail);

// True while the variable still has its placeholder getter.
bool BuiltinVariable_IsPlaceholder(int id);
// The placeholder accessors (for owners that want to hand a variable back).
bool BuiltinVariable_PlaceholderGet(CInstance* self, int arrayIndex, RValue* out);
bool BuiltinVariable_PlaceholderSet(CInstance* self, int arrayIndex, RValue* value);

// The reads and writes of GetInstanceVariable / SetInstanceVariable for a
// built-in id: the getter's result; the setter's result when the entry can
// be set, otherwise false with nothing called. An id outside the table gives
// false (`out` left as it was).
bool BuiltinVariable_Read(CInstance* self, int id, int arrayIndex, RValue* out);
bool BuiltinVariable_Write(CInstance* self, int id, int arrayIndex, RValue* value);

// True for the names reachable on the global object in script-object mode:
// the global list except working_directory, game_guid and
// font_texture_page_size; the six operating-system names; async_load,
// iap_data, display_aa, delta_time; and transition_color.
bool IsGlobalBuiltinVariableName(const char* name);

}  // namespace kv
