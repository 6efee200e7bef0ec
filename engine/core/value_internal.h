// Private helpers shared by the value runtime's source files.
#pragma once
#include <cstring>

#include "engine/core/memory.h"
#include "engine/core/value.h"

#define KV_CODE_ALLOC(size) ::kv::Code_MemAlloc((size), __FILE__, __LINE__)

namespace kv {
namespace detail {

// Grows (or first allocates) a block from `oldBytes` to `newBytes` used
// bytes; the new bytes read as zero whatever the allocator does. A block the
// manager sized large enough is kept; otherwise an existing block grows by
// at least half, so that appending one item at a time stays linear.
inline void* GrowZeroed(void* p, size_t oldBytes, size_t newBytes) {
  void* q;
  if (!p) {
    q = KV_ALLOC_CLEAR(newBytes);
  } else if (MemBlockSize(p) >= newBytes) {
    q = p;
  } else {
    size_t target = oldBytes + oldBytes / 2;
    q = KV_REALLOC(p, target > newBytes ? target : newBytes);
  }
  if (q && newBytes > oldBytes) std::memset(static_cast<char*>(q) + oldBytes, 0, newBytes - oldBytes);
  return q;
}

// Moves a freshly copied temporary into `dest` (whose content was already
// released). An array left without an owner, or owned by the temporary,
// takes `dest` as owner, exactly as CopyValue(dest, ...) would at this point.
inline void MoveCopiedValue(RValue* dest, RValue* tmp) {
  *dest = *tmp;
  if (KindOf(dest) == KIND_ARRAY && dest->arr) {
    RefArray* a = dest->arr;
    if (a->owner == tmp || a->owner == nullptr) a->owner = dest;
  }
}

// Drops one reference of an array record, freeing it at the last one.
void ReleaseArrayRecord(RefArray* a);
// The record is freed: it leaves the live set (ArrayRecords_Track).
void ArrayRecords_Forget(const RefArray* a);

// Depth limits that keep hostile nesting from exhausting the machine stack.
constexpr int kMaxNestedDepth = 256;

}  // namespace detail
}  // namespace kv
