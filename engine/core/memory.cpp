#include "engine/core/memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/console.h"
#include "engine/core/mem_buckets.h"
#include "engine/core/threads.h"
#include "platform/os/message_box.h"

namespace kv {

namespace {

constexpr uint32_t kMarkerA = 0xDEADC0DEu;
constexpr uint32_t kMarkerB = 0xBAADB00Bu;
constexpr size_t kHeaderBytes = 16;
constexpr uint32_t kInteriorFlag = 0x80000000u;
constexpr uint32_t kInteriorLimit = 8192;

struct BigHeader {
  uint32_t size;
  uint32_t markerA;
  uint32_t markerB;
  uint32_t zero;
};
static_assert(sizeof(BigHeader) == kHeaderBytes);

// The lock outlives every static destructor: blocks may be freed at exit.
Mutex& ManagerLock() {
  alignas(Mutex) static unsigned char storage[sizeof(Mutex)];
  static Mutex* lock = new (storage) Mutex("MemoryManagerMutex");
  return *lock;
}

bool g_started = false;
bool g_bucketsReady = false;
int64_t g_bytesInUse = 0;
int64_t g_bigBlocks = 0;

constinit CBucket<8, 131072, 1> g_c8;
constinit CBucket<16, 262144, 1> g_c16;
constinit CBucket<32, 262144, 1> g_c32;
constinit CBucket<64, 524288, 1> g_c64;
constinit CBucket<128, 524288, 1> g_c128;
constinit CBucket<256, 1048576, 1> g_c256;
constinit CBucket<16384, 262144, 1> g_c16384;

CBucketBase* const g_allBuckets[] = {&g_c8, &g_c16, &g_c32, &g_c64, &g_c128, &g_c256, &g_c16384};

void* TakeFromClass(size_t size, bool clear, bool* served) {
  *served = true;
  if (size <= 8) return g_c8.Take(clear);
  if (size <= 16) return g_c16.Take(clear);
  if (size <= 32) return g_c32.Take(clear);
  if (size <= 64) return g_c64.Take(clear);
  if (size <= 128) return g_c128.Take(clear);
  if (size <= 256) return g_c256.Take(clear);
  if (size == 16384) return g_c16384.Take(clear);
  *served = false;
  return nullptr;
}

// Reads the words before a pointer that may not be ours (a block from the
// system allocator always has its own header there).
__attribute__((no_sanitize("address", "thread"))) bool HasBigHeader(const void* p) {
  const auto* h = reinterpret_cast<const BigHeader*>(static_cast<const uint8_t*>(p) - kHeaderBytes);
  return h->markerA == kMarkerA && h->markerB == kMarkerB;
}

__attribute__((no_sanitize("address", "thread"))) bool IsInteriorPointer(const void* p) {
  uint32_t word;
  std::memcpy(&word, static_cast<const uint8_t*>(p) - 4, 4);
  if ((word & kInteriorFlag) == 0) return false;
  const uint32_t back = word & ~kInteriorFlag;
  if (back >= kInteriorLimit || back < kHeaderBytes) return false;
  return HasBigHeader(static_cast<const uint8_t*>(p) - back);
}

BigHeader* HeaderOf(void* p) {
  return reinterpret_cast<BigHeader*>(static_cast<uint8_t*>(p) - kHeaderBytes);
}

CBucketBase* ClassOf(const void* p) { return g_bucketsReady ? BlockTable_Find(p) : nullptr; }

void OnNewFailure() { OutOfMemoryHandler(0); }

struct StartManager {
  StartManager() { InstallOutOfMemoryHandler(); }
} g_startManager;

}  // namespace

void InstallOutOfMemoryHandler() {
  std::set_new_handler(&OnNewFailure);
  MutexLock lock(ManagerLock());
  g_started = true;
}

bool MemManagerStarted() {
  MutexLock lock(ManagerLock());
  return g_started;
}

void OutOfMemoryHandler(size_t size) {
  if (!GetConsoleSettings().headless && MainWindowExists()) {
    ShowMessageBox("Fatal Memory Error", "Out of Memory!", MessageBoxIcon::Error, MessageBoxButtons::Ok);
  }
  std::fprintf(stderr, "Out of Memory allocating %zu bytes\n", size);
  std::fflush(nullptr);
  std::_Exit(-1);
}

void* MemAlloc(size_t size, const char* file, int line, bool clear) {
  if (size == 0) return nullptr;
  return MemAllocBlock(size, file, line, clear);
}

void* MemAllocBlock(size_t size, const char* file, int line, bool clear) {
  MutexLock lock(ManagerLock());
  if (g_started) {
    if (!g_bucketsReady) {
      BlockTable_Reset();
      for (CBucketBase* b : g_allBuckets) b->Reset();
      g_bucketsReady = true;
    }
    bool served = false;
    void* item = TakeFromClass(size, clear, &served);
    if (served) {
      if (item == nullptr) OutOfMemoryHandler(size);
      return item;
    }
  }
  if (size > 0xFFFFFFFFull - kHeaderBytes) return nullptr;
  void* raw = clear ? std::calloc(1, size + kHeaderBytes) : std::malloc(size + kHeaderBytes);
  if (raw == nullptr) OutOfMemoryHandler(size);
  auto* h = static_cast<BigHeader*>(raw);
  h->size = static_cast<uint32_t>(size);
  h->markerA = kMarkerA;
  h->markerB = kMarkerB;
  h->zero = 0;
  g_bytesInUse += static_cast<int64_t>(size);
  ++g_bigBlocks;
  return static_cast<uint8_t*>(raw) + kHeaderBytes;
}

void MemFree(void* p) {
  if (p == nullptr) return;
  MutexLock lock(ManagerLock());
  if (CBucketBase* bucket = ClassOf(p)) {
    if (bucket->GiveBack(p)) return;
  }
  if (HasBigHeader(p)) {
    BigHeader* h = HeaderOf(p);
    g_bytesInUse -= h->size;
    --g_bigBlocks;
    h->markerA = 0;
    h->markerB = 0;
    std::free(h);
    return;
  }
  if (IsInteriorPointer(p)) return;
  std::free(p);
}

size_t MemBlockSize(const void* p) {
  if (p == nullptr) return 0;
  MutexLock lock(ManagerLock());
  if (CBucketBase* bucket = ClassOf(p)) return bucket->ItemSize();
  if (HasBigHeader(p)) return reinterpret_cast<const BigHeader*>(static_cast<const uint8_t*>(p) - kHeaderBytes)->size;
  return 0;
}

void* MemRealloc(void* p, size_t size, const char* file, int line) {
  if (p == nullptr) {
    if (size == 0) return nullptr;
    return MemAllocBlock(size, file, line, true);
  }
  size_t oldSize = 0;
  {
    MutexLock lock(ManagerLock());
    if (CBucketBase* bucket = ClassOf(p)) {
      oldSize = bucket->ItemSize();
    } else if (HasBigHeader(p)) {
      oldSize = HeaderOf(p)->size;
    } else if (IsInteriorPointer(p)) {
      oldSize = SIZE_MAX;
    } else {
      RuntimeConsole().Output("Why are we reallocing a block that we didn't alloc?!\n");
      std::fprintf(stderr, "Why are we reallocing a block that we didn't alloc?!\n");
      std::fflush(nullptr);
      std::abort();
    }
  }
  // Size 0 releases the block (checked first so that it is not swallowed
  // by the "already big enough" rule below).
  if (size == 0) {
    if (oldSize != SIZE_MAX) MemFree(p);
    return nullptr;
  }
  if (oldSize >= size) return p;
  void* fresh = MemAllocBlock(size, file, line, true);
  if (fresh == nullptr) return nullptr;
  std::memcpy(fresh, p, oldSize < size ? oldSize : size);
  MemFree(p);
  return fresh;
}

void* MemReallocRef(void** slot, size_t size, const char* file, int line) {
  *slot = MemRealloc(*slot, size, file, line);
  return *slot;
}

bool MemIsBigBlock(const void* p) {
  if (p == nullptr) return false;
  MutexLock lock(ManagerLock());
  if (ClassOf(p) != nullptr) return false;
  return HasBigHeader(p) || IsInteriorPointer(p);
}

int64_t MemBytesInUse() {
  MutexLock lock(ManagerLock());
  return g_bytesInUse;
}

int64_t MemBigBlockCount() {
  MutexLock lock(ManagerLock());
  return g_bigBlocks;
}

void MemDumpTotal() {
  const int64_t bytes = MemBytesInUse();
  DebugConsole().Output("Total memory used = %d(0x%08lx) bytes\n", static_cast<int>(bytes),
                        static_cast<unsigned long>(bytes));
}

int MemCheckHeap() {
  MutexLock lock(ManagerLock());
  if (!g_bucketsReady) return 0;
  int total = 0;
  for (CBucketBase* b : g_allBuckets) total += b->Check();
  return total;
}

void* Code_MemAlloc(size_t size, const char* file, int line) { return MemAlloc(size, file, line, false); }

void* Code_MemRealloc(void* p, size_t size, const char* file, int line) {
  return MemRealloc(p, size, file, line);
}

void Code_MemFree(void* p) { MemFree(p); }

void VM_MemFree(void* p) { MemFree(p); }

}  // namespace kv
