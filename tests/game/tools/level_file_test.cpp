// The level file's grid texts: the engine's reader and the level's own
// check agree on what a grid text holds, and the check refuses damaged
// texts (what the import and the loader refuse whole). Game code reads
// grid cells as compiled code does: outside the grid, the first cell.
#include <gtest/gtest.h>

#include "engine/core/console.h"
#include "game/core/api/api.h"
#include "game/tools/level_editor/level_grid_text.h"
#include "tests/game/tools/level_world.h"

namespace kv::game::test {
namespace {

using level_editor::CheckGridText;
using level_editor::GridText;

// The example grid of the level file's format: one column, two rows, "b"
// in cell (0, 0) and the number 0 in cell (0, 1).
constexpr const char* kExample = "5A0200000100000002000000010000000100000062000000000000000000000000";

TEST(LevelGridText, TheExampleGridDecodesToOneByTwoWithBAndZero) {
  GridText grid;
  EXPECT_EQ(CheckGridText(kExample, &grid), "");
  ASSERT_TRUE(grid.isGrid);
  EXPECT_EQ(grid.tag, 602);
  EXPECT_EQ(grid.width, 1);
  EXPECT_EQ(grid.height, 2);
  ASSERT_EQ(grid.cells.size(), 2u);
  EXPECT_EQ(grid.cells[0].kind, 1);
  EXPECT_EQ(grid.cells[0].text, "b");
  EXPECT_EQ(grid.cells[1].kind, 0);
  EXPECT_EQ(grid.cells[1].number, 0);
  EXPECT_EQ(GridRows({"b", "."}), kExample) << "the tests' encoder writes what the engine writes";

  // The engine's reader, into a grid of another size.
  LevelWorld lw;
  ASSERT_TRUE(lw.Start());
  GameWorld& w = lw.w;
  const Val g = w.Call("ds_grid_create", {3, 3});
  w.Call("ds_grid_read", {g, Val(kExample)});
  EXPECT_EQ(w.Call("ds_grid_width", {g}), 1);
  EXPECT_EQ(w.Call("ds_grid_height", {g}), 2);
  EXPECT_EQ(w.Call("ds_grid_get", {g, 0, 0}), Val("b"));
  EXPECT_EQ(w.Call("ds_grid_get", {g, 0, 1}), 0);
  EXPECT_EQ(w.Call("ds_grid_write", {g}), Val(kExample));
}

// Joins texts (appending, which keeps the compiler's bounds warnings quiet).
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

std::string Lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

TEST(LevelGridText, TextsThatAreNoGridAndTextsThatHoldTogether) {
  struct Case {
    const char* name;
    std::string text;
    bool isGrid;
    int width, height;
  };
  const std::string empty = EncodeGrid(0, 0, {});
  const std::vector<Case> cases = {
      {"the missing key's default", ".", false, 0, 0},
      {"an empty value", "", false, 0, 0},
      {"another tag", Cat({"5B020000", std::string_view(kExample).substr(8)}), false, 0, 0},
      {"words", "forest", false, 0, 0},
      {"a grid of no cells", empty, true, 0, 0},
      {"lower-case digits", Lower(kExample), true, 1, 2},
      {"an odd digit at the end is ignored", Cat({kExample, "F"}), true, 1, 2},
      {"bytes after the last cell are ignored", Cat({kExample, "00FF"}), true, 1, 2},
      {"the older tag", Cat({"59020000", std::string_view(kExample).substr(8)}), true, 1, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GridText grid;
    EXPECT_EQ(CheckGridText(k.text, &grid), "");
    EXPECT_EQ(grid.isGrid, k.isGrid);
    EXPECT_EQ(grid.width, k.width);
    EXPECT_EQ(grid.height, k.height);
  }
}

// Builds a grid text from raw bytes after the tag.
std::string Raw(std::initializer_list<int32_t> words, const std::string& tail = "") {
  std::string out;
  char buf[9];
  for (int32_t word : words) {
    const uint32_t u = static_cast<uint32_t>(word);
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", u & 255, (u >> 8) & 255, (u >> 16) & 255, u >> 24);
    out += buf;
  }
  out.append(tail);
  return out;
}

TEST(LevelGridText, DamagedGridsAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a non-hex character among the cells",
       Cat({std::string_view(kExample).substr(0, 40), "G2", std::string_view(kExample).substr(42)}),
       "character 41 is no hexadecimal digit"},
      {"the size cut off", Raw({602, 1}), "its size is cut off"},
      {"a tag cut short (its missing bytes read as zeros)", "5A02", "its size is cut off"},
      {"a negative width", Raw({602, -1, 2}), "it has a negative size"},
      {"an absurd size", Raw({602, 100000, 100000}), "it is too large (100000 x 100000 cells)"},
      {"an absurd width of no rows", Raw({602, 251658240, 0}), "it is too large (251658240 x 0 cells)"},
      {"fewer bytes than cells", Raw({602, 4, 4, 5}), "its cells are cut off"},
      {"a text running past the end", Raw({602, 1, 1, 1, 50}, "62"), "cell (0, 0): a text runs past the end"},
      {"a negative text length", Raw({602, 1, 1, 1, -3}), "cell (0, 0): a text has a negative length"},
      {"a number cut off", Raw({602, 1, 2, 0, 0}), "cell (0, 0): a number is cut off"},
      {"an unknown kind", Raw({602, 1, 2, 9, 5}), "cell (0, 0): a value has the unknown kind 9"},
      {"an array with an impossible row count", Raw({602, 1, 1, 2, -1}),
       "cell (0, 0): an array has an impossible row count"},
      {"a flag cut off in the current form", Raw({602, 1, 1, 13, 0}), "cell (0, 0): a flag is cut off"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GridText grid;
    EXPECT_EQ(CheckGridText(k.text, &grid), k.reason);
    EXPECT_TRUE(grid.isGrid);
  }
  // The older form keeps only the kind of a flag: no payload to cut off.
  GridText grid;
  EXPECT_EQ(CheckGridText(Raw({601, 1, 2, 13, 5}), &grid), "");
  EXPECT_EQ(grid.cells[0].kind, 13);
  EXPECT_EQ(grid.cells[1].kind, 5);
}

// Compiled code reads a cell outside a grid as the grid's first cell, with
// the console line; the guarded built-in gives undefined.
TEST(LevelGridText, GameCodeReadsACellOutsideTheGridAsItsFirstCell) {
  LevelWorld lw;
  ASSERT_TRUE(lw.Start());
  GameWorld& w = lw.w;
  CInstance* self = w.Create("obj_stone_mid", 0, 0);
  Ctx c = w.CtxOf(self);
  const Val g = bi::ds_grid_create(c, 2, 2);
  bi::ds_grid_set(c, g, 0, 0, "b");
  bi::ds_grid_set(c, g, 1, 1, "c");
  const size_t before = w.DebugOutput().size();
  EXPECT_EQ(bi::ds_grid_get(c, g, 1, 1), Val("c"));
  EXPECT_EQ(w.DebugOutput().size(), before) << "inside: no line";
  EXPECT_EQ(bi::ds_grid_get(c, g, 3, 2), Val("b"));
  EXPECT_NE(w.DebugOutput().find("Grid " + std::to_string(i32(g)) + ", index out of bounds reading [3,2] - size is [2,2]"),
            std::string::npos);
  EXPECT_TRUE(is_undefined(w.Call("ds_grid_get", {g, 3, 2}))) << "the built-in keeps its guard";
  const Val none = bi::ds_grid_create(c, 0, 0);
  EXPECT_TRUE(is_undefined(bi::ds_grid_get(c, none, 0, 0))) << "a grid without cells has no first cell";
}

}  // namespace
}  // namespace kv::game::test
