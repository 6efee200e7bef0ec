#include "engine/data/ds/ds_slots.h"

#include <cstring>

#include "engine/core/memory.h"

namespace kv::ds {

void ResizeSlots(RValue** items, int32_t oldCapacity, int32_t newCapacity) {
  if (newCapacity < 0) newCapacity = 0;
  for (int32_t i = newCapacity; i < oldCapacity; ++i) ReleaseSlot(&(*items)[i]);
  if (newCapacity == 0) {
    if (*items != nullptr) MemFree(*items);
    *items = nullptr;
    return;
  }
  const size_t bytes = static_cast<size_t>(newCapacity) * sizeof(RValue);
  void* p = *items ? KV_REALLOC(*items, bytes) : KV_ALLOC(bytes);
  *items = static_cast<RValue*>(p);
  if (newCapacity > oldCapacity) {
    std::memset(static_cast<void*>(*items + oldCapacity), 0,
                static_cast<size_t>(newCapacity - oldCapacity) * sizeof(RValue));
  }
}

void FreeSlots(RValue** items, int32_t capacity) { ResizeSlots(items, capacity, 0); }

void CopySlots(RValue** items, int32_t* capacity, const RValue* src, int32_t srcCapacity) {
  ResizeSlots(items, *capacity, srcCapacity);
  *capacity = srcCapacity;
  for (int32_t i = 0; i < srcCapacity; ++i) StoreCopy(&(*items)[i], &src[i]);
}

}  // namespace kv::ds
