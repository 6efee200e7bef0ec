#include "engine/core/registration.h"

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
  int globalCount = Variable_GlobalNameCount();
  if (Variable_GlobalObject() == nullptr) globalCount = record.globalVariableCount;
  int instanceCount = Variable_InstanceNameCount();
  if (record.instanceVariableCount > 0) instanceCount = record.instanceVariableCount;
  Variable_InitTables(globalCount, instanceCount, 0);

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
