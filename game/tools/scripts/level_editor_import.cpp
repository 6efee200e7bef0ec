// scr_level_editor_import(): fills the running room from the level file
// named by global levelEditorRoomName. It removes the interior backdrops
// and keys inside the room, walks the file's three grids row by row (the
// main grid, the interiors, the keys) placing one instance per coded cell
// unless one already stands there, moves the players to the level's start
// (or makes one) at a start cell, and gives every plain wall a backdrop.
// Running it again over a room it filled places no second copies.
//
// A damaged file (see level_grid_text.h) is refused before anything
// changes, with a message. A grid key that is missing or holds no grid
// leaves the grid as the previous walk read it, as ds_grid_read does.
#include "game/core/api/api.h"
#include "game/tools/level_editor/cell_codes.h"
#include "game/tools/level_editor/level_file.h"

using namespace kv::game;
using namespace kv::game::level_editor;

namespace {

constexpr double kCell = 32;

// Destroys every instance of `object` whose position lies inside the room
// (x above 0, y above -1: an instance at x 0 stays).
void RemoveInsideRoom(Ctx& c, const ResCell& object) {
  if (!exists(c, object)) return;
  for (With w(c, object); w.next();) {
    if (c[bv::x] > 0 && c[bv::x] < c[gv::room_width] && c[bv::y] > -1 && c[bv::y] < c[gv::room_height]) {
      bi::instance_destroy(c);
    }
  }
}

// The level's start, read from section "player" at a start cell: every
// player moves there, or a first player is made there.
void PlayerStart(Ctx& c) {
  global[v::levelEditorPlayerX] = bi::ini_read_real(c, "player", "playerX", 0);
  global[v::levelEditorPlayerY] = bi::ini_read_real(c, "player", "playerY", 0);
  if (exists(c, obj::obj_player)) {
    inst(c, obj::obj_player)[bv::x] = global[v::levelEditorPlayerX];
    inst(c, obj::obj_player)[bv::y] = global[v::levelEditorPlayerY];
  } else {
    global[v::player1] =
        bi::instance_create(c, global[v::levelEditorPlayerX], global[v::levelEditorPlayerY], obj::obj_player);
  }
}

// Reads one grid key into `grid` and walks the room's cells row by row from
// the top, each row left to right. Cells outside the stored grid read as
// its first cell (ds_grid_get's answer).
void Walk(Ctx& c, const Val& grid, const char* key, LevelGrid which) {
  bi::ds_grid_read(c, grid, bi::ini_read_string(c, "objects", key, "."));  // the current form, not the legacy one
  const int rows = i32(c[gv::room_height] / kCell);
  const int columns = i32(c[gv::room_width] / kCell);
  double i = 0;
  double j = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      c[v::value] = bi::string(c, bi::ds_grid_get(c, grid, i, j));
      const std::string code = c[v::value].get().text();
      if (which == LevelGrid::kAll && code == kPlayerStartCode) {
        PlayerStart(c);
      } else {
        PlaceCellCode(c, which, code, i, j);
      }
      i += 1;
    }
    i = 0;
    j += 1;
  }
}

// Every plain wall inside the room (or on its right and bottom edges)
// without a live backdrop takes the one at its position, or a new one.
void WallBackdrops(Ctx& c) {
  if (!exists(c, obj::obj_wall)) return;
  for (With w(c, obj::obj_wall); w.next();) {
    if (truthy(c[v::half]) || truthy(c[v::bridge]) || truthy(c[v::door]) || truthy(c[v::gateFrame])) continue;
    if (exists(c, c[v::rearInteriorWall])) continue;
    if (!(c[bv::x] > -1 && c[bv::x] < c[gv::room_width] + 1 && c[bv::y] > -1 && c[bv::y] < c[gv::room_height] + 1)) {
      continue;
    }
    const Val backdrop = bi::collision_point(c, c[bv::x], c[bv::y], obj::obj_stone_interior, false, false);
    if (exists(c, backdrop)) {
      c[v::rearInteriorWall] = backdrop;
    } else {
      c[v::rearInteriorWall] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_stone_interior);
    }
  }
}

}  // namespace

GAME_SCRIPT(scr_level_editor_import) {
  const Val path = LevelFilePath(c, global[v::levelEditorRoomName]);
  if (const std::string problem = CheckLevelFile(c, path, LevelRead::kGrids); !problem.empty()) {
    ReportDamagedLevel(c, path, problem);
    return 0;
  }

  RemoveInsideRoom(c, obj::obj_stone_interior);
  RemoveInsideRoom(c, obj::obj_key);
  const Val grid = bi::ds_grid_create(c, c[gv::room_width] / kCell, c[gv::room_height] / kCell);
  bi::ini_open(c, path);
  Walk(c, grid, "all", LevelGrid::kAll);
  Walk(c, grid, "interior", LevelGrid::kInterior);
  Walk(c, grid, "key", LevelGrid::kKey);
  WallBackdrops(c);
  bi::ini_close(c);
  bi::ds_grid_destroy(c, grid);
  return 0;
}
