// Byte-counted stack forms over the cell stack.
#include <algorithm>

#include "engine/vm/vm_internal.h"

namespace kv {

int64_t VM_CellsForBytes(VMFrame* f, const RValue* from, int64_t bytes) {
  int64_t cells = 0;
  int64_t covered = 0;
  while (covered < bytes) {
    if (from + cells >= f->floor) return -1;
    covered += SizeOf(f, from + cells);
    ++cells;
  }
  return cells;
}

void VM_RotateItems(VMFrame* f, RValue* sp, int64_t top, int64_t next) {
  if (top <= 0 || next <= 0) return;
  uint8_t* sizes = f->stack->sizes + (sp - f->stack->cells);
  std::rotate(sp, sp + top, sp + top + next);
  std::rotate(sizes, sizes + top, sizes + top + next);
}

RValue* VM_SwapItems(VMFrame* f, RValue* sp, int itemBytes, int belowBytes, int moveBytes) {
  if (itemBytes > 0 && belowBytes > 0) {
    const int64_t top = VM_CellsForBytes(f, sp, itemBytes);
    if (top < 0) return VM_Underflow(f, sp);
    const int64_t next = VM_CellsForBytes(f, sp + top, belowBytes);
    if (next < 0) return VM_Underflow(f, sp);
    VM_RotateItems(f, sp, top, next);
  }
  if (moveBytes > 0) {
    const int64_t drop = VM_CellsForBytes(f, sp, moveBytes);
    if (drop < 0) return VM_Underflow(f, sp);
    for (int64_t i = 0; i < drop; ++i) FreeValue(&sp[i]);
    sp += drop;
  } else if (moveBytes < 0) {
    const int64_t add = (-static_cast<int64_t>(moveBytes) + 3) / 4;
    sp = VM_Reserve(f, sp, add);
    if (f->abort) return sp;
    for (int64_t i = 0; i < add; ++i) {
      --sp;
      MakeInt32(sp, 0);
      SetSize(f, sp, 4);
    }
  }
  return sp;
}

int32_t VM_KeyIndex(const RValue* key) {
  switch (KindOf(key)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      return TruncateToInt32(key->real);
    case KIND_INT32:
      return key->i32;
    case KIND_INT64:
      return static_cast<int32_t>(key->i64);
    default:
      return ValueToInt32(key);
  }
}

}  // namespace kv
