// The global object, global variable access, the slot flag bytes and the
// save form of the globals.
#include "engine/core/globals.h"

#include <vector>

#include "engine/core/buffer_interface.h"
#include "engine/core/builtin_function.h"
#include "engine/core/context_stack.h"
#include "engine/core/error.h"
#include "engine/core/function_table.h"
#include "engine/core/object_base.h"
#include "engine/core/script_ref.h"
#include "engine/core/variable_names.h"

namespace kv {

namespace {

struct GlobalState {
  TWObjectBase* global = nullptr;
  TWObjectBase* scopeHead = nullptr;
  std::vector<uint8_t> slotFlags = std::vector<uint8_t>(kInitialSlotFlagCount, 0);
  ScopeAccessorHooks accessors;
};

GlobalState& State() {
  static GlobalState state;
  return state;
}

constexpr uint32_t kNewVariableFlags = FLAG_ENUMERABLE | FLAG_CONFIGURABLE | FLAG_WRITABLE;
// A scope chain longer than this is taken to be a cycle.
constexpr int kMaxScopeDepth = 100000;

double ReadS32(IBuffer* buffer) {
  RValue v;
  MakeUndefined(&v);
  buffer->Read(BUFFER_S32, &v);
  const double d = (KindOf(&v) == KIND_NUMBER || KindOf(&v) == KIND_INT32 || KindOf(&v) == KIND_INT64 ||
                    KindOf(&v) == KIND_BOOL)
                       ? ValueToReal(&v)
                       : 0.0;
  FreeValue(&v);
  return d;
}

void WriteS32(IBuffer* buffer, int32_t n) {
  RValue v;
  MakeReal(&v, n);
  buffer->Write(BUFFER_S32, &v);
}

bool IsAccessorObject(const RValue* v) {
  return KindOf(v) == KIND_OBJECT && v->obj != nullptr && v->obj->objectClass == OBJECT_CLASS_ACCESSOR;
}

// The first object of the scope chain whose slot is set, and that cell.
TWObjectBase* FirstSetInChain(int slot, RValue** cellOut) {
  int depth = 0;
  for (TWObjectBase* o = State().scopeHead; o != nullptr && depth < kMaxScopeDepth; o = o->scopeLink, ++depth) {
    if (o->slotCount == 0) continue;
    RValue* cell = o->FindVarRef(slot);
    if (cell != nullptr && KindOf(cell) != KIND_UNSET) {
      *cellOut = cell;
      return o;
    }
  }
  *cellOut = nullptr;
  return nullptr;
}

}  // namespace

TWObjectBase* Variable_GlobalObject() { return State().global; }

void Variable_ResetGlobals() {
  TWObjectBase* global = State().global;
  State() = GlobalState{};
  FreeObjectBase(global);
}
void Variable_SetGlobalObject(TWObjectBase* object) { State().global = object; }

TWObjectBase* Variable_CreateGlobalObject(int slotCount) {
  TWObjectBase* global = AllocObjectBase(slotCount, KIND_UNSET, false);
  State().global = global;
  State().scopeHead = global;
  return global;
}

bool GetGlobalVariable(int id, int index, RValue* out) {
  TWObjectBase* global = State().global;
  if (global == nullptr || global->slotCount == 0 || id < kVariableIdBase) return false;
  ReadValueIndexed(out, global->GetVarRef(id - kVariableIdBase), index);
  if (KindOf(out) == KIND_UNSET) {
    int function = -1;
    if (Function_Find(Variable_GetName(kVariableScopeGlobal, id), &function) && function >= 0 &&
        function < Builtin_Count()) {
      BuiltinRoutine routine = nullptr;
      Builtin_GetInfo(function, nullptr, &routine, nullptr, nullptr);
      CScriptRef* method = CreateScriptRefValue(out);
      method->routine = routine;
    }
  }
  return true;
}

void WriteVariableKeepingFlags(TWObjectBase* object, int slot, int index, const RValue* value) {
  RValue* cell = object->GetVarRef(slot);
  const bool wasUnset = KindOf(cell) == KIND_UNSET;
  const uint32_t oldFlags = cell->flags;
  WriteValueIndexed(cell, value, index);
  cell->flags = wasUnset ? kNewVariableFlags : oldFlags;
}

void SetGlobalVariable(int id, int index, const RValue* value) {
  TWObjectBase* global = State().global;
  if (global == nullptr || global->slotCount == 0 || id < kVariableIdBase) return;
  ContextScope scope(global);
  WriteVariableKeepingFlags(global, id - kVariableIdBase, index, value);
}

// ---------------------------------------------------------------------------
// Slot flags

void Variable_ResetSlotFlags() { State().slotFlags.assign(kInitialSlotFlagCount, 0); }

uint8_t Variable_GetSlotFlag(int id) {
  const auto& flags = State().slotFlags;
  const int64_t slot = static_cast<int64_t>(id) - kVariableIdBase;
  return slot >= 0 && slot < static_cast<int64_t>(flags.size()) ? flags[static_cast<size_t>(slot)] : 0;
}

void Variable_SetSlotFlag(int id, uint8_t flag) {
  auto& flags = State().slotFlags;
  const int64_t slot = static_cast<int64_t>(id) - kVariableIdBase;
  if (slot < 0 || slot >= (1 << 24)) return;
  if (slot >= static_cast<int64_t>(flags.size())) flags.resize(static_cast<size_t>(slot) + 1, 0);
  flags[static_cast<size_t>(slot)] = flag;
}

int Variable_SlotFlagCount() { return static_cast<int>(State().slotFlags.size()); }

void Variable_FreeSlotFlags() {
  State().slotFlags.clear();
  State().slotFlags.shrink_to_fit();
}

// ---------------------------------------------------------------------------
// Save form

void Variable_SaveGlobals(IBuffer* buffer) {
  if (buffer == nullptr) return;
  const int count = Variable_GlobalNameCount();
  TWObjectBase* global = State().global;
  WriteS32(buffer, count);
  RValue unset;
  MakeUnset(&unset);
  for (int i = 0; i < count; ++i) {
    const RValue* cell = global != nullptr ? global->FindVarRef(i) : nullptr;
    WriteValueToBuffer(cell != nullptr ? cell : &unset, buffer);
  }
  const auto& flags = State().slotFlags;
  WriteS32(buffer, static_cast<int32_t>(flags.size()));
  for (uint8_t f : flags) WriteS32(buffer, f);
}

bool Variable_LoadGlobals(IBuffer* buffer) {
  if (buffer == nullptr) return false;
  const int count = Variable_GlobalNameCount();
  if (ReadS32(buffer) != static_cast<double>(count)) {
    RaiseRuntimeError("Save game format has changed");
    return false;
  }
  TWObjectBase* global = State().global;
  if (global == nullptr) return false;
  for (int i = 0; i < count; ++i)
    if (!ReadValueFromBuffer(global->GetVarRef(i), buffer)) return false;
  const double flagCount = ReadS32(buffer);
  if (flagCount < 0 || flagCount > static_cast<double>(buffer->BytesLeft() / 4)) return false;
  std::vector<uint8_t> flags(static_cast<size_t>(flagCount), 0);
  for (uint8_t& f : flags) f = ReadS32(buffer) > 0.5 ? 1 : 0;
  State().slotFlags = std::move(flags);
  return true;
}

// ---------------------------------------------------------------------------
// Scope chain

TWObjectBase* Variable_ScopeHead() { return State().scopeHead; }
void Variable_SetScopeHead(TWObjectBase* object) { State().scopeHead = object; }
void Variable_SetScopeAccessorHooks(const ScopeAccessorHooks& hooks) { State().accessors = hooks; }
const ScopeAccessorHooks& Variable_ScopeAccessorHooks() { return State().accessors; }

bool ScopeGetVariable(int id, int index, RValue* out) {
  FreeValue(out);
  MakeUnset(out);
  if (id < kVariableIdBase) return false;
  RValue* cell = nullptr;
  TWObjectBase* owner = FirstSetInChain(id - kVariableIdBase, &cell);
  if (owner == nullptr) return false;
  ReadValueIndexed(out, cell, index);
  const ScopeAccessorHooks& hooks = State().accessors;
  if (IsAccessorObject(out) && hooks.callGetter != nullptr) {
    RValue accessor = *out;  // an object value holds no counted reference
    RValue result;
    MakeUndefined(&result);
    hooks.callGetter(owner, &result, &accessor);
    *out = result;
  }
  return true;
}

void ScopeSetVariable(int id, int index, const RValue* value) {
  if (id < kVariableIdBase) return;
  const int slot = id - kVariableIdBase;
  RValue* cell = nullptr;
  TWObjectBase* target = FirstSetInChain(slot, &cell);
  if (target == nullptr) {
    target = State().scopeHead;
    if (target == nullptr || target->slotCount == 0) return;
  }
  const ScopeAccessorHooks& hooks = State().accessors;
  if (cell != nullptr && IsAccessorObject(cell) && hooks.callSetter != nullptr) {
    hooks.callSetter(target, value, cell);
    return;
  }
  ContextScope scope(target);
  WriteVariableKeepingFlags(target, slot, index, value);
}

bool ScopeDeleteVariable(int id, int index) {
  if (id < kVariableIdBase) return true;
  RValue* cell = nullptr;
  TWObjectBase* owner = FirstSetInChain(id - kVariableIdBase, &cell);
  if (owner == nullptr) return true;
  if ((cell->flags & FLAG_CONFIGURABLE) == 0) return false;
  ContextScope scope(owner);
  FreeValue(cell);
  MakeUnset(cell);
  return true;
}

}  // namespace kv
