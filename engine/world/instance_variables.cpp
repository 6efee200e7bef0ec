#include "engine/world/instance_variables.h"

#include "engine/core/builtin_variables.h"
#include "engine/core/error.h"
#include "engine/core/globals.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_table.h"

namespace kv {
namespace {

bool g_notFound = false;

// Own slot of a variable id, or -1 when the id is not an own-variable id.
inline int OwnSlot(int id) { return id >= kVariableIdBase ? id - kVariableIdBase : -1; }

// The object (or one of its ancestors) is `target`.
bool ObjectMatches(const CInstance* i, int target, bool withAncestors) {
  if (!withAncestors || !i->object) return i->object_index == target;
  return i->object->IsOrDescendsFrom(target);
}

// Calls fn(instance) -> bool (false stops) for the live instances of an
// object: its family list, then the changed-object pending array and, when
// asked, the activation pending array (instances whose object, or an
// ancestor when `withAncestors`, is the target). Each list's next element
// is taken before fn runs. Returns false when fn stopped the walk.
template <typename Fn>
bool ForObjectInstances(int target, bool withAncestors, bool withActivation, Fn&& fn) {
  if (CObject* o = Object_Get(target)) {
    for (InstanceNode* n = o->family_instances.head; n;) {
      InstanceNode* next = n->next;
      if (Instance_IsLive(n->instance) && !fn(n->instance)) return false;
      n = next;
    }
  }
  auto walk = [&](const InstanceArray& pending) {
    for (int k = 0; k < pending.Count(); ++k) {
      CInstance* i = pending.GetAt(k);
      if (i && Instance_IsLive(i) && ObjectMatches(i, target, withAncestors) && !fn(i)) return false;
    }
    return true;
  };
  if (!walk(Pending_ChangedObjects())) return false;
  if (withActivation && !walk(Pending_Activation())) return false;
  return true;
}

// Calls fn for every live instance of the active list.
template <typename Fn>
void ForAllLive(Fn&& fn) {
  for (CInstance* i = World_RoomLists().active.head; i;) {
    CInstance* next = i->next_in_room;
    if (Instance_IsLive(i)) fn(i);
    i = next;
  }
}

CInstance* FirstLive() {
  for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room)
    if (Instance_IsLive(i)) return i;
  return nullptr;
}

// The instance of an id when it exists and is not marked for removal.
CInstance* UnmarkedInstance(int id) {
  CInstance* i = Instance_Find(id);
  return i && !i->marked ? i : nullptr;
}

bool IsObjectTarget(int target) { return target >= 0 && target < kFirstInstanceId; }

// An object's name for texts: never null.
const char* NameText(int objectIndex) {
  const char* name = Object_GetName(objectIndex);
  return name ? name : "(null)";
}

}  // namespace

bool& Variable_NotFoundFlag() { return g_notFound; }

bool GetInstanceVariable(CInstance* inst, int id, int index, RValue* out) {
  if (!inst) return false;
  if (id <= kMaxBuiltinVariableId) return BuiltinVariable_Read(inst, id, index, out);
  const int slot = OwnSlot(id);
  if (slot < 0 || inst->slotCount == 0) return false;
  RValue* cell = GetObjectVarRef(inst, slot);
  if (index == kNoArrayIndex)
    AssignValue(out, cell);  // what the indexed read does without an index
  else
    ReadValueIndexed(out, cell, index);
  return true;
}

bool SetInstanceVariable(CInstance* inst, int id, int index, const RValue* value) {
  if (!inst) return false;
  if (id <= kMaxBuiltinVariableId) return BuiltinVariable_Write(inst, id, index, const_cast<RValue*>(value));
  const int slot = OwnSlot(id);
  if (slot < 0) return false;
  if (inst->slotCount != 0) {
    RValue* cell = GetObjectVarRef(inst, slot);
    // Without an index and over a non-array the indexed write is a plain
    // assignment.
    if (index == kNoArrayIndex && KindOf(cell) != KIND_ARRAY)
      AssignValue(cell, value);
    else
      WriteValueIndexed(cell, value, index);
  }
  return true;
}

bool GetTargetVariable(int target, int id, int index, RValue* out) {
  g_notFound = false;
  CInstance* found = nullptr;
  if (target == -3) {
    found = FirstLive();
  } else if (target >= kFirstInstanceId) {
    found = UnmarkedInstance(target);
  } else if (IsObjectTarget(target)) {
    ForObjectInstances(target, true, true, [&](CInstance* i) {
      found = i;
      return false;
    });
  }
  if (!found) {
    g_notFound = true;
    return false;
  }
  return GetInstanceVariable(found, id, index, out);
}

bool SetTargetVariable(int target, int id, int index, const RValue* value) {
  bool result = false;
  int written = 0;
  auto write = [&](CInstance* i) {
    result = SetInstanceVariable(i, id, index, value);
    ++written;
    return true;
  };
  if (target == -3) {
    ForAllLive(write);
    if (written == 0) RaiseRuntimeError("Unable to find any instance for object index '%d'", target);
    return result;
  }
  if (target >= kFirstInstanceId) {
    CInstance* i = UnmarkedInstance(target);
    if (!i) {
      RaiseRuntimeError("Unable to find any instance for object index '%d'", target);
      return false;
    }
    return SetInstanceVariable(i, id, index, value);
  }
  if (IsObjectTarget(target)) {
    ForObjectInstances(target, true, true, write);
    if (written == 0) {
      const CObject* o = Object_Get(target);
      const char* name = o && o->Name() ? o->Name() : "(null)";
      RaiseRuntimeError("Unable to find any instance for object index '%d' name '%s'", target, name);
    }
    return result;
  }
  return false;
}

bool GetTargetOwnVariable(int target, int slot, int index, RValue* out) {
  if (slot < 0) return false;
  CInstance* found = nullptr;
  if (target == -3) {
    found = FirstLive();
  } else if (target >= kFirstInstanceId) {
    found = UnmarkedInstance(target);
  } else if (IsObjectTarget(target)) {
    ForObjectInstances(target, false, true, [&](CInstance* i) {
      found = i;
      return false;
    });
  }
  if (!found) return false;
  ReadValueIndexed(out, GetObjectVarRef(found, slot), index);
  return true;
}

void SetTargetOwnVariable(int target, int slot, int index, const RValue* value) {
  if (slot < 0) return;
  auto write = [&](CInstance* i) {
    WriteValueIndexed(GetObjectVarRef(i, slot), value, index);
    return true;
  };
  if (target == -3) {
    ForAllLive(write);
  } else if (target >= kFirstInstanceId) {
    if (CInstance* i = UnmarkedInstance(target)) write(i);
  } else if (IsObjectTarget(target)) {
    ForObjectInstances(target, false, false, write);
  }
}

const char* Target_GetObjectName(int target) {
  if (target == -3) {
    CInstance* i = FirstLive();
    if (!i) {
      g_notFound = true;
      return "<unknown_object>";
    }
    return NameText(i->object_index);
  }
  if (IsObjectTarget(target)) return NameText(target);
  if (target >= kFirstInstanceId) {
    if (CInstance* i = UnmarkedInstance(target)) return NameText(i->object_index);
  }
  return "<unknown_object>";
}

}  // namespace kv
