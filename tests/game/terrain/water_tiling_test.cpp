// Water tiles: the front layer, the surface of a tile with no water above
// it, the open faces the front layer draws edges on, waterfall rows, and
// the edge drawing itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/terrain/tiling_world.h"

namespace kv::game::test {
namespace {

class WaterTiling : public ::testing::Test, public TilingWorld {
 protected:
  WaterTiling() : TilingWorld({"room_palace_sewers"}) {}
  void SetUp() override { ASSERT_TRUE(Start()); }
  void ClearTiles() {
    Clear({"obj_water_tile", "obj_water_tile_filler", "obj_waterfall", "obj_water_tile_front", "obj_wall_water",
           "obj_wall", "obj_lava"});
  }
  CInstance* Front(CInstance* tile) { return Find(w.Get(tile, v::frontWater)); }
};

// The level editor's dressing of a tile.
TEST_F(WaterTiling, ASingleTileBecomesASurfaceWithItsPieces) {
  CInstance* tile = w.Create("obj_water_tile", CellX(1), CellY(1));
  Script("scr_sprite_assignment_water", tile);
  CInstance* front = Front(tile);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(w.Get(front, v::parent), Id(tile));
  EXPECT_EQ(w.Get(front, v::spriteIndexTop), Sprite("spr_water_top_high"));
  EXPECT_EQ(w.Get(front, bv::sprite_index), Sprite("spr_water_front_slow"));
  EXPECT_FLOAT_EQ(static_cast<float>(w.Get(front, bv::image_speed).num()), 0.15f);
  EXPECT_EQ(w.Get(tile, bv::sprite_index), Sprite("spr_water_top_slow"));
  EXPECT_EQ(w.Get(tile, bv::mask_index), Sprite("spr_water_top_high"));
  EXPECT_FLOAT_EQ(static_cast<float>(w.Get(tile, v::currentImageSpeed).num()), 0.15f);
  EXPECT_FLOAT_EQ(static_cast<float>(w.Get(tile, bv::image_speed).num()), -0.15f);
  EXPECT_EQ(w.Get(tile, v::topWater), 1);
  EXPECT_EQ(w.Get(tile, v::sideWater), 2);
  EXPECT_EQ(w.Get(tile, v::bottomWater), 1);
  for (VarSlot flag : {v::topWater, v::sideWater, v::bottomWater}) {
    EXPECT_EQ(w.Get(front, flag), w.Get(tile, flag));
  }
  CInstance* wall = Find(w.Get(tile, v::wallWater));
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(w.Get(wall, v::parent), Id(tile));
  // A second run makes no second piece.
  Script("scr_sprite_assignment_water", tile);
  EXPECT_EQ(Count("obj_water_tile_front"), 1u);
  EXPECT_EQ(Count("obj_wall_water"), 1u);
}

TEST_F(WaterTiling, OnlyTheTopTileOfAColumnIsASurface) {
  auto cells = Layout({"T", "t", "F", "t", "W", "t"}, {{'T', "obj_water_tile"}, {'t', "obj_water_tile"},
                                                      {'F', "obj_water_tile_filler"}, {'W', "obj_waterfall"}});
  for (int row : {0, 1, 3, 5}) Script("scr_sprite_assignment_water", cells(0, row));
  EXPECT_EQ(w.Get(cells(0, 0), v::topWater), 1);
  for (int row : {1, 3, 5}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(w.Get(cells(0, row), v::topWater), 0) << "water above: a tile, a filler or a waterfall";
    EXPECT_EQ(w.Get(cells(0, row), v::wallWater), k::noone);
    EXPECT_FLOAT_EQ(static_cast<float>(w.Get(cells(0, row), bv::image_speed).num()), -0.15f);
  }
  EXPECT_EQ(w.Get(cells(0, 0), v::bottomWater), 0) << "water below";
  EXPECT_EQ(w.Get(cells(0, 5), v::bottomWater), 1);
  // A filler gets its front layer and speed, nothing else.
  Script("scr_sprite_assignment_water", cells(0, 2));
  EXPECT_NE(Front(cells(0, 2)), nullptr);
  EXPECT_EQ(w.Get(cells(0, 2), v::wallWater), k::noone);
  EXPECT_EQ(w.Get(cells(0, 2), v::sideWater), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(w.Get(cells(0, 2), bv::image_speed).num()), -0.15f);
}

// In the level editor's editing pause no front layer is made; the rest runs.
TEST_F(WaterTiling, NoFrontLayerWhileTheEditorIsPaused) {
  struct Case {
    double editor, paused;
    bool editorScript, frontScript;  // a front layer from each script
  };
  for (const Case& k : {Case{0, 1, true, true}, Case{1, 0, true, true}, Case{1, 1, false, false},
                        Case{0.7, 0, false, true}}) {
    SCOPED_TRACE(std::to_string(k.editor) + " / " + std::to_string(k.paused));
    w.SetGlobal(v::levelEditor, k.editor);
    w.SetGlobal(v::paused, k.paused);
    CInstance* a = w.Create("obj_water_tile", CellX(1), CellY(1));
    CInstance* b = w.Create("obj_water_tile", CellX(5), CellY(1));
    Script("scr_sprite_assignment_water", a);
    Script("scr_sprite_assignment_water_front", b);
    EXPECT_EQ(Front(a) != nullptr, k.editorScript);
    EXPECT_EQ(Front(b) != nullptr, k.frontScript);
    EXPECT_EQ(w.Get(a, v::topWater), 1);
    EXPECT_NE(Find(w.Get(a, v::wallWater)), nullptr);
    ClearTiles();
  }
  w.SetGlobal(v::levelEditor, 0);
  w.SetGlobal(v::paused, 0);
}

TEST_F(WaterTiling, TheSideTestFindsTheOpenFaces) {
  struct Case {
    std::vector<std::string> rows;  // the tile tested at (1, 0)
    double side, bottom;
  };
  for (const Case& k : {Case{{"www", ".w."}, 0, 0}, Case{{".ww", "..."}, 1, 1}, Case{{"ww.", "..."}, -1, 1},
                        Case{{".w.", ".w."}, 2, 0}}) {
    SCOPED_TRACE(k.rows[0] + "/" + k.rows[1]);
    auto cells = Layout(k.rows, {{'w', "obj_water_tile"}});
    Script("scr_water_check_side", cells(1, 0), {w.ObjectIndex("obj_water_tile")});
    EXPECT_EQ(w.Get(cells(1, 0), v::sideWater), k.side);
    EXPECT_EQ(w.Get(cells(1, 0), v::bottomWater), k.bottom);
    ClearTiles();
  }
  // A bottom face once open stays so (the test only sets it).
  auto cells = Layout({"w", "w"}, {{'w', "obj_water_tile"}});
  w.Set(cells(0, 0), v::bottomWater, 1);
  Script("scr_water_check_side", cells(0, 0), {w.ObjectIndex("obj_water_tile")});
  EXPECT_EQ(w.Get(cells(0, 0), v::bottomWater), 1);
  // Lava tests its own kind.
  ClearTiles();
  auto lava = Layout({"LL"}, {{'L', "obj_lava"}});
  Script("scr_water_check_side", lava(0, 0), {w.ObjectIndex("obj_lava")});
  EXPECT_EQ(w.Get(lava(0, 0), v::sideWater), 1);
}

// Rows that end in open air are waterfall rows: the tile at an open end
// flags itself and walks the row.
TEST_F(WaterTiling, RowsOpenAtAnEndAreWaterfalls) {
  struct Case {
    const char* name;
    std::string row;  // '#' walls, 'w' tiles, 'f' a filler
    std::vector<int> flagged;  // the tiles flagged, by column
    // The tiles whose front layer is flagged: a walk flags the fronts that
    // exist when it passes (the tiles are dressed left to right here).
    std::vector<int> fronts;
  };
  const std::vector<Case> cases = {
      {"walled both ends", "#www#", {}, {}},
      {"open on the left", ".www#", {1, 2, 3}, {1}},
      {"open on the right", "#www.", {1, 2, 3}, {1, 2, 3}},
      {"open both ends", ".www.", {1, 2, 3}, {1, 2, 3}},
      {"a single tile", ".w.", {1}, {1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto cells = Layout({k.row}, {{'#', "obj_wall"}, {'w', "obj_water_tile"}, {'f', "obj_water_tile_filler"}});
    for (size_t c = 0; c < k.row.size(); ++c) {
      if (k.row[c] == 'w') Script("scr_sprite_assignment_water_front", cells(static_cast<int>(c), 0));
    }
    for (size_t c = 0; c < k.row.size(); ++c) {
      if (k.row[c] != 'w') continue;
      CInstance* tile = cells(static_cast<int>(c), 0);
      const bool flagged = std::find(k.flagged.begin(), k.flagged.end(), static_cast<int>(c)) != k.flagged.end();
      EXPECT_EQ(w.Get(tile, v::waterfallTile), flagged ? 1 : 0) << c;
      EXPECT_EQ(w.Get(tile, v::waterfallOverlayCheck), flagged ? 1 : 0) << c;
      EXPECT_EQ(w.Get(tile, v::myInteractiveIconAdjustmentY), flagged ? -29 : 0) << c;
      const bool front = std::find(k.fronts.begin(), k.fronts.end(), static_cast<int>(c)) != k.fronts.end();
      EXPECT_EQ(w.Get(Front(tile), v::waterfallTile), front ? 1 : 0) << c;
    }
    ClearTiles();
  }
}

// In the palace sewers a filler whose right end is open is no waterfall
// tile itself; the tiles its walk flagged stay flagged.
TEST_F(WaterTiling, ASewerFillerOpenOnTheRightIsNoWaterfall) {
  for (const char* room : {"room_test", "room_palace_sewers"}) {
    SCOPED_TRACE(room);
    if (w.CurrentRoom() != room) EnterRoom(room);
    auto cells = Layout({"#wf."}, {{'#', "obj_wall"}, {'w', "obj_water_tile"}, {'f', "obj_water_tile_filler"}});
    Script("scr_sprite_assignment_water_front", cells(2, 0));
    const bool sewers = std::string(room) == "room_palace_sewers";
    EXPECT_EQ(w.Get(cells(2, 0), v::waterfallTile), sewers ? 0 : 1);
    EXPECT_EQ(w.Get(Front(cells(2, 0)), v::waterfallTile), sewers ? 0 : 1);
    EXPECT_EQ(w.Get(cells(2, 0), v::waterfallOverlayCheck), 1);
    EXPECT_EQ(w.Get(cells(1, 0), v::waterfallTile), 1) << "walked over";
    ClearTiles();
  }
}

// The ordinary-play dressing starts the tile's heat haze.
TEST_F(WaterTiling, ATileInPlayStartsItsHeatHaze) {
  const auto& haze = w.SpyScript("haze_start_liquid");
  CInstance* tile = w.Create("obj_water_tile", CellX(1), CellY(1));
  Script("scr_sprite_assignment_water_front", tile);
  EXPECT_EQ(haze.size(), 1u);
  EXPECT_FLOAT_EQ(static_cast<float>(w.Get(tile, bv::image_speed).num()), -0.15f);
}

// The front layer draws its open faces' edges: side pieces behind the
// layer of a surface tile and in front of the others, the bottom piece
// turned a quarter.
TEST_F(WaterTiling, TheFrontLayerDrawsItsOpenFaces) {
  struct Case {
    double side, top, bottom;
    std::vector<std::string> calls;  // draw calls in order: "self", "side 1", "side -1", "bottom"
  };
  for (const Case& k : {Case{2, 1, 0, {"side 1", "side -1", "self"}}, Case{1, 0, 1, {"self", "side 1", "bottom"}},
                        Case{-1, 1, 0, {"side -1", "self"}}, Case{0, 0, 0, {"self"}}}) {
    SCOPED_TRACE(std::to_string(k.side) + " top " + std::to_string(k.top));
    CInstance* front = w.Create("obj_water_tile_front", 200, 200);
    w.Set(front, bv::sprite_index, Sprite("spr_water_front_slow"));
    w.Set(front, v::sideWater, k.side);
    w.Set(front, v::topWater, k.top);
    w.Set(front, v::bottomWater, k.bottom);
    w.ClearDrawLog();
    Script("scr_water_draw_side", front, {Sprite("spr_water_side"), 0.6, 2, 300, 400});
    std::vector<std::string> calls;
    for (const DrawCall& d : w.DrawLog()) {
      if (d.name == "draw_self") {
        calls.push_back("self");
      } else if (d.name == "draw_sprite_ext") {
        EXPECT_EQ(d.args.at(0), Sprite("spr_water_side"));
        EXPECT_EQ(d.args.at(1), 2);
        EXPECT_EQ(d.args.at(2), 300);
        EXPECT_DOUBLE_EQ(d.args.at(8).num(), 0.6);
        if (d.args.at(6) == 90) {
          EXPECT_EQ(d.args.at(3), 400) << "the bottom piece at the edge's height";
          calls.push_back("bottom");
        } else {
          EXPECT_EQ(d.args.at(3), 403) << "side pieces 3 below it";
          calls.push_back("side " + d.args.at(4).text());
        }
      }
    }
    EXPECT_EQ(calls, k.calls);
    ClearTiles();
  }
}

}  // namespace
}  // namespace kv::game::test
