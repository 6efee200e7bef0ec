// The compiled game: the functions and tables that game code (and the
// sample) registers at start-up, and the link that attaches every code of
// the loaded archive to its function by name.
//
// Registration (before the archive is loaded):
//   CompiledGame_AddTables(tables)   a game's generated tables: functions by
//                                    name, variable names (slot i = name i),
//                                    built-in id cells, a hook run after
//                                    every link
//   CompiledGame_Register(fns, n)    loose functions by name
//
// Linking (CompiledGame_Install makes the loader do it after the chunks
// are read, before any script, event or time line code object is made):
// every code index of the archive gets the name the loader derives from
// the archive (Loader_DeriveCodeNames: qvs_Script_<s>,
// qvs_Object_<o>_<Kind>_<sub> with a collision's sub-number as the other
// object's name, qvs_Room_<r>_Create, qvs_RoomCC_<r>_<code index>_Create,
// qvs_Timeline_<t>_<step>) and the function registered under that name.
// Names without a function are listed once ("Compiled functions missing
// (n): ...") and their code does nothing; one code reached under two names
// fails the load.
#pragma once
#include <string>
#include <vector>

#include "engine/core/code.h"
#include "engine/core/registration.h"

namespace kv {

// One function under its code name; exactly one of the two shapes is set.
struct NamedCompiledFunction {
  const char* name;
  CompiledEventFunction event;
  CompiledScriptFunction script;
};

// The tables of one compiled game. Arrays must stay alive.
struct CompiledGameTables {
  const char* name = "";
  const NamedCompiledFunction* functions = nullptr;
  int functionCount = 0;
  const char* const* variableNames = nullptr;  // the compiled code's slot i is named variableNames[i]
  int variableCount = 0;
  BuiltinIdRow* builtinIds = nullptr;  // cells the load fills with function ids (Function_Find)
  int builtinIdCount = 0;
  void (*afterLink)() = nullptr;       // run after every link (resources by name)
};

// Adds a game's tables (once per name: a second call with the same name
// does nothing and returns true). Only one game may bring variables, since
// their slots are compiled into its code: a second one is refused (false).
bool CompiledGame_AddTables(const CompiledGameTables& tables);

// Adds loose functions (the array must stay alive). A name registered again
// is replaced by the newer entry.
void CompiledGame_Register(const NamedCompiledFunction* functions, int count);

// Stand-ins for tests: found before anything registered, until cleared.
void CompiledGame_Override(const char* name, CompiledEventFunction event, CompiledScriptFunction script);
void CompiledGame_ClearOverrides();

// Forgets every table, function and override, and undoes CompiledGame_Install.
void CompiledGame_Clear();
// Forgets the overrides and undoes CompiledGame_Install; the registered
// tables and functions stay (engine reset: the program registered them
// before the engine started).
void CompiledGame_Uninstall();
int CompiledGame_Count();  // registered names (overrides not counted)
const NamedCompiledFunction* CompiledGame_Find(const char* name);
// Every registered name, sorted.
std::vector<std::string> CompiledGame_Names();

// The registration record of the registered tables: the variable table
// (one row per variable name, slots in order, then a null), the built-in id
// table (every cell, then a null) and no compiled-function table (code is
// linked by name). Rebuilt on each call; stays valid until the next.
const GameRegistrationRecord* CompiledGame_Record();
// Binds every built-in id cell by name again (after built-ins were added).
void CompiledGame_BindBuiltinIds();

struct CompiledGameLink {
  int codeCount = 0;                 // rows of the compiled-function table
  int linked = 0;                    // rows that got a function
  std::vector<std::string> missing;  // names without a function, by code index, each once
};

// The link of the loaded archive (see above). False with *error when the
// archive names one code twice or holds a code index out of range.
bool CompiledGame_LinkByName(std::string* error);
const CompiledGameLink& CompiledGame_LastLink();

// Hands the record to the loader and makes CompiledGame_LinkByName its
// code linker (the runner's start-up and the game test harness).
void CompiledGame_Install();

}  // namespace kv
