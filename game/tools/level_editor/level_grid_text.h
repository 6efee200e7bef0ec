// The grid text of a level file ("all", "interior" and "key" of section
// "objects"): the hexadecimal image of a stored grid, a tag (602, or 601 for
// the older value form), the width and height, then the cells column by
// column. The engine's ds_grid_read reads it into a grid; this check reads
// the same bytes first, on their own, so that a damaged text is refused
// before the level changes anything.
//
// A text without a grid tag (the missing key's ".", an empty value) is no
// grid at all: the reader leaves its grid as it was, so it is not damage. A
// text with a tag must hold together: hexadecimal digits throughout (a lone
// last digit is ignored), a size that is not negative and not absurd, and
// every cell whole, of a kind the format knows, within the decoded bytes.
// Bytes after the last cell are ignored. No engine or game headers: the
// check runs on its own (the fuzz target links it alone).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::game::level_editor {

// The largest stored grid a level file may hold (cells, width x height, and
// either side alone).
inline constexpr int64_t kMaxGridCells = 1 << 20;
// How deep arrays may nest inside a cell.
inline constexpr int kMaxCellNesting = 32;

// One decoded cell, as far as a level reads cells: its kind and, for a
// string, its text; for a number (real or boolean), its value.
struct GridCell {
  int32_t kind = 0;
  std::string text;
  double number = 0;
};

struct GridText {
  bool isGrid = false;       // the text carries a grid tag
  int32_t tag = 0;           // 601 or 602
  int32_t width = 0, height = 0;
  std::vector<GridCell> cells;  // column by column: cell (x, y) at x * height + y
};

// Decodes and checks a grid text. Empty when it holds together (or is no
// grid at all: `out->isGrid` false), else what is wrong with it, in words.
std::string CheckGridText(std::string_view text, GridText* out);

}  // namespace kv::game::level_editor
