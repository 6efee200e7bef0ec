// A world for the body begin step's tests: the body world with a global
// controller (a village room unless a test says otherwise, the game at full
// frame rate), the ledge-catch switch off, the stage trace on, and the
// bodies' begin step run one body at a time.
//
// Geometry used throughout: a 16 x 16 body at (100, 100) covers 92 .. 107
// both ways; a wall at (124, 100) stands flush on its right at head height
// (108 .. 139 x 84 .. 115), one at (124, 116) only from its middle down
// (rows 100 .. 131), which the head probe of an NPC in the air misses.
#pragma once
#include <string>
#include <vector>

#include "tests/game/bodies/body_world.h"

namespace kv::game::test {

class BeginStepWorld : public BodyWorld {
 public:
  explicit BeginStepWorld(std::vector<std::string> extra = {});
  ~BeginStepWorld();
  bool Start();

  CInstance* controller = nullptr;
  using BodyWorld::Get;
  using BodyWorld::Set;
  Val Get(CInstance* i, BuiltinVar variable) const { return w.Get(i, variable); }
  void Set(CInstance* i, BuiltinVar variable, const Val& value) { w.Set(i, variable, value); }
  void RoomType(double type);

  // One begin step of the body: the stages it ran, with their early ends
  // (the stub lines of scripts not written yet left out).
  std::vector<std::string> BeginStep(CInstance* body);
  // The body moves sideways at `speed` in the Free movement (its speed kept
  // by the movement easing), facing the way it moves.
  void Moving(CInstance* body, double speed);
  // The same in the Maintain movement of a thrown body.
  void Thrown(CInstance* body, double speed);
};

// Whether the trace holds the line.
bool Ran(const std::vector<std::string>& trace, const std::string& line);

}  // namespace kv::game::test
