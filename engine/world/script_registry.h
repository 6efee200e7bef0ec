// The script registry: scripts by number with their names, the global
// initialisation code list (GLOB), script preparation and execution.
// Scripts are the registry's function-name source (ids 100000 + n).
// Main thread only.
#pragma once
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace kv {

class CCode;
class CInstance;

class CScript {
 public:
  CScript() = default;
  ~CScript();
  CScript(const CScript&) = delete;
  CScript& operator=(const CScript&) = delete;

  int codeIndex = -1;   // code number (index into the code table)
  std::string source;   // source text, only for games with neither loaded nor compiled code
  // Source text kept scrambled (the support stream's substitution with
  // kScriptTextSeed); no archive of this game stores one.
  std::vector<uint8_t> scrambledText;
  CCode* code = nullptr;  // owned; made by Script_Prepare

  // The kept source text; without one, the scrambled text unscrambled;
  // else the empty text.
  std::string GetText() const;
};

// The fixed seed of the scrambled script texts (the packing tool's).
constexpr int32_t kScriptTextSeed = 0x5C1;

int Script_Count();
CScript* Script_Get(int index);
bool Script_Exists(int index);
const char* Script_GetName(int index);
// The last filled slot of that name, or -1 (a later script wins).
int Script_Find(const char* name);

void Script_ResetSlots(int count);
CScript* Script_SetSlot(int index, const char* name);

// The GLOB chunk's code numbers, run in order by Script_Prepare.
void Script_SetGlobalInitCodes(std::vector<int> codes);
const std::vector<int>& Script_GlobalInitCodes();

struct ScriptPrepareOptions {
  bool codeAvailable = true;  // a CODE chunk or compiled code
  bool bytecode = false;      // scripts run as bytecode: a code number must name a CODE entry
  int codeCount = 0;          // CODE entries
  bool scriptObjectMode = false;
  CInstance* globalSelf = nullptr;  // self and other of the global initialisation code
};
// Binds every script's code (a code object made from its code number,
// named after the code entry), then runs the global initialisation code
// once each, then in script-object mode runs every script whose code has no
// locals information. On a binding failure writes "COMPILATION ERROR in
// Script: %s\n%s" to the runtime console, keeps it as the error text and
// returns false.
bool Script_Prepare(const ScriptPrepareOptions& options);
const char* Script_ErrorText();

// Runs script `index` with the arguments; false for a bad number or a
// failed run ("In script %s:\n%s" becomes the error text). The arguments
// are released and left undefined afterwards.
bool Script_Execute(int index, CInstance* self, CInstance* other, int argc, RValue* result, RValue* args);

// Runs script `index` for a built-in (script_execute, the execute-script
// action): with copies of the first `count` values at `args` (at most
// kScriptCallMaxArgs) as its arguments and as the running script's argument
// frame, a failure's error text shown as a non-fatal error, and the script's
// value stored in `result` (its old value released).
constexpr int kScriptCallMaxArgs = 16;
void Script_CallWithArgumentCopies(int index, CInstance* self, CInstance* other, int count, const RValue* args,
                                   RValue& result);

// The arguments of the script that is running: `count` values at `args`
// (owned by the caller). The interpreter and script_execute set the frame
// around a script call and restore the previous one afterwards; no script:
// count 0.
struct ScriptArgumentFrame {
  RValue* args = nullptr;
  int count = 0;
};
ScriptArgumentFrame& Script_ArgumentFrame();

// Registers the registry as the function-name source of scripts.
void Script_InstallFunctionSource();
void Script_FreeAll();

// Global built-in variables of this module (argument, argument0..argument15,
// argument_count and argument_relative): installs their accessors where the
// variable is registered and still a placeholder; returns the number
// installed (one family of GlobalVariables_Install).
int ArgumentVariables_Install();

}  // namespace kv
