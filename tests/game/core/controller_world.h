// What the global controller's events need of a test world.
//
// Before Load, UseGlobalController adds the controller with every object
// its Create, room start, begin step and room end create, test or list (a
// missing object would read as -1, which as a target means the controller
// itself: screen-shake removal would destroy it), and the sprites, font,
// sounds and backgrounds they name. After Load, SeedControllerGlobals gives
// what the start-up would have set and a controller created in any other
// room computes with: the key names with the two bindings, no thumbnails,
// snapshot surfaces or spark system, the volumes, the heat-haze and fluid
// options off, both aim modes 0, player 1 on the keyboard and player 2 on
// pad 0, no checkpoint or village music emitter, three empty charm slots
// (and the map's copy), the forest environment, the size of one screen.
//
// StoryLevelWorld (below) is a ControllerWorld whose story level places
// its controller.
//
// ControllerWorld is a world for the controller's own tests, with the
// persistent text controller over the shipped language file: the rooms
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
  // Before Start: the room (added when the world has none of that name)
  // places a controller as its first instance, as the game's rooms do, so
  // its Create and room start run when the room starts (once: a room that
  // places one already is left as it is).
  void PlaceController(const std::string& room);
  // After Start: goes to the room and gives its placed controller.
  CInstance* EnterWithController(const std::string& room);

  GameWorld w;
};

// A story level of the forest.
inline constexpr const char* kLevel = "room_forest_iria_plain";

// A world whose level room places its controller, with a bare object
// (obj_test_player, on the keyboard and not aiming) to stand for player 1.
struct StoryLevelWorld {
  explicit StoryLevelWorld(std::string level = kLevel);
  // Loads; the build kind (global releaseBuild); no tutorial level, no
  // editor, no palace room visited yet; the music's script (a stand-in
  // until the music's own code comes) answers burningVillage; enters the
  // room. False (with a test failure) when something fails.
  bool Enter(double releaseBuild = 1);
  // The stage trace of one frame's update (the GUI events' stages left out).
  std::vector<std::string> TraceOfOneFrame();
  // How often a GAME_STUB stage was called since the stubs were last cleared.
  size_t StubCalls(const std::string& stage) const;

  ControllerWorld cw;
  GameWorld& w = cw.w;
  std::string room;
  double burningVillage = 0;  // 1: the room is one of the burning village
  CInstance* controller = nullptr;
};

}  // namespace kv::game::test
