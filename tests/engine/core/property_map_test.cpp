#include "engine/core/property_map.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/core/value_cell_pool.h"

namespace kv {
namespace {

TEST(PropertyMapTest, StoresEveryKeyIncludingTheOnesWhoseHashWouldBeEmpty) {
  // -1 and 0x7FFFFFFF both hash to 0 before the fix-up; INT_MIN and 0
  // differ only in the top bit.
  const int32_t keys[] = {-1, 0, 0x7FFFFFFF, INT_MIN, 1, -2};
  PropertyMap map;
  RValue cells[6];
  for (int i = 0; i < 6; ++i) map.Insert(keys[i], &cells[i]);
  EXPECT_EQ(map.Count(), 6);
  for (int i = 0; i < 6; ++i) {
    RValue** found = map.Find(keys[i]);
    ASSERT_NE(found, nullptr) << keys[i];
    EXPECT_EQ(*found, &cells[i]) << keys[i];
  }
  EXPECT_EQ(map.Find(2), nullptr);
}

TEST(PropertyMapTest, GrowsToSixteenWhenTheSixthEntryIsAdded) {
  PropertyMap map(8);
  EXPECT_EQ(map.Threshold(), 4);
  RValue cells[6];
  for (int i = 0; i < 5; ++i) map.Insert(i * 8, &cells[i]);  // all share home slot 0
  EXPECT_EQ(map.Capacity(), 8);
  map.Insert(100, &cells[5]);
  EXPECT_EQ(map.Capacity(), 16);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(map.FindValue(i * 8), &cells[i]);
  EXPECT_EQ(map.FindValue(100), &cells[5]);
}

TEST(PropertyMapTest, InsertingAPresentKeyReplacesItsValueAndKeepsTheCount) {
  PropertyMap map;
  RValue a, b;
  map.Insert(7, &a);
  map.Insert(7, &b);
  EXPECT_EQ(map.Count(), 1);
  EXPECT_EQ(map.FindValue(7), &b);
}

TEST(PropertyMapTest, ManyKeysStayFindableAgainstAReferenceMap) {
  PropertyMap map;
  std::map<int32_t, RValue*> reference;
  std::vector<RValue> cells(3000);
  uint32_t seed = 12345;
  for (size_t i = 0; i < cells.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    const auto key = static_cast<int32_t>(seed);
    map.Insert(key, &cells[i]);
    reference[key] = &cells[i];
  }
  EXPECT_EQ(map.Count(), static_cast<int>(reference.size()));
  for (const auto& [key, cell] : reference) EXPECT_EQ(map.FindValue(key), cell);
}

TEST(PropertyMapTest, GetNthAndNextVisitEveryEntryOnce) {
  PropertyMap map;
  RValue cells[10];
  for (int i = 0; i < 10; ++i) map.Insert(i * 37 - 100, &cells[i]);

  std::map<int32_t, int> seenNth;
  for (int n = 0; n < map.Count(); ++n) {
    int32_t key = 0;
    ASSERT_NE(map.GetNth(n, &key), nullptr);
    ++seenNth[key];
  }
  int32_t key = 0;
  EXPECT_EQ(map.GetNth(map.Count(), &key), nullptr);
  EXPECT_EQ(map.GetNth(-1, &key), nullptr);

  std::map<int32_t, int> seenNext;
  int cursor = 0;
  while (map.Next(&cursor, &key) != nullptr) ++seenNext[key];
  EXPECT_EQ(cursor, map.Capacity());
  EXPECT_EQ(seenNth, seenNext);
  EXPECT_EQ(seenNth.size(), 10u);
  for (const auto& [k, n] : seenNth) EXPECT_EQ(n, 1) << k;
}

TEST(ValueCellPoolTest, GivesBackOnlyItsOwnCells) {
  ValueCellPool pool;
  RValue* a = pool.Take();
  RValue* b = pool.Take();
  EXPECT_EQ(pool.BlockCount(), 1);
  EXPECT_EQ(pool.InUse(), 2);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
  EXPECT_NE(a, b);

  RValue foreign;
  EXPECT_FALSE(pool.Give(&foreign));
  EXPECT_FALSE(pool.Give(reinterpret_cast<RValue*>(reinterpret_cast<char*>(a) + 8)));  // not a cell start
  EXPECT_EQ(pool.InUse(), 2);

  EXPECT_TRUE(pool.Give(a));
  EXPECT_EQ(pool.InUse(), 1);
  EXPECT_EQ(pool.Take(), a);  // last given back, first taken
  EXPECT_EQ(pool.Verify(), pool.FreeCount());
}

TEST(ValueCellPoolTest, GrowsByWholeBlocks) {
  ValueCellPool pool;
  for (int i = 0; i < ValueCellPool::kCellsPerBlock + 1; ++i) pool.Take();
  EXPECT_EQ(pool.BlockCount(), 2);
  EXPECT_EQ(pool.InUse(), ValueCellPool::kCellsPerBlock + 1);
  EXPECT_EQ(pool.FreeCount(), ValueCellPool::kCellsPerBlock - 1);
}

TEST(ValueCellPoolDeathTest, ACorruptFreeListStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ValueCellPool pool;
        RValue* cell = pool.Take();
        pool.Give(cell);
        static RValue outside;
        *reinterpret_cast<void**>(cell) = &outside;  // the free list now leaves the blocks
        pool.Verify();
      },
      "Memory corruption");
}

}  // namespace
}  // namespace kv
