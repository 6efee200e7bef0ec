// The room's instance lists against a plain model of their rules (insertion
// walks from the tail and stops at the first instance whose list depth is
// at or below the new depth; a batch of depth changes is all taken out,
// then put back one by one in order), the walks of the per-frame passes,
// the pending arrays, the objects' instance lists and the instance pool.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "engine/world/instance_pool.h"
#include "engine/world/instance_walk.h"
#include "events_fixture.h"

namespace kv {
namespace {

using InstanceListTest = WorldTest;

// The list as the rules give it.
struct Model {
  std::vector<CInstance*> order;
  std::vector<float> listDepth;  // by position

  void Insert(CInstance* i) {
    size_t p = order.size();
    while (p > 0 && !(i->depth >= listDepth[p - 1])) --p;
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(p), i);
    listDepth.insert(listDepth.begin() + static_cast<std::ptrdiff_t>(p), i->depth);
  }
  bool Remove(CInstance* i) {
    for (size_t p = 0; p < order.size(); ++p) {
      if (order[p] != i) continue;
      order.erase(order.begin() + static_cast<std::ptrdiff_t>(p));
      listDepth.erase(listDepth.begin() + static_cast<std::ptrdiff_t>(p));
      return true;
    }
    return false;
  }
  void Append(CInstance* i) {
    order.push_back(i);
    listDepth.push_back(i->depth);
  }
};

std::vector<CInstance*> Links(const InstanceList& list) {
  std::vector<CInstance*> out;
  const CInstance* prev = nullptr;
  for (CInstance* i = list.head; i; i = i->next_in_room) {
    EXPECT_EQ(i->prev_in_room, prev);
    EXPECT_EQ(i->room_list, &list);
    out.push_back(i);
    prev = i;
  }
  EXPECT_EQ(list.tail, prev);
  EXPECT_EQ(list.count, static_cast<int>(out.size()));
  return out;
}

void ExpectSame(InstanceList& list, const Model& model) {
  ASSERT_EQ(Links(list), model.order);
  EXPECT_EQ(list.Order(), model.order);
  for (size_t p = 0; p < model.order.size(); ++p) {
    const float a = model.order[p]->list_depth, b = model.listDepth[p];
    EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << "position " << p;
  }
}

struct Instances {
  std::vector<std::unique_ptr<CInstance>> all;
  CInstance* Make(float depth) {
    all.push_back(std::make_unique<CInstance>(0.0f, 0.0f, 100000 + static_cast<int>(all.size()), -1, false));
    all.back()->depth = depth;
    return all.back().get();
  }
};

// Random insertions, removals and batches of depth changes, small and
// large, over depths that repeat, signed zeros, infinities and NaN.
TEST_F(InstanceListTest, MatchesTheTailWalkRules) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float specials[] = {0.0f, -0.0f, 10, -10, 10, 5, inf, -inf, 3.25f};
  for (const bool withNaN : {false, true}) {
    std::mt19937 rng(withNaN ? 7 : 3);
    Instances made;
    InstanceList list;
    Model model;
    auto depth = [&] {
      const unsigned r = rng() % 100;
      if (withNaN && r < 3) return nan;
      if (r < 60) return specials[rng() % std::size(specials)];
      return static_cast<float>(static_cast<int>(rng() % 2001) - 1000) / 8.0f;
    };
    for (int step = 0; step < 400; ++step) {
      const unsigned op = rng() % 10;
      if (op < 4 || model.order.empty()) {
        CInstance* i = made.Make(depth());
        list.InsertByDepth(i);
        model.Insert(i);
      } else if (op < 6) {
        CInstance* i = model.order[rng() % model.order.size()];
        EXPECT_TRUE(list.Remove(i));
        model.Remove(i);
        EXPECT_FALSE(list.Remove(i));
        // Put back, then moved: InsertByDepth takes it out first.
        list.InsertByDepth(i);
        i->depth = depth();
        list.InsertByDepth(i);
        model.Insert(i);
      } else {
        // A batch: every k-th instance (and one that is on no list) gets a
        // new depth; big batches merge, small ones go one by one.
        const size_t every = op < 8 ? 1 + rng() % 2 : 9;
        std::vector<CInstance*> batch;
        for (size_t p = rng() % every; p < model.order.size(); p += every) batch.push_back(model.order[p]);
        std::shuffle(batch.begin(), batch.end(), rng);
        batch.push_back(made.Make(1));
        for (CInstance* i : batch) i->depth = depth();
        std::vector<CInstance*> expected;
        for (CInstance* i : batch)
          if (model.Remove(i)) expected.push_back(i);
        for (CInstance* i : expected) model.Insert(i);
        list.ReinsertByDepth(batch);
        EXPECT_EQ(batch, expected);
      }
      ExpectSame(list, model);
    }
    list.UnlinkAll();
    EXPECT_EQ(list.head, nullptr);
  }
}

// Appending gives up the depth order; the list then inserts by walking.
TEST_F(InstanceListTest, AppendedListInsertsByWalking) {
  Instances made;
  InstanceList list;
  Model model;
  for (float d : {5.0f, 1.0f, 9.0f}) {
    CInstance* i = made.Make(d);
    list.Append(i);
    model.Append(i);
  }
  for (float d : {4.0f, 9.0f, 0.0f, 1.0f}) {
    CInstance* i = made.Make(d);
    list.InsertByDepth(i);
    model.Insert(i);
  }
  ExpectSame(list, model);
  // Emptied, it is kept by depth again.
  list.UnlinkAll();
  model = Model{};
  for (float d : {3.0f, 1.0f, 3.0f, 2.0f}) {
    CInstance* i = made.Make(d);
    list.InsertByDepth(i);
    model.Insert(i);
  }
  ExpectSame(list, model);
  list.UnlinkAll();
}

