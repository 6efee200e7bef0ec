#include <gtest/gtest.h>

#include <vector>

#include "engine/world/room_record.h"
#include "engine/world/room_tiles.h"
#include "engine/world/world_reset.h"

namespace kv {
namespace {

RoomTile Tile(float x, float y, int w, int h, float depth, float xscale = 1, float yscale = 1) {
  RoomTile t;
  t.x = x;
  t.y = y;
  t.width = w;
  t.height = h;
  t.depth = depth;
  t.xscale = xscale;
  t.yscale = yscale;
  return t;
}

std::vector<int32_t> Ids(RoomTileArray& tiles) {
  std::vector<int32_t> ids;
  for (int i = 0; i < tiles.Count(); ++i) ids.push_back(tiles.At(i)->id);
  return ids;
}

class RoomTilesTest : public ::testing::Test {
 protected:
  void SetUp() override { World_Reset(); }
  void TearDown() override { World_Reset(); }
  RoomTileArray tiles_;
};

TEST_F(RoomTilesTest, FlippedTileCoversTheHalfOpenRectangle) {
  const RoomTile flipped = Tile(100, 0, 16, 16, 0, -1);
  struct Case {
    float px;
    bool inside;
  };
  for (const Case c : {Case{84, true}, Case{99.9f, true}, Case{100, false}, Case{83.9f, false}})
    EXPECT_EQ(Tile_Contains(flipped, c.px, 5), c.inside) << c.px;
  tiles_.AppendTile(flipped);
  EXPECT_EQ(tiles_.FindTileAt(0, 100, 5), -1);
  EXPECT_EQ(tiles_.FindTileAt(0, 84, 5), 0);
  EXPECT_EQ(tiles_.FindTileAt(1, 84, 5), -1);  // other depth
}

TEST_F(RoomTilesTest, IdsCapacityAndDeletion) {
  EXPECT_EQ(tiles_.AppendTile(Tile(0, 0, 8, 8, 10)), 0);
  EXPECT_EQ(tiles_.Capacity(), 10);
  tiles_.AppendTile(Tile(0, 0, 8, 8, 10));
  tiles_.AppendTile(Tile(0, 0, 8, 8, 20));
  EXPECT_EQ(Ids(tiles_), (std::vector<int32_t>{10000001, 10000002, 10000003}));
  EXPECT_EQ(Room_LastTileId(), 10000003u);
  EXPECT_EQ(tiles_.FindTileIndex(10000002), 1);
  EXPECT_EQ(tiles_.LastTileIndex(), 1);
  EXPECT_EQ(tiles_.FindTileIndex(5), -1);
  tiles_.DeleteTileAt(7);  // ignored
  tiles_.DeleteTileAt(0);
  EXPECT_EQ(tiles_.FindTileIndex(10000002), 0);  // the stale cached index is not trusted
  tiles_.DeleteTileLayer(10);
  EXPECT_EQ(Ids(tiles_), (std::vector<int32_t>{10000003}));
  tiles_.DeleteTileLayerAt(20, 4, 4);
  EXPECT_EQ(tiles_.Count(), 0);
  EXPECT_EQ(tiles_.Capacity(), 0);  // freed with the last tile
  tiles_.AppendTile(Tile(0, 0, 8, 8, 10));
  EXPECT_EQ(tiles_.Capacity(), 10);
  // Growth is count + 10.
  for (int i = 0; i < 10; ++i) tiles_.AppendTile(Tile(0, 0, 8, 8, 10));
  EXPECT_EQ(tiles_.Capacity(), 20);
}

TEST_F(RoomTilesTest, LayerOperationsMatchDepthExactly) {
  tiles_.AppendTile(Tile(0, 0, 8, 8, 1000));
  tiles_.AppendTile(Tile(0, 0, 8, 8, 1000.5f));
  tiles_.HideTileLayer(1000.5f);
  EXPECT_TRUE(tiles_.At(0)->visible);
  EXPECT_FALSE(tiles_.At(1)->visible);
  tiles_.ShowTileLayer(1000.5f);
  EXPECT_TRUE(tiles_.At(1)->visible);
  tiles_.ShiftTileLayer(1000, 3, -2);
  EXPECT_FLOAT_EQ(tiles_.At(0)->x, 3);
  EXPECT_FLOAT_EQ(tiles_.At(0)->y, -2);
  EXPECT_FLOAT_EQ(tiles_.At(1)->x, 0);
}

TEST_F(RoomTilesTest, NearestCentreWinsAndTheEarlierOnATie) {
  tiles_.AppendTile(Tile(0, 0, 20, 20, 0));   // centre 10, 10
  tiles_.AppendTile(Tile(10, 0, 20, 20, 0));  // centre 20, 10
  tiles_.AppendTile(Tile(4, 0, 20, 20, 0));   // centre 14, 10
  EXPECT_EQ(tiles_.FindTileAt(0, 13, 10), 2);
  EXPECT_EQ(tiles_.FindTileAt(0, 12, 10), 0);  // 10 and 14 equally far: the first
  EXPECT_EQ(tiles_.FindTileAt(0, 15, 10), 2);
  tiles_.DeleteTileAt(2);
  EXPECT_EQ(tiles_.FindTileAt(0, 15, 10), 0);  // 10 and 20 equally far: the first
}

TEST_F(RoomTilesTest, SortIsStableGreatestDepthFirst) {
  const float depths[] = {5, 10, 5, 1000, 10};
  for (float d : depths) tiles_.AppendTile(Tile(0, 0, 1, 1, d));
  tiles_.SetTileLayerDepth(1000, -1);  // no reordering by itself
  EXPECT_FLOAT_EQ(tiles_.At(3)->depth, -1);
  tiles_.SortTilesByDepth();
  std::vector<int32_t> order;
  for (int i = 0; i < tiles_.Count(); ++i) order.push_back(tiles_.At(i)->id - 10000000);
  EXPECT_EQ(order, (std::vector<int32_t>{2, 5, 1, 3, 4}));
}

TEST_F(RoomTilesTest, LiveTileFromRecord) {
  RoomTileRecord r;
  r.x = -8;
  r.y = 16;
  r.background = 3;
  r.sourceX = 32;
  r.sourceY = 48;
  r.width = 16;
  r.height = 8;
  r.depth = 1000000;
  r.id = 10000042;
  r.xscale = 2;
  r.colour = 0x80FF8040;
  const RoomTile t = Tile_FromRecord(r);
  EXPECT_FLOAT_EQ(t.x, -8);
  EXPECT_EQ(t.left, 32);
  EXPECT_EQ(t.top, 48);
  EXPECT_FLOAT_EQ(t.depth, 1000000);
  EXPECT_EQ(t.id, 10000042);
  EXPECT_FLOAT_EQ(t.xscale, 2);
  EXPECT_EQ(t.blend, 0xFF8040u);
  EXPECT_FLOAT_EQ(t.alpha, 128.0f / 255.0f);
  EXPECT_TRUE(t.visible);
}

}  // namespace
}  // namespace kv
