#include <gtest/gtest.h>

#include "engine/core/globals.h"
#include "engine/world/instance_iterator.h"
#include "engine/world/instance_variables.h"
#include "events_fixture.h"

namespace kv {
namespace {

using ActiveListsTest = EventsTest;

std::vector<CInstance*> Active() {
  std::vector<CInstance*> order;
  for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room) order.push_back(i);
  return order;
}

std::vector<CInstance*> Deactivated() {
  std::vector<CInstance*> order;
  for (CInstance* i = World_RoomLists().deactivated.head; i; i = i->next_in_room) order.push_back(i);
  return order;
}

std::vector<CInstance*> Iterate(int target, CInstance* self = nullptr, CInstance* other = nullptr,
                                bool deactivated = false) {
  CInstanceIterator it;
  it.Init(target, self, other, deactivated);
  std::vector<CInstance*> found;
  for (CInstance* i; (i = it.Current()) != nullptr; it.Advance()) {
    EXPECT_EQ(it.Current(), i);  // reading twice has no effect
    found.push_back(i);
  }
  return found;
}

TEST_F(ActiveListsTest, DepthChangesApplyTogetherKeepingTheirOrder) {
  MakeObject(0, "obj");
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  CInstance* c = Instance_Create(0, 0, 0);
  Instance_SetDepth(b, -10);
  EXPECT_EQ(Active(), (std::vector<CInstance*>{a, b, c}));  // not until applied
  UpdateActiveLists();
  EXPECT_EQ(Active(), (std::vector<CInstance*>{b, a, c}));
  EXPECT_TRUE(Pending_DepthChanges().Empty());
  // Two instances moved to the same depth keep the order of their changes.
  Instance_SetDepth(c, 5);
  Instance_SetDepth(a, 5);
  Instance_SetDepth(a, 5);  // unchanged: not recorded twice
  EXPECT_EQ(Pending_DepthChanges().Count(), 2);
  UpdateActiveLists();
  EXPECT_EQ(Active(), (std::vector<CInstance*>{b, c, a}));
  // The script's depth variable goes the same way.
  RValue v;
  MakeReal(&v, -20);
  EXPECT_TRUE(SetInstanceVariable(a, BuiltinVariable_Find("depth"), kNoArrayIndex, &v));
  EXPECT_EQ(Pending_DepthChanges().GetAt(0), a);
  UpdateActiveLists();
  EXPECT_EQ(Active(), (std::vector<CInstance*>{a, b, c}));
}

TEST_F(ActiveListsTest, ChangedObjectIsFoundThroughThePendingArrayThenThroughItsLists) {
  MakeObject(0, "obj_egg");
  MakeObject(1, "obj_bird_base");
  MakeObject(2, "obj_chick", 1);
  CInstance* egg = Instance_Create(0, 0, 0);
  CInstance* bird = Instance_Create(0, 0, 2);
  egg->SetObjectIndex(2);
  EXPECT_EQ(Iterate(2), (std::vector<CInstance*>{bird, egg}));
  // The pending stage matches the exact object only.
  EXPECT_EQ(Iterate(1), (std::vector<CInstance*>{bird}));
  UpdateActiveLists();
  EXPECT_EQ(Iterate(2), (std::vector<CInstance*>{bird, egg}));
  EXPECT_EQ(Iterate(1), (std::vector<CInstance*>{bird, egg}));
  EXPECT_TRUE(Iterate(0).empty());
}

TEST_F(ActiveListsTest, DeactivationMovesBetweenListsWhenApplied) {
  MakeObject(0, "obj");
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  CInstance* c = Instance_Create(0, 0, 0);
  b->SetDeactivated(true);
  Pending_Activation().AddUnique(b);
  // Still reached by "all" until the lists are updated.
  EXPECT_EQ(Iterate(-3), (std::vector<CInstance*>{a, b, c}));
  UpdateActiveLists();
  EXPECT_EQ(Active(), (std::vector<CInstance*>{a, c}));
  EXPECT_EQ(Deactivated(), (std::vector<CInstance*>{b}));
  EXPECT_EQ(Object_Get(0)->instances.count, 2);
  EXPECT_EQ(Iterate(0), (std::vector<CInstance*>{a, c}));
  EXPECT_EQ(Iterate(0, nullptr, nullptr, true), (std::vector<CInstance*>{a, c, b}));
  // Reactivated: back by depth and into the object's lists; a duplicate
  // entry in the array changes nothing.
  b->SetDeactivated(false);
  Pending_Activation().Add(b);
  Pending_Activation().Add(b);
  UpdateActiveLists();
  EXPECT_EQ(Active(), (std::vector<CInstance*>{a, c, b}));
  EXPECT_TRUE(Deactivated().empty());
  EXPECT_EQ(Object_Get(0)->instances.count, 3);
  EXPECT_TRUE(Pending_Activation().Empty());
}

TEST_F(ActiveListsTest, IteratorTargets) {
  MakeObject(0, "obj");
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  EXPECT_EQ(Iterate(-1, a, b), (std::vector<CInstance*>{a}));
  EXPECT_EQ(Iterate(-2, a, b), (std::vector<CInstance*>{b}));
  EXPECT_TRUE(Iterate(-2, a, nullptr).empty());
  EXPECT_EQ(Iterate(b->id), (std::vector<CInstance*>{b}));
  EXPECT_TRUE(Iterate(b->id + 50).empty());
  EXPECT_TRUE(Iterate(-4).empty());
  EXPECT_TRUE(Iterate(77).empty());  // no such object
  b->marked = true;                   // not filtered by the iterator
  EXPECT_EQ(Iterate(-3), (std::vector<CInstance*>{a, b}));
}

TEST_F(ActiveListsTest, CreateDestroyAndChangeWithEvents) {
  MakeObject(0, "obj_a");
  MakeObject(1, "obj_b");
  for (int o : {0, 1}) {
    const std::string n = o == 0 ? "a-" : "b-";
    BindLog(o, EVENT_PRECREATE, 0, n + "precreate");
    BindLog(o, EVENT_CREATE, 0, n + "create");
    BindLog(o, EVENT_DESTROY, 0, n + "destroy");
    BindLog(o, EVENT_CLEANUP, 0, n + "cleanup");
  }
  CInstance* i = Instance_CreateWithEvents(5, 6, 0);
  const std::string id = Id(i);
  EXPECT_EQ(Instance_Find(i->id), i);
  Instance_ChangeObject(i, 1, true);
  Instance_ChangeObject(i, 1, true);  // the same object: nothing
  EXPECT_EQ(Instance_CreateWithEvents(0, 0, 44), nullptr);
  Instance_ChangeObject(i, 44, true);
  Instance_DestroyOne(i);
  Instance_DestroyOne(i);  // once only
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a-precreate:" + id, "a-create:" + id, "a-destroy:" + id,
                                                 "a-cleanup:" + id, "b-precreate:" + id, "b-create:" + id,
                                                 "b-destroy:" + id, "b-cleanup:" + id}));
  EXPECT_TRUE(i->marked);
  EXPECT_EQ(Instance_PendingRemovalCount(), 1);
  const int32_t gone = i->id;
  Room_RemoveMarkedInstances();
  EXPECT_EQ(Instance_Find(gone), nullptr);
  EXPECT_TRUE(Active().empty());
  EXPECT_EQ(Instance_PendingRemovalCount(), 0);
  EXPECT_TRUE(Pending_ChangedObjects().Empty());
}

}  // namespace
}  // namespace kv
