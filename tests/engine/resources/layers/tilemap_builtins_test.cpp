// Tile maps and tile data through their built-ins: cells by cell and by
// pixel (at the borders), flips and rotation in the cell bits, masks,
// resizing, the frame, drawing a single tile, and every error text.
#include <cmath>

#include "engine/resources/background_registry.h"
#include "tests/engine/resources/layers/layer_builtins_fixture.h"

namespace kv {
namespace {

constexpr uint32_t kMirror = 0x10000000, kFlip = 0x20000000, kRotate = 0x40000000;

class TilemapBuiltinsTest : public LayerBuiltinsTest {
 protected:
  void SetUp() override {
    LayerBuiltinsTest::SetUp();
    Background_ResetSlots(2);
    CBackground* ts = Background_SetSlot(0, "ts");
    ts->hasTileSet = true;
    ts->tileWidth = ts->tileHeight = 16;
    ts->columns = 4;
    ts->tileCount = 8;
    ts->framesPerTile = 1;
    Background_SetSlot(1, "plain");  // no tile set
    layer = N("layer_create", {0, "Ground"});
    Room_GetLayer(&room_, static_cast<int32_t>(layer))->x = 8;
    map = N("layer_tilemap_create", {layer, 0, 0, 0, 4, 3});
  }
  double layer = -1, map = -1;
};

TEST_F(TilemapBuiltinsTest, CellsKeepTheirFlipMirrorAndRotateBits) {
  EXPECT_EQ(N("layer_tilemap_exists", {layer, map}), 1);
  EXPECT_EQ(N("tilemap_get_width", {map}), 4);
  EXPECT_EQ(N("tilemap_get_height", {map}), 3);
  EXPECT_EQ(N("tilemap_get_tile_width", {map}), 16);
  const double values[] = {3, 3 | kMirror, 3 | kFlip, 3 | kRotate, 3 | kMirror | kFlip | kRotate, 0x80000003u};
  for (double v : values) {
    const double data = static_cast<int32_t>(static_cast<uint32_t>(v));
    EXPECT_EQ(N("tilemap_set", {map, data, 1, 1}), 1);
    EXPECT_EQ(N("tilemap_get", {map, 1, 1}), v);  // unsigned, unmasked
  }
  // A cell outside the map: false, nothing said; -1 to read.
  EXPECT_EQ(N("tilemap_set", {map, 1, 4, 0}), 0);
  EXPECT_EQ(N("tilemap_get", {map, -1, 0}), -1);
  EXPECT_EQ(TakeConsole(), "");
  // The index is checked through the masks; the value is stored unmasked.
  EXPECT_EQ(N("tilemap_set", {map, 8, 0, 0}), 0);
  EXPECT_EQ(TakeConsole(), "tilemap_set() - tile index outside tile set size\n");
  N("tilemap_set_mask", {map, 7});
  EXPECT_EQ(N("tilemap_get_mask", {map}), 7);
  EXPECT_EQ(N("tilemap_set", {map, 15, 0, 0}), 1);  // 15 & 7 = 7
  EXPECT_EQ(N("tilemap_get", {map, 0, 0}), 15);
  N("tilemap_set_global_mask", {0});
  EXPECT_EQ(N("tilemap_get_global_mask"), 0);
  EXPECT_EQ(N("tilemap_set", {map, 123456, 0, 0}), 1);  // everything masks to 0
  EXPECT_EQ(N("tilemap_get", {map, 0, 0}), 123456);
}

TEST_F(TilemapBuiltinsTest, PixelsAtTheBordersOfTheMap) {
  N("tilemap_set", {map, 5, 3, 2});
  struct Case {
    double x, y;
    double cell, column, row;  // -1: outside
  } cases[] = {
      {8, 0, 0, 0, 0},            // the top-left corner, through the layer's x of 8
      {71.9, 47.9, 5, 3, 2},      // the last pixel
      {72, 0, -1, -1, -1},        // just past the right edge
      {7.9, 10, -1, -1, -1},      // just before the left edge
      {40, 48, -1, -1, -1},       // just below
      {24, 16, 0, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(N("tilemap_get_at_pixel", {map, c.x, c.y}), c.cell) << c.x << "," << c.y;
    EXPECT_EQ(N("tilemap_get_cell_x_at_pixel", {map, c.x, c.y}), c.column) << c.x;
    EXPECT_EQ(N("tilemap_get_cell_y_at_pixel", {map, c.x, c.y}), c.row) << c.y;
  }
  EXPECT_EQ(N("tilemap_set_at_pixel", {map, 2, 8 + 16 * 2 + 3, 20}), 1);
  EXPECT_EQ(N("tilemap_get", {map, 2, 1}), 2);
  EXPECT_EQ(N("tilemap_set_at_pixel", {map, 2, 7, 0}), 0);  // outside
  EXPECT_EQ(N("tilemap_set_at_pixel", {map, 9, 8, 0}), 0);
  EXPECT_EQ(TakeConsole(), "tilemap_set_at_pixel() - tile index outside tile set count\n");
}

TEST_F(TilemapBuiltinsTest, GeometryResizeClearAndFrame) {
  N("tilemap_set", {map, 1, 0, 0});
  N("tilemap_set", {map, 2, 0, 1});
  N("tilemap_x", {map, 4});
  N("tilemap_y", {map, -6});
  EXPECT_EQ(N("tilemap_get_x", {map}), 4);
  EXPECT_EQ(N("tilemap_get_y", {map}), -6);
  N("tilemap_set_width", {map, 0});  // at least 1
  EXPECT_EQ(N("tilemap_get_width", {map}), 1);
  EXPECT_EQ(N("tilemap_get", {map, 0, 1}), 2);
  N("tilemap_set_height", {map, 5});
  EXPECT_EQ(N("tilemap_get_height", {map}), 5);
  EXPECT_EQ(N("tilemap_get", {map, 0, 4}), 0);
  N("tilemap_clear", {map, 3});
  for (int y = 0; y < 5; ++y) EXPECT_EQ(N("tilemap_get", {map, 0, y}), 3);
  N("tilemap_tileset", {map, 1});
  EXPECT_EQ(N("tilemap_get_tileset", {map}), 1);
  EXPECT_EQ(N("tilemap_get_frame", {map}), 0);
  static_cast<TilemapElement*>(Room_FindElement(&room_, static_cast<int32_t>(map)))->frame = 2.5f;
  EXPECT_EQ(N("tilemap_get_frame", {map}), 2.5);
  EXPECT_EQ(N("layer_tilemap_destroy", {map}), -1);
  EXPECT_EQ(N("layer_tilemap_exists", {layer, map}), 0);
}

TEST_F(TilemapBuiltinsTest, EveryTextOfAMissingOrCorruptMap) {
  const double empty = N("layer_tilemap_create", {layer, 0, 0, 0, 0, 4});  // 0 by 4: no cells
  const double noSet = N("layer_tilemap_create", {layer, 0, 0, 1, 2, 2});  // a background without tiles
  const double sprite = N("layer_sprite_create", {layer, 0, 0, 0});        // not a tile map
  struct Case {
    const char* name;
    std::initializer_list<Arg> args;
    const char* console;
    const char* error;
  } cases[] = {
      {"tilemap_set", {empty, 1, 0, 0}, "tilemap_set() - tilemap is 0 by 0, not setting anything\n", nullptr},
      {"tilemap_set", {sprite, 1, 0, 0}, "tilemap_set() - couldn't find specified tilemap\n", nullptr},
      {"tilemap_set", {map, 1, 0}, nullptr, "tilemap_set() - wrong number of arguments\n"},
      {"tilemap_get", {empty, 0, 0}, nullptr, "tilemap_get() - tilemap element corrupted"},
      {"tilemap_get", {404, 0, 0}, "tilemap_get() - couldn't find specified tilemap\n", nullptr},
      {"tilemap_set_at_pixel", {empty, 1, 0, 0}, nullptr, "tilemap_set_at_pixel() - tilemap element corrupted\n"},
      {"tilemap_set_at_pixel", {noSet, 1, 0, 0}, nullptr,
       "tilemap_set_at_pixel() - could not find tileset for this map\n"},
      {"tilemap_set_at_pixel", {sprite, 1, 0, 0}, "tilemap_set_at_pixel() - couldn't find specified tilemap\n",
       nullptr},
      {"tilemap_get_at_pixel", {404, 0, 0}, "tilemap_get_at_pixel() - couldn't find specified tilemap\n", nullptr},
      {"tilemap_get_at_pixel", {empty, 0, 0}, nullptr, "tilemap_get_at_pixel() - tilemap element corrupted"},
      {"tilemap_get_at_pixel", {noSet, 0, 0}, nullptr, "tilemap_get_at_pixel() - could not find tileset for this map"},
      {"tilemap_get_cell_x_at_pixel", {404, 0, 0}, "tilemap_get_cell_x_at_pixel() - couldn't find specified tilemap\n",
       nullptr},
      {"tilemap_get_cell_y_at_pixel", {empty, 0, 0}, nullptr, "tilemap_get_cell_y_at_pixel() - tilemap element corrupted"},
      {"tilemap_get_cell_x_at_pixel", {noSet, 0, 0}, nullptr,
       "tilemap_get_cell_x_at_pixel() - could not find tileset for this map"},
      {"tilemap_get_tile_width", {noSet}, nullptr, "tilemap_get_tile_width() - could not find tileset for this map"},
      {"tilemap_get_tile_height", {noSet}, nullptr, "tilemap_get_tile_height() - could not find tileset for this map"},
      {"tilemap_clear", {empty, 1}, nullptr, "tilemap_clear() - tilemap element corrupted"},
      {"tilemap_clear", {404, 1}, nullptr, nullptr},
      {"tilemap_set_width", {404, 2}, nullptr, nullptr},
      {"draw_tilemap", {404, 0, 0}, "draw_tilemap() - couldn't find specified tilemap\n", nullptr},
      {"draw_tilemap", {empty, 0, 0}, nullptr, "draw_tilemap() - tilemap element corrupted"},
      {"draw_tile", {7, 1, 0, 0, 0}, "draw_tile() - couldn't find specified tilemap\n", nullptr},
      {"draw_tile", {0, 8, 0, 0, 0}, "draw_tile() - tile index outside tile set count\n", nullptr},
      {"tilemap_set_mask", {404, 1}, "tilemap_set_mask() - couldn't find specified tilemap\n", nullptr},
      {"tilemap_get_frame", {404}, "tilemap_get_frame() - couldn't find specified tilemap\n", nullptr},
      {"layer_tilemap_get_id", {404}, "layer_tilemap_get_id() - specified tilemap not found\n", nullptr},
      {"layer_tilemap_exists", {404, map}, "layer_tilemap_exists() - specified tilemap not found\n", nullptr},
      {"layer_tilemap_create", {404, 0, 0, 0, 1, 1},
       "layer_tilemap_create() - could not find specified layer in current room\n", nullptr},
      {"tilemap_get_mask", {}, nullptr, "tilemap_get_mask() - wrong number of arguments"},
  };
  for (const Case& c : cases) {
    RValue r = Call(c.name, c.args);
    FreeValue(&r);
    EXPECT_EQ(TakeConsole(), c.console != nullptr ? c.console : "") << c.name;
    const std::string error = TakeError();
    if (c.error == nullptr) {
      EXPECT_EQ(error, "") << c.name;
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
  }
  // Defaults of a missing map.
  for (const char* getter : {"tilemap_get_tileset", "tilemap_get_width", "tilemap_get_x", "tilemap_get_mask"}) {
    EXPECT_EQ(N(getter, {404}), -1) << getter;
  }
  EXPECT_EQ(N("layer_tilemap_get_id", {layer}), -1);  // made at run time: no name
}

TEST_F(TilemapBuiltinsTest, TileDataIsTakenApartAndBuilt) {
  const double mirroredFlipped5 = kMirror | kFlip | 5;
  struct Case {
    const char* name;
    std::initializer_list<Arg> args;
    double result;
  } cases[] = {
      {"tile_set_empty", {mirroredFlipped5}, kMirror | kFlip},
      {"tile_get_empty", {mirroredFlipped5}, 0},
      {"tile_get_empty", {kMirror | kFlip}, 1},
      {"tile_set_index", {kRotate | 3, 9}, kRotate | 9},
      {"tile_set_index", {3, 9 | (1 << 19)}, 9 | (1 << 19)},  // the new index is not masked
      {"tile_get_index", {kRotate | (1 << 19) | 9}, 9},
      {"tile_set_flip", {0, 1}, kFlip},
      {"tile_set_flip", {kFlip, 0.5}, 0},  // 0.5 is not above 0.5
      {"tile_set_mirror", {1, 1}, kMirror | 1},
      {"tile_set_rotate", {kRotate | 1, 0}, 1},
      {"tile_get_flip", {kFlip}, 1},
      {"tile_get_mirror", {kFlip}, 0},
      {"tile_get_rotate", {kRotate | kMirror}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(N(c.name, c.args), c.result) << c.name;
  EXPECT_EQ(N("tile_get_index", {}), -1);
  EXPECT_NE(TakeError().find("tilemap_tile_get_index() - wrong number of arguments"), std::string::npos);
  EXPECT_EQ(N("tile_set_index", {1}), -1);
  EXPECT_NE(TakeError().find("tile_set_index() - wrong number of arguments"), std::string::npos);
}

}  // namespace
}  // namespace kv
