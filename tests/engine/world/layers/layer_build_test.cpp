// Layers built from archive records, copied into live rooms, started with
// the room, kept by persistent rooms.
#include <gtest/gtest.h>

#include "engine/world/layers/layer_pools.h"
#include "engine/world/room_live.h"
#include "tests/engine/world/layers/layers_fixture.h"

namespace kv {
namespace {

class LayerBuildTest : public LayersTest {
 protected:
  static RoomLayerRecord InstanceLayer(int32_t id, int32_t depth, std::vector<int32_t> ids) {
    RoomLayerRecord r;
    r.named = true;
    r.name = "Instances";
    r.id = id;
    r.kind = RoomLayerRecord::kInstances;
    r.depth = depth;
    r.instanceIds = std::move(ids);
    return r;
  }

  static RoomInstanceRecord Placed(int object, uint32_t id) {
    RoomInstanceRecord r;
    r.object = object;
    r.id = id;
    return r;
  }
};

TEST_F(LayerBuildTest, ArchiveElementsTakeIdsInRecordOrderAndCopiesReverseTheStoredOrder) {
  CRoom stored;
  RoomLayerRecord assets;
  assets.id = 4;
  assets.kind = RoomLayerRecord::kAssets;
  assets.depth = -10;
  assets.tiles.resize(2);
  assets.tiles[0].colour = 0x80FF0000u;  // alpha byte 128, the low bytes kept
  assets.sprites.resize(1);
  assets.sprites[0].name = "decor";
  Room_BuildLayersFromArchive(&stored, {InstanceLayer(2, 0, {7, 8, 9}), assets});
  ASSERT_EQ(stored.layers.count, 2);
  RoomLayer* front = stored.layers.first;  // depth -10
  RoomLayer* instances = front->next;
  EXPECT_EQ(InstanceIds(instances), (std::vector<int32_t>{9, 8, 7}));
  EXPECT_EQ(ElementIds(instances), (std::vector<int32_t>{2, 1, 0}));
  EXPECT_EQ(ElementIds(front), (std::vector<int32_t>{5, 4, 3}));  // tiles 3 and 4, then the sprite 5
  const auto* tile = static_cast<TileElement*>(Room_FindElement(&stored, 3));
  ASSERT_EQ(tile->kind, kLayerElementTile);
  EXPECT_TRUE(tile->visible);
  EXPECT_EQ(tile->blend, 0xFF0000u);
  EXPECT_FLOAT_EQ(tile->alpha, 128.0f / 255.0f);
  EXPECT_EQ(Room_FindElement(&stored, 5)->name, "decor");
  EXPECT_EQ(Layer_Globals().maxArchiveLayerId, 4);
  EXPECT_EQ(Room_GetInstanceLayerId(&stored, 8), 2);

  CRoom live;
  Room_CopyLayers(&live, &stored);
  RoomLayer* copied = Room_GetLayer(&live, 2);
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, instances);
  EXPECT_EQ(InstanceIds(copied), (std::vector<int32_t>{7, 8, 9}));
  EXPECT_EQ(ElementIds(copied), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(LayerIds(live), LayerIds(stored));
  EXPECT_EQ(Room_GetInstanceLayerId(&live, 9), 2);
  EXPECT_EQ(Layer_Globals().nextElementId, 6);  // copies keep their ids
}

TEST_F(LayerBuildTest, BackgroundColourBecomesTheGamesOrderWithItsAlphaApart) {
  CRoom stored;
  RoomLayerRecord back;
  back.id = 1;
  back.kind = RoomLayerRecord::kBackground;
  back.background.colour = 0x80FF0000u;  // alpha 128, red 255
  back.background.sprite = 3;
  Room_BuildLayersFromArchive(&stored, {back});
  const LayerBackground& b = static_cast<BackgroundElement*>(stored.layers.first->first)->data;
  EXPECT_EQ(b.blend, 0x0000FFu);  // red in the low byte
  EXPECT_FLOAT_EQ(b.alpha, 128.0f / 255.0f);
  EXPECT_EQ(b.sprite, 3);
  EXPECT_FLOAT_EQ(b.xscale, 1);
}

TEST_F(LayerBuildTest, TileMapCopiesOwnTheirCells) {
  CRoom stored;
  RoomLayerRecord map;
  map.named = true;
  map.name = "Ground";
  map.id = 1;
  map.kind = RoomLayerRecord::kTilemap;
  map.tileSet = 2;
  map.width = 2;
  map.height = 2;
  map.cells = {1, 2, 3, 4};
  RoomLayerRecord unknown;
  unknown.id = 9;
  unknown.kind = 77;
  Room_BuildLayersFromArchive(&stored, {map, unknown});
  EXPECT_EQ(Room_GetLayer(&stored, 9)->count, 0);  // an unknown kind: a layer with no elements
  auto* def = static_cast<TilemapElement*>(Room_GetLayer(&stored, 1)->first);
  EXPECT_EQ(def->name, "Ground");
  EXPECT_EQ(def->mask, kTileDefaultMask);
  CRoom live;
  Room_CopyLayers(&live, &stored);
  auto* copy = static_cast<TilemapElement*>(Room_FindElement(&live, def->id));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->cells, def->cells);
  copy->cells[0] = 99;
  EXPECT_EQ(def->cells[0], 1u);
  EXPECT_EQ(copy->name, "Ground");
}

TEST_F(LayerBuildTest, RoomStartPutsEveryInstanceOnALayer) {
  MakeObject(0, "obj");
  MakeObject(1, "obj_deep")->depth = 75;
  Room_ResetSlots(1);
  CRoom* def = Room_SetSlot(0, "room_layers");
  def->instances = {Placed(0, 100001), Placed(1, 100002), Placed(0, 100003)};
  Room_BuildLayersFromArchive(def, {InstanceLayer(5, 40, {100001, 100003})});
  Room_SetOrder({0});
  Room_Start(0, true);
  CRoom* room = World_CurrentRoom();
  RoomLayer* layer = Room_GetLayer(room, 5);
  ASSERT_NE(layer, nullptr);
  CInstance* a = Instance_Find(100001);
  CInstance* b = Instance_Find(100002);
  EXPECT_EQ(a->layer, 5);
  EXPECT_EQ(a->depth, 40);  // the layer's depth
  EXPECT_EQ(Instance_Find(100003)->layer, 5);
  EXPECT_EQ(static_cast<InstanceElement*>(layer->first)->instance, a);
  // The instance with no element goes to a dynamic layer at its depth.
  RoomLayer* dynamic = Room_GetLayer(room, b->layer);
  ASSERT_NE(dynamic, nullptr);
  EXPECT_TRUE(dynamic->dynamic);
  EXPECT_EQ(dynamic->depth, 75);
}

TEST_F(LayerBuildTest, ARoomWithoutLayerRecordsPutsItsInstancesOnDynamicLayers) {
  MakeObject(0, "obj")->depth = -3;
  Room_ResetSlots(1);
  Room_SetSlot(0, "room_plain")->instances = {Placed(0, 100001), Placed(0, 100002)};
  Room_SetOrder({0});
  Room_Start(0, true);
  CRoom* room = World_CurrentRoom();
  ASSERT_EQ(room->layers.count, 1);
  EXPECT_TRUE(room->layers.first->dynamic);
  EXPECT_EQ(room->layers.first->depth, -3);
  EXPECT_EQ(room->layers.first->count, 2);
}

TEST_F(LayerBuildTest, EnteringARoomAgainGivesTheSameElementIds) {
  MakeObject(0, "obj");
  Room_ResetSlots(2);
  Room_SetSlot(0, "room_a")->instances = {Placed(0, 100001)};
  Room_BuildLayersFromArchive(Room_Get(0), {InstanceLayer(1, 0, {100001})});
  Room_SetSlot(1, "room_b");
  Room_SetOrder({0, 1});
  Room_Start(0, true);
  const int32_t placed = Room_GetLayer(World_CurrentRoom(), 1)->first->id;
  const int32_t made = Layer_AddElement(World_CurrentRoom(), Room_GetLayer(World_CurrentRoom(), 1),
                                        LayerPool_TakeSprite(), true);
  Room_SwitchTo(1);
  Room_SwitchTo(0);
  RoomLayer* again = Room_GetLayer(World_CurrentRoom(), 1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ElementIds(again), (std::vector<int32_t>{placed}));
  EXPECT_EQ(static_cast<InstanceElement*>(again->first)->instance, Instance_Find(100001));
  EXPECT_GT(Layer_AddElement(World_CurrentRoom(), again, LayerPool_TakeSprite(), true), made);
}

TEST_F(LayerBuildTest, APersistentRoomKeepsItsLayersAndInstancesAcrossAVisit) {
  MakeObject(0, "obj");
  Room_ResetSlots(2);
  CRoom* def = Room_SetSlot(0, "room_kept");
  def->persistent = true;
  def->instances = {Placed(0, 100001), Placed(0, 100002)};
  Room_BuildLayersFromArchive(def, {InstanceLayer(1, 10, {100001, 100002})});
  Room_SetSlot(1, "room_other");
  Room_SetOrder({0, 1});
  Room_Start(0, true);
  CRoom* room = World_CurrentRoom();
  RoomLayer* layer = Room_GetLayer(room, 1);
  layer->x = 33;
  RoomLayer* made = Room_CreateLayer(room, 70, "Made");
  const int32_t madeId = made->id;
  const int32_t sprite = Layer_AddElement(room, made, LayerPool_TakeSprite(), true);
  CInstance* b = Instance_Find(100002);
  b->SetDeactivated(true);
  Room_SwitchTo(1);
  EXPECT_EQ(Room_Live(0), room);
  EXPECT_EQ(static_cast<InstanceElement*>(layer->first)->instance, nullptr);  // let go at room end
  Room_SwitchTo(0);
  ASSERT_EQ(World_CurrentRoom(), room);
  EXPECT_EQ(Room_GetLayer(room, 1), layer);
  EXPECT_FLOAT_EQ(layer->x, 33);
  ASSERT_NE(Room_GetLayer(room, madeId), nullptr);
  EXPECT_EQ(Room_FindElement(room, sprite)->kind, kLayerElementSprite);
  CInstance* a = Instance_Find(100001);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->on_layer);
  EXPECT_EQ(a->layer, 1);  // back on its own layer, not a dynamic one
  EXPECT_EQ(InstanceIds(layer), (std::vector<int32_t>{100001, 100002}));  // the deactivated one last
  EXPECT_EQ(room->layers.count, 2);
}

}  // namespace
}  // namespace kv
