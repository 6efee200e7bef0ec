// Tile-map cells: resizing and the cell under a room pixel.
#include <gtest/gtest.h>

#include "engine/world/layers/tilemap_cells.h"

namespace kv {
namespace {

TEST(TilemapCellsTest, ResizeKeepsTheCellsThatStillFit) {
  TilemapElement map;
  map.width = 3;
  map.height = 2;
  map.cells = {1, 2, 3, 4, 5, 6};
  TilemapElement_Resize(&map, 0, 5);  // a width below 1 becomes 1
  EXPECT_EQ(map.width, 1);
  EXPECT_EQ(map.height, 5);
  EXPECT_EQ(map.cells, (std::vector<uint32_t>{1, 4, 0, 0, 0}));
  TilemapElement_Resize(&map, 2, 2);
  EXPECT_EQ(map.cells, (std::vector<uint32_t>{1, 0, 4, 0}));
  const uint32_t* before = map.cells.data();
  TilemapElement_Resize(&map, 2, 2);  // unchanged: nothing happens
  EXPECT_EQ(map.cells.data(), before);
  TilemapElement empty;  // a map made without cells gets a zeroed grid
  empty.width = 0;
  empty.height = 4;
  TilemapElement_Resize(&empty, 2, 3);
  EXPECT_EQ(empty.cells, std::vector<uint32_t>(6, 0));
}

TEST(TilemapCellsTest, PixelsMapToCellsThroughTheLayerOffset) {
  TilemapElement map;
  map.width = 4;
  map.height = 3;
  map.cells.assign(12, 0);
  RoomLayer layer;
  layer.x = 8;
  struct Case {
    double x, y;
    bool inside;
    int32_t column, row;
  } cases[] = {
      {8, 0, true, 0, 0},         {71.9, 47.9, true, 3, 2}, {72, 0, false, 0, 0},
      {7.99, 10, false, 0, 0},    {30, 16, true, 1, 1},      {8, 48, false, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t column = -1, row = -1;
    EXPECT_EQ(Tilemap_CellAtPixel(map, layer, 16, 16, c.x, c.y, &column, &row), c.inside) << c.x << "," << c.y;
    if (!c.inside) continue;
    EXPECT_EQ(column, c.column) << c.x;
    EXPECT_EQ(row, c.row) << c.y;
  }
  map.x = 100;  // the map's own position adds to the layer's
  int32_t column = 0, row = 0;
  EXPECT_FALSE(Tilemap_CellAtPixel(map, layer, 16, 16, 8, 0, &column, &row));
  EXPECT_TRUE(Tilemap_CellAtPixel(map, layer, 16, 16, 108, 0, &column, &row));
  // Reads and writes clamp into the map.
  map.cells[11] = 9;
  EXPECT_EQ(*Tilemap_ClampedCell(map, 7, 5), 9u);
  EXPECT_EQ(Tilemap_ClampedCell(map, -3, -1), &map.cells[0]);
  TilemapElement none;
  EXPECT_EQ(Tilemap_ClampedCell(none, 0, 0), nullptr);
}

}  // namespace
}  // namespace kv
