// Code objects (CCode): every unit of game code (a script, an object's
// event handler, a room's or an instance's creation code). A code object
// runs a compiled function of the game, runs bytecode through the
// interpreter, or yields a constant value. The code table holds them by
// position; the compiled-function table gives each code index its
// function. Main thread only.
#pragma once

#include "engine/core/value.h"

namespace kv {

class CInstance;  // engine/world
struct VMBuffer;  // bytecode of the interpreter (built with the interpreter)

// The two shapes of a compiled function: an object event or room/instance
// creation code takes (self, other); a script takes (self, other, result,
// argument count, arguments) and returns `result`.
using CompiledEventFunction = void (*)(CInstance* self, CInstance* other);
using CompiledScriptFunction = RValue* (*)(CInstance* self, CInstance* other, RValue* result, int argc,
                                           RValue** args);

// One row of the compiled-function table: the function's name and its code
// in one of the two shapes (the other pointer null).
struct CompiledFunctionRow {
  const char* name;
  CompiledEventFunction event;
  CompiledScriptFunction script;
};

enum CodeKind : int {
  CODE_KIND_NONE = 0,      // 0 or below: nothing to run
  CODE_KIND_RUNNABLE = 1,  // made with flag 0
  CODE_KIND_RUNNABLE_FLAGGED = 2,  // made with flag 1
  CODE_KIND_CONSTANT = 3,  // yields constValue
};

class CCode {
 public:
  // In compiled-code mode (Function_CompiledCodeMode) takes the name and
  // function of row `index` of the compiled-function table (none when the
  // index is outside it); in either mode the bytecode hooks then load code
  // entry `index` when it carries instructions (a compiled function, where
  // there is one, still wins when the code runs). kind = 2 for flag 1,
  // else 1; valid = 1; constValue = 0.
  // An index of 0 or more joins the code-object list.
  CCode(int index, int flag);
  // Leaves the code-object list (unless detached) and frees the bytecode.
  virtual ~CCode();
  CCode(const CCode&) = delete;
  CCode& operator=(const CCode&) = delete;

  // Makes this a constant code object (kind 3) yielding a copy of `value`.
  void SetConstant(const RValue* value);

  CCode* next = nullptr;          // link of the code-object list
  int kind = CODE_KIND_RUNNABLE;
  bool valid = true;
  const char* text = "";          // source text ("" in compiled-code mode)
  RValue constValue;              // value of a kind-3 code object
  VMBuffer* vmBuffer = nullptr;   // bytecode, or null
  VMBuffer* lineTable = nullptr;  // line table, or null
  const char* textCopy = "";
  const char* name = nullptr;     // the compiled-function row's or code entry's name
  int index = -1;                 // code index
  const CompiledFunctionRow* compiledRow = nullptr;
  bool detached = false;          // true: not on the code-object list
  int localsInfo = 0;
  int localCount = 0;
  int argCount = 0;               // low 13 bits of the entry's argument word
  int codeFlags = 0;              // top 3 bits of the argument word
};

// The code-object list (newest first) and its count.
CCode* Code_ListHead();
int Code_ListCount();

// The compiled-function table, indexed by code index. The rows must stay
// alive while code objects use them. Null / 0 removes the table.
void Code_SetCompiledFunctionTable(const CompiledFunctionRow* rows, int count);
const CompiledFunctionRow* Code_CompiledFunctionRow(int index);  // null outside the table
int Code_CompiledFunctionCount();

// The archive's code count: when above 0 code is loaded (Code_Add then makes
// code objects in bytecode mode too) and it is the first capacity of the
// code table.
void Code_SetArchiveCodeCount(int count);

// Appends to the code table: a new CCode(index, flag) when code is loaded
// or the runner is in compiled-code mode and index is not -1, otherwise a
// null entry. Returns the entry's position.
int Code_Add(int index, int flag);
CCode* Code_Get(int position);  // null outside the table or for an empty entry
int Code_Count();
// Deletes every code object of the table and frees the table (shutdown).
void Code_FreeTable();
// Frees the table and forgets the compiled-function rows, the archive's
// code count, the interpreter and extension hooks, the error text and the
// execution switch (engine reset). Code objects outside the table keep
// their place in the list of all code objects.
void Code_ResetState();

// The interpreter's entry points. Until an interpreter installs them,
// bytecode cannot run: Code_Execute then reports "no interpreter" and
// returns false.
struct CodeInterpreterHooks {
  // Fills a code object's bytecode, line table, name and text from code
  // entry `index` of the archive (bytecode mode). False: an empty object.
  bool (*load)(CCode* code, int index) = nullptr;
  // Runs the code's bytecode (VM_Execute) with argc arguments (args may be
  // null when argc is 0; the interpreter copies them). False when it failed.
  bool (*execute)(CCode* code, CInstance* self, CInstance* other, RValue* result, int argc, RValue* args) = nullptr;
  // Frees a bytecode or line-table buffer.
  void (*freeBuffer)(VMBuffer* buffer) = nullptr;
};
void Code_SetInterpreterHooks(const CodeInterpreterHooks& hooks);
const CodeInterpreterHooks& Code_InterpreterHooks();

// The runner's switch that turns all code execution off.
void Code_SetExecutionEnabled(bool enabled);
bool Code_ExecutionEnabled();

// Runs a code object: clears the error-pending flag, then by kind: nothing
// (0 or below, or a null code); the compiled row's function, when the row
// has one, with (self, other) — a script-shaped row with (self, other,
// result, argc, the arguments); else the bytecode through the interpreter
// hook; kind 3 replaces `result` with a copy of constValue. Returns true,
// except when runnable bytecode has no interpreter to run it or the
// interpreter reports a failure.
bool Code_Execute(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc);
// As Code_Execute, with the argc arguments (borrowed; script calls).
bool Code_ExecuteArgs(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc, RValue* args);
// As Code_Execute; on false shows the code-error text (not fatal) and
// clears the error-pending flag.
bool Code_ExecuteReporting(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc);
// As Code_Execute; on false `result` becomes the string "ERROR".
bool Code_ExecuteWithErrorResult(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc);
// The code-error text shown by Code_ExecuteReporting: the provider's text
// (the script registry's compilation-error text) when set and not null,
// else the text of the last failure here.
using CodeErrorTextProvider = const char* (*)();
void Code_SetErrorTextProvider(CodeErrorTextProvider provider);
const char* Code_ErrorText();
void Code_ShutdownStub();

// Extension functions called from compiled code (ids from 500000).
struct ExtensionCallHooks {
  // Kind of extension function n: 0 a function of an external library,
  // 2 a function of the extension dispatcher; anything else does nothing.
  int (*functionKind)(int index) = nullptr;
  // Kind 0: the native-library call (DLL_Call) of function n.
  void (*callLibrary)(int index, int argc, RValue* args, RValue* result) = nullptr;
  // Kind 2: the extension dispatcher, given the whole id.
  void (*callDispatcher)(int id, CInstance* self, CInstance* other, int argc, RValue* args, RValue* result) = nullptr;
};
void Code_SetExtensionCallHooks(const ExtensionCallHooks& hooks);
const ExtensionCallHooks& Code_ExtensionCallHooks();
// Copies the argc arguments (references counted), calls extension function
// id - 500000 by its kind, releases the copies and returns `result`. Ids
// below 500000 or without hooks do nothing.
RValue* CallExtensionById(CInstance* self, CInstance* other, RValue* result, int argc, int id, RValue** args);

}  // namespace kv
