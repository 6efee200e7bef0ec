// A world for the level editor's tests: the objects the level file's cell
// codes place, the wall family and the editor's room objects, level files
// written into the save area, and grid texts built the way the engine's
// ds_grid_write writes them.
//
// Objects whose definitions (and sprites) come with later parts of the game
// get a 32 x 32 test sprite centred on their origin, so the import's
// existence tests can find them; stone blocks keep their own sprite (a 32 x
// 32 box centred on the origin).
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "tests/game/support/game_world.h"

namespace kv::game::test {

// One stored cell: a string (a cell code) or a number.
using GridValue = std::variant<std::string, double>;

// The hexadecimal grid text of a grid of `columns` x `rows` cells (tag 602,
// column by column), each cell read from `cell(x, y)`.
std::string EncodeGrid(int columns, int rows, const std::vector<GridValue>& cellsColumnByColumn);
// A grid drawn as rows of one-character codes: '.' stores the number 0.
std::string GridRows(const std::vector<std::string>& rows);

struct LevelSpec {
  std::string all = ".", interior = ".", key = ".";  // "." leaves the key out
  std::string roomWidth = "", roomHeight = "";       // "" leaves the key out
  std::string playerX = "", playerY = "";
};
// The ini text of a level file with those keys.
std::string LevelIni(const LevelSpec& spec);

// Objects the cell codes place (all three grids).
const std::vector<std::string>& CellCodeObjects();
// Sprites the terrain and the editor name (with the game's geometry).
const std::vector<std::string>& TerrainSprites();

class LevelWorld {
 public:
  explicit LevelWorld(std::vector<std::string> extra = {});
  GameWorld w;

  // Load(), then the start-up values the editor and the terrain read.
  bool Start();
  // Writes the level file "Levels/<name>.ini" into the save area.
  void WriteLevel(const std::string& name, const LevelSpec& spec);
  void WriteLevelText(const std::string& name, const std::string& text);
  // Imports the level `name` into the running room.
  void Import(const std::string& name);
  // Live instances of exactly `object`.
  size_t Count(const std::string& object) const { return w.InstancesOf(object).size(); }
  // The instance of exactly `object` at (x, y), or null.
  CInstance* At(const std::string& object, double x, double y) const;
  double Id(CInstance* i) const { return static_cast<double>(i->id); }
};

}  // namespace kv::game::test
