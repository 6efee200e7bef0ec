#include "engine/core/registration.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/builtin_variables.h"
#include "engine/core/function_table.h"
#include "engine/core/globals.h"
#include "engine/core/variable_names.h"

namespace kv {

namespace {

// The row at list position i, or null past the terminating null.
template <typename Row>
Row* RowAt(Row** list, int i, int* listLength) {
  if (list == nullptr) return nullptr;
  if (*listLength < 0) {
    int n = 0;
    while (list[n] != nullptr) ++n;
    *listLength = n;
  }
  return i < *listLength ? list[i] : nullptr;
}

}  // namespace

void Registration_BindVariableNames(const GameRegistrationRecord& record) {
  // The names known so far, by slot.
  std::vector<std::string> knownGlobals(static_cast<size_t>(Variable_GlobalNameCount()));
  std::vector<std::string> knownInstances(static_cast<size_t>(Variable_InstanceNameCount()));
  for (size_t i = 0; i < knownGlobals.size(); ++i) {
    if (const char* name = Variable_GlobalNameAt(static_cast<int>(i))) knownGlobals[i] = name;
  }
  for (size_t i = 0; i < knownInstances.size(); ++i) {
    if (const char* name = Variable_InstanceNameAt(static_cast<int>(i))) knownInstances[i] = name;
  }
  int globalCount = Variable_GlobalNameCount();
  if (Variable_GlobalObject() == nullptr) globalCount = std::max(record.globalVariableCount, globalCount);
  int instanceCount = Variable_InstanceNameCount();
  if (record.instanceVariableCount > 0) instanceCount = std::max(record.instanceVariableCount, instanceCount);
  Variable_InitTables(globalCount, instanceCount, 0);
  for (size_t i = 0; i < knownInstances.size(); ++i) {
    if (knownInstances[i].empty()) continue;
    Variable_RegisterName(knownInstances[i].c_str(), kVariableScopeSelf, static_cast<int>(i));
  }
  for (size_t i = 0; i < knownGlobals.size(); ++i) {
    if (knownGlobals[i].empty()) continue;
    Variable_RegisterName(knownGlobals[i].c_str(), kVariableScopeGlobal, static_cast<int>(i));
  }

  int length = -1;
  for (int i = 0; i < instanceCount; ++i) {
    const VariableTableRow* row = RowAt(record.variableTable, i, &length);
    if (row == nullptr) break;
    Variable_RegisterName(row->name, kVariableScopeSelf, i);
  }
  for (int i = 0; i < globalCount; ++i) {
    const VariableTableRow* row = RowAt(record.variableTable, i, &length);
    if (row == nullptr) break;
    Variable_RegisterName(row->name, kVariableScopeGlobal, i);
  }
  if (record.variableTable != nullptr) {
    for (VariableTableRow** p = record.variableTable; *p != nullptr; ++p)
      if ((*p)->slot == -1) (*p)->slot = BuiltinVariable_Find((*p)->name);
  }
}

void Registration_BindCompiledFunctions(const GameRegistrationRecord& record) {
  Code_SetCompiledFunctionTable(record.compiledFunctions, record.compiledFunctionCount);
}

void Registration_BindFinalIds(const GameRegistrationRecord& record) {
  if (record.variableTable != nullptr) {
    for (VariableTableRow** p = record.variableTable; *p != nullptr; ++p)
      (*p)->slot = Variable_GetIdByName((*p)->name);
  }
  if (record.builtinIdTable != nullptr) {
    for (BuiltinIdRow** p = record.builtinIdTable; *p != nullptr; ++p) {
      int id = -1;
      if (!Function_Find((*p)->name, &id)) Function_NoteUnresolved((*p)->name);
      (*p)->id = id;
    }
  }
}

void Registration_BindAll(const GameRegistrationRecord& record) {
  Registration_BindVariableNames(record);
  Registration_BindCompiledFunctions(record);
  Registration_BindFinalIds(record);
}

}  // namespace kv
