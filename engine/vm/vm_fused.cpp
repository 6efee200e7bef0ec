// Fused instructions: common runs of bytecode (operand pushes, an
// arithmetic operator and a store into a local; a comparison and a
// conditional branch) run through one handler when every operand is a
// number. Each fused handler does exactly what the instructions it covers
// would do; when an operand is anything else it runs only its first
// instruction through the ordinary handler, and the others follow one by
// one. Branches into the middle of a run find the ordinary handlers there.
#include <cmath>

#include "engine/core/globals.h"
#include "engine/core/object_base.h"
#include "engine/core/value_compare.h"
#include "engine/vm/vm_internal.h"

namespace kv {

namespace {

enum SrcKind : uint8_t { SRC_NONE, SRC_LOCAL, SRC_ARG, SRC_CONST };

// The number an operand source holds now; false when it holds anything else.
inline bool SrcNumber(const VMFrame* f, const VMFusedSrc& s, double* out) {
  switch (s.kind) {
    case SRC_CONST:
      *out = s.k;
      return true;
    case SRC_LOCAL: {
      const TWObjectBase* l = f->locals;
      if (l == nullptr || l->slots == nullptr || s.index >= l->slotCount) return false;
      const RValue* v = &l->slots[s.index];
      if (v->kind != KIND_NUMBER) return false;
      *out = v->real;
      return true;
    }
    case SRC_ARG: {
      if (s.index >= VM_ArgumentCount) return false;
      const RValue* v = &VM_Arguments[s.index];
      if (v->kind != KIND_NUMBER) return false;
      *out = v->real;
      return true;
    }
    default:
      return false;
  }
}

// The local slot a store may overwrite directly (it holds nothing to release).
inline RValue* StoreSlot(const VMFrame* f, int slot) {
  TWObjectBase* l = f->locals;
  if (l == nullptr || l->slots == nullptr || slot < 0 || slot >= l->slotCount) return nullptr;
  RValue* cell = &l->slots[slot];
  return NeedsRelease(cell) ? nullptr : cell;
}

inline double Apply(uint8_t op, double a, double c) {
  switch (op) {
    case SLOT_ADD: return a + c;
    case SLOT_SUB: return a - c;
    case SLOT_MUL: return a * c;
    default: return a / c;
  }
}

inline bool Compare(int kind, double d, double e) {
  switch (kind) {
    case 1: return d < -e;
    case 2: return d <= e;
    case 3: return -e <= d && d <= e;
    case 4: return d < -e || d > e;
    case 5: return d >= -e;
    default: return d > e;
  }
}

// A fused entry's word is its instruction number.
inline const VMFused& FusedOf(const VMFrame* f, uint32_t w) { return f->buffer->fused[w]; }

// [A][B][op][pop.v.v local.C]
RValue* FusedOpStore(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const VMFused& x = FusedOf(f, w);
  double a, c;
  RValue* dst;
  if (!SrcNumber(f, x.a, &a) || !SrcNumber(f, x.b, &c) || (dst = StoreSlot(f, x.store)) == nullptr)
    return x.original(x.word, sp, operand, f);
  MakeReal(dst, Apply(x.op, a, c));
  f->pc += 3;
  return sp;
}

// [A][B][op]: the result is pushed.
RValue* FusedOpPush(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const VMFused& x = FusedOf(f, w);
  double a, c;
  if (!SrcNumber(f, x.a, &a) || !SrcNumber(f, x.b, &c)) return x.original(x.word, sp, operand, f);
  --sp;
  MakeReal(sp, Apply(x.op, a, c));
  SetSize(f, sp, x.size);
  f->pc += 2;
  return sp;
}

// [A][B][set][bt|bf]
RValue* FusedCompareBranch(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const VMFused& x = FusedOf(f, w);
  double a, c;
  if (!SrcNumber(f, x.a, &a) || !SrcNumber(f, x.b, &c)) return x.original(x.word, sp, operand, f);
  const bool result = Compare(x.op, a - c, MathEpsilon());
  f->pc += 3;  // past the branch: the next instruction when it is not taken
  VM_CountBranch(f);
  if (f->abort) return sp;
  if (result == x.branchIfTrue) f->pc = x.target;
  return sp;
}

// [op.v.v][pop.v.v local.C] on the two numbers at the top.
RValue* FusedTopOpStore(uint32_t w, RValue* sp, const uint8_t* operand, VMFrame* f) {
  const VMFused& x = FusedOf(f, w);
  RValue* dst;
  if (!Has(f, sp, 2) || sp[0].kind != KIND_NUMBER || sp[1].kind != KIND_NUMBER ||
      (dst = StoreSlot(f, x.store)) == nullptr)
    return x.original(x.word, sp, operand, f);
  MakeReal(dst, Apply(x.op, sp[1].real, sp[0].real));
  f->pc += 1;
  return sp + 2;
}

// An operand source at instruction n: its kind and the type of the item it
// pushes (.v, .d or .i).
VMFusedSrc SourceAt(const VMBuffer* b, int n, int* itemType) {
  VMFusedSrc s;
  if (n >= b->instrCount) return s;
  const VMInstr& in = b->instrs[n];
  const uint32_t w = in.word;
  const uint8_t* operand = b->code + in.offset + 4;
  if (in.handler == FastPushLocal || in.handler == FastPushArg) {
    const uint32_t ref = VM_Load32(operand);
    s.kind = in.handler == FastPushLocal ? SRC_LOCAL : SRC_ARG;
    s.index = in.handler == FastPushLocal ? static_cast<int32_t>(ref & kRefIdMask) - kVariableIdBase
                                          : static_cast<int32_t>(ref & 0xFF);
    if (s.index < 0) s.kind = SRC_NONE;
    *itemType = VT_VAR;
  } else if (in.handler == FastPushDouble) {
    s.kind = SRC_CONST;
    s.k = VM_LoadDouble(operand);
    *itemType = VT_DOUBLE;
  } else if (in.handler == FastPushInt) {
    s.kind = SRC_CONST;
    s.k = VM_LoadI32(operand);
    *itemType = VT_INT;
  } else if (VM_Opcode(w) == OP_PUSH_IMMEDIATE || (VM_Opcode(w) == OP_PUSH && VM_Type1(w) == VT_SHORT)) {
    s.kind = SRC_CONST;
    s.k = VM_Short(w);
    *itemType = VT_INT;
  }
  return s;
}

bool IsArith(uint32_t w, int t1, int t2) {
  const int slot = VM_SlotOf(w);
  const bool arith = slot == SLOT_ADD || slot == SLOT_SUB || slot == SLOT_MUL || slot == SLOT_DIV;
  return arith && (w & 0xF00u) == 0 && VM_Opcode(w) == static_cast<uint8_t>(slot) && VM_Type1(w) == t1 &&
         VM_Type2(w) == t2 && t2 != VT_INT;  // the left operand is a number (.v or .d)
}

// A store into a local without an index: the slot, or -1.
int StoreAt(const VMBuffer* b, int n) {
  if (n >= b->instrCount || b->instrs[n].handler != FastPopLocal) return -1;
  return static_cast<int>(VM_Load32(b->code + b->instrs[n].offset + 4) & kRefIdMask) - kVariableIdBase;
}

}  // namespace

void VMBuffer::Fuse() {
  if (instrCount < 2) return;
  fused = new VMFused[static_cast<size_t>(instrCount)];
  for (int n = 0; n < instrCount; ++n) {
    VMFused& x = fused[n];
    x.original = instrs[n].handler;
    x.word = instrs[n].word;
    int ta = 0, tb = 0;
    const VMFusedSrc a = SourceAt(this, n, &ta);
    if (a.kind == SRC_LOCAL || a.kind == SRC_ARG) {
      const VMFusedSrc b = SourceAt(this, n + 1, &tb);
      if (b.kind != SRC_NONE && n + 2 < instrCount) {
        const uint32_t op = instrs[n + 2].word;
        if (IsArith(op, tb, ta)) {
          x.a = a;
          x.b = b;
          x.op = static_cast<uint8_t>(VM_SlotOf(op));
          x.store = StoreAt(this, n + 3);
          x.size = (ta == VT_VAR || tb == VT_VAR) ? 16 : 8;
          instrs[n].handler = x.store >= 0 ? FusedOpStore : FusedOpPush;
          instrs[n].word = static_cast<uint32_t>(n);
          continue;
        }
        const int slot = VM_SlotOf(op);
        const int kind = static_cast<int>((op >> 8) & 0xF);
        if (slot == SLOT_SET && VM_Opcode(op) == OP_SET && kind >= 1 && kind <= 6 && VM_Type1(op) == tb &&
            VM_Type2(op) == ta && n + 3 < instrCount) {
          const uint32_t br = instrs[n + 3].word;
          if (VM_Opcode(br) == OP_BT || VM_Opcode(br) == OP_BF) {
            const int target = InstructionAt(static_cast<int64_t>(instrs[n + 3].offset) + 4 * VM_BranchWords(br));
            if (target >= 0) {
              x.a = a;
              x.b = b;
              x.op = static_cast<uint8_t>(kind);
              x.branchIfTrue = VM_Opcode(br) == OP_BT;
              x.target = target;
              instrs[n].handler = FusedCompareBranch;
              instrs[n].word = static_cast<uint32_t>(n);
              continue;
            }
          }
        }
      }
    }
    const uint32_t w = instrs[n].word;
    if (IsArith(w, VT_VAR, VT_VAR)) {
      const int store = StoreAt(this, n + 1);
      if (store >= 0) {
        x.op = static_cast<uint8_t>(VM_SlotOf(w));
        x.store = store;
        instrs[n].handler = FusedTopOpStore;
        instrs[n].word = static_cast<uint32_t>(n);
      }
    }
  }
}

void VMBuffer::Unfuse() {
  if (fused == nullptr) return;
  for (int n = 0; n < instrCount; ++n) {
    const VMHandler h = instrs[n].handler;
    if (h == FusedOpStore || h == FusedOpPush || h == FusedCompareBranch || h == FusedTopOpStore) {
      instrs[n].handler = fused[n].original;
      instrs[n].word = fused[n].word;
    }
  }
}

}  // namespace kv
