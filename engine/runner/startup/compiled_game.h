// The compiled game functions the runner links to the archive's code
// entries. Game code (and the sample) registers its functions by the code
// names the archive uses (qvs_Script_..., qvs_Object_..., qvs_Room_...);
// once the archive's code entries are known, the runner builds the
// compiled-function table in code-index order from those names.
#pragma once
#include <string>
#include <vector>

#include "engine/core/code.h"

namespace kv {

// One function under its code name; exactly one of the two shapes is set.
struct NamedCompiledFunction {
  const char* name;
  CompiledEventFunction event;
  CompiledScriptFunction script;
};

// Adds functions (the array must stay alive). A name registered again is
// replaced by the newer entry.
void CompiledGame_Register(const NamedCompiledFunction* functions, int count);
void CompiledGame_Clear();
int CompiledGame_Count();
const NamedCompiledFunction* CompiledGame_Find(const char* name);

// Row i names code entry i (`nameOf(i)`) and carries the registered
// function of that name, or none. `linked` receives how many rows got a
// function.
std::vector<CompiledFunctionRow> CompiledGame_BuildTable(int codeCount, const char* (*nameOf)(int index),
                                                         int* linked = nullptr);

}  // namespace kv
