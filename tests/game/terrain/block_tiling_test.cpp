// The neighbour tables of dirt, packed snow, ice and interior stone: each
// block's sprite and frame from the blocks around it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/terrain/tiling_world.h"

namespace kv::game::test {
namespace {

class BlockTiling : public ::testing::Test, public TilingWorld {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
  // The centre block of a 3 x 3 layout, tiled on its own by `script`.
  CInstance* TileCentre(const std::vector<std::string>& rows, const std::map<char, std::string>& legend,
                        const char* script) {
    auto cells = Layout(rows, legend);
    CInstance* centre = cells(1, 1);
    Script(script, centre);
    return centre;
  }
  void ClearBlocks() {
    Clear({"obj_dirt", "obj_stone_mid", "obj_wall_corner", "obj_stone_rocks_foreground", "obj_crates1",
           "obj_crates_front", "obj_snow", "obj_stone_pit", "obj_stone_pit_front", "obj_plank_pit", "obj_exit_door",
           "obj_exit_door_right", "obj_exit_door_rear_right", "obj_wall", "obj_snow_mid", "obj_ice",
           "obj_stone_interior", "obj_terrain_details"});
  }
  std::string Overlay(CInstance* block) {
    CInstance* piece = Find(w.Get(block, v::cornerSpriteObject));
    if (piece == nullptr) return "none";
    std::string flags;
    for (auto [slot, name] : {std::pair{v::nw, "nw"}, {v::ne, "ne"}, {v::sw, "sw"}, {v::se, "se"}}) {
      if (w.Get(piece, slot) == 1) flags += std::string(flags.empty() ? "" : " ") + name;
    }
    return flags;
  }
};

TEST_F(BlockTiling, DirtTakesItsLookFromItsNeighbours) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // '#' dirt, 'S' stone, 'C' a crate, 'P' a stone pit, 'W' snow
    const char* sprite;
    std::set<double> frames;
    std::string overlay = "none";
    double depth = 10;
  };
  const char* dirt = "spr_dirt_mid_new";
  const std::vector<Case> cases = {
      {"enclosed", {"###", "###", "###"}, dirt, {1}},
      {"enclosed, above-right open", {"##.", "###", "###"}, "spr_dirt_mid_corners", {1}},
      {"enclosed, below-right open", {"###", "###", "##."}, "spr_dirt_mid_corners", {3}},
      {"enclosed, below-left open", {"###", "###", ".##"}, "spr_dirt_mid_corners", {2}},
      {"enclosed, above-left open", {".##", "###", "###"}, "spr_dirt_mid_corners", {0}},
      {"enclosed, above-right and below-left open", {"##.", "###", ".##"}, "spr_dirt_mid_corners", {1}, "ne sw"},
      {"enclosed, only below-right closed", {".#.", "###", ".##"}, "spr_dirt_mid_corners", {1}, "nw ne sw"},
      {"top surface", {"...", "###", "###"}, dirt, {0, 2, 3, 4, 5, 6}},
      {"top surface, below-left open", {"...", "###", ".##"}, dirt, {0, 2, 3, 4, 5, 6}, "sw"},
      {"top surface, open left", {"...", ".##", ".##"}, dirt, {7}},
      {"top surface, open right", {"...", "##.", "##."}, dirt, {8}},
      {"column top", {"...", ".#.", ".#."}, dirt, {18}},
      {"underside", {"###", "###", "..."}, "spr_dirt_bottom", {0, 1, 2, 3, 4}, "none", -30},
      {"underside, open left", {".##", ".##", "..."}, dirt, {15}},
      {"underside, open right", {"##.", "##.", "..."}, dirt, {16}},
      {"column foot", {".#.", ".#.", "..."}, dirt, {20}},
      {"open left side", {".##", ".##", ".##"}, dirt, {9, 10, 11}},
      {"open right side", {"##.", "##.", "##."}, dirt, {12, 13, 14}},
      {"column", {".#.", ".#.", ".#."}, dirt, {19}},
      {"row middle", {"...", "###", "..."}, dirt, {22}},
      {"row left end", {"...", ".##", "..."}, dirt, {21}},
      {"row right end", {"...", "##.", "..."}, dirt, {23}},
      {"left and below only, below-left open", {"...", "##.", ".#."}, dirt, {8}, "sw"},
      {"single", {"...", ".#.", "..."}, dirt, {17}},
      {"stone above an open left side", {".S#", ".##", ".##"}, "spr_dirt_stone_side", {0}},
      {"stone below an open left side", {".##", ".##", ".S#"}, "spr_dirt_stone_side", {1}},
      {"stone above an open right side", {"#S.", "##.", "##."}, "spr_dirt_stone_side", {2}},
      {"stone below an open right side", {"##.", "##.", "#S."}, "spr_dirt_stone_side", {3}},
      {"a top surface with stone on its left", {"...", "S##", "###"}, dirt, {32}},
      {"a top surface with stone on its right", {"...", "##S", "###"}, dirt, {31}},
      {"a crate beside counts as open", {"...", "C#.", "..."}, dirt, {17}},
      {"snow beside counts as open", {"...", ".#W", "..."}, dirt, {17}},
      {"a stone pit beside counts", {"...", "P#.", "..."}, dirt, {23}},
      {"a stone pit above does not", {".P.", ".#.", "..."}, dirt, {17}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* block = TileCentre(k.rows,
                                  {{'#', "obj_dirt"}, {'S', "obj_stone_mid"}, {'C', "obj_crates1"},
                                   {'P', "obj_stone_pit"}, {'W', "obj_snow"}},
                                  "scr_sprite_assignment_dirt");
    EXPECT_EQ(w.Get(block, bv::sprite_index), Sprite(k.sprite));
    EXPECT_EQ(k.frames.count(w.Get(block, bv::image_index).num()), 1u) << w.Get(block, bv::image_index);
    EXPECT_EQ(Overlay(block), k.overlay);
    EXPECT_EQ(w.Get(block, bv::depth), k.depth);
    ClearBlocks();
  }
}

// A dirt block beside an exit door shows plain fill in front of the doorway;
// its old details piece goes.
TEST_F(BlockTiling, DirtBesideAnExitDoorAndItsDetails) {
  struct Case {
    const char* door;
    int dx, dy;
    bool wallOnTheRight;
    bool dressed;
  };
  for (const Case& k : {Case{"obj_exit_door", 1, 1, false, true}, Case{"obj_exit_door", -1, 0, false, true},
                        Case{"obj_exit_door", -1, 0, true, false}, Case{"obj_exit_door_right", -1, 1, false, true},
                        Case{"obj_exit_door_rear_right", -1, 0, false, true},
                        Case{"obj_exit_door_right", 1, 1, false, false}}) {
    SCOPED_TRACE(std::string(k.door) + " at " + std::to_string(k.dx) + ", " + std::to_string(k.dy));
    CInstance* block = w.Create("obj_dirt", CellX(1), CellY(1));
    CInstance* details = w.Create("obj_terrain_details", CellX(1), CellY(1));
    w.Set(block, v::detailsObject, Id(details));
    w.Create(k.door, CellX(1 + k.dx), CellY(1 + k.dy));
    if (k.wallOnTheRight) w.Create("obj_wall", CellX(2), CellY(1));
    Script("scr_sprite_assignment_dirt", block);
    EXPECT_FALSE(w.Alive(Id(details)));
    EXPECT_EQ(w.Get(block, v::detailsObject), Id(details)) << "the link keeps the old id";
    if (k.dressed) {
      EXPECT_EQ(w.Get(block, bv::sprite_index), Sprite("spr_dirt_mid_new"));
      EXPECT_EQ(w.Get(block, bv::image_index), 1);
      EXPECT_EQ(w.Get(block, bv::depth), -30);
    } else {
      EXPECT_EQ(w.Get(block, bv::depth), 10);
    }
    ClearBlocks();
  }
}

TEST_F(BlockTiling, PackedSnowTakesItsFrameFromTheSnowAroundIt) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // '#' snow, 'F' a falling snow block, 'S' stone
    double frame;
  };
  const std::vector<Case> cases = {
      {"alone", {"...", ".#.", "..."}, 0},       {"above", {".#.", ".#.", "..."}, 16},
      {"below", {"...", ".#.", ".#."}, 15},      {"above and below", {".#.", ".#.", ".#."}, 19},
      {"left", {"...", "##.", "..."}, 18},       {"above and left", {".#.", "##.", "..."}, 5},
      {"below and left", {"...", "##.", ".#."}, 3}, {"above, below, left", {".#.", "##.", ".#."}, 4},
      {"right", {"...", ".##", "..."}, 17},      {"above and right", {".#.", ".##", "..."}, 7},
      {"below and right", {"...", ".##", ".#."}, 9}, {"above, below, right", {".#.", ".##", ".#."}, 8},
      {"left and right", {"...", "###", "..."}, 20}, {"above, left, right", {".#.", "###", "..."}, 6},
      {"below, left, right", {"...", "###", ".#."}, 1}, {"all eight", {"###", "###", "###"}, 0},
      {"all four, top-right open", {"##.", "###", "###"}, 13}, {"all four, bottom-right open", {"###", "###", "##."}, 12},
      {"all four, bottom-left open", {"###", "###", ".##"}, 11}, {"all four, top-left open", {".##", "###", "###"}, 10},
      {"top-right is tested first", {".#.", "###", "###"}, 13},
      {"a falling block beside is missing", {".#.", "F##", ".#."}, 8},
      {"stone beside is missing", {"...", "S#.", "..."}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto cells = Layout(k.rows, {{'#', "obj_snow_mid"}, {'F', "obj_snow_mid"}, {'S', "obj_stone_mid"}});
    for (auto& [cell, block] : cells.at) {
      w.Set(block, v::falling, k.rows[static_cast<size_t>(cell.second)][static_cast<size_t>(cell.first)] == 'F');
    }
    CInstance* block = cells(1, 1);
    Script("scr_sprite_assignment_snow", block);
    EXPECT_EQ(w.Get(block, bv::image_index), k.frame);
    EXPECT_EQ(w.Get(block, bv::sprite_index), Sprite("spr_snow_terrain"));
    if (std::string(k.name) == "a falling block beside is missing") {
      EXPECT_EQ(w.Get(block, v::leftSnow), k::noone);
    }
    ClearBlocks();
  }
  // A falling block shows frame 14 and keeps its neighbours' old values.
  auto cells = Layout({"...", "##.", "..."}, {{'#', "obj_snow_mid"}});
  w.Set(cells(1, 1), v::leftSnow, 12345);
  w.Set(cells(1, 1), v::falling, 1);
  Script("scr_sprite_assignment_snow", cells(1, 1));
  EXPECT_EQ(w.Get(cells(1, 1), bv::image_index), 14);
  EXPECT_EQ(w.Get(cells(1, 1), v::leftSnow), 12345);
}

