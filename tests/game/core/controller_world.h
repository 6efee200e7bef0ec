// What the global controller's Create event needs of a test world.
//
// Before Load, UseGlobalController adds the controller with every object
// its Create creates, tests or lists (a missing object would read as -1,
// which as a target means the controller itself: screen-shake removal
// would destroy it), and the sprites, font and sounds it names. After Load,
// SeedControllerGlobals gives what the start-up would have set and a
// controller created in any other room computes with: the key names with
// the two bindings, no thumbnails and no spark system, the volumes, the
// heat-haze and fluid options off, the forest environment, the size of one
// screen.
//
// ControllerWorld is a world for the controller's own tests: the rooms
// whose names the Create tests, each 640 x 480 at 60 steps (room_init
// 960 x 540; room_map and room_slow at 30 steps), more rooms of the test's
// own added before Start.
#pragma once
#include <string>
#include <vector>

#include "tests/game/support/game_world.h"

namespace kv::game::test {

// The key bound to the title control and to jump in the seeded table.
inline constexpr int kSeededTitleKey = 27;  // escape
inline constexpr int kSeededJumpKey = 32;   // space

void UseGlobalController(GameWorld& w);
void SeedControllerGlobals(GameWorld& w);

// The sounds a controller's Create stops when a room starts: the two
// temporary ambience loops (not in the title) and the 54 others, each once.
const std::vector<std::string>& RoomStartTemporaryLoops();
const std::vector<std::string>& RoomStartStoppedSounds();

struct ControllerWorld {
  ControllerWorld();
  // Load and the seeded globals; false (with a test failure) when the load fails.
  bool Start();
  // Goes to the room (a fresh start of it) and creates a controller there.
  CInstance* CreateIn(const std::string& room, double x = 0, double y = 0);

  GameWorld w;
};

}  // namespace kv::game::test
