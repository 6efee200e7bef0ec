// The engine containers used by the world model (and CHash by the
// data-structure map): CHash, the intrusive link list and the block pool.
#include "engine/core/chash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/link_list.h"

namespace kv {
namespace {

struct Tracked {
  static int destroyed;
  int id;
  explicit Tracked(int i) : id(i) {}
  ~Tracked() { ++destroyed; }
};
int Tracked::destroyed = 0;

TEST(CHashTest, InsertFindDeleteAndIterationOrder) {
  CHash<Tracked> hash(2);  // 4 buckets: keys 1, 5 and 9 share bucket 1
  Tracked a(1), b(5), c(9), d(2);
  for (Tracked* t : {&a, &b, &c, &d}) hash.Insert(t->id, t);
  EXPECT_EQ(hash.Count(), 4);
  EXPECT_EQ(hash.Find(5), &b);
  EXPECT_EQ(hash.Find(13), nullptr);

  std::vector<int> order;
  hash.ForEach([&order](int32_t key, Tracked*) { order.push_back(key); });
  EXPECT_EQ(order, (std::vector<int>{1, 5, 9, 2}));  // bucket order, then insertion order

  EXPECT_TRUE(hash.Delete(5));
  EXPECT_FALSE(hash.Delete(5));
  EXPECT_EQ(hash.Find(9), &c);
  EXPECT_TRUE(hash.Delete(9));  // the tail of its bucket
  EXPECT_TRUE(hash.Delete(1));
  EXPECT_EQ(hash.Count(), 1);
  hash.Insert(13, &a);  // the emptied bucket links correctly again
  EXPECT_EQ(hash.Find(13), &a);
  EXPECT_EQ(hash.Find(-3), nullptr);  // negative keys map to a bucket too
}

TEST(CHashTest, ValueModesOfDeleteAndClear) {
  Tracked::destroyed = 0;
  CHash<Tracked> hash(4);
  hash.Insert(1, new Tracked(1));
  alignas(Tracked) unsigned char storage[sizeof(Tracked)];
  hash.Insert(2, new (storage) Tracked(2));
  hash.Insert(3, new Tracked(3));
  EXPECT_TRUE(hash.Delete(1, CHASH_DELETE_VALUE));
  EXPECT_TRUE(hash.Delete(2, CHASH_DESTROY_VALUE));  // destructor only: storage stays ours
  EXPECT_EQ(Tracked::destroyed, 2);
  hash.Clear(CHASH_DELETE_VALUE);
  EXPECT_EQ(Tracked::destroyed, 3);
  EXPECT_EQ(hash.Count(), 0);
  EXPECT_FALSE(hash.Begin().Valid());
}

// Positions as the data-structure map uses them: a bucket count that is not
// a power of two, lookup with a value test, removal in place, both walks and
// DeleteAll's order.
TEST(CHashTest, PositionsFindIfRemoveAndDeleteAllOrder) {
  CHash<Tracked> hash(CHashBuckets{3});  // mask 2: keys land in buckets 0 and 2 only
  EXPECT_EQ(hash.BucketCount(), 3);
  Tracked a(5), b(2), c(4), d(7), e(5);
  for (Tracked* t : {&a, &b, &c, &d, &e}) hash.Insert(t->id, t);

  const auto walk = [&hash] {
    std::vector<Tracked*> forward, backward;
    for (auto it = hash.Begin(); it.Valid(); it = hash.Next(it)) forward.push_back(hash.ElementAt(it));
    for (auto it = hash.Last(); it.Valid(); it.Previous()) backward.insert(backward.begin(), it.Value());
    EXPECT_EQ(forward, backward);
    return forward;
  };
  EXPECT_EQ(walk(), (std::vector<Tracked*>{&a, &c, &e, &b, &d}));  // bucket 0, then bucket 2

  const auto second = hash.FindIf(5, [&e](Tracked* t) { return t == &e; });
  ASSERT_TRUE(second.Valid());
  EXPECT_EQ(second.Value(), &e);
  EXPECT_FALSE(hash.FindIf(5, [](Tracked*) { return false; }).Valid());
  EXPECT_FALSE(hash.FindIf(9, [](Tracked*) { return true; }).Valid());  // same bucket, other key
  hash.Remove(second);
  hash.Remove(hash.FindIf(5, [](Tracked*) { return true; }));  // the head of its bucket
  EXPECT_EQ(hash.Count(), 3);
  EXPECT_EQ(walk(), (std::vector<Tracked*>{&c, &b, &d}));
  EXPECT_FALSE(hash.Next(hash.Previous(hash.Begin())).Valid());  // off the front stays off

  std::vector<Tracked*> disposed;
  hash.DeleteAll([&](Tracked* t) {
    disposed.push_back(t);
    EXPECT_EQ(hash.Find(t->id), nullptr);  // its node is gone first
  });
  EXPECT_EQ(disposed, (std::vector<Tracked*>{&b, &d, &c}));  // last bucket first, each head to tail
  EXPECT_EQ(hash.Count(), 0);
  EXPECT_FALSE(hash.Last().Valid());
  EXPECT_EQ(CHash<Tracked>(CHashBuckets{-4}).BucketCount(), 1);
}

// Beyond two nodes per bucket lookups go through the index; what they find
// must stay what the bucket walk finds (first node of a key, in insertion
// order; FindIf's first passing node), and the iteration order must not
// change. Random inserts (keys repeat and collide), deletes and removals
// against a model of the buckets.
TEST(CHashTest, IndexFindsWhatTheBucketsHold) {
  struct Entry {
    int32_t key;
    Tracked* value;
  };
  CHash<Tracked> hash(2);  // 4 buckets: indexed from 9 nodes on
  std::vector<std::vector<Entry>> model(4);
  std::vector<std::unique_ptr<Tracked>> values;
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  auto key = [&] {
    const uint32_t r = next() % 8;
    if (r < 3) return static_cast<int32_t>(next() % 16);                     // few keys, many repeats
    if (r < 5) return static_cast<int32_t>((next() % 8) << 24);              // only high bits differ
    return static_cast<int32_t>(next());
  };
  auto modelFirst = [&](int32_t k, auto&& match) -> Tracked* {
    for (const Entry& e : model[static_cast<uint32_t>(k) & 3])
      if (e.key == k && match(e.value)) return e.value;
    return nullptr;
  };
  auto modelErase = [&](int32_t k, Tracked* v) {
    auto& b = model[static_cast<uint32_t>(k) & 3];
    for (auto it = b.begin(); it != b.end(); ++it)
      if (it->value == v) {
        b.erase(it);
        return;
      }
  };
  std::vector<int32_t> used;
  for (int step = 0; step < 3000; ++step) {
    const uint32_t op = next() % 10;
    if (op < 5 || used.empty()) {
      const int32_t k = key();
      values.push_back(std::make_unique<Tracked>(static_cast<int>(values.size())));
      hash.Insert(k, values.back().get());
      model[static_cast<uint32_t>(k) & 3].push_back({k, values.back().get()});
      used.push_back(k);
    } else if (op < 7) {
      const int32_t k = used[next() % used.size()];
      Tracked* first = modelFirst(k, [](Tracked*) { return true; });
      EXPECT_EQ(hash.Delete(k), first != nullptr);
      if (first) modelErase(k, first);
    } else {
      // The first node of the key with an odd id, removed through its position.
      const int32_t k = used[next() % used.size()];
      auto odd = [](Tracked* t) { return t->id % 2 == 1; };
      Tracked* want = modelFirst(k, odd);
      auto it = hash.FindIf(k, odd);
      ASSERT_EQ(it.Valid() ? it.Value() : nullptr, want);
      if (want) {
        hash.Remove(it);
        modelErase(k, want);
      }
    }
    if (step % 50 == 0) {
      for (int32_t k : used) ASSERT_EQ(hash.Find(k), modelFirst(k, [](Tracked*) { return true; }));
      std::vector<Tracked*> order, expected;
      hash.ForEach([&order](int32_t, Tracked* t) { order.push_back(t); });
      for (const auto& b : model)
        for (const Entry& e : b) expected.push_back(e.value);
      ASSERT_EQ(order, expected);
    }
  }
  EXPECT_TRUE(hash.Indexed());
  hash.Clear();
  EXPECT_FALSE(hash.Indexed());
  EXPECT_EQ(hash.Find(used.front()), nullptr);
}

struct Item {
  int id;
  LinkNode<Item> node{this};
};

TEST(LinkListTest, PushFrontMovesNodesBetweenLists) {
  LinkList<Item> first, second;
  Item a{1}, b{2};
  EXPECT_FALSE(a.node.IsLinked());
  EXPECT_EQ(a.node.next, &a.node);

  first.PushFront(&a.node);
  first.PushFront(&b.node);
  first.PushFront(&b.node);  // already first: unchanged
  EXPECT_EQ(first.Count(), 2);
  EXPECT_EQ(first.First()->item, &b);
  EXPECT_EQ(first.Next(first.First())->item, &a);
  EXPECT_EQ(first.Next(&a.node), nullptr);

  second.PushFront(&a.node);  // leaves the first list
  EXPECT_EQ(first.Count(), 1);
  EXPECT_EQ(second.First()->item, &a);
  EXPECT_EQ(a.node.owner, &second);

  first.PushFront(&a.node);  // back, in front of b
  EXPECT_EQ(first.First()->item, &a);
  EXPECT_TRUE(second.Empty());
  {
    Item temporary{3};
    first.PushBack(&temporary.node);
    EXPECT_EQ(first.Last()->item, &temporary);
  }  // its node unlinks itself when it goes away
  EXPECT_EQ(first.Count(), 2);
  first.Clear();
  EXPECT_FALSE(a.node.IsLinked());
  EXPECT_EQ(a.node.next, &a.node);
}

TEST(BlockPoolTest, BlocksOfZeroedRecords) {
  BlockPool pool(10);
  EXPECT_EQ(pool.BlockCount(), 1);
  EXPECT_EQ(pool.RecordBytes(), 152u);
  auto* record = static_cast<unsigned char*>(pool.Record(0, 9));
  ASSERT_NE(record, nullptr);
  for (size_t i = 0; i < 152; ++i) ASSERT_EQ(record[i], 0) << i;
  std::memset(record, 0xAB, 152);

  for (int i = 0; i < 9; ++i) pool.AddBlock();
  EXPECT_EQ(pool.BlockCount(), 10);
  EXPECT_EQ(pool.Record(0, 9), record) << "blocks never move";
  EXPECT_EQ(static_cast<char*>(pool.Record(3, 1)) - static_cast<char*>(pool.Block(3)), 152);
  EXPECT_EQ(pool.Record(10, 0), nullptr);
  EXPECT_EQ(pool.Record(0, 10), nullptr);
  EXPECT_EQ(BlockPool(0).RecordsPerBlock(), 1);
}

}  // namespace
}  // namespace kv
