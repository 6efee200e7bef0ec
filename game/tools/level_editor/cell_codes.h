// The cell codes of a level file's grids: one character (case counts) per
// 32 x 32 cell, naming what the level has there. For each grid ("all",
// "interior", "key") the table gives the object(s) a code places at the
// cell's corner and the test that keeps a second copy out: an instance of
// the same object (or a child) at a point or over a rectangle near the
// corner, tested by bounding box, suppresses the cell.
#pragma once
#include <string>

#include "game/core/api/ctx.h"
#include "game/core/api/val.h"

namespace kv::game::level_editor {

enum class LevelGrid { kAll, kInterior, kKey };

// The code that marks the player start in the "all" grid.
inline constexpr const char* kPlayerStartCode = "e";

// Places what `code` names in `grid` at cell (i, j), unless its test finds
// the object there already. False when the code means nothing in that grid
// (the player start included: the import handles it).
bool PlaceCellCode(Ctx& c, LevelGrid grid, const std::string& code, double i, double j);

}  // namespace kv::game::level_editor
