// Collision queries in both query methods, the collision tree's upkeep and
// the collision-event pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "collision_fixture.h"

namespace kv {
namespace {

std::vector<int32_t> Ids(std::vector<CInstance*> found) {
  std::vector<int32_t> ids;
  for (CInstance* i : found) ids.push_back(i->id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<CInstance*> TreeEntries() {
  std::vector<CInstance*> out;
  if (InstanceTree* t = CollisionTree_Current())
    t->ForEach([&](CInstance* i, const InstanceTree::Rect&) { out.push_back(i); });
  return out;
}

class CollisionQueryTest : public CollisionTest {};

// Random rooms; every tree-capable list query must find the same set
// through the tree as by scanning.
TEST_F(CollisionQueryTest, TreeAndScanFindTheSameInstances) {
  std::mt19937 rng(7321);
  auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const int sprites[] = {kSquare16, kCentred16, kPreciseDisc, kWide, kRotated};
  int compared = 0, nonEmpty = 0;
  for (int layout = 0; layout < 60; ++layout) {
    StartOver();
    UseTree(true);
    for (int o = 0; o < 5; ++o) SpriteObject(o, sprites[o], o == 3 ? 1 : -1);  // 3 descends from 1
    const int count = 5 + pick(120);
    std::vector<CInstance*> all;
    for (int k = 0; k < count; ++k) {
      CInstance* i = Place(pick(5), uni(0, 300), uni(0, 300));
      if (pick(3) == 0) i->SetImageXScale(uni(-2, 2));
      if (pick(3) == 0) i->SetImageYScale(uni(0.5f, 3));
      if (pick(4) == 0) i->SetImageAngle(uni(0, 360));
      all.push_back(i);
    }
    // Queries now and then, so some moves are folded in lazily and some
    // stale entries have to be found again.
    for (int k = 0; k < count; ++k) {
      if (pick(2) == 0) all[size_t(k)]->SetPosition(uni(0, 300), uni(0, 300));
      if (pick(7) == 0) Collision_PlaceEmpty(all[size_t(pick(count))], uni(0, 300), uni(0, 300));
      if (pick(15) == 0) Instance_Deactivate(all[size_t(k)]);
      if (pick(15) == 0) Instance_DestroyOne(all[size_t(k)], false);
    }
    for (int q = 0; q < 12; ++q) {
      CInstance* caller = all[size_t(pick(count))];
      const int targets[] = {-3, pick(5), all[size_t(pick(count))]->id, 1, 9, -4};
      const int target = targets[pick(6)];
      const float x = uni(0, 300), y = uni(0, 300), x2 = uni(0, 300), y2 = uni(0, 300);
      const bool prec = pick(2) == 0, notme = pick(2) == 0;
      auto run = [&](bool tree) {
        UseTree(tree);
        std::vector<std::vector<int32_t>> results;
        InstanceVector v;
        Collision_InstancePlace(caller, x, y, target, &v);
        results.push_back(Ids(std::exchange(v, {})));
        Collision_Rectangle(caller, x, y, x + uni(0, 80), y + uni(0, 80), target, prec, notme, &v);
        results.push_back(Ids(std::exchange(v, {})));
        Collision_Line(caller, x, y, x2, y2, target, prec, notme, &v);
        results.push_back(Ids(std::exchange(v, {})));
        results.push_back({Collision_PlaceMeeting(caller, target, x, y) ? 1 : 0,
                           Instance_PositionMeeting(caller, nullptr, std::floor(x), std::floor(y), target) ? 1 : 0,
                           Collision_PlaceFree(caller, x, y) ? 1 : 0, Collision_PlaceEmpty(caller, x, y) ? 1 : 0});
        return results;
      };
      std::mt19937 saved = rng;
      const auto viaTree = run(true);
      rng = saved;  // the same random extents for the scan
      const auto viaScan = run(false);
      UseTree(true);
      ASSERT_EQ(viaTree, viaScan) << "layout " << layout << " query " << q << " target " << target;
      ++compared;
      nonEmpty += viaTree[0].empty() ? 0 : 1;
    }
  }
  EXPECT_EQ(compared, 720);
  EXPECT_GT(nonEmpty, 50);  // the layouts do produce collisions
}

TEST_F(CollisionQueryTest, TargetsNotmeAndMissingObjects) {
  for (bool tree : {false, true}) {
    StartOver();
    UseTree(tree);
    SpriteObject(0, kSquare16);
    SpriteObject(1, kSquare16, 0);
    CInstance* me = Place(0, 10, 10);
    CInstance* child = Place(1, 12, 12);
    EXPECT_EQ(Collision_Rectangle(me, 0, 0, 50, 50, me->id, false, true), nullptr) << tree;
    EXPECT_EQ(Collision_Rectangle(me, 0, 0, 50, 50, me->id, false, false), me) << tree;
    EXPECT_EQ(Collision_Rectangle(me, 0, 0, 50, 50, 1, false, true), child) << tree;
    EXPECT_EQ(Collision_Rectangle(me, 0, 0, 9, 50, -3, false, false), nullptr) << tree;
    EXPECT_EQ(Collision_Rectangle(me, 0, 0, 50, 50, 42, false, false), nullptr) << tree;
    EXPECT_FALSE(Collision_PlaceMeeting(me, -4, 12, 12)) << tree;
    EXPECT_FALSE(Collision_PlaceMeeting(me, -1, 12, 12)) << tree;  // the caller against itself
    EXPECT_TRUE(Collision_PlaceMeeting(me, 1, 12, 12)) << tree;
    EXPECT_FLOAT_EQ(me->x, 10);  // the trial place is left again
    EXPECT_TRUE(Instance_PositionMeeting(me, child, 27.5f, 27.5f, -2)) << tree;
    EXPECT_FALSE(Instance_PositionMeeting(me, child, 26.5f, 26.5f, -1)) << tree;
  }
}

TEST_F(CollisionQueryTest, InstancesWithCollisionsOffAreOnlyFoundByScans) {
  UseTree(true);
  SpriteObject(0, kSquare16)->flags &= static_cast<uint8_t>(~OBJECT_COLLISIONS_ENABLED);
  CInstance* ghost = Place(0, 10, 10);
  EXPECT_EQ(Collision_Rectangle(nullptr, 0, 0, 50, 50, -3, false, false), nullptr);
  EXPECT_EQ(Collision_Point(nullptr, 12, 12, -3, false, false), ghost);  // always a scan
  EXPECT_TRUE(TreeEntries().empty());
  // An instance changed into such an object leaves the tree.
  SpriteObject(1, kSquare16);
  CInstance* solid = Place(1, 100, 100);
  EXPECT_EQ(Collision_Rectangle(nullptr, 90, 90, 120, 120, -3, false, false), solid);
  solid->SetObjectIndex(0);
  UpdateActiveLists();
  EXPECT_EQ(Collision_Rectangle(nullptr, 90, 90, 120, 120, -3, false, false), nullptr);
  EXPECT_TRUE(TreeEntries().empty());
}

TEST_F(CollisionQueryTest, PlaceFreeCountsOnlySolids) {
  for (bool tree : {false, true}) {
    StartOver();
    UseTree(tree);
    SpriteObject(0, kSquare16);
    SpriteObject(1, kSquare16)->flags |= OBJECT_SOLID;
    CInstance* me = Place(0, 100, 100);
    Place(0, 10, 10);
    Place(1, 50, 10);
    EXPECT_TRUE(Collision_PlaceFree(me, 12, 12)) << tree;
    EXPECT_FALSE(Collision_PlaceEmpty(me, 12, 12)) << tree;
    EXPECT_FALSE(Collision_PlaceFree(me, 52, 12)) << tree;
    EXPECT_TRUE(Collision_PlaceEmpty(me, 200, 200)) << tree;
    EXPECT_TRUE(PlaceCheck(me, 12, 12, -3, false)) << tree;
    EXPECT_FALSE(PlaceCheck(me, 12, 12, 0, false)) << tree;
  }
}

TEST_F(CollisionQueryTest, Distances) {
  SpriteObject(0, kSquare16);
  SpriteObject(1, kSquare16);
  CInstance* me = Place(0, 0, 0);  // box 0..15
  EXPECT_EQ(Instance_DistanceToObject(me, nullptr, 1), kNoDistance);
  EXPECT_EQ(Instance_DistanceToObject(me, nullptr, -3), kNoDistance);  // only the caller
  CInstance* far = Place(1, 18, 19);  // box 18.., gaps 3 and 4
  EXPECT_DOUBLE_EQ(Instance_DistanceToObject(me, nullptr, 1), 5);
  Place(1, 10, 10);
  EXPECT_DOUBLE_EQ(Instance_DistanceToObject(me, nullptr, 1), 0);
  EXPECT_DOUBLE_EQ(Instance_DistanceToObject(me, nullptr, far->id), 5);
  EXPECT_DOUBLE_EQ(Instance_DistanceToPoint(me, 18, 19), 5);
  EXPECT_DOUBLE_EQ(Instance_DistanceToPoint(me, 7, 7), 0);
  EXPECT_TRUE(Instance_PlaceSnapped(me, 16, 16));
  me->SetPosition(32.0004f, 8);
  EXPECT_TRUE(Instance_PlaceSnapped(me, 16, 0));
  EXPECT_FALSE(Instance_PlaceSnapped(me, 16, 16));
}

TEST_F(CollisionQueryTest, OrderedListsSortByDistance) {
  SpriteObject(0, kSquare16);
  CInstance* a = Place(0, 40, 0);
  CInstance* b = Place(0, 5, 0);
  CInstance* c = Place(0, 20, 0);
  InstanceVector v;
  Collision_Rectangle(nullptr, 0, 0, 100, 10, -3, false, false, &v);
  ASSERT_EQ(v.size(), 3u);
  Collision_SortByDistance(v, 0, 0);
  EXPECT_EQ(v, (InstanceVector{b, c, a}));
}

class CollisionTreeTest : public CollisionTest {};

TEST_F(CollisionTreeTest, DestroyedInstancesLeaveTheTree) {
  UseTree(true);
  SpriteObject(0, kSquare16);
  std::vector<CInstance*> all;
  for (int k = 0; k < 40; ++k) all.push_back(Place(0, k * 8.0f, 0));
  Collision_PlaceEmpty(all[0], 0, 0);  // folds every new instance into the tree
  ASSERT_EQ(TreeEntries().size(), 40u);
  all[5]->SetPosition(500, 500);
  Compute_BoundingBox(all[5], false);  // its box moves, its entry stays behind
  CInstance* gone = all[5];
  Instance_Delete(gone);
  std::vector<CInstance*> entries = TreeEntries();
  EXPECT_EQ(entries.size(), 39u);
  EXPECT_EQ(std::count(entries.begin(), entries.end(), gone), 0);
  EXPECT_EQ(CollisionTree_Current()->Validate(), 39);
}

TEST_F(CollisionTreeTest, ManyRemovalsRebuildTheTree) {
  UseTree(true);
  SpriteObject(0, kSquare16);
  std::vector<CInstance*> all;
  for (int k = 0; k < 400; ++k) all.push_back(Place(0, float(k % 20) * 20, float(k / 20) * 20));
  CollisionTree_ProcessMoved();
  for (int k = 0; k < 300; ++k) Instance_DestroyOne(all[size_t(k)], false);
  Room_RemoveMarkedInstances();
  EXPECT_EQ(TreeEntries().size(), 100u);
  InstanceVector v;
  Collision_Rectangle(nullptr, 0, 0, 400, 400, -3, false, false, &v);
  EXPECT_EQ(v.size(), 100u);
}

TEST_F(CollisionTreeTest, DeactivatedInstancesAreSkippedAndRefreshedOnReactivation) {
  UseTree(true);
  SpriteObject(0, kSquare16);
  CInstance* i = Place(0, 10, 10);
  CollisionTree_ProcessMoved();  // in the tree at 10,10
  Instance_Deactivate(i);
  UpdateActiveLists();
  i->x = 200;  // moved while deactivated, without the setter
  i->bbox_dirty = true;
  EXPECT_EQ(Collision_Rectangle(nullptr, 0, 0, 400, 400, -3, false, false), nullptr);
  Instance_Activate(i);
  UpdateActiveLists();
  EXPECT_EQ(Collision_Rectangle(nullptr, 195, 0, 220, 30, -3, false, false), i);
  EXPECT_EQ(Collision_Rectangle(nullptr, 0, 0, 30, 30, -3, false, false), nullptr);
}

class CollisionPassTest : public CollisionTest {};

TEST_F(CollisionPassTest, OverlappingStationaryInstancesCollideEveryStep) {
  for (bool tree : {false, true}) {
    StartOver();
    UseTree(tree);
    SpriteObject(0, kSquare16);
    SpriteObject(1, kSquare16);
    int hits01 = 0, hits10 = 0;
    Bind(0, EVENT_COLLISION, 1, [&](CInstance*, CInstance*) { ++hits01; });
    Bind(1, EVENT_COLLISION, 0, [&](CInstance*, CInstance*) { ++hits10; });
    ObjectLists_Rebuild();
    Place(0, 10, 10);
    Place(1, 20, 20);
    Place(1, 100, 100);  // apart: never collides
    for (int s = 0; s < 6; ++s) Step();
    EXPECT_EQ(hits01, 6) << "tree " << tree;
    EXPECT_EQ(hits10, 6) << "tree " << tree;
  }
}

TEST_F(CollisionPassTest, SolidInstancesStopAtTheirPreviousPlaces) {
  for (bool tree : {false, true}) {
    StartOver();
    UseTree(tree);
    SpriteObject(0, kSquare16)->flags |= OBJECT_SOLID;
    std::vector<std::string> order;
    Bind(0, EVENT_COLLISION, 0, [&](CInstance* self, CInstance*) { order.push_back(std::to_string(self->x)); });
    ObjectLists_Rebuild();
    CInstance* a = Place(0, 0, 0);
    CInstance* b = Place(0, 30, 0);
    a->SetHSpeed(12);
    b->SetHSpeed(-12);
    Step();  // 12 and 18 overlap: back to 0 and 30, and the second try overlaps too
    EXPECT_FLOAT_EQ(a->x, 0) << tree;
    EXPECT_FLOAT_EQ(b->x, 30) << tree;
    EXPECT_EQ(order.size(), 2u) << tree;
    for (const std::string& x : order) EXPECT_TRUE(x == std::to_string(0.0f) || x == std::to_string(30.0f)) << x;
  }
}

TEST_F(CollisionPassTest, PreciseAnimatedMembersSearchAgainAndMarksPreventDuplicates) {
  UseTree(true);
  SpriteObject(0, kPreciseDisc);  // precise, two frames
  int hits = 0;
  Bind(0, EVENT_COLLISION, 0, [&](CInstance*, CInstance*) { ++hits; });
  ObjectLists_Rebuild();
  CInstance* a = Place(0, 100, 100);
  Place(0, 110, 100);
  HandleCollision();
  EXPECT_EQ(hits, 2);  // one pair, both events
  EXPECT_EQ(a->collision_mark, 0);
  EXPECT_EQ(CollisionTree_PassNumber(), 1);
  // Both searched and stay members: the pair fires again, once.
  hits = 0;
  HandleCollision();
  EXPECT_EQ(hits, 2);
}

}  // namespace
}  // namespace kv