// The walks visit what a walk along the links visits, also when the
// handler changes the list.
TEST_F(InstanceListTest, WalksFollowTheLinksWhenTheListChanges) {
  Instances made;
  InstanceList list;
  CInstance* a = made.Make(0);
  CInstance* b = made.Make(10);
  CInstance* c = made.Make(20);
  for (CInstance* i : {a, b, c}) list.InsertByDepth(i);
  CInstance* before = made.Make(5);
  CInstance* behind = made.Make(15);
  std::vector<CInstance*> seen;
  WalkRoomList(list, [&](CInstance* i) {
    seen.push_back(i);
    if (i == a) list.InsertByDepth(behind);  // behind the walk's next: reached
    if (i != b) return;
    list.InsertByDepth(before);  // ahead of the walk: not reached
    list.Remove(b);              // the current one may go
  });
  EXPECT_EQ(seen, (std::vector<CInstance*>{a, b, behind, c}));
  // Linking at the tail keeps the order array current; the last instance
  // does not see what is added behind it.
  seen.clear();
  CInstance* late = made.Make(30);
  WalkRoomList(list, [&](CInstance* i) {
    seen.push_back(i);
    if (i == c) list.InsertByDepth(late);
  });
  EXPECT_EQ(seen, (std::vector<CInstance*>{a, before, behind, c}));
  list.UnlinkAll();
}

TEST_F(InstanceListTest, ObjectListWalksAndNodes) {
  MakeObject(0, "obj");
  CObject* o = Object_Get(0);
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  CInstance* c = Instance_Create(0, 0, 0);
  CInstance* d = Instance_Create(0, 0, 0);  // added during the walk
  o->instances.Remove(d);
  std::vector<CInstance*> seen;
  WalkObjectList(o->instances, [&](CInstance* i) {
    seen.push_back(i);
    if (i == a) o->instances.Append(d);  // not at the tail: reached
    if (i == b) o->instances.Remove(b);
  });
  EXPECT_EQ(seen, (std::vector<CInstance*>{a, b, c, d}));
  // A node list may hold an instance twice; removal takes the first in list
  // order, and membership follows the instance's own nodes.
  o->instances.Append(a);  // a, c, d, a
  EXPECT_TRUE(o->instances.Remove(a));
  std::vector<CInstance*> order;
  for (InstanceNode* n = o->instances.head; n; n = n->next) order.push_back(n->instance);
  EXPECT_EQ(order, (std::vector<CInstance*>{c, d, a}));
  EXPECT_TRUE(o->instances.Contains(a));
  EXPECT_FALSE(o->instances.Contains(b));
  EXPECT_FALSE(o->instances.Remove(b));
  o->family_instances.Clear();
  EXPECT_FALSE(o->family_instances.Contains(c));
  EXPECT_TRUE(o->instances.Contains(c));
  // b is on no object list now; deleting instances leaves no node behind.
  o->instances.Append(b);
  const CInstance* gone = b;  // compared by address only once it is freed
  Instance_Delete(b);
  EXPECT_EQ(o->instances.count, 3);
  for (InstanceNode* n = o->instances.head; n; n = n->next) EXPECT_NE(n->instance, gone);
}

TEST_F(InstanceListTest, PendingArraysKeepPositionsOnTheInstances) {
  MakeObject(0, "obj");
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  CInstance* c = Instance_Create(0, 0, 0);
  InstanceArray& array = Pending_Activation();
  EXPECT_EQ(array.AddUnique(a), 0);
  array.Add(b);
  array.Add(a);  // a second slot: the first one is a's position
  EXPECT_EQ(array.AddUnique(c), 3);
  EXPECT_EQ(array.AddUnique(a), 0);
  EXPECT_TRUE(array.Remove(a));  // every slot of a
  EXPECT_EQ(array.Items(), (std::vector<CInstance*>{b, c}));
  EXPECT_FALSE(array.Contains(a));
  EXPECT_EQ(array.AddUnique(c), 1);
  EXPECT_EQ(array.AddUnique(b), 0);
  EXPECT_FALSE(array.Remove(a));
  // The three arrays are independent.
  EXPECT_FALSE(Pending_DepthChanges().Contains(b));
  EXPECT_EQ(Pending_DepthChanges().AddUnique(b), 0);
  array.Clear();
  EXPECT_FALSE(array.Contains(b));
  EXPECT_TRUE(Pending_DepthChanges().Contains(b));
  Pending_DepthChanges().Clear();
}

TEST_F(InstanceListTest, PoolReusesTheLowestFreeSlot) {
  const size_t live = InstancePool_LiveSlots();
  void* a = InstancePool_Allocate(sizeof(CInstance));
  void* b = InstancePool_Allocate(sizeof(CInstance));
  void* c = InstancePool_Allocate(sizeof(CInstance));
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 64, 0u);
  EXPECT_EQ(InstancePool_LiveSlots(), live + 3);
  InstancePool_Free(b, sizeof(CInstance));
  InstancePool_Free(a, sizeof(CInstance));
  EXPECT_EQ(InstancePool_Allocate(sizeof(CInstance)), a);
  EXPECT_EQ(InstancePool_Allocate(sizeof(CInstance)), b);
  for (void* p : {a, b, c}) InstancePool_Free(p, sizeof(CInstance));
  EXPECT_EQ(InstancePool_LiveSlots(), live);
  // Larger requests are the system's.
  void* big = InstancePool_Allocate(100000);
  InstancePool_Free(big, 100000);
  EXPECT_EQ(InstancePool_LiveSlots(), live);
}

}  // namespace
}  // namespace kv
