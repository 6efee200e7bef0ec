// F8 on the global controller: with the debug keys on, the GUI drawing is
// switched on or off.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_global_controller, KeyPress, 119) {
  if (truthy(global[v::debugKeys])) global[v::drawGUI] = !truthy(global[v::drawGUI]);
}
