// What the parts of the game harness share (not for tests).
#pragma once
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {

// A built-in's stand-in or spy.
struct GameWorld::Hook {
  std::string name;
  BuiltinRoutine original = nullptr;  // the engine's routine, when there is one
  BuiltinRoutine trampoline = nullptr;
  BuiltinFake fake;
  std::vector<BuiltinCall> calls;
  bool spy = false;
};

GameWorld*& CurrentWorld();
std::string& CapturedDebugText();
// The engine back to its start state (made and gone worlds).
void ResetEngineForWorld();
// The end of a loaded world's run: its rooms end and the run shuts down as
// the runner's does.
void EndWorldRun(bool loaded);

// The parts of a world the start-up installs right before the first room.
struct WorldHooks {
  static void Install(GameWorld& w);
};

}  // namespace kv::game::test
