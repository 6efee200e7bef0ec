#include "engine/core/function_table.h"

#include <cstring>
#include <string>

#include "engine/core/builtin_function.h"

namespace kv {

namespace {

struct FunctionTableState {
  FunctionNameSource scripts;
  FunctionNameSource extensions;
  bool compiledCode = true;
  std::string unresolved;  // names joined by ", "
  int unresolvedCount = 0;
};

FunctionTableState& State() {
  static FunctionTableState state;
  return state;
}

constexpr int kUnresolvedNamesShown = 8;

}  // namespace

void Function_SetScriptSource(const FunctionNameSource& source) { State().scripts = source; }

void Function_SetExtensionSource(const FunctionNameSource& source) {
  State().extensions = source;
}

void Function_SetCompiledCodeMode(bool on) { State().compiledCode = on; }
bool Function_CompiledCodeMode() { return State().compiledCode; }

bool Function_Find(const char* name, int* id) {
  int found = kFunctionIdNotFound;
  if (id != nullptr) *id = kFunctionIdNotFound;
  if (name == nullptr || name[0] == '\0') return false;
  const FunctionTableState& s = State();
  if (s.scripts.find != nullptr) {
    int index = s.scripts.find(name);
    if (index >= 0) found = kScriptIdBase + index;
  }
  if (found < 0 && s.extensions.find != nullptr) {
    int index = s.extensions.find(name);
    if (index >= 0) found = kExtensionIdBase + index;
  }
  if (found < 0 && !s.compiledCode && std::strcmp(name, "script_execute") == 0) {
    found = kScriptExecuteId;
  }
  if (found < 0) found = Builtin_FindIndex(name);
  if (id != nullptr) *id = found;
  return found >= 0;
}

const char* Function_NameOfId(int id) {
  const FunctionTableState& s = State();
  if (id >= 0 && id < Builtin_Count()) return Builtin_Entry(id)->name;
  if (id == kScriptExecuteId) return "script_execute";
  if (id >= kScriptIdBase && id < kScriptExecuteId) {
    return s.scripts.nameOf != nullptr ? s.scripts.nameOf(id - kScriptIdBase) : nullptr;
  }
  if (id >= kExtensionIdBase) {
    return s.extensions.nameOf != nullptr ? s.extensions.nameOf(id - kExtensionIdBase) : nullptr;
  }
  return nullptr;
}

void Function_NoteUnresolved(const char* name) {
  FunctionTableState& s = State();
  ++s.unresolvedCount;
  if (s.unresolvedCount > kUnresolvedNamesShown) {
    if (s.unresolvedCount == kUnresolvedNamesShown + 1) s.unresolved += ", ...";
    return;
  }
  if (!s.unresolved.empty()) s.unresolved += ", ";
  s.unresolved += (name != nullptr && name[0] != '\0') ? name : "<no name>";
}

void Function_ClearUnresolved() {
  State().unresolved.clear();
  State().unresolvedCount = 0;
}

void Function_ResetState() { State() = FunctionTableState{}; }

const char* Function_UnresolvedNames() { return State().unresolved.c_str(); }

}  // namespace kv
