// Variables by name.
#include "engine/world/variable_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/builtin_variables.h"
#include "engine/core/globals.h"
#include "engine/core/object_base.h"
#include "engine/core/property_map.h"
#include "engine/core/variable_names.h"
#include "engine/world/instance.h"
#include "engine/world/instance_iterator.h"
#include "engine/world/instance_registry.h"
#include "engine/world/instance_variables.h"

namespace kv {
namespace {

bool IsUnset(const RValue* v) { return KindOf(v) == KIND_UNSET; }

// A built-in variable that belongs to instances.
bool IsInstanceBuiltin(int id) { return id < FirstGlobalBuiltinId(); }

// The variable id of a name on an object: built-in, else own slot +
// 100000; -1 when the object has no slot of that name.
int FindVariableId(TWObjectBase* object, const char* name) {
  if (!name) return -1;
  const int builtin = BuiltinVariable_Find(name);
  if (builtin >= 0) return builtin;
  const int slot = Variable_FindSlotByName(object, name);
  return slot >= 0 ? slot + kVariableIdBase : -1;
}

// Reads a variable of an instance without an index; the result is left
// unset when nothing could be read.
void ReadInstanceVariable(CInstance* i, int id, RValue* out) {
  MakeUnset(out);
  GetInstanceVariable(i, id, kNoArrayIndex, out);
}

// Unset values leave a built-in as undefined.
void UnsetToUndefined(RValue& result) {
  if (IsUnset(&result)) MakeUndefined(&result);
}

}  // namespace

KV_BUILTIN(F_VariableGlobalExists) {
  Result_Bool(result, false);
  TWObjectBase* global = Variable_GlobalObject();
  const int id = FindVariableId(global, ArgToString(args, 0));
  if (id < 0) return;
  if (id >= kVariableIdBase) {
    // The slot itself: a global never assigned does not exist, even when
    // its name is also a built-in function's.
    const RValue* cell = global ? global->FindVarRef(id - kVariableIdBase) : nullptr;
    Result_Bool(result, cell && !IsUnset(cell));
    return;
  }
  RValue value;
  MakeUnset(&value);
  BuiltinVariable_Read(nullptr, id, kNoArrayIndex, &value);
  Result_Bool(result, !IsUnset(&value));
  FreeValue(&value);
}

KV_BUILTIN(F_VariableGlobalGet) {
  TWObjectBase* global = Variable_GlobalObject();
  const int id = FindVariableId(global, ArgToString(args, 0));
  if (id < 0) return;
  if (id >= kVariableIdBase) {
    if (!global) return;
    MakeUnset(&result);
    GetGlobalVariable(id, kNoArrayIndex, &result);
  } else if (!IsInstanceBuiltin(id)) {
    BuiltinVariable_Read(nullptr, id, kNoArrayIndex, &result);
  }
  UnsetToUndefined(result);
}

KV_BUILTIN(F_VariableGlobalSet) {
  TWObjectBase* global = Variable_GlobalObject();
  const char* name = ArgToString(args, 0);
  if (!name) return;
  const int builtin = BuiltinVariable_Find(name);
  if (builtin >= 0) {
    if (!IsInstanceBuiltin(builtin)) BuiltinVariable_Write(nullptr, builtin, kNoArrayIndex, &args[1]);
    return;
  }
  if (!global) return;
  const int slot = Variable_GetOrAddSlotByName(global, name);
  if (slot >= 0) SetGlobalVariable(slot + kVariableIdBase, kNoArrayIndex, &args[1]);
}

KV_BUILTIN(F_VariableInstanceExists) {
  Result_Bool(result, false);
  const int target = ArgToInt32(args, 0);
  const char* name = ArgToString(args, 1);
  CInstanceIterator it;
  it.Init(target, self, other, false);
  for (CInstance* i; (i = it.Current()); it.Advance()) {
    if (i->marked || i->deactivated) continue;
    const int id = FindVariableId(i, name);
    if (id < 0) continue;
    RValue value;
    ReadInstanceVariable(i, id, &value);
    const bool set = !IsUnset(&value);
    FreeValue(&value);
    if (set) {
      Result_Bool(result, true);
      return;
    }
  }
}

KV_BUILTIN(F_VariableInstanceGet) {
  CInstance* i = Instance_Find(ArgToInt32(args, 0));
  const char* name = ArgToString(args, 1);
  if (!i) return;
  const int id = FindVariableId(i, name);
  if (id < 0) return;
  ReadInstanceVariable(i, id, &result);
  UnsetToUndefined(result);
}

KV_BUILTIN(F_VariableInstanceSet) {
  CInstance* i = Instance_Find(ArgToInt32(args, 0));
  const char* name = ArgToString(args, 1);
  if (!i || !name) return;
  int id = BuiltinVariable_Find(name);
  if (id < 0) {
    const int slot = Variable_GetOrAddSlotByName(i, name);
    if (slot < 0) return;
    id = slot + kVariableIdBase;
  }
  SetInstanceVariable(i, id, kNoArrayIndex, &args[2]);
}

KV_BUILTIN(F_VariableInstanceGetNames) {
  result.arr = CreateArrayRecord(&result);
  result.flags = 0;
  result.kind = KIND_ARRAY;
  CInstance* i = Instance_Find(ArgToInt32(args, 0));
  if (!i || !i->propertyMap) return;
  int index = 0;
  int cursor = 0;
  int32_t key = 0;
  while (RValue** cell = i->propertyMap->Next(&cursor, &key)) {
    if (key < 0 || !*cell || IsUnset(*cell)) continue;
    RValue name;
    MakeString(&name, Variable_GetName(kVariableScopeSelf, key + kVariableIdBase));
    ArraySetElement(&result, &name, index++);
    FreeValue(&name);
  }
}

}  // namespace kv
