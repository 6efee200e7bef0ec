// Vine pieces: links with the pieces above and below, and the frame of each
// piece's place (top, middle, grown end, beside walls), for the linking
// pass every piece runs and for the hanging-vine pass of the editor.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/terrain/tiling_world.h"

namespace kv::game::test {
namespace {

class VineTiling : public ::testing::Test, public TilingWorld {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
  void ClearPieces() { Clear({"obj_vine", "obj_vine_side", "obj_wall"}); }
  // Pieces and walls of a layout; every piece's destination lies far below
  // (still growing) unless `grown` names it.
  Cells Vine(const std::vector<std::string>& rows) {
    auto cells = Layout(rows, {{'v', "obj_vine"}, {'g', "obj_vine"}, {'#', "obj_wall"}});
    for (auto& [cell, i] : cells.at) {
      if (rows[static_cast<size_t>(cell.second)][static_cast<size_t>(cell.first)] == 'v') {
        w.Set(i, v::destination, w.Get(i, bv::y) + 500);
      }
    }
    return cells;
  }
};

TEST_F(VineTiling, APieceLinksWithThePiecesAboveAndBelow) {
  auto cells = Vine({"v", "v", "v"});
  Script("scr_sprite_assignment_vine_side", cells(0, 1));
  EXPECT_EQ(w.Get(cells(0, 1), v::parent), Id(cells(0, 0)));
  EXPECT_EQ(w.Get(cells(0, 0), v::child), Id(cells(0, 1)));
  EXPECT_EQ(w.Get(cells(0, 1), v::child), Id(cells(0, 2)));
  EXPECT_EQ(w.Get(cells(0, 2), v::parent), Id(cells(0, 1)));
  // The hanging-vine pass links one way only.
  ClearPieces();
  auto other = Vine({"v", "v", "v"});
  Script("scr_vine_sprite_assignment", other(0, 1));
  EXPECT_EQ(w.Get(other(0, 1), v::parent), Id(other(0, 0)));
  EXPECT_EQ(w.Get(other(0, 1), v::child), Id(other(0, 2)));
  EXPECT_EQ(w.Get(other(0, 0), v::child), k::noone);
  EXPECT_EQ(w.Get(other(0, 2), v::parent), k::noone);
}

TEST_F(VineTiling, EachPieceShowsTheFrameOfItsPlace) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // 'v' growing pieces, 'g' grown ones, '#' walls; tested: the 'x' cell's piece
    int column, row;
    std::set<double> frames;
  };
  const std::vector<Case> cases = {
      {"alone in the air", {"...", ".v.", "..."}, 1, 1, {0}},
      {"the grown end of a vine", {".v.", ".g.", "..."}, 1, 1, {5}},
      {"a middle piece", {".v.", ".v.", ".v."}, 1, 1, {1, 2, 3}},
      {"the top under a ledge, against a wall ahead", {".#.", ".v#", "..."}, 1, 1, {6}},
      {"walls ahead and behind under a ledge", {".#.", "#v#", "..."}, 1, 1, {7}},
      {"a wall behind under a ledge", {".#.", "#v.", "..."}, 1, 1, {7}},
      {"walls ahead and behind in the open", {"...", "#v#", "..."}, 1, 1, {0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto cells = Vine(k.rows);
    CInstance* piece = cells(k.column, k.row);
    Script("scr_sprite_assignment_vine_side", piece);
    EXPECT_EQ(k.frames.count(w.Get(piece, bv::image_index).num()), 1u) << w.Get(piece, bv::image_index);
    ClearPieces();
  }
}

// A piece without a parent under open air beside a wall ahead takes its
// frame from a wall just above it (a one-way platform it hangs from).
TEST_F(VineTiling, APieceBesideAWallHangsFromAWallJustAbove) {
  for (bool wallJustAbove : {true, false}) {
    SCOPED_TRACE(wallJustAbove);
    auto cells = Vine({"...", ".v#", "..."});
    CInstance* piece = cells(1, 1);
    if (wallJustAbove) w.Create("obj_wall", CellX(1), CellY(1) - 1);
    Script("scr_sprite_assignment_vine_side", piece);
    const double frame = w.Get(piece, bv::image_index).num();
    if (wallJustAbove) {
      EXPECT_GE(frame, 1);
      EXPECT_LE(frame, 3);
    } else {
      EXPECT_EQ(frame, 0);
    }
    ClearPieces();
  }
}

// A side vine facing left is probed at its left edge, and looks left for
// the wall ahead.
TEST_F(VineTiling, ASideVineIsProbedAtTheEdgeItFaces) {
  for (double facing : {1.0, -1.0}) {
    SCOPED_TRACE(facing);
    CInstance* side = w.Create("obj_vine_side", CellX(2), CellY(2));
    w.Set(side, bv::image_xscale, facing);
    w.Set(side, v::destination, CellY(2) + 500);
    Script("scr_sprite_assignment_vine_side", side);
    EXPECT_EQ(w.Get(side, v::collisionSide), facing > 0 ? w.Get(side, bv::bbox_right) : w.Get(side, bv::bbox_left));
    EXPECT_EQ(w.Get(side, v::selfFireXOffset), 18 * facing);
    EXPECT_EQ(w.Get(side, bv::image_index), 0) << "a side vine with nothing above is a top";
    ClearPieces();
  }
}

// While the level's intro runs the hanging pass shows the grown last piece
// of a vine as its end; in the level editor's editing pause both passes show
// every piece with nothing below as an end.
TEST_F(VineTiling, TheLastPieceShowsTheEndDuringTheIntroAndTheEditorsPause) {
  struct Case {
    const char* name;
    double timer;
    double editor, paused;
    const char* script;
    bool end;
  };
  for (const Case& k : {Case{"intro, hanging pass", 3, 0, 0, "scr_vine_sprite_assignment", true},
                        Case{"after the intro, hanging pass", 10, 0, 0, "scr_vine_sprite_assignment", false},
                        Case{"editing pause, hanging pass", 10, 1, 1, "scr_vine_sprite_assignment", true},
                        Case{"editing pause, linking pass", 10, 1, 1, "scr_sprite_assignment_vine_side", true},
                        Case{"editor, not paused", 10, 1, 0, "scr_sprite_assignment_vine_side", false}}) {
    SCOPED_TRACE(k.name);
    w.Set(controller, v::viewStartTimer, k.timer);
    w.Set(controller, v::levelEditor, k.editor);
    w.Set(controller, v::paused, k.paused);
    // A grown bottom piece under another, away from walls; falling, so the
    // linking pass does not make it an end by itself.
    auto cells = Vine({"v", "g"});
    CInstance* piece = cells(0, 1);
    w.Set(piece, v::falling, 1);
    Script(k.script, piece);
    const double frame = w.Get(piece, bv::image_index).num();
    if (k.end) {
      EXPECT_EQ(frame, 5);
    } else {
      EXPECT_NE(frame, 5);
    }
    ClearPieces();
  }
  w.Set(controller, v::levelEditor, 0);
  w.Set(controller, v::paused, 0);
}

TEST_F(VineTiling, TheHangingPassShapesAVineUnderACeiling) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* sprite;  // nullptr: unchanged
    std::set<double> frames;
  };
  const std::vector<Case> cases = {
      {"a wall below", {"...", ".v.", ".#."}, nullptr, {5}},
      // The one-frame top sprite puts frame 5 back to 0 (the engine's rule
      // for a frame past the new sprite's last).
      {"under a ceiling", {".#.", ".v.", "..."}, "spr_vine_center_top", {0}},
      {"a wall on the right", {"...", ".v#", "..."}, nullptr, {6}},
      {"a wall on the left", {"...", "#v.", "..."}, nullptr, {7}},
      {"walls on both sides", {"...", "#v#", "..."}, nullptr, {7}},
      {"open air inside a vine", {".v.", ".v.", ".v."}, nullptr, {1, 2, 3}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto cells = Vine(k.rows);
    CInstance* piece = cells(1, 1);
    Script("scr_vine_sprite_assignment", piece);
    EXPECT_EQ(w.Get(piece, bv::sprite_index), Sprite(k.sprite ? k.sprite : "spr_vine_green"));
    EXPECT_EQ(k.frames.count(w.Get(piece, bv::image_index).num()), 1u) << w.Get(piece, bv::image_index);
    ClearPieces();
  }
}

}  // namespace
}  // namespace kv::game::test
