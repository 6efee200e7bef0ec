#include "engine/core/mem_buckets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/memory.h"

namespace kv {

namespace {

struct BlockRange {
  uintptr_t start;
  uintptr_t end;  // last byte
};

BlockRange* g_table = nullptr;
size_t g_tableCount = 0;
size_t g_tableRoom = 0;
bool g_corrupt = false;

// Index of the first range whose start is above p.
size_t UpperBound(uintptr_t p) {
  size_t lo = 0, hi = g_tableCount;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (g_table[mid].start <= p)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace

bool& HeapCorruptionFlag() { return g_corrupt; }

void BlockTable_Add(void* start, size_t bytes) {
  if (g_tableCount == g_tableRoom) {
    size_t room = g_tableRoom == 0 ? 16 : g_tableRoom * 3 / 2;
    auto* grown = static_cast<BlockRange*>(std::realloc(g_table, room * sizeof(BlockRange)));
    if (grown == nullptr) OutOfMemoryHandler(room * sizeof(BlockRange));
    g_table = grown;
    g_tableRoom = room;
  }
  const auto s = reinterpret_cast<uintptr_t>(start);
  const size_t at = UpperBound(s);
  std::memmove(g_table + at + 1, g_table + at, (g_tableCount - at) * sizeof(BlockRange));
  g_table[at] = {s, s + bytes - 1};
  ++g_tableCount;
}

CBucketBase* BlockTable_Find(const void* p) {
  const auto a = reinterpret_cast<uintptr_t>(p);
  const size_t i = UpperBound(a);
  if (i == 0) return nullptr;
  const BlockRange& r = g_table[i - 1];
  if (a > r.end) return nullptr;
  // Items never lie in the block header.
  if (a < r.start + sizeof(BucketBlockHeader)) return nullptr;
  return reinterpret_cast<const BucketBlockHeader*>(r.start)->owner;
}

void BlockTable_Reset() { g_tableCount = 0; }

size_t BlockTable_Count() { return g_tableCount; }

template <size_t I, size_t B, int M>
bool CBucket<I, B, M>::AddBlock() {
  auto* raw = static_cast<uint8_t*>(std::malloc(kAllocationBytes));
  if (raw == nullptr) return false;
  std::memset(raw, kBucketFillByte, kAllocationBytes);
  auto* header = reinterpret_cast<BucketBlockHeader*>(raw);
  header->next = blocks_;
  header->owner = this;
  blocks_ = header;
  if constexpr (M == 1) BlockTable_Add(raw, kAllocationBytes);

  // First item: block + item size + 8, rounded down to the item size; the
  // system allocator's 16-byte alignment keeps it past the header.
  uintptr_t first = (reinterpret_cast<uintptr_t>(raw) + I + 8) & ~static_cast<uintptr_t>(I - 1);
  for (size_t n = 0; n < kItemsPerBlock; ++n) {
    void* item = reinterpret_cast<void*>(first + n * I);
    *static_cast<void**>(item) = free_;
    free_ = item;
  }
  freeCount_ += static_cast<int64_t>(kItemsPerBlock);
  return true;
}

template <size_t I, size_t B, int M>
void* CBucket<I, B, M>::Take(bool clear) {
  if (free_ == nullptr && !AddBlock()) return nullptr;
  void* item = free_;
  free_ = *static_cast<void**>(item);
  ++inUse_;
  --freeCount_;
  if (clear) std::memset(item, 0, I);
  return item;
}

template <size_t I, size_t B, int M>
int CBucket<I, B, M>::Check() {
  int checked = 0;
  for (void* item = free_; item != nullptr; item = *static_cast<void**>(item)) {
    const auto a = reinterpret_cast<uintptr_t>(item);
    bool inside = false;
    for (BucketBlockHeader* b = blocks_; b != nullptr; b = b->next) {
      const auto s = reinterpret_cast<uintptr_t>(b);
      if (a >= s + sizeof(BucketBlockHeader) && a + I <= s + kAllocationBytes) {
        inside = true;
        break;
      }
    }
    if (!inside) {
      g_corrupt = true;
      std::fprintf(stderr, "Memory manager: free list of the %zu-byte class is corrupt\n", I);
      std::fflush(stderr);
      std::abort();
    }
    ++checked;
  }
  return checked;
}

// The manager's size classes and the two pools of other engine code.
template class CBucket<8, 131072, 1>;
template class CBucket<16, 262144, 1>;
template class CBucket<32, 262144, 1>;
template class CBucket<64, 524288, 1>;
template class CBucket<128, 524288, 1>;
template class CBucket<256, 1048576, 1>;
template class CBucket<16384, 262144, 1>;
template class CBucket<16, 1048576, 0>;
template class CBucket<32768, 1048576, 0>;

}  // namespace kv
