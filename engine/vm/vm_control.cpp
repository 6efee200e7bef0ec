// Control flow: branches (with the message pump every 4096 branches),
// with-bodies, ret, exit and break.
#include "engine/core/object_base.h"
#include "engine/vm/vm_breakpoints.h"
#include "engine/vm/vm_internal.h"
#include "engine/world/instance.h"

namespace kv {

namespace {

uint64_t g_pumps = 0;

inline void CountBranch(VMFrame* f) { VM_CountBranch(f); }

inline int64_t BranchTarget(const VMFrame* f, uint32_t w, const uint8_t* operand) {
  return static_cast<int64_t>(f->OffsetOf(operand)) + 4 * static_cast<int64_t>(VM_BranchWords(w));
}

// The with record of the running call level, or null.
VMWithRecord* TopWith(VMFrame* f) {
  std::vector<VMWithRecord>& withs = f->stack->withs;
  if (withs.empty() || withs.back().callDepth != f->callDepth) return nullptr;
  return &withs.back();
}

void EndWith(VMFrame* f) {
  VMWithRecord* w = TopWith(f);
  if (w == nullptr) return;
  WithEnd(&w->it, &f->self, &f->other);
  f->stack->withs.pop_back();
}

}  // namespace

uint64_t g_vmBranches = 0;

void VM_BranchPump(VMFrame* f) {
  ++g_pumps;
  const VMEnvironment& env = g_vmEnv;
  if (env.pumpMessages != nullptr) env.pumpMessages();
  if (env.branchLimit != 0 && g_vmBranches >= env.branchLimit) VM_Fail(f, "Branch limit reached in %s", f->name);
}

uint64_t VM_MessagePumpCount() { return g_pumps; }
void VM_ResetCounters() {
  g_vmBranches = 0;
  g_pumps = 0;
}

RValue* DoBranch(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  CountBranch(f);
  VM_JumpTo(f, BranchTarget(f, w, operand));
  return sp;
}

RValue* DoBranchTrue(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  CountBranch(f);
  if (!Has(f, sp, 1)) return VM_Underflow(f, sp);
  if (TakeInt(sp) != 0) VM_JumpTo(f, BranchTarget(f, w, operand));
  return sp + 1;
}

RValue* DoBranchFalse(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  CountBranch(f);
  if (!Has(f, sp, 1)) return VM_Underflow(f, sp);
  if (TakeInt(sp) == 0) VM_JumpTo(f, BranchTarget(f, w, operand));
  return sp + 1;
}

RValue* DoPushEnv(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  if (!Has(f, sp, 1)) return VM_Underflow(f, sp);
  VMWithRecord record;
  record.callDepth = f->callDepth;
  WithIterator& it = record.it;
  int count;
  if (w & 0x800000u) {
    // An object value: the body runs once with it as self.
    RValue target = *sp++;
    const bool instance = KindOf(&target) == KIND_OBJECT && target.obj != nullptr &&
                          target.obj->objectClass == OBJECT_CLASS_INSTANCE;
    if (!instance) {
      Consume(&target);
      VM_Fail(f, "FOo");
      return sp;
    }
    it.savedSelf = f->self;
    it.savedOther = f->other;
    f->other = f->self;
    f->self = static_cast<CInstance*>(target.obj);
    count = 1;
  } else {
    const int32_t target = TakeInt(sp++);
    if (target == SCOPE_LOCAL) {
      VM_Fail(f, "Cannot use local in with statement");
      return sp;
    }
    if (target == SCOPE_GLOBAL) {
      VM_Fail(f, "Cannot use global in with statement");
      return sp;
    }
    count = WithBegin(&it, &f->self, &f->other, target);
    if (count == 2 && it.list != nullptr) {
      // Two instances run in the order collected.
      CInstance* first = it.list[1];
      it.list[1] = f->self;
      f->self = first;
    }
  }
  f->stack->withs.push_back(record);
  if (count <= 0) VM_JumpTo(f, BranchTarget(f, w, operand));  // to the popenv, which ends the record
  return sp;
}

RValue* DoPopEnv(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  if (((w >> 16) & 0xFF) == 0xF0) {  // leaving the body early
    EndWith(f);
    return sp;
  }
  VMWithRecord* record = TopWith(f);
  if (record == nullptr) return sp;
  if (WithNext(&record->it, &f->self)) {
    VM_JumpTo(f, BranchTarget(f, w, operand));
    return sp;
  }
  EndWith(f);
  return sp;
}

RValue* DoRet(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  if (VM_Type1(w) == VT_SHORT) {
    --sp;
    MakeUndefined(sp);
    SetSize(f, sp, 16);
  }
  if (f->callDepth == 0) {
    f->pc = f->instrCount;
    return sp;
  }
  if (!Has(f, sp, 1)) return VM_Underflow(f, sp);
  return VM_ReturnFromCall(f, sp, true);
}

RValue* DoExit(uint32_t, RValue* sp, const uint8_t*, VMFrame* f) {
  if (f->callDepth == 0) {
    f->pc = f->instrCount;
    return sp;
  }
  sp = VM_ReturnFromCall(f, sp, false);
  MakeReal(sp, 0.0);
  return sp;
}

RValue* DoBreak(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const int16_t code = VM_Short(w);
  if (code == -1) {  // the array-index check of the value on top (left in place)
    if (!Has(f, sp, 1)) return VM_Underflow(f, sp);
    const int32_t index = sp->i32;
    if (index < 0) {
      VM_Fail(f, "Array index must be positive");
    } else if (index > 31999) {
      VM_Fail(f, "Array index must be < %d", 32000);
    }
    return sp;
  }
  if (code != 0) return sp;
  // A breakpoint: ask the debugger to pause, then run the instruction the
  // break word stands in for. The saved word is taken first (the debugger
  // may clear the breakpoint while paused); while paused the frame shows
  // the break's own position. A step that stopped right before this
  // instruction has paused already.
  const int offset = f->OffsetOf(operand);
  uint32_t saved = 0;
  const bool known = Breakpoint_SavedWord(f->buffer, offset, &saved);
  if (!VM_DebugTakeStopMark(f->buffer, offset)) {
    --f->pc;
    f->sp = sp;
    Breakpoint_Hit(f->buffer, offset);
    ++f->pc;
  }
  if (!known) return sp;
  const VMHandler h = kVMSlotHandlers[VM_SlotOf(saved)];
  if (h == DoPopNull && VM_Opcode(saved) == OP_BREAK) return sp;  // never recurse
  return h(saved, sp, operand, f);
}

}  // namespace kv