TEST_F(BlockTiling, IceBlocksDrawAsOneBodyOfIce) {
  // A 3 x 3 square: 1 2 3 / 4 5 6 / 7 8 9.
  auto square = Layout({"###", "###", "###"}, {{'#', "obj_ice"}});
  const double frames[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      Script("scr_sprite_assignment_ice", square(column, row));
      EXPECT_EQ(w.Get(square(column, row), bv::image_index), frames[row][column]) << column << ", " << row;
    }
  }
  ClearBlocks();
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // '#' ice, 'M' melting ice, 'E' ice encasing a body
    double frame;
  };
  const std::vector<Case> cases = {
      {"alone", {"...", ".#.", "..."}, 0},           {"ice left only", {"...", "##.", "..."}, 12},
      {"ice right only", {"...", ".##", "..."}, 10}, {"ice above only", {".#.", ".#.", "..."}, 15},
      {"ice below only", {"...", ".#.", ".#."}, 13}, {"row middle", {"...", "###", "..."}, 11},
      {"column middle", {".#.", ".#.", ".#."}, 14},  {"a melting right block", {"...", "##M", "..."}, 12},
      {"an encasing neighbour", {"...", "E#.", "..."}, 0},
      {"encasing, three neighbours", {".#.", "E#E", "..."}, 15},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto cells = Layout(k.rows, {{'#', "obj_ice"}, {'M', "obj_ice"}, {'E', "obj_ice"}});
    CInstance* body = w.Create("obj_wall", -300, -300);
    for (auto& [cell, block] : cells.at) {
      const char code = k.rows[static_cast<size_t>(cell.second)][static_cast<size_t>(cell.first)];
      w.Set(block, v::melt, code == 'M' ? 1 : 0);
      if (code == 'E') w.Set(block, v::parent, Id(body));
    }
    Script("scr_sprite_assignment_ice", cells(1, 1));
    EXPECT_EQ(w.Get(cells(1, 1), bv::image_index), k.frame);
    ClearBlocks();
  }
  // A block that encases a body draws alone unless ice surrounds it.
  for (auto [rows, frame] : {std::pair{std::vector<std::string>{".#.", "##.", ".#."}, 0.0},
                             std::pair{std::vector<std::string>{".#.", "###", ".#."}, 5.0}}) {
    auto cells = Layout(rows, {{'#', "obj_ice"}});
    CInstance* body = w.Create("obj_wall", -300, -300);
    w.Set(cells(1, 1), v::parent, Id(body));
    Script("scr_sprite_assignment_ice", cells(1, 1));
    EXPECT_EQ(w.Get(cells(1, 1), bv::image_index), frame);
    ClearBlocks();
  }
}

