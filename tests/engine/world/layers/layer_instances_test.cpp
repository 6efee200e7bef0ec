// Instances on layers: adding, attaching by layer id or depth, detaching,
// the order of deactivated instances, and depth changes.
#include <gtest/gtest.h>

#include "engine/world/active_lists.h"
#include "engine/world/instance_builtins.h"
#include "tests/engine/world/layers/layers_fixture.h"

namespace kv {
namespace {

using LayerInstancesTest = LayersTest;

TEST_F(LayerInstancesTest, AddingAnInstanceOnALayerTwiceChangesNothing) {
  MakeObject(0, "obj");
  RoomLayer* a = Room_CreateLayer(&room_, 10, "a");
  RoomLayer* b = Room_CreateLayer(&room_, 20, "b");
  CInstance* i = Instance_Create(0, 0, 0);
  Layer_AddInstance(&room_, a, i);
  EXPECT_TRUE(i->on_layer);
  EXPECT_EQ(i->layer, a->id);
  EXPECT_EQ(i->depth, 10);
  Layer_AddInstance(&room_, b, i);  // on a layer already: nothing
  EXPECT_EQ(i->layer, a->id);
  EXPECT_EQ(b->count, 0);
  // An element still bound while the instance says it is on no layer.
  i->on_layer = false;
  Layer_AddInstance(&room_, b, i);
  EXPECT_EQ(Console(), "Attempting to add instance " + Id(i) + " multiple times to a layer");
  EXPECT_EQ(b->count, 0);
  i->on_layer = true;
  // After a detach it goes to the new layer with that layer's depth.
  Layer_DetachInstance(&room_, i);
  EXPECT_FALSE(i->on_layer);
  EXPECT_EQ(i->layer, -1);
  EXPECT_EQ(a->count, 0);
  Layer_AddInstance(&room_, b, i);
  EXPECT_EQ(i->layer, b->id);
  EXPECT_EQ(i->depth, 20);
  EXPECT_EQ(InstanceIds(b), (std::vector<int32_t>{i->id}));
  EXPECT_EQ(Room_GetInstanceLayerId(&room_, i->id), b->id);
}

TEST_F(LayerInstancesTest, AttachUsesTheRecordedLayerElseADynamicLayerAtTheTruncatedDepth) {
  MakeObject(0, "obj");
  RoomLayer* named = Room_CreateLayer(&room_, -15, "Named");
  CInstance* i = Instance_Create(0, 0, 0);
  i->depth = -15.7f;
  Layer_AttachInstance(&room_, i);
  RoomLayer* l = Room_GetLayer(&room_, i->layer);
  ASSERT_NE(l, nullptr);
  EXPECT_NE(l, named);  // named layers are never picked by depth
  EXPECT_TRUE(l->dynamic);
  EXPECT_EQ(l->depth, -15);
  EXPECT_EQ(i->depth, -15);
  // A second instance at that depth joins the same dynamic layer.
  CInstance* j = Instance_Create(0, 0, 0);
  j->depth = -15;
  Layer_AttachInstance(&room_, j);
  EXPECT_EQ(j->layer, l->id);
  // A recorded layer id wins over the depth.
  CInstance* k = Instance_Create(0, 0, 0);
  k->layer = named->id;
  k->depth = 900;
  Layer_AttachInstance(&room_, k);
  EXPECT_EQ(k->layer, named->id);
  EXPECT_EQ(k->depth, -15);
  // Outside the layer era nothing is attached.
  World_Modes().layerEra = false;
  CInstance* legacy = Instance_Create(0, 0, 0);
  Layer_AttachInstance(&room_, legacy);
  EXPECT_FALSE(legacy->on_layer);
}

TEST_F(LayerInstancesTest, RemovingTheLastInstanceDeletesADynamicLayerButKeepsANamedOne) {
  MakeObject(0, "obj");
  RoomLayer* named = Room_CreateLayer(&room_, 3, "Named");
  CInstance* onNamed = Instance_Create(0, 0, 0);
  Layer_AddInstance(&room_, named, onNamed);
  CInstance* onDynamic = Make(0, 8);
  const int32_t dynamicId = onDynamic->layer;
  ASSERT_TRUE(Room_GetLayer(&room_, dynamicId)->dynamic);
  Layer_DetachInstance(&room_, onDynamic);
  EXPECT_EQ(Room_GetLayer(&room_, dynamicId), nullptr);
  Layer_DetachInstance(&room_, onNamed);
  EXPECT_EQ(Room_GetLayer(&room_, named->id), named);
  EXPECT_EQ(named->count, 0);
  // The instance's element on another layer is reported and kept.
  Layer_AddInstance(&room_, named, onNamed);
  RoomLayer* other = Room_CreateLayer(&room_, 4, "Other");
  Layer_RemoveInstanceElement(&room_, other, onNamed);
  EXPECT_EQ(Console(), "Layer system integrity compromised, instance " + Id(onNamed) + " not on layer " +
                           std::to_string(other->id) + "\n");
  EXPECT_TRUE(onNamed->on_layer);
  EXPECT_EQ(named->count, 1);
}

TEST_F(LayerInstancesTest, DeactivatedInstancesStayAtTheBackOfTheirLayer) {
  MakeObject(0, "obj");
  RoomLayer* l = Room_CreateLayer(&room_, 0, "l");
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  CInstance* c = Instance_Create(0, 0, 0);
  for (CInstance* i : {a, b, c}) Layer_AddInstance(&room_, l, i);
  ASSERT_EQ(InstanceIds(l), (std::vector<int32_t>{c->id, b->id, a->id}));
  c->SetDeactivated(true);
  EXPECT_EQ(InstanceIds(l), (std::vector<int32_t>{b->id, a->id, c->id}));
  c->SetDeactivated(false);
  EXPECT_EQ(InstanceIds(l), (std::vector<int32_t>{c->id, b->id, a->id}));
  // A deactivated instance added later goes to the back at once.
  CInstance* d = Instance_Create(0, 0, 0);
  d->deactivated = true;
  Layer_AddInstance(&room_, l, d);
  EXPECT_EQ(InstanceIds(l).back(), d->id);
  // The sort walks from the back, so the deactivated ones end in reverse.
  a->deactivated = true;
  c->deactivated = true;
  Layer_SortDeactivatedToBack(l);
  EXPECT_EQ(InstanceIds(l), (std::vector<int32_t>{b->id, d->id, a->id, c->id}));
}

TEST_F(LayerInstancesTest, ADepthWriteMovesTheInstanceToTheLayerOfItsNewDepth) {
  MakeObject(0, "obj");
  RoomLayer* named = Room_CreateLayer(&room_, 10, "Named");
  CInstance* i = Instance_Create(0, 0, 0);
  Layer_AddInstance(&room_, named, i);
  Instance_SetDepth(i, 10.5f);  // truncated it is the layer's depth: it stays
  EXPECT_EQ(i->layer, named->id);
  EXPECT_FLOAT_EQ(i->depth, 10.5f);
  Instance_SetDepth(i, 50);
  RoomLayer* l = Room_GetLayer(&room_, i->layer);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->dynamic);
  EXPECT_EQ(l->depth, 50);
  EXPECT_EQ(named->count, 0);
  EXPECT_TRUE(Pending_DepthChanges().Contains(i));
  const int32_t fifty = l->id;
  Instance_SetDepth(i, -2);
  EXPECT_EQ(Room_GetLayer(&room_, fifty), nullptr);  // the emptied dynamic layer went
  EXPECT_EQ(Room_GetLayer(&room_, i->layer)->depth, -2);
}

TEST_F(LayerInstancesTest, DeletedInstancesLeaveNoElementBoundToThem) {
  MakeObject(0, "obj");
  RoomLayer* l = Room_CreateLayer(&room_, 0, "l");
  CInstance* i = Instance_Create(0, 0, 0);
  Layer_AddInstance(&room_, l, i);
  auto* e = static_cast<InstanceElement*>(l->first);
  ASSERT_EQ(e->instance, i);
  Instance_Delete(i);
  EXPECT_EQ(e->instance, nullptr);
  EXPECT_EQ(l->count, 1);  // the element stays, unbound
}

TEST_F(LayerInstancesTest, DestroyedInstancesLeaveTheirLayersWhenRemoved) {
  MakeObject(0, "obj");
  CInstance* i = Make(0, 12);
  const int32_t layer = i->layer;
  Instance_DestroyOne(i);
  Room_RemoveMarkedInstances();
  EXPECT_EQ(Room_GetLayer(&room_, layer), nullptr);
  EXPECT_EQ(room_.layers.instanceElements.Count(), 0);
}

}  // namespace
}  // namespace kv
