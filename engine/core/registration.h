// The registration record of the compiled game and the binding of its
// tables: the variable-name table (each row's slot becomes a built-in
// variable id or 100000 + an instance-variable id), the built-in id table
// (each cell receives a function id) and the compiled-function table (one
// row per code index). The loader calls the binding steps in order:
//
//   Registration_BindVariableNames(record)       steps 1-4, before the chunks
//   Registration_BindCompiledFunctions(record)   step 7, before code objects are made
//   ... the archive's chunks are read ...
//   Registration_BindFinalIds(record)            steps 5-6, after the chunks
//
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/code.h"
#include "engine/core/error.h"

namespace kv {

// A row of the variable-name table. The row at list position i names
// variable slot i (for i below the variable count); rows of built-in
// variables the game uses follow with slot -1. Binding rewrites `slot`.
struct VariableTableRow {
  const char* name;
  int slot;
};

// A row of the built-in id table: the name of a built-in function, script
// or extension function, and the cell that receives its function id.
struct BuiltinIdRow {
  const char* name;
  int id;
};

struct GameRegistrationRecord {
  const uint8_t* archive = nullptr;  // the embedded data archive ("FORM" image), or null
  size_t archiveLength = 0;
  int globalVariableCount = 0;       // globals + instance variables of the game
  int instanceVariableCount = 0;     // the same sum
  int compiledFunctionCount = 0;
  VariableTableRow** variableTable = nullptr;  // null-terminated list of row pointers
  BuiltinIdRow** builtinIdTable = nullptr;     // null-terminated list of row pointers
  const CompiledFunctionRow* compiledFunctions = nullptr;  // compiledFunctionCount rows, by code index
  // The game's call-stack head. A game linked into the runner uses the
  // engine's own list (ScriptFrameHead()), so this may stay null.
  ScriptFrame** callStackHead = nullptr;
};

// Steps 1 to 4. Sizes: the global count is the record's when no global
// object exists yet (else the current global-name count); the instance
// count is the record's when above 0 (else the current instance-name
// count); Variable_InitTables. Then the first instance-count rows are
// registered as instance variables with slots 0, 1, 2, ...; the first
// global-count rows' names fill the global-name list; every row with slot
// -1 gets the built-in variable id of its name (or keeps -1). Positions
// past the end of the list are skipped.
// Names registered before (the variable chunk of a bytecode archive is read
// before the record is bound) are kept: the counts are never made smaller
// than the names already known, and each known name keeps its slot unless
// the record names that slot.
void Registration_BindVariableNames(const GameRegistrationRecord& record);

// Step 7: the compiled-function table is handed to the code objects (row i
// is the function of code index i).
void Registration_BindCompiledFunctions(const GameRegistrationRecord& record);

// Steps 5 and 6: every variable-table row's slot becomes
// Variable_GetIdByName(its name); every built-in id row's cell becomes
// Function_Find(its name), -1 when unknown (the name is noted as
// unresolved).
void Registration_BindFinalIds(const GameRegistrationRecord& record);

// All steps in order (for a game without an archive walk in between).
void Registration_BindAll(const GameRegistrationRecord& record);

}  // namespace kv
