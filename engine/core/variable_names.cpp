#include "engine/core/variable_names.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/builtin_variables.h"
#include "engine/core/collector.h"
#include "engine/core/globals.h"
#include "engine/core/name_map.h"
#include "engine/core/value.h"

namespace kv {

namespace {

// A slot beyond this is refused where it would size a list.
constexpr int kMaxListedSlot = 1 << 20;

struct LocalsList {
  const char* scriptName;
  std::vector<const char*> names;
};

struct NameTables {
  // Every text the tables hold, freed together: a list entry that is
  // replaced may still be a key of the map.
  std::vector<char*> owned;
  std::vector<const char*> globalNames;
  std::vector<const char*> instanceNames;
  NameMap* slotMap = nullptr;
  std::vector<const char*> idList;  // texts in idOwned
  std::vector<char*> idOwned;
  NameMap* idMap = nullptr;
  std::vector<char*> localsOwned;
  std::vector<LocalsList> locals;
  RunningScriptNameProvider running = nullptr;
  bool oldFormat = false;
};

NameTables& Tables() {
  static NameTables tables;
  return tables;
}

const char* Keep(std::vector<char*>& owner, const char* text) {
  char* copy = StringDuplicate(text);
  owner.push_back(copy);
  return copy;
}

NameMap& SlotMap() {
  NameTables& t = Tables();
  if (t.slotMap == nullptr) t.slotMap = new NameMap(NameMap::kDefaultCapacity);
  return *t.slotMap;
}

void FreeOwned(std::vector<char*>& owned) {
  for (char* text : owned) Code_MemFree(text);
  owned.clear();
}

const LocalsList* RunningLocals() {
  NameTables& t = Tables();
  const char* script = t.running != nullptr ? t.running() : nullptr;
  if (script == nullptr) return nullptr;
  const std::string prefixed = std::string("qvs_Script_") + script;
  for (const LocalsList& list : t.locals) {
    if (std::strcmp(list.scriptName, script) == 0) return &list;
    if (Collector_Mode() && prefixed == list.scriptName) return &list;
  }
  return nullptr;
}

int AppendInstanceName(const char* name) {
  NameTables& t = Tables();
  const char* copy = Keep(t.owned, name);
  const int slot = static_cast<int>(t.instanceNames.size());
  t.instanceNames.push_back(copy);
  SlotMap().Insert(copy, slot);
  return slot;
}

}  // namespace

void Variable_InitTables(int globalCount, int instanceCount, int) {
  NameTables& t = Tables();
  delete t.slotMap;
  t.slotMap = new NameMap(NameMap::kDefaultCapacity);
  FreeOwned(t.owned);
  // Counts come from the compiled game's record: clamp what would size a list.
  auto clamp = [](int n) { return static_cast<size_t>(n < 0 ? 0 : (n > kMaxListedSlot ? kMaxListedSlot : n)); };
  t.globalNames.assign(clamp(globalCount), nullptr);
  t.instanceNames.assign(clamp(instanceCount), nullptr);
}

void Variable_FreeTables() {
  NameTables& t = Tables();
  delete t.slotMap;
  t.slotMap = nullptr;
  delete t.idMap;
  t.idMap = nullptr;
  FreeOwned(t.owned);
  FreeOwned(t.idOwned);
  FreeOwned(t.localsOwned);
  t.globalNames.clear();
  t.instanceNames.clear();
  t.idList.clear();
  t.locals.clear();
  t.oldFormat = false;
}

void Variable_ResetNames() {
  Variable_FreeTables();
  Tables().running = nullptr;
}

int Variable_GlobalNameCount() { return static_cast<int>(Tables().globalNames.size()); }
int Variable_InstanceNameCount() { return static_cast<int>(Tables().instanceNames.size()); }

int Variable_RegisterName(const char* name, int scope, int slot) {
  if (name == nullptr) return -1;
  NameTables& t = Tables();
  switch (scope) {
    case kVariableScopeResolve: {
      const int global = Variable_FindGlobal(name);
      if (global >= 0) return global + kVariableIdBase;
      const int mapped = Variable_FindSlot(name);
      if (mapped >= 0) return mapped + kVariableIdBase;
      return BuiltinVariable_Find(name);
    }
    case kVariableScopeGlobal:
      if (slot < 0 || slot >= kMaxListedSlot) return -1;
      if (static_cast<size_t>(slot) >= t.globalNames.size()) t.globalNames.resize(static_cast<size_t>(slot) + 1, nullptr);
      t.globalNames[static_cast<size_t>(slot)] = Keep(t.owned, name);
      return slot + kVariableIdBase;
    case kVariableScopeSelf: {
      if (slot < 0) return -1;
      const char* copy = Keep(t.owned, name);
      if (static_cast<size_t>(slot) < t.instanceNames.size()) t.instanceNames[static_cast<size_t>(slot)] = copy;
      SlotMap().Insert(copy, slot);
      return slot + kVariableIdBase;
    }
    case kVariableScopeLocal:
      // Locals are named by the function chunk's lists; the id is the slot's.
      return slot < 0 ? -1 : slot + kVariableIdBase;
    default:
      return -1;
  }
}

const char* Variable_GetName(int kind, int id) {
  if (id < kVariableIdBase) return BuiltinVariable_GetName(id);
  NameTables& t = Tables();
  const int slot = id - kVariableIdBase;
  const char* name = nullptr;
  if (t.oldFormat) {
    if (static_cast<size_t>(slot) < t.idList.size()) name = t.idList[static_cast<size_t>(slot)];
    return name != nullptr ? name : kUnknownVariableName;
  }
  if (kind == kVariableScopeGlobal) {
    if (static_cast<size_t>(slot) < t.globalNames.size()) name = t.globalNames[static_cast<size_t>(slot)];
  } else if (kind == kVariableScopeLocal || kind == kVariableScopeArgument) {
    if (const LocalsList* list = RunningLocals())
      if (static_cast<size_t>(slot) < list->names.size()) name = list->names[static_cast<size_t>(slot)];
  } else if (kind == kVariableScopeSelf || kind == -9 || kind == -11 || kind > kVariableIdBase) {
    if (static_cast<size_t>(slot) < t.instanceNames.size()) name = t.instanceNames[static_cast<size_t>(slot)];
    if (name == nullptr && t.slotMap != nullptr) {
      for (int i = t.slotMap->Capacity() - 1; i >= 0 && name == nullptr; --i) {
        const NameMap::Slot& e = t.slotMap->SlotAt(i);
        if (e.hash != 0 && e.value == slot) name = e.key;
      }
    }
  }
  return name != nullptr ? name : kUnknownVariableName;
}

int Variable_GetIdByName(const char* name) {
  if (name == nullptr) return -1;
  const int builtin = BuiltinVariable_Find(name);
  if (builtin >= 0) return builtin;
  NameTables& t = Tables();
  if (t.idMap == nullptr) t.idMap = new NameMap(NameMap::kDefaultCapacity);
  const int known = t.idMap->Find(name, -1);
  if (known >= 0) return known + kVariableIdBase;
  const char* copy = Keep(t.idOwned, name);
  const int position = static_cast<int>(t.idList.size());
  t.idList.push_back(copy);
  t.idMap->Insert(copy, position);
  return position + kVariableIdBase;
}

int Variable_IdListCount() { return static_cast<int>(Tables().idList.size()); }

int Variable_FindGlobal(const char* name) {
  if (name == nullptr) return -1;
  const auto& names = Tables().globalNames;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] != nullptr && std::strcmp(names[i], name) == 0) return static_cast<int>(i);
  return -1;
}

