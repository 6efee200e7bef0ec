// A two-dimensional R-tree (Guttman, quadratic split) over inclusive
// integer rectangles, with nodes carved from a pool of fixed-size blocks.
// The collision tree instantiates it once as
// RTree<CInstance*, int32_t, float, 6, 2>; the template keeps the
// algorithms testable on plain items.
//
//   RTree<int, int32_t, float, 6, 2> tree;          // root: an empty leaf
//   tree.InsertRect({0, 0, 15, 15}, 7);
//   tree.Search({10, 10, 20, 20}, [](int item) { ...; return true; });
//   tree.RemoveRect({0, 0, 15, 15}, 7, true);       // false: removed
//
// Areas are (maxX - minX) * (maxY - minY) in AreaT, with no +1. Two rects
// overlap when they share at least one point (bounds inclusive). Nodes come
// from the pool and go back to its free list; blocks are freed only with
// the tree. Not thread-safe; callbacks must not change the tree.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace kv {

template <typename ItemT, typename CoordT, typename AreaT, int kMaxNodes, int kMinNodes>
class RTree {
  static_assert(kMaxNodes >= 2 && kMinNodes >= 1 && kMinNodes <= kMaxNodes / 2, "bad node limits");

 public:
  struct Rect {
    CoordT minX, minY, maxX, maxY;
    bool operator==(const Rect&) const = default;
  };
  struct Node;
  struct Branch {
    Rect rect;
    Node* child;  // internal nodes
    ItemT item;   // leaves
  };
  struct Node {
    int count;  // branches in use
    int level;  // 0 for a leaf
    Branch branch[kMaxNodes];
    bool IsLeaf() const { return level == 0; }
  };

  static constexpr int kMaxBranches = kMaxNodes;
  static constexpr int kMinBranches = kMinNodes;

  explicit RTree(int poolCapacity = 1024) : poolCapacity_(std::max(1, poolCapacity)) {
    root_ = AllocNode();
    root_->level = 0;
  }
  virtual ~RTree() = default;
  RTree(const RTree&) = delete;
  RTree& operator=(const RTree&) = delete;

  // Adds a leaf entry.
  void InsertRect(const Rect& rect, ItemT item) {
    Branch b{rect, nullptr, item};
    InsertBranch(b, 0);
  }

  // Removes the leaf entry holding `item`, searching only branches whose
  // rects overlap `rect`; with `fallback`, a miss is retried with the cover
  // of the root (every entry). False when found and removed, true when not
  // found (the tree is then unchanged).
  bool RemoveRect(const Rect& rect, ItemT item, bool fallback) {
    if (!RemoveOnce(rect, item)) return false;
    if (!fallback || root_->count == 0) return true;
    return RemoveOnce(NodeCover(root_), item);
  }

  // Calls fn(item) -> bool for every leaf entry whose rect overlaps `rect`,
  // depth first in branch order; a false from fn stops the search. Returns
  // the number of overlapping entries met.
  template <typename Fn>
  int Search(const Rect& rect, Fn&& fn) const {
    int found = 0;
    SearchRec(root_, rect, found, fn);
    return found;
  }
  int Search(const Rect& rect, bool (*callback)(ItemT, void*), void* context) const {
    return Search(rect, [&](ItemT item) { return callback == nullptr || callback(item, context); });
  }

