// Stone auto-tiling: a stone block's sprite and frame from its eight
// neighbouring cells, the ledges it lets a climber onto, its corner overlay,
// foreground rocks on top edges, what counts as a neighbour, the dark
// temple's connection pieces and blocks beside exit doors.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/terrain/tiling_world.h"

namespace kv::game::test {
namespace {

// A story level: the start room (room_test) never shows foreground rocks.
constexpr const char* kLevel = "room_forest_iria_plain";

class StoneTiling : public ::testing::Test, public TilingWorld {
 protected:
  StoneTiling()
      : TilingWorld({"room_cutscene_palace_end", "room_village_townsquare", "room_camera_pan", kLevel}) {}
  void SetUp() override { ASSERT_TRUE(Start()); }
  // The centre block of a 3 x 3 layout ('#' stone), tiled on its own.
  CInstance* TileCentre(const std::vector<std::string>& rows, const char* object = "obj_stone_mid") {
    auto cells = Layout(rows, {{'#', object}});
    CInstance* centre = cells(1, 1);
    Script("scr_stone_sprite_assignment_new", centre);
    return centre;
  }
  void ClearBlocks() {
    Clear({"obj_stone_mid", "obj_stone_tiles_clean", "obj_palace_terrain", "obj_wall_corner",
           "obj_stone_rocks_foreground", "obj_crates1", "obj_crates_front", "obj_wall_passable", "obj_snow",
           "obj_gate", "obj_gate_frame", "obj_stone_pit", "obj_exit_door", "obj_exit_door_rear",
           "obj_exit_door_right", "obj_wall", "obj_throwable", "obj_dirt", "obj_plank_pit", "obj_stone_pit_front"});
  }
  // The corner overlay's four flags, or "none".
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

// Every pattern of the four sides (and, for a block with all four, the
// diagonals) on a first run of plain stone.
TEST_F(StoneTiling, TheNeighbourPatternGivesTheSpriteAndFrame) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* sprite;
    std::set<double> frames;
    double allowMantle;
    std::string overlay;
    double depth = 10;
  };
  const char* base = "spr_stone_mid_new_with_details";
  const char* single = "spr_stone_single_height_with_details";
  const std::vector<Case> cases = {
      {"enclosed", {"###", "###", "###"}, base, {0}, 0, "none"},
      {"enclosed, top-right open", {"##.", "###", "###"}, "spr_stone_mid_corners", {1}, 0, "none"},
      {"enclosed, bottom-right open", {"###", "###", "##."}, "spr_stone_mid_corners", {3}, 0, "none"},
      {"enclosed, bottom-left open", {"###", "###", ".##"}, "spr_stone_mid_corners", {2}, 0, "none"},
      {"enclosed, top-left open", {".##", "###", "###"}, "spr_stone_mid_corners", {0}, 0, "none"},
      {"enclosed, top-right and bottom-left open", {"##.", "###", ".##"}, "spr_stone_mid_corners", {1}, 0, "ne sw"},
      {"enclosed, only bottom-right closed", {".#.", "###", ".##"}, "spr_stone_mid_corners", {1}, 0, "nw ne sw"},
      {"right edge", {"##.", "##.", "##."}, base, {12, 13, 14}, 0, "none"},
      {"right edge, top-left open", {".#.", "##.", "##."}, base, {12, 13, 14}, 0, "nw"},
      {"left edge", {".##", ".##", ".##"}, base, {9, 10, 11}, 0, "none"},
      {"left edge, bottom-right open", {".##", ".##", ".#."}, base, {9, 10, 11}, 0, "se"},
      {"column middle", {".#.", ".#.", ".#."}, base, {19}, 0, "none"},
      {"bottom edge", {"###", "###", "..."}, "spr_stone_bottom", {0}, 0, "none", -30},
      {"bottom edge, top-left open", {".##", "###", "..."}, "spr_stone_bottom", {0}, 0, "nw", -30},
      {"bottom right corner", {"##.", "##.", "..."}, base, {16}, 0, "none"},
      {"bottom left corner", {".##", ".##", "..."}, base, {15}, 0, "none"},
      {"column foot", {".#.", ".#.", "..."}, base, {20}, 0, "none"},
      {"top edge", {"...", "###", "###"}, base, {1, 2, 3, 4, 5, 6}, 0, "none"},
      {"top edge, bottom-left open", {"...", "###", ".##"}, base, {1, 2, 3, 4, 5, 6}, 0, "sw"},
      {"top right corner", {"...", "##.", "##."}, base, {8}, 1, "none"},
      {"top left corner", {"...", ".##", ".##"}, base, {7}, 1, "none"},
      {"top left corner, bottom-right open", {"...", ".##", ".#."}, base, {7}, 1, "se"},
      {"column top", {"...", ".#.", ".#."}, base, {18}, 1, "none"},
      {"one-high row middle", {"...", "###", "..."}, single, {1}, 0, "none"},
      {"one-high row right end", {"...", "##.", "..."}, single, {2}, 1, "none"},
      {"one-high row left end", {"...", ".##", "..."}, single, {0}, 1, "none"},
      {"single block", {"...", ".#.", "..."}, base, {17}, 1, "none"},
      {"single block, diagonals only", {"#.#", ".#.", "#.#"}, base, {17}, 1, "none"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* block = TileCentre(k.rows);
    EXPECT_EQ(w.Get(block, bv::sprite_index), Sprite(k.sprite));
    EXPECT_EQ(k.frames.count(w.Get(block, bv::image_index).num()), 1u) << w.Get(block, bv::image_index);
    EXPECT_EQ(w.Get(block, v::allowMantle), k.allowMantle);
    EXPECT_EQ(Overlay(block), k.overlay);
    EXPECT_EQ(w.Get(block, bv::depth), k.depth);
    ClearBlocks();
  }
}

// The overlay piece sits at the block, once, with the kind's overlay sprite.
TEST_F(StoneTiling, TheCornerOverlayIsOnePieceReused) {
  auto cells = Layout({"##.", "###", ".##"}, {{'#', "obj_stone_tiles_clean"}});
  CInstance* block = cells(1, 1);
  Script("scr_stone_sprite_assignment_new", block);
  Script("scr_stone_sprite_assignment_new", block);
  ASSERT_EQ(Count("obj_wall_corner"), 1u);
  CInstance* piece = w.InstancesOf("obj_wall_corner")[0];
  EXPECT_EQ(w.Get(block, v::cornerSpriteObject), Id(piece));
  EXPECT_EQ(w.Get(piece, bv::sprite_index), Sprite("spr_stone_tiles_clean_corners_overlay"));
  EXPECT_EQ(w.Get(block, bv::sprite_index), Sprite("spr_stone_tiles_clean_corners"));
  EXPECT_EQ(w.Get(piece, bv::x), w.Get(block, bv::x));
  EXPECT_EQ(w.Get(piece, bv::y), w.Get(block, bv::y));
  // A clean-tile bottom edge keeps its depth (only plain stone's bottom comes forward).
  ClearBlocks();
  auto bottom = Layout({"###", "###", "..."}, {{'#', "obj_stone_tiles_clean"}});
  Script("scr_stone_sprite_assignment_new", bottom(1, 1));
  EXPECT_EQ(w.Get(bottom(1, 1), bv::sprite_index), Sprite("spr_stone_tiles_clean_bottom"));
  EXPECT_EQ(w.Get(bottom(1, 1), bv::depth), 10);
}

// Breakable, one-way and snow terrain and gates beside a block count as
// nothing; gate frames count as nothing below it only; a stone pit counts
// beside it but not above.
TEST_F(StoneTiling, OnlySolidStoneLikeTerrainCountsAsANeighbour) {
  struct Case {
    const char* object;
    int dx, dy;  // in cells
    bool counts;
  };
  const std::vector<Case> cases = {
      {"obj_stone_mid", -1, 0, true},    {"obj_crates1", -1, 0, false},   {"obj_wall_passable", -1, 0, false},
      {"obj_snow", -1, 0, false},        {"obj_gate", -1, 0, false},      {"obj_gate_frame", -1, 0, true},
      {"obj_gate_frame", 0, 1, false},   {"obj_stone_pit", -1, 0, true},  {"obj_stone_pit", 1, 0, true},
      {"obj_stone_pit", 0, -1, false},   {"obj_stone_pit", 0, 1, false},  {"obj_dirt", 1, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.object) + " at " + std::to_string(k.dx) + ", " + std::to_string(k.dy));
    CInstance* block = w.Create("obj_stone_mid", CellX(1), CellY(1));
    w.Create(k.object, CellX(1 + k.dx), CellY(1 + k.dy));
    Script("scr_stone_sprite_assignment_new", block);
    EXPECT_EQ(w.Get(block, bv::image_index) != 17, k.counts) << w.Get(block, bv::image_index);
    ClearBlocks();
  }
}

// In two palace cutscene rooms only palace terrain counts.
TEST_F(StoneTiling, PalaceCutscenesCountOnlyPalaceTerrain) {
  for (const char* room : {"room_test", "room_cutscene_palace_end"}) {
    SCOPED_TRACE(room);
    if (w.CurrentRoom() != room) EnterRoom(room);
    CInstance* block = w.Create("obj_palace_terrain", CellX(1), CellY(1));
    w.Create("obj_stone_mid", CellX(0), CellY(1));
    w.Create("obj_palace_terrain", CellX(1), CellY(2));
    Script("scr_stone_sprite_assignment_new", block);
    const bool palaceOnly = std::string(room) != "room_test";
    EXPECT_EQ(w.Get(block, bv::image_index), palaceOnly ? 18 : 8) << "column top, or top right corner";
    ClearBlocks();
  }
}

// Rocks stand on a top edge between two neighbours only when the block's
// draw is low enough and nothing stands on or at the edge.
TEST_F(StoneTiling, ForegroundRocksStandOnFreeTopEdges) {
  struct Case {
    const char* name;
    double draw;
    const char* room = kLevel;
    const char* object = "obj_stone_mid";
    const char* thing = nullptr;  // an instance near the edge
    double thingX = 0, thingY = 0;
    bool rocks = false;
  };
  const double cx = CellX(1), cy = CellY(1);
  const std::vector<Case> cases = {
      {"a low draw", 10, kLevel, "obj_stone_mid", nullptr, 0, 0, true},
      {"the threshold less 20", 30, kLevel, "obj_stone_mid", nullptr, 0, 0, true},
      {"just above it", 30.5, kLevel, "obj_stone_mid", nullptr, 0, 0, false},
      {"clean tiles", 10, kLevel, "obj_stone_tiles_clean", nullptr, 0, 0, false},
      {"palace terrain", 10, kLevel, "obj_palace_terrain", nullptr, 0, 0, false},
      {"the village square", 10, "room_village_townsquare", "obj_stone_mid", nullptr, 0, 0, false},
      {"the test room", 10, "room_test", "obj_stone_mid", nullptr, 0, 0, false},
      {"a body on the line above", 10, kLevel, "obj_stone_mid", "obj_throwable", cx + 30, cy - 20, false},
      {"a one-way platform above", 10, kLevel, "obj_stone_mid", "obj_wall_passable", cx, cy - 32, false},
      {"a crate above", 10, kLevel, "obj_stone_mid", "obj_crates1", cx, cy - 32, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (w.CurrentRoom() != k.room) EnterRoom(k.room);
    auto cells = Layout({"...", "###", "###"}, {{'#', k.object}});
    CInstance* block = cells(1, 1);
    w.Set(block, v::rocksForegroundRandom, k.draw);
    if (k.thing != nullptr) w.Create(k.thing, k.thingX, k.thingY);
    Script("scr_stone_sprite_assignment_new", block);
    CInstance* rocks = Find(w.Get(block, v::foregroundRocks));
    EXPECT_EQ(rocks != nullptr, k.rocks);
    if (rocks != nullptr) {
      EXPECT_EQ(w.Get(rocks, bv::x), cx);
      EXPECT_EQ(w.Get(rocks, bv::y), cy - 20);
      // A second run makes the rocks anew: one piece.
      Script("scr_stone_sprite_assignment_new", block);
      EXPECT_EQ(Count("obj_stone_rocks_foreground"), 1u);
    }
    ClearBlocks();
  }
}

// A block beside an exit door shows the plain stone look in front of the
// doorway and loses its rocks.
TEST_F(StoneTiling, BlocksBesideAnExitDoorShowThePlainLook) {
  struct Case {
    const char* door;
    int dx, dy;
    bool wallOnTheRight;
    bool dressed;
  };
  for (const Case& k : {Case{"obj_exit_door", 1, 1, false, true}, Case{"obj_exit_door", 1, 0, false, true},
                        Case{"obj_exit_door", -1, 1, false, true}, Case{"obj_exit_door", -1, 0, false, true},
                        Case{"obj_exit_door", -1, 0, true, false}, Case{"obj_exit_door_rear", -1, 0, false, true},
                        Case{"obj_exit_door_right", -1, 1, false, true}, Case{"obj_exit_door_right", 1, 0, false, false},
                        Case{"obj_exit_door", 0, -1, false, false}}) {
    SCOPED_TRACE(std::string(k.door) + " at " + std::to_string(k.dx) + ", " + std::to_string(k.dy));
    CInstance* block = w.Create("obj_stone_tiles_clean", CellX(1), CellY(1));
    w.Create(k.door, CellX(1 + k.dx), CellY(1 + k.dy));
    if (k.wallOnTheRight) w.Create("obj_wall", CellX(2), CellY(1));
    Script("scr_stone_sprite_assignment_new", block);
    if (k.dressed) {
      EXPECT_EQ(w.Get(block, bv::sprite_index), Sprite("spr_stone_mid_new_with_details"));
      EXPECT_EQ(w.Get(block, bv::image_index), 0);
      EXPECT_EQ(w.Get(block, bv::depth), -30);
    } else {
      EXPECT_EQ(w.Get(block, bv::depth), 10);
    }
    ClearBlocks();
  }
}

// A dark temple one-high row with a block below-right of its left end turns
// that end into the connection piece; the block to its right, open above,
// shows frame 7.
TEST_F(StoneTiling, DarkTempleRowsConnectToTheMassBelow) {
  auto cells = Layout({"##", ".#"}, {{'#', "obj_stone_mid"}});
  for (auto& [cell, block] : cells.at) {
    w.Set(block, bv::sprite_index, Sprite("spr_stone_temple_dark"));
    w.Set(block, v::singleHeightSprite, Sprite("spr_stone_temple_dark_single_height"));
  }
  CInstance* end = cells(0, 0);
  CInstance* right = cells(1, 0);
  w.Set(right, bv::image_index, 3);
  Script("scr_stone_sprite_assignment_new", end);
  EXPECT_EQ(w.Get(end, bv::sprite_index), Sprite("spr_stone_temple_dark_single_height_connection"));
  EXPECT_EQ(w.Get(end, bv::image_index), 0);
  EXPECT_EQ(w.Get(right, bv::image_index), 7);
  // Tiled after it, the right block (a top edge with its right end open,
  // frame 8) finds the connection on its left and shows frame 7 all the same.
  Script("scr_stone_sprite_assignment_new", right);
  EXPECT_EQ(w.Get(right, bv::image_index), 7);
}

}  // namespace
}  // namespace kv::game::test
