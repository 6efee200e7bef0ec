#include "game/tools/level_editor/cell_codes.h"

#include <vector>

#include "game/core/api/api.h"

namespace kv::game::level_editor {
namespace {

constexpr double kCell = 32;

// The existence test, relative to the cell's corner (X, Y): a point, or a
// rectangle from (x1, y1) to (x2, y2).
struct CellTest {
  double x1, y1;
  bool rectangle = false;
  double x2 = 0, y2 = 0;
};
constexpr CellTest Point(double x, double y) { return {x, y}; }
constexpr CellTest Rect(double x1, double y1, double x2, double y2) { return {x1, y1, true, x2, y2}; }

struct CellCode {
  LevelGrid grid;
  const char* code;
  const ResCell* object;  // placed at (X, Y) and tested
  const ResCell* second;  // placed after it, untested ("K" only)
  CellTest test;
};

const std::vector<CellCode>& Table() {
  using G = LevelGrid;
  static const std::vector<CellCode> table = {
      {G::kAll, "b", &obj::obj_stone_mid, nullptr, Point(0, 0)},
      {G::kAll, "c", &obj::obj_stone_grass_mid, nullptr, Point(0, 0)},
      {G::kAll, "d", &obj::obj_enemy, nullptr, Rect(-16, -16, 16, 16)},
      // A half block's box lies wholly above its origin (y - 28 .. y - 1), so
      // the corner itself would never find one: its test looks inside the box.
      {G::kAll, "g", &obj::obj_stone_half, nullptr, Point(0, -8)},
      {G::kAll, "h", &obj::obj_bridge, nullptr, Point(0, -8)},
      {G::kAll, "i", &obj::obj_vine, nullptr, Point(0, 0)},
      {G::kAll, "j", &obj::obj_water_tile, nullptr, Point(0, 0)},
      {G::kAll, "k", &obj::obj_ice, nullptr, Point(0, 0)},
      {G::kAll, "l", &obj::obj_lava, nullptr, Point(0, 0)},
      {G::kAll, "m", &obj::obj_enemy_ranged, nullptr, Point(0, 0)},
      {G::kAll, "n", &obj::obj_enemy_fast, nullptr, Point(0, 8)},
      {G::kAll, "o", &obj::obj_enemy_heavy, nullptr, Point(0, 0)},
      {G::kAll, "p", &obj::obj_enemy_demon, nullptr, Point(0, 0)},
      {G::kAll, "q", &obj::obj_ally, nullptr, Point(0, 0)},
      {G::kAll, "r", &obj::obj_fire, nullptr, Rect(-16, -16, 16, 16)},
      {G::kAll, "s", &obj::obj_standing_lamp, nullptr, Rect(-8, -8, 8, 16)},
      {G::kAll, "t", &obj::obj_campfire, nullptr, Rect(-8, 0, 8, 16)},
      {G::kAll, "u", &obj::obj_spitroast, nullptr, Rect(-8, -8, 8, 16)},
      {G::kAll, "v", &obj::obj_barrel, nullptr, Rect(-8, -8, 8, 16)},
      {G::kAll, "w", &obj::obj_checkpoint, nullptr, Point(0, 0)},
      {G::kAll, "x", &obj::obj_statue_upgrade, nullptr, Point(0, 0)},
      {G::kAll, "z", &obj::obj_next_room, nullptr, Point(0, 0)},
      {G::kAll, "A", &obj::obj_door, nullptr, Point(0, 0)},
      {G::kAll, "B", &obj::obj_ally_tevo, nullptr, Point(0, 0)},
      {G::kAll, "C", &obj::obj_ally_darrom, nullptr, Point(0, 0)},
      {G::kAll, "D", &obj::obj_ally_quillan, nullptr, Point(0, 0)},
      {G::kAll, "E", &obj::obj_ally_vesk, nullptr, Point(0, 0)},
      {G::kAll, "F", &obj::obj_ally_lunessa, nullptr, Point(0, 0)},
      {G::kAll, "G", &obj::obj_skeletons_pole, nullptr, Point(0, 0)},
      {G::kAll, "H", &obj::obj_skeletons, nullptr, Point(0, 0)},
      {G::kAll, "I", &obj::obj_skeletons_pike, nullptr, Point(0, 0)},
      {G::kAll, "J", &obj::obj_tent, nullptr, Point(0, 0)},
      {G::kAll, "K", &obj::obj_statues, &obj::obj_stone_mid, Point(0, 0)},
      {G::kAll, "L", &obj::obj_weapon_rack, nullptr, Point(0, 0)},
      {G::kAll, "M", &obj::obj_table_single, nullptr, Point(0, 0)},
      {G::kAll, "N", &obj::obj_readable, nullptr, Point(0, 0)},
      {G::kAll, "O", &obj::obj_box_flammable, nullptr, Point(0, 0)},
      {G::kAll, "P", &obj::obj_stone_spikes, nullptr, Point(0, 8)},
      {G::kAll, "Q", &obj::obj_gate_metal, nullptr, Point(0, 0)},
      {G::kAll, "R", &obj::obj_gate, nullptr, Point(0, 0)},
      {G::kAll, "S", &obj::obj_switch, nullptr, Point(0, 8)},
      {G::kAll, "U", &obj::obj_stone_snow_mid, nullptr, Point(0, 0)},
      {G::kInterior, "f", &obj::obj_stone_interior, nullptr, Point(0, 0)},
      {G::kKey, "y", &obj::obj_key, nullptr, Point(0, 0)},
      {G::kKey, "T", &obj::obj_padlock_bar, nullptr, Point(12, -3)},
  };
  return table;
}

}  // namespace

bool PlaceCellCode(Ctx& c, LevelGrid grid, const std::string& code, double i, double j) {
  for (const CellCode& row : Table()) {
    if (row.grid != grid || code != row.code) continue;
    const double x = kCell * i;
    const double y = kCell * j;
    const CellTest& t = row.test;
    const Val found = t.rectangle ? bi::collision_rectangle(c, x + t.x1, y + t.y1, x + t.x2, y + t.y2, *row.object,
                                                            false, false)
                                  : bi::collision_point(c, x + t.x1, y + t.y1, *row.object, false, false);
    if (exists(c, found)) return true;
    bi::instance_create(c, x, y, *row.object);
    if (row.second != nullptr) bi::instance_create(c, x, y, *row.second);
    return true;
  }
  return false;
}

}  // namespace kv::game::level_editor
