#include <gtest/gtest.h>

#include <vector>

#include "engine/core/collector.h"
#include "world_fixture.h"

namespace kv {
namespace {

using InstanceRegistryTest = WorldTest;

std::vector<CInstance*> ActiveOrder() {
  std::vector<CInstance*> order;
  for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room) order.push_back(i);
  return order;
}

std::vector<CInstance*> Members(const InstanceNodeList& list) {
  std::vector<CInstance*> order;
  for (InstanceNode* n = list.head; n; n = n->next) order.push_back(n->instance);
  return order;
}

TEST_F(InstanceRegistryTest, IdsFindAndConstructionDefaults) {
  CObject* o = MakeObject(4, "obj_crate", -1, -1);
  o->depth = 7;
  o->mask = 3;
  o->flags = OBJECT_SOLID | OBJECT_PERSISTENT;
  EventPassCounter() = 42;
  CInstance* a = Instance_Create(5, 6, 4);
  CInstance* b = Instance_Create(0, 0, 4);
  EXPECT_EQ(a->id, kFirstInstanceId);
  EXPECT_EQ(b->id, kFirstInstanceId + 1);
  EXPECT_EQ(Instance_Find(a->id), a);
  EXPECT_EQ(Instance_Find(-1), nullptr);
  EXPECT_EQ(Instance_Find(99), nullptr);

  EXPECT_EQ(a->objectClass, OBJECT_CLASS_INSTANCE);
  EXPECT_GE(a->tableIndex, 0);
  EXPECT_EQ(a->creation_stamp, 42u);
  EXPECT_EQ(a->object, o);
  EXPECT_EQ(a->depth, 7.0f);
  EXPECT_EQ(a->mask_index, 3);
  EXPECT_TRUE(a->solid);
  EXPECT_FALSE(a->visible);
  EXPECT_TRUE(a->persistent);
  EXPECT_EQ(a->xstart, 5.0f);
  EXPECT_EQ(a->yprevious, 6.0f);
  EXPECT_EQ(a->gravity_direction, 270.0f);
  EXPECT_EQ(a->image_blend, 0xFFFFFFu);
  EXPECT_EQ(a->GetAlarm(5), -1);
  EXPECT_EQ(a->layer, -1);

  // An own variable never assigned reads as unset.
  RValue* cell = a->GetVarRef(3);
  EXPECT_EQ(KindOf(cell), KIND_UNSET);

  // No object: the index -1 is stored as 0 and nothing is joined.
  CInstance* c = Instance_Create(0, 0, -1);
  EXPECT_EQ(c->object_index, 0);
  EXPECT_EQ(c->object, nullptr);
}

TEST_F(InstanceRegistryTest, ActiveListKeepsDepthOrderWithTiesInInsertionOrder) {
  MakeObject(0, "obj");
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  CInstance* c = Instance_Create(0, 0, 0);
  EXPECT_EQ(ActiveOrder(), (std::vector<CInstance*>{a, b, c}));
  // B to depth -10: removed and re-inserted by depth gives B, A, C.
  b->depth = -10;
  InstanceList& active = World_RoomLists().active;
  active.Remove(b);
  active.InsertByDepth(b);
  EXPECT_EQ(ActiveOrder(), (std::vector<CInstance*>{b, a, c}));
  a->depth = 5;
  active.InsertByDepth(a);  // re-inserting moves it
  EXPECT_EQ(ActiveOrder(), (std::vector<CInstance*>{b, c, a}));
  EXPECT_EQ(active.count, 3);
  EXPECT_EQ(active.tail, a);
}

TEST_F(InstanceRegistryTest, FamilyListsFollowParentsAndObjectChanges) {
  MakeObject(0, "obj_enemy");
  MakeObject(1, "obj_bat", 0);
  MakeObject(2, "obj_wall");
  CInstance* e = Instance_Create(0, 0, 0);
  CInstance* bat = Instance_Create(0, 0, 1);
  EXPECT_EQ(Members(Object_Get(0)->instances), (std::vector<CInstance*>{e}));
  EXPECT_EQ(Members(Object_Get(0)->family_instances), (std::vector<CInstance*>{e, bat}));
  EXPECT_EQ(Members(Object_Get(1)->family_instances), (std::vector<CInstance*>{bat}));

  // A change of object is pending until the lists are relinked.
  bat->SetObjectIndex(2);
  EXPECT_EQ(Pending_ChangedObjects().GetAt(0), bat);
  EXPECT_EQ(Pending_DepthChanges().GetAt(0), bat);
  EXPECT_EQ(bat->previous_object, Object_Get(1));
  EXPECT_EQ(Object_Get(2)->instances.count, 0);
  bat->RelinkObjectLists();
  EXPECT_EQ(bat->previous_object, nullptr);
  EXPECT_EQ(Members(Object_Get(0)->family_instances), (std::vector<CInstance*>{e}));
  EXPECT_EQ(Members(Object_Get(2)->instances), (std::vector<CInstance*>{bat}));
}

TEST_F(InstanceRegistryTest, ChangeToMissingObjectKeepsSprite) {
  World_InstanceServices().spriteFrameCount = [](int s) { return s == 9 ? 2 : -1; };
  MakeObject(0, "obj", -1, 9);
  CInstance* i = Instance_Create(0, 0, 0);
  EXPECT_EQ(i->sprite_index, 9);
  i->SetObjectIndex(500);
  EXPECT_EQ(i->object, nullptr);
  EXPECT_EQ(i->object_index, 500);
  EXPECT_EQ(i->sprite_index, 9);
}

TEST_F(InstanceRegistryTest, DeletionLeavesNoDanglingReferences) {
  MakeObject(0, "obj_a");
  MakeObject(1, "obj_b");
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  const int32_t aid = a->id;
  a->SetObjectIndex(1);  // pending: still on obj_a's lists
  Pending_Activation().Add(b);
  World_Modes().collisionTree = true;
  a->MarkMoved();
  Instance_Delete(a);
  EXPECT_EQ(Instance_Find(aid), nullptr);
  EXPECT_EQ(Pending_ChangedObjects().Count(), 0);
  EXPECT_EQ(Pending_DepthChanges().Count(), 0);
  EXPECT_EQ(Members(Object_Get(0)->family_instances), (std::vector<CInstance*>{b}));
  EXPECT_TRUE(CollisionTree_Moved().Empty());
  EXPECT_EQ(ActiveOrder(), (std::vector<CInstance*>{b}));
  Instance_DeleteAll();
  EXPECT_EQ(Instance_HashCount(), 0);
  EXPECT_EQ(Object_Get(0)->family_instances.count, 0);
  EXPECT_EQ(Pending_Activation().Count(), 0);
}

TEST_F(InstanceRegistryTest, ObjectTableLookupsAndParentLoops) {
  EXPECT_EQ(Object_Get(-1), nullptr);
  EXPECT_STREQ(Object_GetName(12), "<undefined>");
  MakeObject(0, "obj_a", 1);
  MakeObject(1, "obj_b", 0);  // a loop through parent indexes
  MakeObject(2, "obj_c", 1);
  EXPECT_TRUE(Object_Get(2)->IsDescendantOf(0));
  EXPECT_FALSE(Object_Get(2)->IsDescendantOf(2));
  // Parent pointers never loop, so list upkeep ends.
  CInstance* c = Instance_Create(0, 0, 2);
  EXPECT_EQ(Object_Get(0)->family_instances.count + Object_Get(1)->family_instances.count, 2);
  Instance_Delete(c);
  EXPECT_EQ(Object_Get(0)->family_instances.count + Object_Get(1)->family_instances.count, 0);

  EXPECT_EQ(Object_Add(), 3);
  EXPECT_STREQ(Object_GetName(3), "__newobject3");
  EXPECT_EQ(Object_Insert(100000), nullptr);
}

TEST_F(InstanceRegistryTest, DeletingAnObjectDetachesItsInstances) {
  MakeObject(0, "obj_parent");
  MakeObject(1, "obj_doomed", 0);
  MakeObject(2, "obj_child", 1);
  CInstance* d = Instance_Create(0, 0, 1);
  CInstance* g = Instance_Create(0, 0, 2);
  Object_Delete(1);
  EXPECT_EQ(d->object, nullptr);
  EXPECT_EQ(Object_Get(0)->family_instances.count, 0);
  EXPECT_EQ(Members(Object_Get(2)->family_instances), (std::vector<CInstance*>{g}));
  EXPECT_EQ(Object_Get(2)->parent_object, nullptr);
  Instance_Delete(d);
  Instance_Delete(g);
  EXPECT_EQ(Object_Get(2)->family_instances.count, 0);
}

TEST_F(InstanceRegistryTest, ReplacingAnObjectLeavesNoPointerToTheOldRecord) {
  // A record replaced before the parents are linked again (a second object
  // chunk) must not stay behind as a child's parent or an instance's object.
  MakeObject(0, "obj_parent");
  MakeObject(1, "obj_child", 0);
  CInstance* old = Instance_Create(0, 0, 0);
  CInstance* child = Instance_Create(0, 0, 1);
  Object_Insert(0);
  EXPECT_EQ(Object_Get(1)->parent_object, nullptr);
  EXPECT_EQ(old->object, nullptr);
  Object_LinkParents();
  EXPECT_EQ(Object_Get(1)->parent_object, Object_Get(0));
  Instance_Delete(old);
  Instance_Delete(child);
}

TEST_F(InstanceRegistryTest, RoomInstancesAreCollectorRoots) {
  MakeObject(0, "obj");
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  World_RoomLists().active.Remove(b);
  World_RoomLists().deactivated.Append(b);
  World_InstallCollectorRoots();
  Collector_SetMode(true);
  CollectGarbage();
  CollectGarbage();
  Collector_SetMode(false);
  EXPECT_GE(a->tableIndex, 0);
  EXPECT_GE(b->tableIndex, 0);
}

}  // namespace
}  // namespace kv
