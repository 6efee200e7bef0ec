#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "engine/core/carray.h"
#include "engine/core/growable_buffer.h"
#include "engine/core/int_hash_map.h"
#include "engine/core/memory.h"
#include "engine/core/string_helpers.h"

namespace kv {
namespace {

int g_items[32];

TEST(CArray, AddGrowsByStepWhenFull) {
  cARRAY_CLASS<int> a;
  EXPECT_EQ(a.Capacity(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(a.Add(&g_items[i]), i);
  EXPECT_EQ(a.Capacity(), 8);
  EXPECT_EQ(a.Add(&g_items[8]), 8);
  EXPECT_EQ(a.Capacity(), 16);
  EXPECT_EQ(a.Count(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(a.GetAt(i), &g_items[i]);
  EXPECT_EQ(a.GetAt(9), nullptr);  // new room is null
}

TEST(CArray, AddReusesFirstEmptySlot) {
  cARRAY_CLASS<int> a;
  for (int i = 0; i < 5; ++i) a.Add(&g_items[i]);
  a.SetAt(1, nullptr);
  a.SetAt(3, nullptr);
  EXPECT_EQ(a.Add(&g_items[20]), 1);
  EXPECT_EQ(a.Add(&g_items[21]), 3);
  EXPECT_EQ(a.Add(&g_items[22]), 5);
  EXPECT_EQ(a.Count(), 6);
}

TEST(CArray, OutOfRangeIndicesAreSafe) {
  cARRAY_CLASS<int> a;
  EXPECT_EQ(a.GetAt(-1), nullptr);
  EXPECT_EQ(a.GetAt(8), nullptr);
  EXPECT_EQ(a.GetAt(INT_MAX), nullptr);
  a.SetAt(-3, &g_items[0]);  // ignored
  EXPECT_EQ(a.Count(), 0);
  // Past the capacity the array grows instead of writing out of bounds.
  a.SetAt(20, &g_items[1]);
  EXPECT_EQ(a.Capacity(), 24);
  EXPECT_EQ(a.Count(), 21);
  EXPECT_EQ(a.GetAt(20), &g_items[1]);
  EXPECT_EQ(a.GetAt(19), nullptr);
}

TEST(CArray, SetLength) {
  cARRAY_CLASS<int> a;
  for (int i = 0; i < 6; ++i) a.Add(&g_items[i]);
  a.SetLength(4);
  EXPECT_EQ(a.Capacity(), 4);
  EXPECT_EQ(a.Count(), 4);
  EXPECT_EQ(a.GetAt(3), &g_items[3]);
  a.SetLength(10);
  EXPECT_EQ(a.GetAt(3), &g_items[3]);
  EXPECT_EQ(a.GetAt(9), nullptr);
  a.SetLength(0);
  EXPECT_EQ(a.Capacity(), 0);
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(a.Add(&g_items[7]), 0);  // usable again
  EXPECT_EQ(a.Capacity(), 8);
}

TEST(IntHashMap, HashNeverEqualsTheEmptyMarker) {
  for (int32_t key : {-1, 0, 1, INT_MAX, INT_MIN, 0x7FFFFFFE}) EXPECT_NE(IntHashMapHash(key), 0u) << key;
  EXPECT_EQ(IntHashMapHash(5), 6u);
}

TEST(IntHashMap, EdgeKeysAreStoredAndKeptApart) {
  IntHashMap<int> map;
  // -1 and INT_MAX map to the empty marker under the plain hash; 5 and
  // INT_MIN + 5 share a hash.
  const int32_t keys[] = {-1, 0, INT_MAX, INT_MIN, 5, INT_MIN + 5, -2, 1};
  for (int i = 0; i < 8; ++i) map.Insert(keys[i], i * 10);
  EXPECT_EQ(map.Count(), 8);
  for (int i = 0; i < 8; ++i) {
    const int* v = map.Find(keys[i]);
    ASSERT_NE(v, nullptr) << keys[i];
    EXPECT_EQ(*v, i * 10) << keys[i];
  }
  EXPECT_EQ(map.Find(2), nullptr);
  map.Insert(-1, 99);  // replace
  EXPECT_EQ(*map.Find(-1), 99);
  EXPECT_EQ(map.Count(), 8);
  EXPECT_TRUE(map.Delete(INT_MAX));
  EXPECT_EQ(map.Find(INT_MAX), nullptr);
  EXPECT_EQ(*map.Find(-1), 99);
  EXPECT_FALSE(map.Delete(INT_MAX));
}

// Keys that share a home slot at every capacity used, mixed with inserts
// and deletes, checked against std::map.
TEST(IntHashMap, CollidingKeysMatchAReferenceMap) {
  IntHashMap<int64_t> map;
  std::map<int32_t, int64_t> ref;
  uint32_t rng = 12345;
  auto next = [&rng] { return rng = rng * 1664525u + 1013904223u; };
  for (int step = 0; step < 20000; ++step) {
    const uint32_t r = next();
    int32_t key = static_cast<int32_t>((r >> 8) % 300) * 4096 - 1;  // all share home slots
    if (r & 1) key ^= INT_MIN;                                      // same hash, other key
    if ((r >> 3) % 3 == 0) {
      EXPECT_EQ(map.Delete(key), ref.erase(key) == 1);
    } else {
      map.Insert(key, step);
      ref[key] = step;
    }
  }
  EXPECT_EQ(map.Count(), static_cast<int>(ref.size()));
  for (const auto& [k, v] : ref) {
    const int64_t* got = map.Find(k);
    ASSERT_NE(got, nullptr) << k;
    EXPECT_EQ(*got, v);
  }
  int seen = 0;
  map.ForEach([&](int32_t k, int64_t& v) {
    ++seen;
    EXPECT_EQ(ref.at(k), v);
  });
  EXPECT_EQ(seen, map.Count());
}

TEST(IntHashMap, HoldsOwningValues) {
  IntHashMap<std::string> map(1);
  for (int i = 0; i < 100; ++i) map.Insert(i * 7, std::string(40, static_cast<char>('a' + i % 26)));
  for (int i = 0; i < 100; i += 2) map.Delete(i * 7);
  for (int i = 1; i < 100; i += 2) EXPECT_EQ(*map.Find(i * 7), std::string(40, static_cast<char>('a' + i % 26)));
  EXPECT_EQ(map.Count(), 50);
}

TEST(GrowableBuffer, AppendsAndGrows) {
  GrowableBuffer b;
  b.AppendFormat("%s=%d;", "a", 1);
  EXPECT_STREQ(b.data, "a=1;");
  EXPECT_EQ(b.used, 4);
  EXPECT_EQ(b.capacity, 24);  // 3/2 of 16
  // An argument far longer than the format still fits in one call.
  const std::string longText(5000, 'z');
  Console_Printf(&b, "[%s]", longText.c_str());
  EXPECT_EQ(std::string(b.data), "a=1;[" + longText + "]");
  EXPECT_EQ(b.used, 5006);
  EXPECT_GT(b.capacity, b.used);
  b.Free();
  EXPECT_EQ(b.data, nullptr);
  EXPECT_EQ(b.used, 0);
  EXPECT_EQ(b.capacity, 0);
}

TEST(GrowableBuffer, ReserveRule) {
  GrowableBuffer b;
  b.Reserve(100);
  EXPECT_EQ(b.capacity, 150);
  b.used = 140;
  std::memset(b.data, 'x', 140);
  b.data[140] = '\0';
  b.Reserve(10);  // 3/2 of 150 = 225 beats 3/2 of 150
  EXPECT_EQ(b.capacity, 225);
  b.Reserve(300);  // 3/2 of (140 + 300) = 660
  EXPECT_EQ(b.capacity, 660);
  EXPECT_EQ(std::string(b.data), std::string(140, 'x'));
}

TEST(SetTrimmedString, Cases) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: slot stays null
  } cases[] = {
      {"  abc \t", "abc"}, {"   ", ""}, {nullptr, nullptr}, {"x", "x"}, {"\n\r a b \x01", "a b"},
      {"", ""},          {"\xC3\xA9 ", "\xC3\xA9"},
  };
  char* slot = nullptr;
  for (const Case& c : cases) {
    SetTrimmedString(&slot, c.in);
    if (c.out == nullptr) {
      EXPECT_EQ(slot, nullptr);
    } else {
      ASSERT_NE(slot, nullptr);
      EXPECT_STREQ(slot, c.out);
    }
  }
  SetTrimmedString(&slot, nullptr);
  EXPECT_EQ(slot, nullptr);
}

TEST(WideToNarrow, TakesLowBytes) {
  char* s = WideToNarrow(L"Ab\u00e9\u0141");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::strlen(s), 4u);
  EXPECT_EQ(static_cast<unsigned char>(s[2]), 0xE9);
  EXPECT_EQ(static_cast<unsigned char>(s[3]), 0x41);
  MemFree(s);
  EXPECT_EQ(WideToNarrow(nullptr), nullptr);
}

}  // namespace
}  // namespace kv
