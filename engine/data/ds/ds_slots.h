// Slot storage shared by the data-structure classes. Every slot of an
// allocated block always holds a valid value that the structure owns; new
// slots are real 0 (all zero bytes).
#pragma once
#include <cstdint>

#include "engine/core/value.h"
#include "engine/data/ds/ds_handles.h"

namespace kv {

// Largest slot count any structure may grow to; requests beyond it are
// refused rather than overflowing the 32-bit counts.
constexpr int32_t kDsMaxSlots = 1 << 24;

namespace ds {

// Reallocates `items` from oldCapacity to newCapacity slots. Slots dropped by
// a shrink are released; new slots are real 0.
void ResizeSlots(RValue** items, int32_t oldCapacity, int32_t newCapacity);
// Releases every slot and frees the block.
void FreeSlots(RValue** items, int32_t capacity);
// Makes `items` (of *capacity slots) a slot-for-slot copy of src's
// srcCapacity slots; *capacity becomes srcCapacity.
void CopySlots(RValue** items, int32_t* capacity, const RValue* src, int32_t srcCapacity);
// Releases what the slot holds and stores a copy of value (kind word and
// flags whole, strings and arrays by reference count).
inline void StoreCopy(RValue* slot, const RValue* value) {
  // Plain numbers into a slot that holds nothing to release: a bit copy is
  // exactly what the assignment would do.
  const uint32_t k = KindOf(value);
  if (!NeedsRelease(slot) &&
      (k == KIND_NUMBER || k == KIND_INT32 || k == KIND_INT64 || k == KIND_BOOL || k == KIND_UNDEFINED)) {
    *slot = *value;
    return;
  }
  AssignValue(slot, value);
}
// Releases what the slot holds and leaves it undefined (inline test first:
// plain numbers need no call).
inline void ReleaseSlot(RValue* slot) {
  if (NeedsRelease(slot)) ReleaseValue(slot);
  MakeUndefined(slot);
}
// A copy of value with the list and map marks cut off.
inline void CopyUnmarked(RValue* out, const RValue* value) {
  AssignValue(out, value);
  out->kind &= KIND_MASK;
}

}  // namespace ds
}  // namespace kv