TEST_F(BlockTiling, InteriorStoneTakesThePieceOfItsPlaceInItsEnvironmentsFamily) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* piece;  // nullptr: unchanged
    int from, to;       // the frame range
  };
  const std::vector<Case> cases = {
      {"top edge", {"...", "###", "###"}, "top", 0, 11},
      {"bottom edge", {"###", "###", "..."}, "bottom", 0, 11},
      {"left edge", {".##", ".##", ".##"}, "left", 0, 11},
      {"right edge", {"##.", "##.", "##."}, "right", 0, 11},
      {"upper-left corner", {"...", ".##", ".##"}, "corners", 0, 7},
      {"upper-right corner", {"...", "##.", "##."}, "corners", 8, 15},
      {"lower-right corner", {"##.", "##.", "..."}, "corners", 16, 23},
      {"lower-left corner", {".##", ".##", "..."}, "corners", 24, 31},
      {"inner, lower-left open", {"###", "###", ".##"}, "inner", 0, 7},
      {"inner, lower-right open", {"###", "###", "##."}, "inner", 8, 15},
      {"inner, upper-right open", {"##.", "###", "###"}, "inner", 16, 23},
      {"inner, upper-left open", {".##", "###", "###"}, "inner", 24, 31},
      {"lower-left wins over upper-right", {"##.", "###", ".##"}, "inner", 0, 7},
      {"centre", {"###", "###", "###"}, "center", 1, 1},
      {"alone", {"...", ".#.", "..."}, nullptr, 0, 0},
      {"a row", {"...", "###", "..."}, nullptr, 0, 0},
      {"a column", {".#.", ".#.", ".#."}, nullptr, 0, 0},
  };
  struct Family {
    double roomType;  // < 0: no controller
    const char* prefix;
  };
  for (const Family& f : {Family{0, "spr_stone_interior_"}, Family{1, "spr_forest_interior_"},
                          Family{2, "spr_stone_interior_cave_"}, Family{-1, "spr_stone_interior_"}}) {
    SCOPED_TRACE(f.prefix + std::to_string(f.roomType));
    if (f.roomType >= 0) Environment(f.roomType);
    CInstance* parked = controller;
    if (f.roomType < 0) w.Call("instance_deactivate_object", {w.ObjectIndex("obj_global_controller")});
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      auto cells = Layout(k.rows, {{'#', "obj_stone_interior"}});
      CInstance* block = cells(1, 1);
      w.Set(block, bv::sprite_index, Sprite("spr_test_cell"));
      w.Set(block, bv::image_index, 40);
      Script("scr_stone_interior_sprite_assignment", block);
      EXPECT_EQ(w.Get(block, bv::image_speed), 0);
      EXPECT_EQ(w.Get(block, v::animated), 0);
      if (k.piece == nullptr) {
        EXPECT_EQ(w.Get(block, bv::sprite_index), Sprite("spr_test_cell"));
        EXPECT_EQ(w.Get(block, bv::image_index), 40);
      } else {
        std::string sprite = f.prefix + std::string(k.piece);
        if (f.roomType == 2 && std::string(k.piece) == "center") sprite = "spr_stone_interior_center";
        EXPECT_EQ(w.Get(block, bv::sprite_index), Sprite(sprite));
        const double frame = w.Get(block, bv::image_index).num();
        EXPECT_GE(frame, k.from);
        EXPECT_LE(frame, k.to);
      }
      ClearBlocks();
    }
    if (f.roomType < 0) w.Call("instance_activate_object", {w.ObjectIndex("obj_global_controller")});
    controller = parked;
  }
}

