// A walkway's room start (it does not run the base's rounding): still not
// breakable in village rooms, and its mantling points from its box, the
// climbers starting 2 pixels lower than on other blocks.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_scaffolding_plank, Other, 4) {
  if (global[v::roomType] == 0) c[v::breakable] = 0;
  scr::scr_mantling_coordinates(c);
  c[v::mantlingOriginYLeft] += 2;
  c[v::mantlingOriginYRight] += 2;
}
