#include "engine/world/instance_pool.h"

#include <sys/mman.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/world/instance.h"

namespace kv {
namespace {

constexpr size_t kSlabBytes = size_t{2} << 20;
constexpr size_t kLine = 64;
constexpr size_t kSlotBytes = (sizeof(CInstance) + kLine - 1) / kLine * kLine;
// The slab's own record takes the first lines; slots fill the rest.
constexpr size_t kMaxSlots = kSlabBytes / kSlotBytes;
constexpr size_t kWords = (kMaxSlots + 63) / 64;
constexpr size_t kHeaderBytes = ((kWords + 2) * 8 + kLine - 1) / kLine * kLine;
constexpr size_t kSlots = (kSlabBytes - kHeaderBytes) / kSlotBytes;

// At the start of every slab: which slots are free (bit set), how many,
// the lowest word with a free slot and the slab's place in the pool.
struct Slab {
  uint64_t freeBits[kWords];
  uint32_t freeCount;
  uint32_t firstWord;
  uint64_t index;

  char* Slot(size_t i) { return reinterpret_cast<char*>(this) + kHeaderBytes + i * kSlotBytes; }
};
static_assert(sizeof(Slab) <= kHeaderBytes);

struct Pool {
  std::vector<Slab*> slabs;
  size_t lowest = 0;  // no slab below this one has a free slot
  size_t live = 0;
};

Pool& P() {
  static Pool pool;
  return pool;
}

Slab* NewSlab(Pool& p) {
  void* memory = std::aligned_alloc(kSlabBytes, kSlabBytes);
  if (memory == nullptr) return nullptr;
#ifdef MADV_HUGEPAGE
  madvise(memory, kSlabBytes, MADV_HUGEPAGE);  // a hint: without huge pages the slab works the same
#endif
  auto* slab = static_cast<Slab*>(memory);
  for (size_t w = 0; w < kWords; ++w) {
    const size_t first = w * 64;
    const size_t n = kSlots - first < 64 ? kSlots - first : 64;
    slab->freeBits[w] = n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
  }
  slab->freeCount = static_cast<uint32_t>(kSlots);
  slab->firstWord = 0;
  slab->index = p.slabs.size();
  p.slabs.push_back(slab);
  return slab;
}

}  // namespace

void* InstancePool_Allocate(size_t bytes) {
  if (bytes > kSlotBytes) return ::operator new(bytes);
  // The free slot of lowest address: after many instances are freed, the
  // next ones are laid out in the order they are made again.
  Pool& p = P();
  while (p.lowest < p.slabs.size() && p.slabs[p.lowest]->freeCount == 0) ++p.lowest;
  Slab* slab = p.lowest < p.slabs.size() ? p.slabs[p.lowest] : NewSlab(p);
  if (slab == nullptr) throw std::bad_alloc();
  while (slab->freeBits[slab->firstWord] == 0) ++slab->firstWord;
  uint64_t& word = slab->freeBits[slab->firstWord];
  const size_t bit = static_cast<size_t>(std::countr_zero(word));
  word &= word - 1;
  --slab->freeCount;
  ++p.live;
  return slab->Slot(slab->firstWord * 64 + bit);
}

void InstancePool_Free(void* slot, size_t bytes) {
  if (slot == nullptr) return;
  if (bytes > kSlotBytes) {
    ::operator delete(slot);
    return;
  }
  Pool& p = P();
  auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(slot) & ~(uintptr_t{kSlabBytes} - 1));
  const size_t i = static_cast<size_t>(static_cast<char*>(slot) - slab->Slot(0)) / kSlotBytes;
  const auto w = static_cast<uint32_t>(i / 64);
  slab->freeBits[w] |= uint64_t{1} << (i % 64);
  ++slab->freeCount;
  if (w < slab->firstWord) slab->firstWord = w;
  if (slab->index < p.lowest) p.lowest = slab->index;
  --p.live;
}

size_t InstancePool_LiveSlots() { return P().live; }
size_t InstancePool_Slabs() { return P().slabs.size(); }

}  // namespace kv