// In the mountains the edges and upper corners are the animated snow
// pieces on their first frame; the lower corners keep their frame.
TEST_F(BlockTiling, InteriorStoneInTheMountainsUsesTheSnowPieces) {
  Environment(3);
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<const char*> sprites;
    bool firstFrame;
    double animated;
  };
  const std::vector<Case> cases = {
      {"top edge", {"...", "###", "###"}, {"spr_snow_interior_top", "spr_snow_interior_top2", "spr_snow_interior_top6"},
       true, 1},
      {"left edge", {".##", ".##", ".##"},
       {"spr_snow_interior_left", "spr_snow_interior_left2", "spr_snow_interior_left6"}, true, 1},
      {"bottom edge", {"###", "###", "..."}, {"spr_snow_interior_bottom"}, false, 0},
      {"upper-left corner", {"...", ".##", ".##"},
       {"spr_snow_interior_corner_nw", "spr_snow_interior_corner_nw2", "spr_snow_interior_corner_nw3",
        "spr_snow_interior_corner_nw4"}, false, 1},
      {"lower-right corner", {"##.", "##.", "..."}, {"spr_snow_interior_corner_se"}, false, 0},
      {"centre", {"###", "###", "###"}, {"spr_snow_interior_center"}, false, 0},
      {"inner corner", {"###", "###", ".##"}, {"spr_stone_interior_inner"}, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto cells = Layout(k.rows, {{'#', "obj_stone_interior"}});
    CInstance* block = cells(1, 1);
    w.Set(block, bv::image_index, 5);
    Script("scr_stone_interior_sprite_assignment", block);
    std::set<double> allowed;
    for (const char* s : k.sprites) allowed.insert(Sprite(s));
    EXPECT_EQ(allowed.count(w.Get(block, bv::sprite_index).num()), 1u);
    if (k.firstFrame) {
      EXPECT_EQ(w.Get(block, bv::image_index), 0);
    }
    EXPECT_EQ(w.Get(block, v::animated), k.animated);
    ClearBlocks();
  }
  // The recheck gives the plain stone pieces, whatever the environment, and
  // keeps a centre's frame.
  auto cells = Layout({"###", "###", "###"}, {{'#', "obj_stone_interior"}});
  w.Set(cells(1, 1), bv::image_index, 0);
  Script("scr_stone_interior_recheck", cells(1, 1));
  EXPECT_EQ(w.Get(cells(1, 1), bv::sprite_index), Sprite("spr_stone_interior_center"));
  EXPECT_EQ(w.Get(cells(1, 1), bv::image_index), 0);
  Script("scr_stone_interior_recheck", cells(1, 0));
  EXPECT_EQ(w.Get(cells(1, 0), bv::sprite_index), Sprite("spr_stone_interior_top"));
}

}  // namespace
}  // namespace kv::game::test
