// push and pop of constants and variables of every scope, dup and popz.
#include <cstring>

#include "engine/core/builtin_variables.h"
#include "engine/core/context_stack.h"
#include "engine/core/globals.h"
#include "engine/core/memory.h"
#include "engine/core/object_base.h"
#include "engine/core/variable_names.h"
#include "engine/vm/vm_internal.h"
#include "engine/world/instance.h"
#include "engine/world/instance_variables.h"
#include "engine/world/object_table.h"

namespace kv {

namespace {

// A decoded variable access.
struct VarAccess {
  int id = -1;
  int index = kNoArrayIndex;
  int instance = SCOPE_SELF;
  uint32_t ref = 0;
};

// Takes the index, then the instance, as the reference says. False on
// underflow (sp then clamped).
bool TakeAccess(uint32_t w, RValue*& sp, const uint8_t* operand, VMFrame* f, VarAccess* a) {
  if ((w & kOperandFlag) == 0) {
    a->id = -1;
    a->index = kNoArrayIndex;
    a->instance = VM_Short(w);
    a->ref = kRefNoIndex | kRefInstanceInWord;
    return true;
  }
  const uint32_t ref = VM_Load32(operand);
  a->ref = ref;
  a->id = static_cast<int>(ref & kRefIdMask);
  if ((ref & kRefNoIndex) == 0) {
    if (!Has(f, sp, 1)) {
      sp = VM_Underflow(f, sp);
      return false;
    }
    a->index = TakeInt(sp++);
  }
  if (ref & kRefInstanceInWord) {
    a->instance = VM_Short(w);
  } else {
    if (!Has(f, sp, 1)) {
      sp = VM_Underflow(f, sp);
      return false;
    }
    a->instance = TakeInt(sp++);
  }
  if (ref & kRefAddInstanceBase) a->instance += kVariableIdBase;
  return true;
}

const char* NameOf(int scope, int id) {
  const int kind = (scope == SCOPE_LOCAL || scope == SCOPE_OUTER_LOCALS) ? kVariableScopeLocal
                   : scope == SCOPE_GLOBAL                                ? kVariableScopeGlobal
                                                                          : kVariableScopeSelf;
  return Variable_GetName(kind, id);
}

const char* ObjectNameOf(VMFrame* f, int scope) {
  if (scope == SCOPE_SELF) {
    if (f->self == nullptr) return "<unknown_object>";
    const char* n = Object_GetName(f->self->object_index);
    return n != nullptr ? n : "<unknown_object>";
  }
  if (scope == SCOPE_OTHER) {
    if (f->other == nullptr) return "<unknown_object>";
    const char* n = Object_GetName(f->other->object_index);
    return n != nullptr ? n : "<unknown_object>";
  }
  return Target_GetObjectName(scope);
}

// The object held by a value of the −9 and −10 scopes, or null.
TWObjectBase* ObjectOf(const RValue* v) {
  const uint32_t k = KindOf(v);
  if (k == KIND_OBJECT) return v->obj;
  if (k == KIND_PTR) return static_cast<TWObjectBase*>(nullptr);  // raw pointers hold no script object here
  return nullptr;
}

// The slot of `object` or the first prototype that has it set.
RValue* FindAlongPrototypes(TWObjectBase* object, int slot) {
  for (int guard = 0; object != nullptr && guard < 1024; object = object->prototype, ++guard) {
    if (RValue* cell = object->FindVarRef(slot)) {
      if (KindOf(cell) != KIND_UNSET) return cell;
    }
  }
  return nullptr;
}

bool ReadLocal(TWObjectBase* locals, int id, int index, RValue* out) {
  const int slot = id - kVariableIdBase;
  if (locals == nullptr || locals->slots == nullptr || slot < 0 || slot >= locals->slotCount) return false;
  ReadValueIndexed(out, &locals->slots[slot], index);
  return true;
}

void DescribeBadObject(VMFrame* f, const VarAccess& a, const RValue* object) {
  VM_Fail(f, "Variable %s.%s(%d, %d) cannot be resolved.", KindOf(object) == KIND_UNSET ? "<unset>" : "<undefined>",
          NameOf(SCOPE_SELF, a.id), a.id, a.index);
}

}  // namespace

// ---------------------------------------------------------------------------
// push

RValue* DoPush(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int type = VM_Type1(w);
  // A constant without the operand flag has no operand bytes: it reads as 0.
  static const uint8_t kNoOperand[8] = {};
  if ((w & kOperandFlag) == 0 && type != VT_VAR) operand = kNoOperand;
  switch (type) {
    case VT_DOUBLE:
      --sp;
      MakeReal(sp, VM_LoadDouble(operand));
      SetSize(f, sp, 8);
      return sp;
    case VT_FLOAT:
      --sp;
      MakeReal(sp, static_cast<double>(VM_LoadFloat(operand)));
      SetSize(f, sp, 4);
      return sp;
    case VT_INT:
    case VT_BOOL:
      --sp;
      MakeInt32(sp, VM_LoadI32(operand));
      SetSize(f, sp, 4);
      return sp;
    case VT_LONG:
      --sp;
      MakeInt64(sp, VM_LoadI64(operand));
      SetSize(f, sp, 8);
      return sp;
    case VT_STRING:
    case VT_DSTRING: {
      --sp;
      const uint32_t index = VM_Load32(operand);
      const VMEnvironment& env = g_vmEnv;
      const char* text = type == VT_STRING && index < static_cast<uint32_t>(env.stringCount) ? env.strings[index] : nullptr;
      if (type == VT_DSTRING && g_vmDebugStrings != nullptr && index < g_vmDebugStrings->size()) {
        MakeString(sp, (*g_vmDebugStrings)[index].c_str());  // the debugger expression's own table
      } else if (text != nullptr) {
        CopyValue(sp, VM_StringConstant(index, text));  // one shared string per table entry
      } else {
        sp->str = nullptr;
        sp->flags = 0;
        sp->kind = KIND_STRING;
      }
      SetSize(f, sp, 4);
      return sp;
    }
    case VT_SHORT:
      --sp;
      MakeInt32(sp, VM_Short(w));
      SetSize(f, sp, 4);
      return sp;
    case VT_VAR:
      break;
    default:
      return sp;
  }

  // A variable read.
  ContextScope context(nullptr);
  VarAccess a;
  if (!TakeAccess(w, sp, operand, f, &a)) return sp;
  RValue extra[2];
  int extraCount = 0;
  if (a.instance == SCOPE_STACKTOP || a.instance == SCOPE_CONTAINER) {
    extraCount = a.instance == SCOPE_STACKTOP ? 1 : 2;
    if (!Has(f, sp, extraCount)) return VM_Underflow(f, sp);
    for (int i = 0; i < extraCount; ++i) extra[i] = *sp++;
  }
  RValue result;
  MakeUnset(&result);
  ClearArrayError();
  Variable_NotFoundFlag() = false;
  bool ok = true;
  bool noInstance = false;
  switch (a.instance) {
    case SCOPE_SELF:
      ok = GetInstanceVariable(f->self, a.id, a.index, &result);
      break;
    case SCOPE_OTHER:
      ok = GetInstanceVariable(f->other, a.id, a.index, &result);
      break;
    case SCOPE_NOONE:
      ok = false;
      noInstance = true;
      break;
    case SCOPE_GLOBAL:
      ok = GetGlobalVariable(a.id, a.index, &result);
      break;
    case SCOPE_BUILTIN:
      ok = Variable_GetSlotFlag(a.id) == 1 ? GetGlobalVariable(a.id, a.index, &result)
                                           : GetInstanceVariable(f->self, a.id, a.index, &result);
      break;
    case SCOPE_LOCAL:
      ReadLocal(f->locals, a.id, a.index, &result);
      break;
    case SCOPE_LOCAL_OR_SELF:
      if (!ReadLocal(f->locals, a.id, a.index, &result)) ok = GetInstanceVariable(f->self, a.id, a.index, &result);
      break;
    case SCOPE_STACKTOP: {
      TWObjectBase* object = ObjectOf(&extra[0]);
      if (object == nullptr) {
        if (!g_vmEnv.badRefsIgnore) DescribeBadObject(f, a, &extra[0]);
        MakeUndefined(&result);
        break;
      }
      if (const RValue* cell = FindAlongPrototypes(object, a.id - kVariableIdBase)) {
        ReadValueIndexed(&result, const_cast<RValue*>(cell), a.index);
      } else {
        MakeUndefined(&result);
      }
      break;
    }
    case SCOPE_CONTAINER: {
      RValue* container = &extra[0];
      RValue* key = &extra[1];
      if (KindOf(container) == KIND_ARRAY) {
        ReadValueIndexed(&result, container, VM_KeyIndex(key));
        if (ArrayErrorRecord().pending) ok = false;
      } else if (TWObjectBase* object = ObjectOf(container)) {
        char* name = ValueToText(key);
        RValue* cell = object->FindPropertyRef(name);
        Code_MemFree(name);
        if (cell != nullptr && KindOf(cell) != KIND_UNSET) CopyValue(&result, cell); else MakeUndefined(&result);
      } else {
        if (!g_vmEnv.badRefsIgnore) DescribeBadObject(f, a, container);
        MakeUndefined(&result);
      }
      break;
    }
    case SCOPE_STATIC:
      ScopeGetVariable(a.id, a.index, &result);
      break;
    case SCOPE_OUTER_LOCALS: {
      for (TWObjectBase* scope = f->locals; scope != nullptr; scope = scope->prototype) {
        const int slot = a.id - kVariableIdBase;
        if (scope->slots != nullptr && slot >= 0 && slot < scope->slotCount &&
            KindOf(&scope->slots[slot]) != KIND_UNSET) {
          ReadValueIndexed(&result, &scope->slots[slot], a.index);
          break;
        }
      }
      break;
    }
    case SCOPE_ARGUMENT: {
      const int number = a.id & 0xFF;
      if (((a.id >> 8) & 0xFF) == 0 && number < VM_ArgumentCount) {
        ReadValueIndexed(&result, &VM_Arguments[number], a.index);
      }
      break;
    }
    case SCOPE_UNSET:
      break;
    default:
      if (a.instance == SCOPE_ALL || a.instance >= 0) {
        ok = GetTargetVariable(a.instance, a.id, a.index, &result);
        if (Variable_NotFoundFlag()) {
          ok = false;
          noInstance = true;
        }
      } else {
        ok = false;
        noInstance = true;
      }
      break;
  }
  for (int i = 0; i < extraCount; ++i) FreeValue(&extra[i]);
  if (ArrayErrorRecord().pending) ok = false;
  if (!ok) {
    const PendingArrayError& e = ArrayErrorRecord();
    if (e.pending) {
      VM_Fail(f, "Push :: Execution Error - Variable Index [%d,%d] out of range [%d,%d] - %d.%s(%d,%d)", e.row,
              e.column, e.rowCount, e.rowLength, a.instance, NameOf(a.instance, a.id), a.id, a.index);
    } else if (noInstance) {
      VM_Fail(f, "Unable to find any instance for object index '%d' name '%s'", a.instance,
              a.instance >= 0 && Object_GetName(a.instance) != nullptr ? Object_GetName(a.instance) : "<undefined>");
    } else {
      VM_Fail(f, "Push :: Execution Error - Variable Get %d.%s(%d, %d)", a.instance, NameOf(a.instance, a.id), a.id,
              a.index);
    }
  } else if (KindOf(&result) == KIND_UNSET && !g_vmEnv.collectorMode) {
    VM_Fail(f, "Variable %s.%s(%d, %d) not set before reading it.", ObjectNameOf(f, a.instance),
            NameOf(a.instance, a.id), a.id, a.index);
  }
  --sp;
  *sp = result;
  SetSize(f, sp, 16);
  return sp;
}

RValue* FastPushDouble(uint32_t, RValue* sp, const uint8_t* operand, VMFrame* f) {
  --sp;
  MakeReal(sp, VM_LoadDouble(operand));
  SetSize(f, sp, 8);
  return sp;
}

RValue* FastPushInt(uint32_t, RValue* sp, const uint8_t* operand, VMFrame* f) {
  --sp;
  MakeInt32(sp, VM_LoadI32(operand));
  SetSize(f, sp, 4);
  return sp;
}

RValue* FastPushArg(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int number = static_cast<int>(VM_Load32(operand) & 0xFF);
  if (number >= VM_ArgumentCount || KindOf(&VM_Arguments[number]) == KIND_UNSET) return DoPush(w, sp, operand, f);
  --sp;
  CopyValue(sp, &VM_Arguments[number]);
  SetSize(f, sp, 16);
  return sp;
}

// self.<own variable> without an index.
RValue* FastPushSelf(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int slot = static_cast<int>(VM_Load32(operand) & kRefIdMask) - kVariableIdBase;
  CInstance* self = f->self;
  if (self == nullptr || self->slotCount == 0) return DoPush(w, sp, operand, f);
  const RValue* cell = self->FindVarRef(slot);
  if (cell == nullptr || KindOf(cell) == KIND_UNSET) return DoPush(w, sp, operand, f);
  --sp;
  CopyValue(sp, cell);
  SetSize(f, sp, 16);
  return sp;
}

RValue* FastPopSelf(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int slot = static_cast<int>(VM_Load32(operand) & kRefIdMask) - kVariableIdBase;
  CInstance* self = f->self;
  if (self == nullptr || self->slotCount == 0 || !Has(f, sp, 1) || g_vmEnv.collectorMode)
    return DoPop(w, sp, operand, f);
  RValue* cell = GetObjectVarRef(self, slot);
  if (KindOf(cell) == KIND_ARRAY) return DoPop(w, sp, operand, f);
  FreeValue(cell);
  *cell = *sp;  // the reference moves
  return sp + 1;
}

// local.<name>[index] with the index on the stack.
RValue* FastPushLocalIndexed(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int slot = static_cast<int>(VM_Load32(operand) & kRefIdMask) - kVariableIdBase;
  TWObjectBase* locals = f->locals;
  if (locals == nullptr || locals->slots == nullptr || slot < 0 || slot >= locals->slotCount || !Has(f, sp, 1) ||
      sp->kind != KIND_INT32 || KindOf(&locals->slots[slot]) != KIND_ARRAY)
    return DoPush(w, sp, operand, f);
  const RValue* element = ArrayElementIfPresent(&locals->slots[slot], sp->i32);
  if (element == nullptr) return DoPush(w, sp, operand, f);  // the error path
  CopyValue(sp, element);  // the index item becomes the value
  SetSize(f, sp, 16);
  return sp;
}

// pop.i.v local.<name>[index]: the value on top, then the index.
RValue* FastPopLocalIndexed(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int slot = static_cast<int>(VM_Load32(operand) & kRefIdMask) - kVariableIdBase;
  TWObjectBase* locals = f->locals;
  if (locals == nullptr || locals->slots == nullptr || slot < 0 || slot >= locals->slotCount || !Has(f, sp, 2) ||
      sp[1].kind != KIND_INT32 || g_vmEnv.collectorMode)
    return DoPop(w, sp, operand, f);
  ClearArrayError();
  WriteValueIndexed(&locals->slots[slot], sp, sp[1].i32);  // as the general store into a local
  FreeValue(sp);
  return sp + 2;
}

RValue* FastPushLocal(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int slot = static_cast<int>(VM_Load32(operand) & kRefIdMask) - kVariableIdBase;
  TWObjectBase* locals = f->locals;
  if (locals == nullptr || locals->slots == nullptr || slot < 0 || slot >= locals->slotCount ||
      KindOf(&locals->slots[slot]) == KIND_UNSET)
    return DoPush(w, sp, operand, f);
  --sp;
  CopyValue(sp, &locals->slots[slot]);
  SetSize(f, sp, 16);
  return sp;
}

RValue* DoPushLocal(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int id = (w & kOperandFlag) ? static_cast<int>(VM_Load32(operand) & kRefIdMask) : -1;
  const int slot = id - kVariableIdBase;
  TWObjectBase* locals = f->locals;
  --sp;
  SetSize(f, sp, 16);
  if (locals == nullptr || locals->slots == nullptr || slot < 0 || slot >= locals->slotCount ||
      KindOf(&locals->slots[slot]) == KIND_UNSET) {
    MakeUnset(sp);
    VM_Fail(f, "local variable %s(%d, %d) not set before reading it.", Variable_GetName(kVariableScopeLocal, id), id,
            kNoArrayIndex);
    return sp;
  }
  CopyValue(sp, &locals->slots[slot]);
  return sp;
}

RValue* DoPushGlobal(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int id = (w & kOperandFlag) ? static_cast<int>(VM_Load32(operand) & kRefIdMask) : -1;
  TWObjectBase* global = Variable_GlobalObject();
  --sp;
  SetSize(f, sp, 16);
  RValue* cell = (global != nullptr && id >= kVariableIdBase) ? global->FindVarRef(id - kVariableIdBase) : nullptr;
  if (cell == nullptr || KindOf(cell) == KIND_UNSET) {
    MakeUnset(sp);
    VM_Fail(f, "global variable name '%s' index (%d) not set before reading it.",
            Variable_GetName(kVariableScopeGlobal, id), id);
    return sp;
  }
  CopyValue(sp, cell);
  return sp;
}

RValue* DoPushBuiltin(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int id = (w & kOperandFlag) ? static_cast<int>(VM_Load32(operand) & kRefIdMask) : -1;
  --sp;
  SetSize(f, sp, 16);
  std::memset(sp, 0, sizeof(RValue));
  if (id < 0 || id >= BuiltinVariable_Count()) {
    VM_Fail(f, "DoPushBuiltin :: variable index is out of range %d max is %d", id, BuiltinVariable_Count());
    return sp;
  }
  MakeUndefined(sp);
  BuiltinVariable_Read(nullptr, id, kNoArrayIndex, sp);
  return sp;
}

RValue* DoPushImmediate(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  --sp;
  MakeInt32(sp, VM_Short(w));
  SetSize(f, sp, 4);
  return sp;
}

// ---------------------------------------------------------------------------
// pop

namespace {

// The value taken from the stack by type 2.
bool TakeValue(int type, bool valueLast, RValue*& sp, VMFrame* f, RValue* value) {
  if (!Has(f, sp, 1)) {
    sp = VM_Underflow(f, sp);
    return false;
  }
  RValue* cell = sp++;
  switch (type) {
    case VT_DOUBLE:
    case VT_FLOAT:
      MakeReal(value, cell->real);
      Consume(cell);
      return true;
    case VT_INT:
      MakeReal(value, static_cast<double>(TakeInt(cell)));
      return true;
    case VT_LONG: {
      const int64_t v = cell->i64;
      Consume(cell);
      if (valueLast) MakeInt64(value, v); else MakeReal(value, static_cast<double>(v));
      return true;
    }
    case VT_BOOL:
      MakeBool(value, TakeInt(cell) != 0);
      return true;
    case VT_VAR:
      *value = *cell;  // the reference moves
      return true;
    case VT_STRING:
      if (KindOf(cell) == KIND_STRING) {
        *value = *cell;
        value->flags = 0;
      } else {
        Consume(cell);
        value->str = nullptr;
        value->flags = 0;
        value->kind = KIND_STRING;
      }
      return true;
    default:
      Consume(cell);
      VM_Fail(f, "Pop :: Execution Engine");
      return false;
  }
}

bool WriteLocal(TWObjectBase* locals, int id, int index, const RValue* value) {
  const int slot = id - kVariableIdBase;
  if (locals == nullptr) return true;  // dropped without an error
  if (locals->slots == nullptr || locals->slotCount == 0) return true;
  if (slot < 0 || slot >= locals->slotCount) return false;
  ContextScope context(locals);
  WriteValueIndexed(&locals->slots[slot], value, index);
  return true;
}

RValue* PushBool(VMFrame* f, RValue* sp, bool b) {
  --sp;
  MakeInt32(sp, b ? 1 : 0);
  SetSize(f, sp, 4);
  return sp;
}

}  // namespace

RValue* FastPopLocal(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int slot = static_cast<int>(VM_Load32(operand) & kRefIdMask) - kVariableIdBase;
  TWObjectBase* locals = f->locals;
  if (locals == nullptr || locals->slots == nullptr || slot < 0 || slot >= locals->slotCount || !Has(f, sp, 1) ||
      g_vmEnv.collectorMode)
    return DoPop(w, sp, operand, f);
  RValue* cell = &locals->slots[slot];
  if (KindOf(cell) == KIND_ARRAY) {
    WriteValueIndexed(cell, sp, kNoArrayIndex);
    FreeValue(sp);
  } else {
    FreeValue(cell);
    *cell = *sp;  // the reference moves
  }
  return sp + 1;
}

RValue* DoPop(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int t1 = VM_Type1(w);
  const int t2 = VM_Type2(w);
  if (t1 == VT_SHORT) {
    // Swap form: move the top item (type 2) n bytes down the stack.
    const int lowBytes = 4 * static_cast<int8_t>(w & 0xFF);
    const int highBytes = 4 * static_cast<int8_t>((w >> 8) & 0xFF);
    return VM_SwapItems(f, sp, VM_TypeStackSize(t2), lowBytes, highBytes);
  }
  if (t1 != VT_INT && t1 != VT_VAR) {
    VM_Fail(f, "Pop :: Execution Error - Instruction malformed");
    return sp;
  }
  const bool valueFirst = t1 == VT_INT;
  RValue value;
  MakeUnset(&value);
  bool haveValue = false;
  if (valueFirst) {
    if (!TakeValue(t2, false, sp, f, &value)) return sp;
    haveValue = true;
  }
  VarAccess a;
  if (!TakeAccess(w, sp, operand, f, &a)) {
    FreeValue(&value);
    return sp;
  }
  RValue extra[2];
  int extraCount = 0;
  if (a.instance == SCOPE_STACKTOP || a.instance == SCOPE_CONTAINER) {
    extraCount = a.instance == SCOPE_STACKTOP ? 1 : 2;
    if (!Has(f, sp, extraCount)) {
      FreeValue(&value);
      return VM_Underflow(f, sp);
    }
    for (int i = 0; i < extraCount; ++i) extra[i] = *sp++;
  }
  auto dropExtra = [&]() {
    for (int i = 0; i < extraCount; ++i) FreeValue(&extra[i]);
  };
  bool isDelete = false;
  if (!valueFirst) {
    if (t2 == VT_DELETE) {
      isDelete = true;
    } else if (t2 == VT_UNDEF && a.instance == SCOPE_OUTER_LOCALS) {
      RValue undef;
      MakeUndefined(&undef);
      if (a.id != kVariableIdBase) WriteLocal(f->locals, a.id, kNoArrayIndex, &undef);
      dropExtra();
      return sp;
    } else {
      if (!TakeValue(t2, true, sp, f, &value)) {
        dropExtra();
        return sp;
      }
      haveValue = true;
    }
  }
  if (haveValue && (a.ref & kRefClearConfigurable)) value.flags &= ~FLAG_CONFIGURABLE;
  if (!isDelete && g_vmEnv.collectorMode && KindOf(&value) == KIND_UNSET) {
    VM_Fail(f, "Attempting to set variable %s to an invalid value", NameOf(a.instance, a.id));
    dropExtra();
    return sp;
  }
  ClearArrayError();
  bool ok = true;
  switch (a.instance) {
    case SCOPE_SELF:
      ok = SetInstanceVariable(f->self, a.id, a.index, &value);
      break;
    case SCOPE_OTHER:
      ok = SetInstanceVariable(f->other, a.id, a.index, &value);
      break;
    case SCOPE_GLOBAL:
      SetGlobalVariable(a.id, a.index, &value);
      break;
    case SCOPE_BUILTIN:
    case SCOPE_LOCAL_OR_SELF:
      if (Variable_GetSlotFlag(a.id) == 1)
        SetGlobalVariable(a.id, a.index, &value);
      else
        ok = SetInstanceVariable(f->self, a.id, a.index, &value);
      break;
    case SCOPE_LOCAL:
      if (isDelete) {
        const int slot = a.id - kVariableIdBase;
        TWObjectBase* l = f->locals;
        const bool undefinedSlot = l != nullptr && l->slots != nullptr && slot >= 0 && slot < l->slotCount &&
                                   KindOf(&l->slots[slot]) == KIND_UNDEFINED;
        sp = PushBool(f, sp, undefinedSlot);
      } else {
        ok = WriteLocal(f->locals, a.id, a.index, &value);
      }
      break;
    case SCOPE_STACKTOP: {
      TWObjectBase* object = ObjectOf(&extra[0]);
      if (object == nullptr) {
        if (isDelete && KindOf(&extra[0]) == KIND_UNSET) VM_Fail(f, "Cannot find variable to delete");
        else if (!g_vmEnv.badRefsIgnore) DescribeBadObject(f, a, &extra[0]);
        break;
      }
      if (isDelete) {
        RValue* cell = object->FindVarRef(a.id - kVariableIdBase);
        const bool had = cell != nullptr && (cell->flags & FLAG_CONFIGURABLE) != 0;
        if (had) {
          FreeValue(cell);
          MakeUnset(cell);
        }
        sp = PushBool(f, sp, had || cell == nullptr);
      } else if (object->IsExtensible() || object->FindVarRef(a.id - kVariableIdBase) != nullptr) {
        ContextScope context(object);
        WriteVariableKeepingFlags(object, a.id - kVariableIdBase, a.index, &value);
      }
      break;
    }
    case SCOPE_CONTAINER: {
      RValue* container = &extra[0];
      RValue* key = &extra[1];
      if (KindOf(container) == KIND_ARRAY && !isDelete) {
        // The container is a copy of the array value: the write goes to the
        // shared array in place, as a write through its owner would.
        RValue* element = ArrayElementForWrite(container, VM_KeyIndex(key));
        if (element != nullptr) {
          FreeValue(element);
          CopyValue(element, &value);
        } else {
          ok = false;
        }
      } else if (TWObjectBase* object = ObjectOf(container)) {
        char* name = ValueToText(key);
        if (isDelete) {
          RValue* cell = object->FindPropertyRef(name);
          const bool had = cell != nullptr && (cell->flags & FLAG_CONFIGURABLE) != 0;
          if (had) {
            FreeValue(cell);
            MakeUnset(cell);
          }
          sp = PushBool(f, sp, had || cell == nullptr);
        } else if (object->IsExtensible()) {
          ContextScope context(object);
          RValue* cell = object->GetPropertyRef(name);
          AssignValue(cell, &value);
        }
        Code_MemFree(name);
      } else if (!g_vmEnv.badRefsIgnore) {
        VM_Fail(f, "Variable %s[%s](%d, %d) cannot be resolved.", "<container>", "<key>", a.id, a.index);
      }
      break;
    }
    case SCOPE_STATIC:
      if (isDelete)
        sp = PushBool(f, sp, ScopeDeleteVariable(a.id, a.index));
      else
        ScopeSetVariable(a.id, a.index, &value);
      break;
    case SCOPE_OUTER_LOCALS: {
      const int slot = a.id - kVariableIdBase;
      TWObjectBase* found = nullptr;
      for (TWObjectBase* scope = f->locals; scope != nullptr; scope = scope->prototype) {
        if (scope->slots != nullptr && slot >= 0 && slot < scope->slotCount &&
            KindOf(&scope->slots[slot]) != KIND_UNSET) {
          found = scope;
          break;
        }
      }
      if (f->locals == nullptr) {
        if (isDelete) sp = PushBool(f, sp, false);
      } else if (found == nullptr) {
        ok = false;
      } else if (isDelete) {
        RValue* cell = &found->slots[slot];
        const bool configurable = (cell->flags & FLAG_CONFIGURABLE) != 0;
        if (configurable) {
          FreeValue(cell);
          MakeUndefined(cell);
        }
        sp = PushBool(f, sp, configurable);
      } else {
        ContextScope context(found);
        WriteValueIndexed(&found->slots[slot], &value, a.index);
      }
      break;
    }
    case SCOPE_ARGUMENT: {
      const int number = a.id & 0xFF;
      const int level = (a.id >> 8) & 0xFF;
      if (level != 0) {
        VM_Fail(f, "Unable to find any instance for argument scope '%d / %d'", number, level);
        break;
      }
      if (number < VM_ArgumentCount) {
        FreeValue(&VM_Arguments[number]);
        CopyValue(&VM_Arguments[number], &value);
      } else {
        ok = false;
      }
      break;
    }
    default:
      if (a.instance >= 0) {
        ok = SetTargetVariable(a.instance, a.id, a.index, &value);
      } else {
        VM_Fail(f, "Pop :: Execution Error - Variable references invalid object (%d).%s", a.instance,
                NameOf(SCOPE_SELF, a.id));
      }
      break;
  }
  if (!ok && !f->abort) {
    const PendingArrayError& e = ArrayErrorRecord();
    if (e.pending) {
      VM_Fail(f, "Pop :: Execution Error - Variable Index [%d,%d] out of range [%d,%d] - %d.%s(%d,%d)", e.row, e.column,
              e.rowCount, e.rowLength, a.instance, NameOf(a.instance, a.id), a.id, a.index);
    } else {
      VM_Fail(f, "Pop :: Execution Error - Variable set failed %s - read only variable?", NameOf(a.instance, a.id));
    }
  }
  FreeValue(&value);
  dropExtra();
  return sp;
}

// ---------------------------------------------------------------------------
// dup and popz

RValue* DoDup(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  const int typeByte = VM_TypeByte(w);
  if (((w >> 8) & 0xFF) != 0) {
    // Swap mode: the top (bits 4-7) values move below the next (bits 0-3).
    if (typeByte != VT_VAR) {
      if (typeByte <= 6) VM_Fail(f, "Argument type %d currently unhandled by DoDup swap mode", typeByte);
      return sp;
    }
    const int top = static_cast<int>((w >> 4) & 0xF);
    const int next = static_cast<int>(w & 0xF);
    if (!Has(f, sp, top + next)) return VM_Underflow(f, sp);
    VM_RotateItems(f, sp, top, next);
    return sp;
  }
  const int itemSize = typeByte == VT_DOUBLE || typeByte == VT_LONG ? 8
                       : typeByte == VT_VAR                          ? 16
                       : (typeByte == VT_FLOAT || typeByte == VT_INT || typeByte == VT_BOOL || typeByte == VT_STRING)
                           ? 4
                           : 0;
  if (itemSize == 0) return sp;
  const int c = static_cast<int>(w & 0x7FFF);
  if (w & 0x8000u) {
    // One item lying c items below the top is copied to the top.
    const int64_t below = VM_CellsForBytes(f, sp, static_cast<int64_t>(c) * itemSize);
    if (below < 0) return VM_Underflow(f, sp);
    const int64_t itemCells = VM_CellsForBytes(f, sp + below, itemSize);
    if (itemCells < 0) return VM_Underflow(f, sp);
    sp = VM_Reserve(f, sp, itemCells);
    if (f->abort) return sp;
    const RValue* from = sp + below;
    sp -= itemCells;
    for (int64_t i = 0; i < itemCells; ++i) {
      CopyValue(&sp[i], &from[i]);
      SetSize(f, &sp[i], SizeOf(f, &from[i]));
    }
    return sp;
  }
  const int64_t cells = VM_CellsForBytes(f, sp, static_cast<int64_t>(c + 1) * itemSize);
  if (cells < 0) return VM_Underflow(f, sp);
  sp = VM_Reserve(f, sp, cells);
  if (f->abort) return sp;
  RValue* from = sp;
  sp -= cells;
  for (int64_t i = 0; i < cells; ++i) {
    CopyValue(&sp[i], &from[i]);
    SetSize(f, &sp[i], SizeOf(f, &from[i]));
  }
  return sp;
}

RValue* DoPopNull(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  if (VM_Opcode(w) == OP_BREAK) return DoBreak(w, sp, operand, f);
  const int type = VM_Type1(w);
  if (type == VT_VAR) {
    if (!Has(f, sp, 1)) return VM_Underflow(f, sp);
    if (KindOf(sp) == KIND_UNSET) VM_Fail(f, "DoPopNull : Could not find variable");
    FreeValue(sp);
    return sp + 1;
  }
  const int bytes = VM_TypeStackSize(type);
  if (bytes == 0) return sp;
  const int64_t cells = VM_CellsForBytes(f, sp, bytes);
  if (cells < 0) return VM_Underflow(f, sp);
  for (int64_t i = 0; i < cells; ++i) FreeValue(&sp[i]);
  return sp + cells;
}

}  // namespace kv
