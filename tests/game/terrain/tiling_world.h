// A world for the terrain tiling's tests: every object the tiling scripts,
// the terrain pieces and the controller's first-frame pass name, with the
// game's parent tree (objects whose definitions come with later parts of the
// game get their parents and a 32 x 32 test cell centred on the origin
// here), stand-ins for the create events of later parts (doors, ice, ladders,
// vines, water tiles, gates, crates, breakable terrain: their first values),
// and a controller holding the room's environment.
//
// Blocks are laid out as rows of characters, one 32-pixel cell each, the
// top-left cell centred on (kX0, kY0).
#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/game/support/game_world.h"

namespace kv::game::test {

inline constexpr double kX0 = 160, kY0 = 160, kCell = 32;

class TilingWorld {
 public:
  explicit TilingWorld(std::vector<std::string> rooms = {});
  GameWorld w;

  // Load, the start-up values the terrain code reads, and a controller
  // (created in the start room) in the forest environment with the room's
  // first frames over. False (with a test failure) when the load fails.
  bool Start();
  CInstance* controller = nullptr;
  void Environment(double roomType);
  // Goes to the room (one of those the world was made with) and makes its
  // controller there, as Start does.
  void EnterRoom(const std::string& room);

  // The blocks of `rows`: each character `legend` names places an instance
  // of its object at the cell's centre; others leave the cell empty.
  struct Cells {
    std::map<std::pair<int, int>, CInstance*> at;
    CInstance* operator()(int column, int row) const {
      auto it = at.find({column, row});
      return it == at.end() ? nullptr : it->second;
    }
  };
  Cells Layout(const std::vector<std::string>& rows, const std::map<char, std::string>& legend);
  static double CellX(int column) { return kX0 + kCell * column; }
  static double CellY(int row) { return kY0 + kCell * row; }

  // Destroys every instance of exactly these objects.
  void Clear(std::initializer_list<const char*> objects);

  // Runs a script of the game as `self`.
  Val Script(const std::string& script, CInstance* self, const std::vector<Val>& args = {}) {
    return w.CallScript(script, args, self);
  }
  // Runs the controller's begin step once with its room-start counter at 0
  // (and the settle window closed).
  void RunFirstFrame();

  double Sprite(const std::string& name) const { return w.SpriteIndex(name); }
  double Id(CInstance* i) const { return static_cast<double>(i->id); }
  CInstance* Find(const Val& id) const { return w.Find(id.num()); }
  size_t Count(const std::string& object) const { return w.InstancesOf(object).size(); }

 private:
  void MakeController();
};

}  // namespace kv::game::test
