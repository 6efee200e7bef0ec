// A plank over a stone pit: breakable wooden terrain whose fire burns 32
// pixels down; its pit links it, and its detail strip is linked by whoever
// makes the strip.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_plank_pit, Create, 0) {
  event_inherited(c);
  c[bv::image_speed] = 0;
  c[v::parent] = k::noone;
  c[v::detailsObject] = k::noone;
  c[v::surface] = 2;
  c[v::fireY] = 32;
  c[v::selfFireYOffset] = c[v::fireY];
}
