// A room's layer list: order by depth, ids, lookups, depth changes and
// deleting layers and elements.
#include <gtest/gtest.h>

#include "engine/world/layers/layer_pools.h"
#include "tests/engine/world/layers/layers_fixture.h"

namespace kv {
namespace {

using RoomLayersTest = LayersTest;

TEST_F(RoomLayersTest, LayersKeepDepthOrderAndEqualDepthsTheirInsertionOrder) {
  const int32_t a = Room_CreateLayer(&room_, 100, "a")->id;
  const int32_t b = Room_CreateLayer(&room_, 0, "b")->id;
  const int32_t c = Room_CreateLayer(&room_, 100, "c")->id;
  EXPECT_EQ(LayerIds(room_), (std::vector<int32_t>{b, a, c}));
  EXPECT_EQ(room_.layers.count, 3);
  EXPECT_EQ(Room_GetLayer(&room_, c)->name, "c");
  EXPECT_EQ(Room_GetLayer(&room_, 999), nullptr);
}

TEST_F(RoomLayersTest, SetLayerDepthMovesNearerLayersBeforeAndDeeperOnesAfterTheirPeers) {
  struct Case {
    const char* what;
    int32_t from, to;
    std::vector<int> order;  // from the front: 0 the moved layer, 1 and 2 its peers at 100, 3 the layer at 300
  } cases[] = {
      {"unchanged", 200, 200, {1, 2, 0, 3}},
      {"deeper onto two peers", 0, 100, {1, 2, 0, 3}},
      {"nearer onto two peers", 200, 100, {0, 1, 2, 3}},
      {"to the front", 200, -5, {0, 1, 2, 3}},
      {"to the back", 0, 400, {1, 2, 3, 0}},
  };
  for (const Case& k : cases) {
    Room_FreeLayers(&room_);
    RoomLayer* moved = Room_CreateLayer(&room_, k.from, "moved");
    const int32_t ids[4] = {moved->id, Room_CreateLayer(&room_, 100, "p1")->id, Room_CreateLayer(&room_, 100, "p2")->id,
                            Room_CreateLayer(&room_, 300, "far")->id};
    Room_SetLayerDepth(&room_, moved, k.to);
    std::vector<int32_t> want;
    for (int p : k.order) want.push_back(ids[p]);
    EXPECT_EQ(LayerIds(room_), want) << k.what;
    EXPECT_EQ(moved->depth, k.to) << k.what;
  }
}

TEST_F(RoomLayersTest, IdsComeFromTheGameWideCounters) {
  Layer_Globals().maxArchiveLayerId = 5;
  SpriteElement* first = LayerPool_TakeSprite();
  RoomLayer* layer = Room_CreateLayer(&room_, 0, nullptr);
  EXPECT_EQ(layer->id, 6);  // one above the archive's largest id
  EXPECT_EQ(Layer_AddElement(&room_, layer, first, true), 0);
  EXPECT_EQ(Layer_AddElement(&room_, layer, LayerPool_TakeSprite(), true), 1);
  EXPECT_EQ(Room_CreateDynamicLayer(&room_, 3)->id, 7);
  // Ids are never reused.
  Room_DeleteLayer(&room_, 7);
  EXPECT_EQ(Room_CreateLayer(&room_, 0, "again")->id, 8);
  EXPECT_EQ(Layer_AddElement(&room_, layer, LayerPool_TakeTile(), false), 2);
}

TEST_F(RoomLayersTest, LookupsByNameDepthAndElement) {
  RoomLayer* near = Room_CreateLayer(&room_, 10, "Walls");
  Room_CreateLayer(&room_, 20, "walls");
  RoomLayer* dynamic = Room_CreateDynamicLayer(&room_, 10);
  Room_CreateLayer(&room_, 30, nullptr);
  EXPECT_EQ(Room_FindLayerByName(&room_, "WALLS"), near);  // letter case ignored, smaller depth first
  EXPECT_EQ(Room_FindLayerByName(&room_, nullptr), nullptr);
  EXPECT_EQ(Room_FindLayerByName(&room_, ""), nullptr);  // nameless layers never match
  EXPECT_EQ(Room_FindLayerByDepth(&room_, 10, false), near);
  EXPECT_EQ(Room_FindLayerByDepth(&room_, 10, true), dynamic);
  EXPECT_EQ(Room_FindLayerByDepth(&room_, 15, false), nullptr);
  EXPECT_EQ(Room_FindLayerByDepth(nullptr, 10, false), nullptr);

  SpriteElement* s = LayerPool_TakeSprite();
  s->name = "Lamp";
  const int32_t id = Layer_AddElement(&room_, near, s, true);
  RoomLayer* found = nullptr;
  EXPECT_EQ(Room_FindElement(&room_, id, &found), s);
  EXPECT_EQ(found, near);
  EXPECT_EQ(room_.layers.lastFound, s);
  EXPECT_EQ(Room_FindElement(&room_, id + 100), nullptr);
  EXPECT_EQ(room_.layers.lastFound, nullptr);
  EXPECT_EQ(Layer_FindElementByName(near, "lamp"), s);
  EXPECT_EQ(Layer_FindElementByName(near, nullptr), nullptr);
  EXPECT_EQ(Layer_FindElementById(near, id), s);
  EXPECT_EQ(Layer_FindElementById(nullptr, id), nullptr);
}

TEST_F(RoomLayersTest, NewElementsGoToTheFrontAndMovesGoToTheTargetsFront) {
  RoomLayer* a = Room_CreateLayer(&room_, 0, "a");
  RoomLayer* b = Room_CreateDynamicLayer(&room_, 5);
  const int32_t e0 = Layer_AddElement(&room_, a, LayerPool_TakeSprite(), true);
  const int32_t e1 = Layer_AddElement(&room_, a, LayerPool_TakeTile(), true);
  const int32_t e2 = Layer_AddElementAtDepth(&room_, 5, LayerPool_TakeSprite(), true, true);
  EXPECT_EQ(ElementIds(a), (std::vector<int32_t>{e1, e0}));
  EXPECT_EQ(ElementIds(b), (std::vector<int32_t>{e2}));
  // Without `createLayer` only a named layer at the depth would do.
  SpriteElement* stray = LayerPool_TakeSprite();
  EXPECT_EQ(Layer_AddElementAtDepth(&room_, 7, stray, true, false), -1);
  LayerPool_Give(stray);
  Layer_MoveElement(&room_, Room_FindElement(&room_, e2), a);
  EXPECT_EQ(ElementIds(a), (std::vector<int32_t>{e2, e1, e0}));
  EXPECT_EQ(Room_GetLayer(&room_, b->id), b);  // an emptied dynamic layer stays after a move
  // Removing with the emptied-layer rule deletes a dynamic layer left empty.
  const int32_t e3 = Layer_AddElement(&room_, b, LayerPool_TakeSprite(), true);
  const int32_t bId = b->id;
  Layer_RemoveElement(&room_, e3, true, false);
  EXPECT_EQ(Room_GetLayer(&room_, bId), nullptr);
  Layer_RemoveElement(&room_, e0, true, false);
  EXPECT_EQ(ElementIds(a), (std::vector<int32_t>{e2, e1}));  // a named layer is kept
  EXPECT_EQ(Room_FindElement(&room_, e0), nullptr);
}

TEST_F(RoomLayersTest, ElementsGoBackToTheirPoolsWithTheirDefaults) {
  RoomLayer* a = Room_CreateLayer(&room_, 0, "a");
  TilemapElement* map = LayerPool_TakeTilemap();
  map->width = 2;
  map->height = 1;
  map->cells = {7, 8};
  map->mask = 3;
  const int32_t id = Layer_AddElement(&room_, a, map, true);
  const int before = LayerPool_FreeCount(kLayerElementTilemap);
  Layer_RemoveElement(&room_, id, false, false);
  EXPECT_EQ(LayerPool_FreeCount(kLayerElementTilemap), before + 1);
  TilemapElement* again = LayerPool_TakeTilemap();
  EXPECT_EQ(again, map);  // the record is reused
  EXPECT_EQ(again->id, -1);
  EXPECT_FALSE(again->HasCells());
  EXPECT_EQ(again->mask, kTileDefaultMask);
  EXPECT_EQ(again->tileSet, -1);
  LayerPool_Give(again);
}

TEST_F(RoomLayersTest, DeletingALayerDestroysItsInstancesWhileFreeingTheRoomDestroysNone) {
  MakeObject(0, "obj_crate");
  BindLog(0, EVENT_DESTROY, 0, "destroy");
  RoomLayer* layer = Room_CreateLayer(&room_, 40, "Crates");
  CInstance* a = Make(0, 0);
  CInstance* b = Make(0, 0);
  Layer_DetachInstance(&room_, a);
  Layer_AddInstance(&room_, layer, a);
  Layer_DetachInstance(&room_, b);
  Layer_AddInstance(&room_, layer, b);
  ASSERT_EQ(InstanceIds(layer), (std::vector<int32_t>{b->id, a->id}));
  Room_DeleteLayer(&room_, layer->id);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"destroy:" + Id(b), "destroy:" + Id(a)}));
  EXPECT_TRUE(a->marked);
  EXPECT_FALSE(a->on_layer);
  EXPECT_EQ(a->layer, -1);
  EXPECT_EQ(room_.layers.count, 0);

  CInstance* c = Make(0, 5);
  ASSERT_TRUE(c->on_layer);
  Room_FreeLayers(&room_);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_FALSE(c->marked);
  EXPECT_FALSE(c->on_layer);
  EXPECT_EQ(room_.layers.count, 0);
  EXPECT_EQ(room_.layers.elements.Count(), 0);
  EXPECT_EQ(room_.layers.instanceElements.Count(), 0);
}

}  // namespace
}  // namespace kv
