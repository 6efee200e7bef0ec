#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/mem_buckets.h"
#include "engine/core/memory.h"

namespace kv {
namespace {

struct Totals {
  int64_t bytes = MemBytesInUse();
  int64_t blocks = MemBigBlockCount();
};

TEST(MemoryManager, IsStartedBeforeTests) { EXPECT_TRUE(MemManagerStarted()); }

TEST(MemoryManager, ZeroSizeGivesNullAndChangesNothing) {
  Totals before;
  EXPECT_EQ(KV_ALLOC(0), nullptr);
  EXPECT_EQ(MemBytesInUse(), before.bytes);
  EXPECT_EQ(MemBigBlockCount(), before.blocks);
}

// Which requests come from a size class and which are big blocks.
TEST(MemoryManager, SizeClassesAndBigBlocks) {
  struct Case {
    size_t size;
    size_t classSize;  // 0: big block
  } cases[] = {
      {1, 8},     {8, 8},     {9, 16},       {16, 16},       {17, 32},   {64, 64},    {65, 128},
      {256, 256}, {257, 0},   {16383, 0},    {16384, 16384}, {16385, 0}, {100000, 0},
  };
  for (const Case& c : cases) {
    Totals before;
    void* p = KV_ALLOC(c.size);
    ASSERT_NE(p, nullptr) << c.size;
    std::memset(p, 0xAB, c.size);  // the whole request is usable
    if (c.classSize != 0) {
      EXPECT_EQ(MemBytesInUse(), before.bytes) << c.size;
      EXPECT_EQ(MemBigBlockCount(), before.blocks) << c.size;
      EXPECT_FALSE(MemIsBigBlock(p)) << c.size;
      EXPECT_EQ(MemBlockSize(p), c.classSize) << c.size;
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.classSize, 0u) << c.size;
    } else {
      EXPECT_EQ(MemBytesInUse(), before.bytes + static_cast<int64_t>(c.size)) << c.size;
      EXPECT_EQ(MemBigBlockCount(), before.blocks + 1) << c.size;
      EXPECT_TRUE(MemIsBigBlock(p)) << c.size;
      EXPECT_EQ(MemBlockSize(p), c.size);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << c.size;
      const auto* words = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(p) - 16);
      EXPECT_EQ(words[0], c.size);
      EXPECT_EQ(words[1], 0xDEADC0DEu);
      EXPECT_EQ(words[2], 0xBAADB00Bu);
      EXPECT_EQ(words[3], 0u);
    }
    KV_FREE(p);
    EXPECT_EQ(MemBytesInUse(), before.bytes) << c.size;
    EXPECT_EQ(MemBigBlockCount(), before.blocks) << c.size;
  }
}

TEST(MemoryManager, ClearZeroesTheBlock) {
  for (size_t size : {5u, 40u, 300u, 16384u}) {
    void* dirty = KV_ALLOC(size);
    std::memset(dirty, 0x5A, size);
    KV_FREE(dirty);
    auto* p = static_cast<uint8_t*>(KV_ALLOC_CLEAR(size));
    for (size_t i = 0; i < size; ++i) ASSERT_EQ(p[i], 0) << size << " at " << i;
    KV_FREE(p);
  }
}

TEST(MemoryManager, FreedItemIsReused) {
  void* a = KV_ALLOC(24);
  KV_FREE(a);
  void* b = KV_ALLOC(30);
  EXPECT_EQ(a, b);
  KV_FREE(b);
}

TEST(MemoryManager, ReallocRules) {
  // Shrinking within the class keeps the pointer.
  auto* p = static_cast<uint8_t*>(KV_ALLOC(16));
  for (int i = 0; i < 16; ++i) p[i] = static_cast<uint8_t>(i + 1);
  EXPECT_EQ(KV_REALLOC(p, 12), p);

  // Growing moves it, copies the old bytes and zeroes the new room.
  auto* q = static_cast<uint8_t*>(KV_REALLOC(p, 17));
  ASSERT_NE(q, p);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(q[i], i + 1);
  EXPECT_EQ(q[16], 0);

  // Big block to bigger, then back down (same pointer).
  auto* big = static_cast<uint8_t*>(KV_REALLOC(q, 5000));
  EXPECT_TRUE(MemIsBigBlock(big));
  EXPECT_EQ(big[0], 1);
  EXPECT_EQ(big[4999], 0);
  EXPECT_EQ(KV_REALLOC(big, 100), big);

  // Size 0 releases the block.
  Totals before;
  EXPECT_EQ(KV_REALLOC(big, 0), nullptr);
  EXPECT_EQ(MemBytesInUse(), before.bytes - 5000);

  // Null with 0 is null; null otherwise is a new cleared block.
  EXPECT_EQ(KV_REALLOC(nullptr, 0), nullptr);
  auto* fresh = static_cast<uint8_t*>(KV_REALLOC(nullptr, 40));
  ASSERT_NE(fresh, nullptr);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(fresh[i], 0);
  void* slot = fresh;
  EXPECT_EQ(MemReallocRef(&slot, 500, __FILE__, __LINE__), slot);
  EXPECT_TRUE(MemIsBigBlock(slot));
  KV_FREE(slot);
}

