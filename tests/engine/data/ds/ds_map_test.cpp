// The map class: lookup by hash then by comparison, bucket-order iteration.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>
#include <map>

#include "engine/core/value_hash.h"
#include "engine/data/ds/ds_map.h"
#include "tests/engine/data/ds/ds_test_support.h"

namespace kv::test {
namespace {

using DsMapTest = DsTest;

TEST_F(DsMapTest, NumericKeysOfEqualValueAreOneKeyButSignedZerosAreTwo) {
  CDS_Map m;
  EXPECT_TRUE(m.Add(V(1.0), V("real")));
  EXPECT_FALSE(m.Add(V(Val::Int32(1)), V("int32")));
  EXPECT_FALSE(m.Add(V(Val::Int64(1)), V("int64")));
  EXPECT_EQ(m.Size(), 1);
  EXPECT_EQ(Val::Of(&m.Find(V(Val::Int32(1)))->value).str(), "real");

  EXPECT_TRUE(m.Add(V(0.0), V("zero")));
  EXPECT_FALSE(m.Exists(V(-0.0)));
  EXPECT_TRUE(m.Add(V(-0.0), V("minus zero")));
  EXPECT_EQ(m.Size(), 3);
  EXPECT_EQ(Val::Of(&m.Find(V(-0.0))->value).str(), "minus zero");

  EXPECT_FALSE(m.Exists(V("1")));  // the string 1 is another key
}

TEST_F(DsMapTest, SetReplacesTheStoredKeyAndReportsTheOldValue) {
  CDS_Map m;
  m.Add(V(1.0), V("a"));
  Val old;
  m.Set(V(Val::Int32(1)), V("b"), &old.v);
  EXPECT_EQ(old.str(), "a");
  ASSERT_EQ(m.Size(), 1);
  EXPECT_EQ(m.FindFirst()->key.kind, KIND_INT32);
  EXPECT_EQ(Val::Of(&m.FindFirst()->value).str(), "b");
  Val added;
  m.Set(V("new"), V(5), &added.v);
  EXPECT_EQ(added.real(), 5);
  EXPECT_TRUE(m.Replace(V("new"), V(6)));
  EXPECT_FALSE(m.Replace(V("other"), V(7)));
  EXPECT_EQ(m.Size(), 3);
  EXPECT_TRUE(m.Delete(V("other")));
  EXPECT_FALSE(m.Delete(V("other")));
  EXPECT_EQ(m.Size(), 2);
}

TEST_F(DsMapTest, NearKeysAreFoundOnlyByTheScanningWalks) {
  CDS_Map m;
  for (int i = 0; i < 40; ++i) m.Add(V(i), V(i));
  m.Add(V(0.3), V("a"));
  const double near = 0.1 + 0.2;  // 0.30000000000000004: equal under the precision
  EXPECT_EQ(m.Find(V(near)), nullptr);
  EXPECT_FALSE(m.Exists(V(near)));
  // The walks compare every key, so they locate 0.3 from the near key.
  MapEntry* exact = m.Find(V(0.3));
  ASSERT_NE(exact, nullptr);
  MapEntry* next = m.FindNext(&exact->key);
  MapEntry* previous = m.FindPrevious(&exact->key);
  ASSERT_TRUE(next != nullptr || previous != nullptr);
  EXPECT_EQ(m.FindNext(V(near)), next);
  EXPECT_EQ(m.FindPrevious(V(near)), previous);
}

// Reals 0, 1, 2, ... grouped by bucket (hash & 255).
std::map<uint32_t, std::vector<double>> KeysByBucket(int n) {
  std::map<uint32_t, std::vector<double>> out;
  for (int i = 0; i < n; ++i) {
    RValue k;
    MakeReal(&k, i);
    out[Value_Hash(&k) & 255u].push_back(i);
  }
  return out;
}

TEST_F(DsMapTest, IterationRunsInBucketOrderThenInsertionOrder) {
  const auto buckets = KeysByBucket(4000);
  // A bucket with two keys, and a lower bucket with one.
  auto shared = buckets.end();
  for (auto it = std::next(buckets.begin()); it != buckets.end(); ++it) {
    if (it->second.size() >= 2) {
      shared = it;
      break;
    }
  }
  ASSERT_NE(shared, buckets.end());
  const double lower = buckets.begin()->second[0];
  const double a = shared->second[1];  // inserted first
  const double b = shared->second[0];

  CDS_Map m;
  m.Add(V(a), V(1));
  m.Add(V(b), V(2));
  m.Add(V(lower), V(3));
  std::vector<double> order;
  for (MapEntry* e = m.FindFirst(); e != nullptr; e = m.FindNext(&e->key)) order.push_back(e->key.real);
  EXPECT_EQ(order, (std::vector<double>{lower, a, b}));
  EXPECT_EQ(m.FindLast()->key.real, b);
  EXPECT_EQ(m.FindPrevious(V(lower)), nullptr);
  EXPECT_EQ(m.FindNext(V(b)), nullptr);
  EXPECT_EQ(m.FindNext(V(-123.0)), nullptr);
  EXPECT_EQ(m.FindPrevious(V(-123.0)), nullptr);

  // The hash's own walk visits the same order.
  std::vector<double> walked;
  for (auto it = m.Hash()->Begin(); it.Valid(); it.Next()) walked.push_back(it.Value()->key.real);
  EXPECT_EQ(walked, order);
  std::vector<double> backwards;
  for (auto it = m.Hash()->Last(); it.Valid(); it.Previous()) backwards.insert(backwards.begin(), it.Value()->key.real);
  EXPECT_EQ(backwards, order);
}

// A map of thousands of keys finds them through the hash's index; the
// iteration order stays buckets in index order, each in insertion order,
// through deletions and re-additions, and repeated keys (legacy text) are
// found first-in.
TEST_F(DsMapTest, LargeMapsKeepTheBucketOrder) {
  for (const int buckets : {256, 1, 7}) {
    CDS_Map m(buckets);
    const uint32_t mask = static_cast<uint32_t>(m.BucketCount() - 1);
    std::vector<std::pair<std::string, int>> live;  // key, insertion sequence
    int sequence = 0;
    auto add = [&](const std::string& key) {
      ASSERT_TRUE(m.Add(V(key.c_str()), V(sequence)));
      live.push_back({key, sequence++});
    };
    for (int i = 0; i < 3000; ++i) add("key_" + std::to_string(i));
    for (int i = 0; i < 3000; i += 3) {
      const std::string key = "key_" + std::to_string(i);
      ASSERT_TRUE(m.Delete(V(key.c_str())));
      live.erase(std::find_if(live.begin(), live.end(), [&](const auto& e) { return e.first == key; }));
    }
    for (int i = 0; i < 3000; i += 6) add("key_" + std::to_string(i));  // back, now last in their buckets
    auto bucketOf = [&](const std::string& key) {
      RValue k;
      MakeString(&k, key.c_str());
      const uint32_t b = Value_Hash(&k) & mask;
      ClearValue(&k);
      return b;
    };
    std::stable_sort(live.begin(), live.end(),
                     [&](const auto& x, const auto& y) { return bucketOf(x.first) < bucketOf(y.first); });
    std::vector<std::string> order, expected;
    for (MapEntry* e = m.FindFirst(); e != nullptr; e = m.FindNext(&e->key)) order.push_back(Val::Of(&e->key).str());
    for (const auto& e : live) expected.push_back(e.first);
    ASSERT_EQ(order, expected) << buckets;
    for (const auto& e : live) ASSERT_EQ(m.Find(V(e.first.c_str()))->value.real, e.second) << e.first;
    EXPECT_EQ(m.Find(V("key_3")), nullptr);
    EXPECT_EQ(m.Size(), static_cast<int32_t>(live.size()));
  }
  // Repeated keys from the legacy text form: the first one filed is found.
  CDS_Map m;
  for (int i = 0; i < 2000; ++i) m.InsertUnchecked(V(i % 500), V(i));
  for (int k = 0; k < 500; ++k) ASSERT_EQ(m.Find(V(k))->value.real, k);
  EXPECT_TRUE(m.Delete(V(7)));
  EXPECT_EQ(m.Find(V(7))->value.real, 507);
}

TEST_F(DsMapTest, SizedMapsWorkWithAnyBucketCount) {
  for (int n : {1, 0, -5, 3, 1000}) {
    CDS_Map m(n);
    EXPECT_GE(m.BucketCount(), 1);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(m.Add(V(i), V(i * 2)));
    EXPECT_EQ(m.Size(), 50);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(m.Find(V(i))->value.real, i * 2) << n;
    int visited = 0;
    for (MapEntry* e = m.FindFirst(); e != nullptr; e = m.FindNext(&e->key)) ++visited;
    EXPECT_EQ(visited, 50);
  }
}

TEST_F(DsMapTest, KeysThatNeverCompareEqualAlwaysAddNewEntries) {
  CDS_Map m;
  RValue nul;
  nul.i64 = 0;
  nul.flags = 0;
  nul.kind = KIND_NULL;
  EXPECT_TRUE(m.Add(&nul, V(1)));
  EXPECT_TRUE(m.Add(&nul, V(2)));
  EXPECT_FALSE(m.Exists(&nul));
  EXPECT_EQ(m.Size(), 2);
}

TEST_F(DsMapTest, CopyTakesSourceEntriesAndOntoItselfKeepsThem) {
  CDS_Map src;
  src.Add(V("k"), V("v"));
  src.Add(V(2), V(3));
  CDS_Map dst(1);
  dst.Add(V("gone"), V(0));
  dst.Copy(&src);
  EXPECT_EQ(dst.Size(), 2);
  EXPECT_FALSE(dst.Exists(V("gone")));
  EXPECT_EQ(Val::Of(&dst.Find(V("k"))->value).str(), "v");
  src.Copy(&src);
  EXPECT_EQ(src.Size(), 2);
}

}  // namespace
}  // namespace kv::test