  // As Search, for the entries whose rects the segment from (x1, y1) to
  // (x2, y2) may cross (conservative: never skips a rect it crosses, may
  // report one it misses).
  template <typename Fn>
  int SearchSegment(CoordT x1, CoordT y1, CoordT x2, CoordT y2, Fn&& fn) const {
    Segment s;
    if (x1 <= x2) {
      s = {static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2)};
    } else {
      s = {static_cast<double>(x2), static_cast<double>(y2), static_cast<double>(x1), static_cast<double>(y1)};
    }
    int found = 0;
    SegmentRec(root_, s, found, fn);
    return found;
  }

  // Calls fn(item, rect) for every leaf entry.
  template <typename Fn>
  void ForEach(Fn&& fn) const {
    ForEachRec(root_, fn);
  }

  const Node* Root() const { return root_; }
  int RootLevel() const { return root_->level; }
  bool Empty() const { return root_->count == 0; }
  // Nodes handed out by the pool and not returned (tests).
  int NodesInUse() const { return nodesInUse_; }
  int PoolBlocks() const { return static_cast<int>(blocks_.size()); }

  static AreaT Area(const Rect& r) {
    return (static_cast<AreaT>(r.maxX) - static_cast<AreaT>(r.minX)) *
           (static_cast<AreaT>(r.maxY) - static_cast<AreaT>(r.minY));
  }
  static Rect Combine(const Rect& a, const Rect& b) {
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.maxX >= b.minX && b.maxX >= a.minX && a.maxY >= b.minY && b.maxY >= a.minY;
  }
  // The smallest rect holding every branch of a node with branches.
  static Rect NodeCover(const Node* node) {
    Rect r = node->branch[0].rect;
    for (int i = 1; i < node->count; ++i) r = Combine(r, node->branch[i].rect);
    return r;
  }

  // Checks the structure: levels, branch counts (every node but the root
  // holds kMinNodes..kMaxNodes), internal rects equal to their child's
  // cover. Returns the number of leaf entries, or -1 when broken (tests).
  int Validate() const { return ValidateRec(root_, root_->level, true); }

 private:
  struct Segment {
    double sx, sy, ex, ey;  // sx <= ex
  };

  // --- node pool ------------------------------------------------------------
  Node* AllocNode() {
    Node* n;
    if (!freeNodes_.empty()) {
      n = freeNodes_.back();
      freeNodes_.pop_back();
    } else {
      if (blocks_.empty() || blockUsed_ == poolCapacity_) {
        blocks_.push_back(std::make_unique<Node[]>(static_cast<size_t>(poolCapacity_)));
        blockUsed_ = 0;
      }
      n = &blocks_.back()[static_cast<size_t>(blockUsed_++)];
    }
    n->count = 0;
    n->level = -1;
    ++nodesInUse_;
    return n;
  }
  void FreeNode(Node* n) {
    freeNodes_.push_back(n);
    --nodesInUse_;
  }

  // --- insertion ---------------------------------------------------------------
  // Adds a branch at `level` (0 for items; a queued node's level for its
  // branches); a root split grows the tree by one level.
  void InsertBranch(const Branch& b, int level) {
    Node* sibling = nullptr;
    if (InsertRec(b, root_, &sibling, level)) {
      Node* newRoot = AllocNode();
      newRoot->level = root_->level + 1;
      AddBranch(Branch{NodeCover(root_), root_, ItemT{}}, newRoot, nullptr);
      AddBranch(Branch{NodeCover(sibling), sibling, ItemT{}}, newRoot, nullptr);
      root_ = newRoot;
    }
  }

  // True when `node` split; the new sibling is in *sibling.
  bool InsertRec(const Branch& b, Node* node, Node** sibling, int level) {
    if (node->level > level) {
      const int index = PickBranch(b.rect, node);
      Branch& chosen = node->branch[index];
      Node* childSibling = nullptr;
      if (!InsertRec(b, chosen.child, &childSibling, level)) {
        chosen.rect = Combine(b.rect, chosen.rect);
        return false;
      }
      chosen.rect = NodeCover(chosen.child);
      return AddBranch(Branch{NodeCover(childSibling), childSibling, ItemT{}}, node, sibling);
    }
    return AddBranch(b, node, sibling);
  }

  // The branch needing the least enlargement; then the smaller area; then
  // the earlier branch.
  static int PickBranch(const Rect& rect, const Node* node) {
    int best = 0;
    AreaT bestIncrease = 0, bestArea = 0;
    for (int i = 0; i < node->count; ++i) {
      const Rect& current = node->branch[i].rect;
      const AreaT area = Area(current);
      const AreaT increase = Area(Combine(rect, current)) - area;
      if (i == 0 || increase < bestIncrease) {
        best = i;
        bestArea = area;
        bestIncrease = increase;
      } else if (increase == bestIncrease && area < bestArea) {
        best = i;
        bestArea = area;
      }
    }
    return best;
  }

  // True when the node was full and split (sibling in *sibling).
  bool AddBranch(const Branch& b, Node* node, Node** sibling) {
    if (node->count < kMaxNodes) {
      node->branch[node->count++] = b;
      return false;
    }
    SplitNode(node, b, sibling);
    return true;
  }

  // --- quadratic split -------------------------------------------------------
  static constexpr int kSplitTotal = kMaxNodes + 1;

  struct Partition {
    Branch buffer[kSplitTotal];
    AreaT branchArea[kSplitTotal];
    int group[kSplitTotal];
    int count[2];
    Rect cover[2];
    AreaT area[2];
  };

  void Classify(Partition& p, int index, int group) {
    p.group[index] = group;
    p.cover[group] = p.count[group] == 0 ? p.buffer[index].rect : Combine(p.buffer[index].rect, p.cover[group]);
    p.area[group] = Area(p.cover[group]);
    ++p.count[group];
  }

  void SplitNode(Node* node, const Branch& incoming, Node** sibling) {
    Partition p;
    for (int i = 0; i < kMaxNodes; ++i) p.buffer[i] = node->branch[i];
    p.buffer[kMaxNodes] = incoming;
    Rect total = p.buffer[0].rect;
    for (int i = 1; i < kSplitTotal; ++i) total = Combine(total, p.buffer[i].rect);
    for (int i = 0; i < kSplitTotal; ++i) {
      p.group[i] = -1;
      p.branchArea[i] = Area(p.buffer[i].rect);
    }
    p.count[0] = p.count[1] = 0;
    p.area[0] = p.area[1] = 0;

    // Seeds: the pair wasting the most area; the first such pair wins.
    AreaT worst = -Area(total) - 1;
    int seed0 = 0, seed1 = 1;
    for (int i = 0; i < kSplitTotal - 1; ++i) {
      for (int j = i + 1; j < kSplitTotal; ++j) {
        const AreaT waste = Area(Combine(p.buffer[i].rect, p.buffer[j].rect)) - p.branchArea[i] - p.branchArea[j];
        if (waste > worst) {
          worst = waste;
          seed0 = i;
          seed1 = j;
        }
      }
    }
    Classify(p, seed0, 0);
    Classify(p, seed1, 1);

    constexpr int kLimit = kSplitTotal - kMinNodes;
    while (p.count[0] + p.count[1] < kSplitTotal && p.count[0] < kLimit && p.count[1] < kLimit) {
      AreaT biggestDiff = -1;
      int chosen = -1, betterGroup = 0;
      for (int i = 0; i < kSplitTotal; ++i) {
        if (p.group[i] != -1) continue;
        const AreaT growth0 = Area(Combine(p.buffer[i].rect, p.cover[0])) - p.area[0];
        const AreaT growth1 = Area(Combine(p.buffer[i].rect, p.cover[1])) - p.area[1];
        AreaT diff = growth1 - growth0;
        int group = 0;
        if (diff < 0) {
          diff = -diff;
          group = 1;
        }
        if (chosen < 0 || diff > biggestDiff) {
          biggestDiff = diff;
          chosen = i;
          betterGroup = group;
        } else if (diff == biggestDiff && p.count[group] < p.count[betterGroup]) {
          chosen = i;
          betterGroup = group;
        }
      }
      Classify(p, chosen, betterGroup);
    }
    if (p.count[0] + p.count[1] < kSplitTotal) {
      const int rest = p.count[0] >= kLimit ? 1 : 0;
      for (int i = 0; i < kSplitTotal; ++i)
        if (p.group[i] == -1) Classify(p, i, rest);
    }

    Node* other = AllocNode();
    other->level = node->level;
    node->count = 0;
    for (int i = 0; i < kSplitTotal; ++i) {
      Node* target = p.group[i] == 0 ? node : other;
      target->branch[target->count++] = p.buffer[i];
    }
    *sibling = other;
  }

  // --- removal ---------------------------------------------------------------------
  // False when removed.
  bool RemoveOnce(const Rect& rect, ItemT item) {
    queued_.clear();
    if (RemoveRec(rect, item, root_)) return true;
    // Most recently queued first; internal branches go back as subtrees.
    while (!queued_.empty()) {
      Node* n = queued_.back();
      queued_.pop_back();
      for (int i = 0; i < n->count; ++i) InsertBranch(n->branch[i], n->level);
      FreeNode(n);
    }
    if (root_->count == 1 && !root_->IsLeaf()) {
      Node* child = root_->branch[0].child;
      FreeNode(root_);
      root_ = child;
    }
    return false;
  }

  // False when removed below `node`.
  bool RemoveRec(const Rect& rect, ItemT item, Node* node) {
    if (!node->IsLeaf()) {
      for (int i = 0; i < node->count; ++i) {
        if (!Overlap(rect, node->branch[i].rect)) continue;
        Node* child = node->branch[i].child;
        if (RemoveRec(rect, item, child)) continue;
        if (child->count >= kMinNodes) {
          node->branch[i].rect = NodeCover(child);
        } else {
          queued_.push_back(child);
          Disconnect(node, i);
        }
        return false;
      }
      return true;
    }
    for (int i = 0; i < node->count; ++i) {
      if (node->branch[i].item == item) {
        Disconnect(node, i);
        return false;
      }
    }
    return true;
  }

  static void Disconnect(Node* node, int index) {
    node->branch[index] = node->branch[node->count - 1];
    --node->count;
  }

  // --- searches -----------------------------------------------------------------
  template <typename Fn>
  static bool SearchRec(const Node* node, const Rect& rect, int& found, Fn& fn) {
    if (!node->IsLeaf()) {
      for (int i = 0; i < node->count; ++i)
        if (Overlap(rect, node->branch[i].rect) && !SearchRec(node->branch[i].child, rect, found, fn)) return false;
      return true;
    }
    for (int i = 0; i < node->count; ++i) {
      if (!Overlap(rect, node->branch[i].rect)) continue;
      ++found;
      if (!fn(node->branch[i].item)) return false;
    }
    return true;
  }

  // Whether the segment may cross the rect [minX, maxX + 1) x [minY, maxY + 1).
  // The rect is widened by one pixel towards the minimum on both axes, so a
  // segment whose end points were floored from real ones still meets every
  // rect the real segment crosses.
  static bool MayCross(const Segment& s, const Rect& r) {
    const double minX = static_cast<double>(r.minX) - 1.0, maxX1 = static_cast<double>(r.maxX) + 1.0;
    const double minY = static_cast<double>(r.minY) - 1.0, maxY1 = static_cast<double>(r.maxY) + 1.0;
    if (!(s.sx < maxX1) || !(s.ex >= minX)) return false;
    if (!(std::min(s.sy, s.ey) < maxY1) || std::max(s.sy, s.ey) < minY) return false;
    const double dx = s.ex - s.sx;
    if (dx <= 0) return true;
    const double x0 = std::max(s.sx, minX), x1 = std::min(s.ex, maxX1);
    const double slope = (s.ey - s.sy) / dx;
    const double y0 = s.sy + slope * (x0 - s.sx);
    const double y1 = s.sy + slope * (x1 - s.sx);
    // One pixel of slack either way keeps rounding from skipping a rect.
    return std::max(y0, y1) + 1.0 >= minY && std::min(y0, y1) - 1.0 <= maxY1;
  }

  template <typename Fn>
  static bool SegmentRec(const Node* node, const Segment& s, int& found, Fn& fn) {
    if (!node->IsLeaf()) {
      for (int i = 0; i < node->count; ++i)
        if (MayCross(s, node->branch[i].rect) && !SegmentRec(node->branch[i].child, s, found, fn)) return false;
      return true;
    }
    for (int i = 0; i < node->count; ++i) {
      if (!MayCross(s, node->branch[i].rect)) continue;
      ++found;
      if (!fn(node->branch[i].item)) return false;
    }
    return true;
  }

  template <typename Fn>
  static void ForEachRec(const Node* node, Fn& fn) {
    for (int i = 0; i < node->count; ++i) {
      if (node->IsLeaf()) {
        fn(node->branch[i].item, node->branch[i].rect);
      } else {
        ForEachRec(node->branch[i].child, fn);
      }
    }
  }

  static int ValidateRec(const Node* node, int level, bool isRoot) {
    if (node->level != level || node->count < 0 || node->count > kMaxNodes) return -1;
    if (!isRoot && node->count < kMinNodes) return -1;
    if (isRoot && level > 0 && node->count < 2) return -1;
    if (node->IsLeaf()) return node->count;
    int entries = 0;
    for (int i = 0; i < node->count; ++i) {
      const Node* child = node->branch[i].child;
      if (!child || child->count == 0 || !(NodeCover(child) == node->branch[i].rect)) return -1;
      const int n = ValidateRec(child, level - 1, false);
      if (n < 0) return -1;
      entries += n;
    }
    return entries;
  }

  Node* root_ = nullptr;
  int poolCapacity_;
  std::vector<std::unique_ptr<Node[]>> blocks_;
  int blockUsed_ = 0;
  std::vector<Node*> freeNodes_;
  int nodesInUse_ = 0;
  std::vector<Node*> queued_;  // nodes cut out by a removal, to re-insert
};

}  // namespace kv
