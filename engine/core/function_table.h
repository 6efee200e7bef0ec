// Function ids and name lookup over built-ins, scripts and extension
// functions. Main thread only.
//
//   0 .. Builtin_Count()-1   a built-in function (its table index)
//   100000 + n               script n (a script named like a built-in wins)
//   499999                   "script_execute" when code runs as bytecode
//   500000 + n               extension function n
//   -1                       not found
//
// Scripts and extensions live in modules above this one; they plug their
// name lists in through the sources below.
#pragma once

namespace kv {

constexpr int kFunctionIdNotFound = -1;
constexpr int kScriptIdBase = 100000;
constexpr int kScriptExecuteId = 499999;
constexpr int kExtensionIdBase = 500000;

// A list of named functions owned by another module.
struct FunctionNameSource {
  // The index of the function named exactly `name`, or -1. Scripts search
  // from the last script backwards; extensions take the first package that
  // declares the name.
  int (*find)(const char* name) = nullptr;
  // The name of function `index`, or null when there is none.
  const char* (*nameOf)(int index) = nullptr;
};

// The script registry and the extension registry install their sources
// (pass {} to remove one).
void Function_SetScriptSource(const FunctionNameSource& source);
void Function_SetExtensionSource(const FunctionNameSource& source);

// Compiled-code mode (on for this build). Off, "script_execute" resolves to
// kScriptExecuteId instead of its built-in entry.
void Function_SetCompiledCodeMode(bool on);
bool Function_CompiledCodeMode();

// Resolves a name: sets *id to -1, then tries a script, an extension
// function, "script_execute" (bytecode mode only) and the first built-in of
// that name, in this order. False (id -1) for null, empty or unknown names.
// Never raises.
bool Function_Find(const char* name, int* id);

// The name behind any function id, or null.
const char* Function_NameOfId(int id);

// The binder notes every name that did not resolve, so that a later call
// through id -1 can name what is missing. Cleared by Function_ClearUnresolved.
void Function_NoteUnresolved(const char* name);
void Function_ClearUnresolved();
// No script or extension name source, compiled-code mode on and no
// unresolved names, as at process start (engine reset).
void Function_ResetState();
// The noted names joined by ", " (at most the first few), or "".
const char* Function_UnresolvedNames();

}  // namespace kv
