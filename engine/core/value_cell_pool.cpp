#include "engine/core/value_cell_pool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/mem_buckets.h"
#include "engine/core/memory.h"

namespace kv {

namespace {

constexpr size_t kCellBytes = sizeof(RValue);
// A link word, then the cells from the first 16-byte boundary after it.
constexpr size_t kBlockBytes = sizeof(void*) + kCellBytes + kCellBytes * ValueCellPool::kCellsPerBlock;

}  // namespace

ValueCellPool& ValueCells() {
  // Never destroyed: objects released during static destruction still give
  // their cells back to a live pool.
  static ValueCellPool* pool = new ValueCellPool;
  return *pool;
}

int ValueCellPool::FindBlock(uintptr_t a) const {
  // Last block whose first cell is at or below the address.
  auto it = std::upper_bound(blocks_.begin(), blocks_.end(), a,
                             [](uintptr_t x, const Block& b) { return x < b.first; });
  if (it == blocks_.begin()) return -1;
  --it;
  if (a >= it->end) return -1;
  return static_cast<int>(it - blocks_.begin());
}

bool ValueCellPool::Contains(const void* cell) const {
  const auto a = reinterpret_cast<uintptr_t>(cell);
  const int i = FindBlock(a);
  return i >= 0 && (a - blocks_[static_cast<size_t>(i)].first) % kCellBytes == 0;
}

void ValueCellPool::Grow() {
  void* memory = KV_ALLOC(kBlockBytes);
  if (memory == nullptr) OutOfMemoryHandler(kBlockBytes);
  std::memset(memory, kFillByte, kBlockBytes);
  const uintptr_t base = reinterpret_cast<uintptr_t>(memory) + sizeof(void*);
  const uintptr_t first = (base + kCellBytes - 1) & ~static_cast<uintptr_t>(kCellBytes - 1);
  Block block{first, first + kCellBytes * kCellsPerBlock, memory};
  // Thread the new cells onto the free list, lowest address first.
  for (int i = kCellsPerBlock - 1; i >= 0; --i) {
    void* cell = reinterpret_cast<void*>(first + kCellBytes * static_cast<uintptr_t>(i));
    *static_cast<void**>(cell) = free_;
    free_ = cell;
  }
  freeCount_ += kCellsPerBlock;
  auto at = std::upper_bound(blocks_.begin(), blocks_.end(), first,
                             [](uintptr_t x, const Block& b) { return x < b.first; });
  blocks_.insert(at, block);
}

RValue* ValueCellPool::Take() {
  if (free_ == nullptr) Grow();
  void* cell = free_;
  free_ = *static_cast<void**>(cell);
  ++inUse_;
  --freeCount_;
  return static_cast<RValue*>(cell);
}

bool ValueCellPool::Give(RValue* cell) {
  if (cell == nullptr || !Contains(cell)) return false;
  *reinterpret_cast<void**>(cell) = free_;
  free_ = cell;
  --inUse_;
  ++freeCount_;
  return true;
}

int64_t ValueCellPool::Verify() const {
  int64_t checked = 0;
  for (void* cell = free_; cell != nullptr; cell = *static_cast<void**>(cell)) {
    if (!Contains(cell)) {
      HeapCorruptionFlag() = true;
      std::fprintf(stderr, "Memory corruption: the value-cell free list holds %p, outside every block\n", cell);
      std::fflush(stderr);
      std::abort();
    }
    ++checked;
  }
  return checked;
}

void ValueCellPool::FreeAll() {
  for (const Block& b : blocks_) MemFree(b.memory);
  blocks_.clear();
  free_ = nullptr;
  inUse_ = 0;
  freeCount_ = 0;
}

}  // namespace kv
