// Code buffers and their decoded instruction tables.
#include <cstdlib>
#include <cstring>

#include "engine/core/globals.h"
#include "engine/core/memory.h"
#include "engine/vm/vm_breakpoints.h"
#include "engine/vm/vm_internal.h"

namespace kv {

const VMHandler kVMSlotHandlers[32] = {
    DoPush,   DoPushLocal, DoPushGlobal, DoPushBuiltin, DoPushImmediate, DoPop,  DoDup,   DoConv,
    DoMul,    DoDiv,       DoRem,        DoMod,         DoAdd,           DoSub,  DoAnd,   DoOr,
    DoXor,    DoNeg,       DoNot,        DoShl,         DoShr,           DoSet,  DoBranch, DoBranchTrue,
    DoBranchFalse, DoCall, DoPushEnv,    DoPopEnv,      DoRet,           DoExit, DoPopNull, DoPopNull,
};

VMHandler VM_SpecialHandler(uint32_t w, const uint8_t* operand) {
  const int slot = VM_SlotOf(w);
  const bool hasOperand = (w & kOperandFlag) != 0;
  if (slot == SLOT_POP && VM_Type1(w) == VT_VAR && VM_Type2(w) == VT_VAR && VM_Short(w) == SCOPE_LOCAL && hasOperand) {
    const uint32_t ref = VM_Load32(operand);
    if ((ref & kRefNoIndex) && (ref & kRefInstanceInWord) && !(ref & kRefAddInstanceBase) &&
        !(ref & kRefClearConfigurable))
      return FastPopLocal;
  }
  if (slot == SLOT_PUSH && VM_Type1(w) == VT_VAR && hasOperand && !(w & kBranchForm)) {
    const uint32_t ref = VM_Load32(operand);
    const bool inWord = (ref & kRefInstanceInWord) && !(ref & kRefAddInstanceBase);
    const bool plain = inWord && (ref & kRefNoIndex);
    const bool own = (ref & kRefIdMask) >= static_cast<uint32_t>(kVariableIdBase);  // an own variable id
    if (plain && VM_Short(w) == SCOPE_LOCAL) return FastPushLocal;
    if (plain && VM_Short(w) == SCOPE_ARGUMENT && (ref & 0xFF00u) == 0) return FastPushArg;
    if (plain && VM_Short(w) == SCOPE_SELF && own) return FastPushSelf;
    if (inWord && !(ref & kRefNoIndex) && VM_Short(w) == SCOPE_LOCAL) return FastPushLocalIndexed;
  }
  if (slot == SLOT_POP && hasOperand && VM_Opcode(w) == OP_POP) {
    const uint32_t ref = VM_Load32(operand);
    const bool inWord = (ref & kRefInstanceInWord) && !(ref & kRefAddInstanceBase);
    const bool own = (ref & kRefIdMask) >= static_cast<uint32_t>(kVariableIdBase);
    if (inWord && (ref & kRefNoIndex) && VM_Short(w) == SCOPE_SELF && own && VM_Type1(w) == VT_VAR &&
        VM_Type2(w) == VT_VAR && !(ref & kRefClearConfigurable))
      return FastPopSelf;
    if (inWord && !(ref & kRefNoIndex) && VM_Short(w) == SCOPE_LOCAL && VM_Type1(w) == VT_INT &&
        VM_Type2(w) == VT_VAR && !(ref & kRefClearConfigurable))
      return FastPopLocalIndexed;
  }
  if (VM_Opcode(w) == OP_PUSH && VM_Type1(w) == VT_DOUBLE) return FastPushDouble;
  if (VM_Opcode(w) == OP_PUSH && VM_Type1(w) == VT_INT) return FastPushInt;
  if (slot == SLOT_CONV && (w & 0xF00u) == 0 && VM_TypeByte(w) == 0x52) return FastConvIntToVar;
  if (slot == SLOT_CALL && VM_Type1(w) == VT_INT && hasOperand) {
    const int32_t ref = VM_LoadI32(operand);
    if (ref >= 0 && ref < kVMScriptBase) return FastCallBuiltin;
    if (ref > kVMExtensionBase || ref == kVMScriptExecute || ref < 0) return DoCall;
    return FastCallScript;
  }
  return kVMSlotHandlers[slot];
}

VMBuffer::~VMBuffer() {
  Breakpoint_ForgetBuffer(this);  // no breakpoint outlives its code
  if (ownsCode) std::free(const_cast<uint8_t*>(code));
  std::free(instrs);
  std::free(instructionIndex);
  delete[] fused;
}

void VMBuffer::BuildHandlerTable() {
  if (instrs != nullptr) return;
  // First walk: count whole instructions; an instruction whose operand would
  // run past the end ends the code before it.
  int count = 0;
  int at = 0;
  while (at + 4 <= size) {
    const int length = VM_InstructionLength(VM_Load32(code + at));
    if (at + length > size) break;
    at += length;
    ++count;
  }
  codeEnd = at;
  const size_t words = static_cast<size_t>(size / 4) + 1;
  instrs = static_cast<VMInstr*>(std::malloc(sizeof(VMInstr) * (static_cast<size_t>(count) + 1)));
  instructionIndex = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * words));
  if (instrs == nullptr || instructionIndex == nullptr) OutOfMemoryHandler(sizeof(VMInstr) * (count + 1ull));
  for (size_t i = 0; i < words; ++i) instructionIndex[i] = -1;
  at = 0;
  for (int n = 0; n < count; ++n) {
    const uint32_t w = VM_Load32(code + at);
    instrs[n] = {VM_SpecialHandler(w, code + at + 4), w, at};
    instructionIndex[at / 4] = n;
    at += VM_InstructionLength(w);
  }
  instrs[count] = {nullptr, 0, codeEnd};
  instructionIndex[codeEnd / 4] = count;
  instrCount = count;
  Fuse();
}

int VMBuffer::InstructionAt(int64_t offset) const {
  if (offset < 0 || offset > codeEnd || (offset & 3) != 0) return -1;
  return instructionIndex[offset / 4];
}

VMBuffer* VMBuffer_Create(const uint8_t* bytes, int size, bool copy, int localCount, int argField) {
  auto* b = new VMBuffer();
  b->size = size > 0 ? (size & ~3) : 0;
  b->localCount = localCount > 0 ? localCount : 0;
  b->argField = argField;
  if (copy) {
    auto* own = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(b->size) + 4));
    if (own == nullptr) OutOfMemoryHandler(static_cast<size_t>(b->size) + 4);
    if (b->size > 0) std::memcpy(own, bytes, static_cast<size_t>(b->size));
    b->code = own;
    b->ownsCode = true;
  } else {
    b->code = bytes;
  }
  return b;
}

void VMBuffer_Free(VMBuffer* buffer) { delete buffer; }
int VMBuffer_Size(const VMBuffer* buffer) { return buffer != nullptr ? buffer->size : 0; }
const uint8_t* VMBuffer_Code(const VMBuffer* buffer) { return buffer != nullptr ? buffer->code : nullptr; }

bool VMBuffer_IsInstructionStart(VMBuffer* buffer, int offset) {
  if (buffer == nullptr || offset < 0) return false;
  buffer->BuildHandlerTable();
  const int n = buffer->InstructionAt(offset);
  return n >= 0 && n < buffer->instrCount;
}

}  // namespace kv