TEST(MemoryManager, SystemPointerGoesBackToTheSystem) {
  Totals before;
  void* p = std::malloc(64);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(MemIsBigBlock(p));
  KV_FREE(p);  // a double free or a wrong free would trip the allocator here
  EXPECT_EQ(MemBytesInUse(), before.bytes);
  EXPECT_EQ(MemBigBlockCount(), before.blocks);
  KV_FREE(nullptr);
}

TEST(MemoryManager, InteriorPointerOfBigBlockIsRecognisedAndNotFreed) {
  auto* base = static_cast<uint8_t*>(KV_ALLOC(1024));
  // An interior pointer 64 bytes in, marked with the distance back.
  uint8_t* inner = base + 64;
  const uint32_t marker = 0x80000000u | 64u;
  std::memcpy(inner - 4, &marker, 4);
  EXPECT_TRUE(MemIsBigBlock(inner));
  Totals before;
  KV_FREE(inner);
  EXPECT_EQ(MemBigBlockCount(), before.blocks);
  EXPECT_EQ(KV_REALLOC(inner, 100000), inner);  // unlimited size: same pointer
  KV_FREE(base);
  EXPECT_EQ(MemBigBlockCount(), before.blocks - 1);
}

TEST(MemoryManager, HugeRequestGivesNull) {
  EXPECT_EQ(KV_ALLOC(size_t{0xFFFFFFFF}), nullptr);
  EXPECT_EQ(KV_ALLOC(size_t{1} << 40), nullptr);
}

TEST(MemoryManager, ManyThreadsAllocateAtOnce) {
  Totals before;
  std::vector<std::thread> workers;
  for (int t = 0; t < 8; ++t) {
    workers.emplace_back([t] {
      std::vector<void*> held;
      for (int i = 0; i < 4000; ++i) {
        const size_t size = static_cast<size_t>((i * 37 + t * 11) % 600 + 1);
        auto* p = static_cast<uint8_t*>(KV_ALLOC(size));
        p[0] = static_cast<uint8_t>(t);
        p[size - 1] = static_cast<uint8_t>(t);
        held.push_back(p);
        if (i % 3 == 0) {
          KV_FREE(held.front());
          held.erase(held.begin());
        }
      }
      for (void* p : held) KV_FREE(p);
    });
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(MemBytesInUse(), before.bytes);
  EXPECT_EQ(MemBigBlockCount(), before.blocks);
  EXPECT_GT(MemCheckHeap(), 0);
  EXPECT_FALSE(HeapCorruptionFlag());
}

TEST(MemoryManager, CodeAllocatorsGoThroughTheManager) {
  Totals before;
  void* p = Code_MemAlloc(1000, __FILE__, __LINE__);
  EXPECT_EQ(MemBytesInUse(), before.bytes + 1000);
  p = Code_MemRealloc(p, 2000, __FILE__, __LINE__);
  EXPECT_EQ(MemBytesInUse(), before.bytes + 2000);
  Code_MemFree(p);
  void* q = Code_MemAlloc(300, __FILE__, __LINE__);
  VM_MemFree(q);
  EXPECT_EQ(MemBytesInUse(), before.bytes);
}

TEST(MemoryManagerDeathTest, ForeignReallocStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  void* p = std::malloc(32);
  EXPECT_DEATH(KV_REALLOC(p, 64), "Why are we reallocing a block that we didn't alloc\\?!");
  std::free(p);
}

TEST(MemoryManagerDeathTest, OutOfMemoryEndsWithMinusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(OutOfMemoryHandler(123), ::testing::ExitedWithCode(255), "Out of Memory allocating 123 bytes");
}

}  // namespace
}  // namespace kv
