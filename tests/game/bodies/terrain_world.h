// A world of terrain blocks and test bodies for the bodies' tests.
//
// Walls (obj_wall, spr_wall) are 32 x 32 with their origin in the middle,
// so a wall at (x, y) covers x - 16 .. x + 15 and y - 16 .. y + 15. The test
// body (obj_test_body, a child of obj_throwable) is 16 x 16 with its origin
// in the middle: at (x, y) it covers x - 8 .. x + 7 and y - 8 .. y + 7.
//
// Bodies are made by the body's own create event (obj_interactive's, then
// obj_throwable's): every field with its first value.
#pragma once
#include "tests/game/support/game_world.h"

namespace kv::game::test {

inline constexpr const char* kBody = "obj_test_body";

class TerrainWorld {
 public:
  // Adds the wall family, the test body and the objects `extra` names;
  // then Load(), and the start-up values the terrain code reads.
  explicit TerrainWorld(std::vector<std::string> extra = {});
  // Before Load: more objects (call from a subclass's set-up).
  GameWorld w;

  bool Start();
  CInstance* Wall(double x, double y, const char* object = "obj_wall");
  CInstance* Body(double x, double y);
  Val Script(const char* script, CInstance* self, const std::vector<Val>& args = {}) {
    return w.CallScript(script, args, self);
  }
  double Id(CInstance* i) const { return static_cast<double>(i->id); }
};

}  // namespace kv::game::test