int Variable_FindSlot(const char* name) {
  const NameTables& t = Tables();
  return t.slotMap != nullptr ? t.slotMap->Find(name, -1) : -1;
}

int Variable_FindSlotByName(TWObjectBase* object, const char* name) {
  if (object != nullptr && object == Variable_GlobalObject() && !Collector_Mode()) return Variable_FindGlobal(name);
  return Variable_FindSlot(name);
}

int Variable_GetOrAddSlotByName(TWObjectBase* object, const char* name) {
  if (name == nullptr) return -1;
  const int found = Variable_FindSlotByName(object, name);
  if (found >= 0) return found;
  NameTables& t = Tables();
  if (object != nullptr && object == Variable_GlobalObject() && !Collector_Mode()) {
    t.globalNames.push_back(Keep(t.owned, name));
    return static_cast<int>(t.globalNames.size()) - 1;
  }
  return AppendInstanceName(name);
}

int Variable_LookupIdForDebugger(const char* name, int kind) {
  if (name == nullptr) return -1;
  const int builtin = BuiltinVariable_Find(name);
  if (builtin >= 0) return builtin;
  if (kind == 1 || kind == 3) {
    const int slot = Variable_FindSlot(name);
    if (slot >= 0) return slot + kVariableIdBase;
  }
  if (kind == 0 || kind == 3) {
    const int slot = Variable_FindGlobal(name);
    if (slot >= 0) return slot + kVariableIdBase;
  }
  if (kind == 2 || kind == 3) {
    if (const LocalsList* list = RunningLocals()) {
      for (size_t i = 0; i < list->names.size(); ++i)
        if (list->names[i] != nullptr && std::strcmp(list->names[i], name) == 0)
          return static_cast<int>(i) + kVariableIdBase;
    }
  }
  return -1;
}

void LoadLocalVariableNames(const LocalVariableNames* entries, int entryCount) {
  NameTables& t = Tables();
  t.locals.clear();
  FreeOwned(t.localsOwned);
  for (int i = 0; entries != nullptr && i < entryCount; ++i) {
    const LocalVariableNames& e = entries[i];
    if (e.scriptName == nullptr || e.count < 0) continue;
    LocalsList list;
    list.scriptName = Keep(t.localsOwned, e.scriptName);
    for (int n = 0; n < e.count; ++n) {
      const char* local = e.names != nullptr ? e.names[n] : nullptr;
      list.names.push_back(local != nullptr ? Keep(t.localsOwned, local) : nullptr);
    }
    t.locals.push_back(std::move(list));
  }
}

const char* Variable_GlobalNameAt(int slot) {
  const NameTables& t = Tables();
  return slot >= 0 && static_cast<size_t>(slot) < t.globalNames.size() ? t.globalNames[static_cast<size_t>(slot)]
                                                                         : nullptr;
}

const char* Variable_InstanceNameAt(int slot) {
  const NameTables& t = Tables();
  return slot >= 0 && static_cast<size_t>(slot) < t.instanceNames.size()
             ? t.instanceNames[static_cast<size_t>(slot)]
             : nullptr;
}

int Variable_LocalsListCount() { return static_cast<int>(Tables().locals.size()); }

bool Variable_LocalsListAt(int index, LocalVariableNames* out) {
  const NameTables& t = Tables();
  if (index < 0 || static_cast<size_t>(index) >= t.locals.size() || out == nullptr) return false;
  const LocalsList& list = t.locals[static_cast<size_t>(index)];
  out->scriptName = list.scriptName;
  out->count = static_cast<int>(list.names.size());
  out->names = list.names.data();
  return true;
}

void Variable_SetRunningScriptNameProvider(RunningScriptNameProvider provider) { Tables().running = provider; }
void Variable_SetOldFormat(bool oldFormat) { Tables().oldFormat = oldFormat; }
void Variable_ShutdownStub() {}

}  // namespace kv
