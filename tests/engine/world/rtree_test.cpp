// The R-tree on plain items: splits, removals with the fallback, node
// re-insertion, searches against brute force.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "engine/world/rtree.h"

namespace kv {
namespace {

using Tree = RTree<int, int32_t, float, 6, 2>;
using Rect = Tree::Rect;

std::vector<int> Found(const Tree& t, const Rect& r) {
  std::vector<int> out;
  t.Search(r, [&](int item) {
    out.push_back(item);
    return true;
  });
  std::sort(out.begin(), out.end());
  return out;
}

// Items of a leaf node (level 0 below the root).
std::vector<int> LeafItems(const Tree::Node* n) {
  std::vector<int> out;
  for (int i = 0; i < n->count; ++i) out.push_back(n->branch[i].item);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(RTreeTest, EmptyTreeFindsNothing) {
  Tree t;
  int calls = 0;
  EXPECT_EQ(t.Search({-100, -100, 100, 100}, [&](int) { return ++calls, true; }), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(t.RemoveRect({0, 0, 1, 1}, 5, true));  // nothing to remove
  EXPECT_EQ(t.Validate(), 0);
}

TEST(RTreeTest, SeventhEntrySplitsFromTheWidestSeeds) {
  Tree t;
  for (int k = 0; k < 7; ++k) t.InsertRect({k * 10, 0, k * 10 + 1, 1}, k);  // equal areas in a row
  ASSERT_EQ(t.RootLevel(), 1);
  const Tree::Node* root = t.Root();
  ASSERT_EQ(root->count, 2);
  const std::vector<int> kept = LeafItems(root->branch[0].child);
  const std::vector<int> moved = LeafItems(root->branch[1].child);
  // Seeds 0 and 6 waste the most; each group holds 2..5 entries.
  EXPECT_TRUE(std::count(kept.begin(), kept.end(), 0));
  EXPECT_TRUE(std::count(moved.begin(), moved.end(), 6));
  for (const auto* group : {&kept, &moved}) {
    EXPECT_GE(group->size(), 2u);
    EXPECT_LE(group->size(), 5u);
  }
  EXPECT_EQ(kept.size() + moved.size(), 7u);
  EXPECT_EQ(t.Validate(), 7);
  EXPECT_EQ(Found(t, {25, 0, 45, 0}), (std::vector<int>{3, 4}));
}

TEST(RTreeTest, StaleRectangleIsRemovedThroughTheFallback) {
  Tree t;
  for (int k = 0; k < 40; ++k) t.InsertRect({k * 5, k * 3, k * 5 + 4, k * 3 + 4}, k);
  const Rect stale{1000, 1000, 1010, 1010};
  EXPECT_TRUE(t.RemoveRect(stale, 17, false));  // not found where the caller looked
  EXPECT_EQ(t.Validate(), 40);
  EXPECT_FALSE(t.RemoveRect(stale, 17, true));
  EXPECT_EQ(t.Validate(), 39);
  EXPECT_TRUE(Found(t, {85, 51, 89, 55}).empty());
  EXPECT_TRUE(t.RemoveRect(stale, 17, true));  // gone: the tree is unchanged
  EXPECT_EQ(t.Validate(), 39);
}

TEST(RTreeTest, UnderfullNodesAreReinsertedAndTheRootShrinks) {
  Tree t;
  const int n = 30;
  for (int k = 0; k < n; ++k) t.InsertRect({k * 7, 0, k * 7 + 3, 3}, k);
  ASSERT_GE(t.RootLevel(), 1);
  std::set<int> left;
  for (int k = 0; k < n; ++k) left.insert(k);
  for (int k = 0; k < n; ++k) {
    ASSERT_FALSE(t.RemoveRect({k * 7, 0, k * 7 + 3, 3}, k, false)) << k;
    left.erase(k);
    ASSERT_EQ(t.Validate(), static_cast<int>(left.size())) << "after removing " << k;
    const std::vector<int> all = Found(t, {-10, -10, 1000, 10});
    ASSERT_EQ(all, std::vector<int>(left.begin(), left.end()));
  }
  EXPECT_EQ(t.RootLevel(), 0);
  EXPECT_EQ(t.NodesInUse(), 1);
  // Released nodes are handed out again before a new block is carved.
  for (int k = 0; k < 2000; ++k) t.InsertRect({k, k, k + 1, k + 1}, k);
  for (int k = 0; k < 2000; ++k) t.RemoveRect({k, k, k + 1, k + 1}, k, false);
  const int blocks = t.PoolBlocks();
  for (int k = 0; k < 2000; ++k) t.InsertRect({k, k, k + 1, k + 1}, k);
  EXPECT_EQ(t.PoolBlocks(), blocks);
}

// Exact: the segment meets the rect [minX, maxX + 1) x [minY, maxY + 1)
// (sampled finely; the tree's test may only be wider).
bool SegmentMeets(double x1, double y1, double x2, double y2, const Rect& r) {
  for (int s = 0; s <= 2000; ++s) {
    const double t = s / 2000.0;
    const double x = x1 + (x2 - x1) * t, y = y1 + (y2 - y1) * t;
    if (x >= r.minX && x < r.maxX + 1 && y >= r.minY && y < r.maxY + 1) return true;
  }
  return false;
}

TEST(RTreeTest, RandomisedAgainstBruteForce) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> pos(-200, 200), size(0, 30), coin(0, 3);
  for (int round = 0; round < 20; ++round) {
    Tree t;
    std::map<int, Rect> stored;  // what the tree was given
    std::map<int, Rect> actual;  // where the item "is" now (maybe stale in the tree)
    int next = 0;
    for (int step = 0; step < 400; ++step) {
      const int op = coin(rng);
      if (op < 2 || stored.empty()) {
        const int x = pos(rng), y = pos(rng);
        const Rect r{x, y, x + size(rng), y + size(rng)};
        t.InsertRect(r, next);
        stored[next] = actual[next] = r;
        ++next;
      } else if (op == 2) {
        // Move an item without telling the tree, then remove it by its new
        // rect with the fallback.
        auto it = std::next(stored.begin(), std::uniform_int_distribution<int>(0, int(stored.size()) - 1)(rng));
        const int x = pos(rng), y = pos(rng);
        actual[it->first] = Rect{x, y, x + 2, y + 2};
        ASSERT_FALSE(t.RemoveRect(actual[it->first], it->first, true));
        actual.erase(it->first);
        stored.erase(it);
      } else {
        auto it = std::next(stored.begin(), std::uniform_int_distribution<int>(0, int(stored.size()) - 1)(rng));
        ASSERT_FALSE(t.RemoveRect(it->second, it->first, false));
        actual.erase(it->first);
        stored.erase(it);
      }
      ASSERT_EQ(t.Validate(), static_cast<int>(stored.size())) << "round " << round << " step " << step;
    }
    for (int q = 0; q < 50; ++q) {
      const int x = pos(rng), y = pos(rng);
      const Rect query{x, y, x + size(rng) * 3, y + size(rng) * 3};
      std::vector<int> expected;
      for (const auto& [item, r] : stored)
        if (Tree::Overlap(query, r)) expected.push_back(item);
      EXPECT_EQ(Found(t, query), expected);
      // Segments: every rect the segment crosses is reported.
      const int x2 = pos(rng), y2 = pos(rng);
      std::set<int> met;
      t.SearchSegment(x, y, x2, y2, [&](int item) {
        met.insert(item);
        return true;
      });
      for (const auto& [item, r] : stored)
        if (SegmentMeets(x, y, x2, y2, r)) {
          EXPECT_TRUE(met.count(item)) << "segment misses item " << item;
        }
    }
  }
}

TEST(RTreeTest, SearchStopsWhenTheCallbackSaysSo) {
  Tree t;
  for (int k = 0; k < 50; ++k) t.InsertRect({0, 0, 10, 10}, k);
  int calls = 0;
  EXPECT_EQ(t.Search({5, 5, 5, 5}, [&](int) { return ++calls < 3; }), 3);
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace kv
