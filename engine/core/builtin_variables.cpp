// The built-in variable table: registration, lookup and accessor
// replacement. The standard names and the constant accessors are in
// builtin_variables_list.cpp.
#include "engine/core/builtin_variables.h"
#include "engine/core/error.h"

#include <cstring>

#include "engine/core/console.h"
#include "engine/core/globals.h"
#include "engine/core/memory.h"
#include "engine/core/name_map.h"
#include "platform/os/message_box.h"

namespace kv {

// builtin_variables_list.cpp
void RegisterStandardBuiltinVariables(int* firstGlobalId);

namespace {

struct BuiltinVariableTable {
  BuiltinVariable entries[kBuiltinVariableCapacity] = {};
  int count = 0;
  int firstGlobalId = kFirstGlobalBuiltinVariableId;
  NameMap* names = nullptr;
};

BuiltinVariableTable& Table() {
  static BuiltinVariableTable table;
  return table;
}

void ClearEntries(BuiltinVariableTable& t) {
  for (BuiltinVariable& e : t.entries) {
    MemFree(e.name);
    e = BuiltinVariable{};
  }
  t.count = 0;
}

}  // namespace

bool BuiltinVariable_PlaceholderGet(CInstance*, int, RValue* out) {
  if (out != nullptr) ClearValue(out);
  return false;
}

bool BuiltinVariable_PlaceholderSet(CInstance*, int, RValue*) { return false; }

void BuiltinVariable_Init() {
  BuiltinVariableTable& t = Table();
  delete t.names;
  t.names = new NameMap(NameMap::kDefaultCapacity);
  ClearEntries(t);
  RegisterStandardBuiltinVariables(&t.firstGlobalId);
}

int RegisterBuiltinVariable(const char* name, BuiltinGetter getter, BuiltinSetter setter) {
  BuiltinVariableTable& t = Table();
  if (name == nullptr) return -1;
  if (t.count >= kBuiltinVariableCapacity) {
    RuntimeConsole().Output("INTERNAL ERROR: Adding too many variables\n");
    ShowMessageBox("Error", "INTERNAL ERROR: Adding too many variables", MessageBoxIcon::Error,
                   MessageBoxButtons::Ok);
    return -1;
  }
  if (t.names == nullptr) t.names = new NameMap(NameMap::kDefaultCapacity);
  BuiltinVariable& e = t.entries[t.count];
  MemFree(e.name);
  const size_t length = std::strlen(name);
  e.name = static_cast<char*>(KV_ALLOC(length + 1));
  if (e.name == nullptr) OutOfMemoryHandler(length + 1);
  std::memcpy(e.name, name, length + 1);
  e.getter = getter != nullptr ? getter : BuiltinVariable_PlaceholderGet;
  e.setter = setter;
  e.canSet = setter != nullptr ? 1 : 0;
  // The key is the table's own copy, so the caller's text may go away.
  t.names->Insert(e.name, t.count);
  return t.count++;
}

int BuiltinVariable_Find(const char* name) {
  const BuiltinVariableTable& t = Table();
  if (t.names == nullptr || name == nullptr) return -1;
  return t.names->Find(name, -1);
}

const char* BuiltinVariable_GetName(int id) {
  const BuiltinVariableTable& t = Table();
  if (id < 0 || id >= t.count) return kUnknownBuiltinVariableName;
  return t.entries[id].name;
}

void BuiltinVariable_FreeAll() {
  BuiltinVariableTable& t = Table();
  ClearEntries(t);
  delete t.names;
  t.names = nullptr;
  t.firstGlobalId = kFirstGlobalBuiltinVariableId;
  Variable_FreeSlotFlags();
}

int BuiltinVariable_InstallRows(const BuiltinVariableRow* rows, size_t count) {
  int installed = 0;
  for (size_t i = 0; i < count; ++i) {
    const int id = BuiltinVariable_Find(rows[i].name);
    if (id < 0 || !BuiltinVariable_IsPlaceholder(id)) continue;
    if (BuiltinVariable_SetAccessors(id, rows[i].get, rows[i].set)) ++installed;
  }
  return installed;
}

int BuiltinVariable_Count() { return Table().count; }
int FirstGlobalBuiltinId() { return Table().firstGlobalId; }

const BuiltinVariable* BuiltinVariable_Get(int id) {
  const BuiltinVariableTable& t = Table();
  return id >= 0 && id < t.count ? &t.entries[id] : nullptr;
}

bool BuiltinVariable_SetAccessors(int id, BuiltinGetter getter, BuiltinSetter setter) {
  BuiltinVariableTable& t = Table();
  if (id < 0 || id >= t.count || getter == nullptr) return false;
  BuiltinVariable& e = t.entries[id];
  e.getter = getter;
  e.setter = setter;
  e.canSet = setter != nullptr ? 1 : 0;
  return true;
}

bool BuiltinVariable_SetAccessors(const char* name, BuiltinGetter getter, BuiltinSetter setter) {
  return BuiltinVariable_SetAccessors(BuiltinVariable_Find(name), getter, setter);
}

bool BuiltinVariable_IsPlaceholder(int id) {
  const BuiltinVariable* e = BuiltinVariable_Get(id);
  return e != nullptr && e->getter == BuiltinVariable_PlaceholderGet;
}

namespace {
bool g_unprovidedReadsFail = false;
}  // namespace

void BuiltinVariable_SetUnprovidedReadsFail(bool fail) { g_unprovidedReadsFail = fail; }

bool BuiltinVariable_Read(CInstance* self, int id, int arrayIndex, RValue* out) {
  const BuiltinVariable* e = BuiltinVariable_Get(id);
  if (e == nullptr) return false;
  if (g_unprovidedReadsFail && e->getter == BuiltinVariable_PlaceholderGet) {
    RaiseRuntimeError("built-in variable %s is read, but nothing provides it", e->name);
  }
  return e->getter(self, arrayIndex, out);
}

bool BuiltinVariable_Write(CInstance* self, int id, int arrayIndex, RValue* value) {
  const BuiltinVariable* e = BuiltinVariable_Get(id);
  if (e == nullptr || e->canSet == 0 || e->setter == nullptr) return false;
  return e->setter(self, arrayIndex, value);
}

}  // namespace kv
