// The detail strip of a pit plank: the details' defaults, still; its
// creator links it to the plank.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_plank_pit_details, Create, 0) {
  event_inherited(c);
  c[bv::image_speed] = 0;
  c[v::parent] = k::noone;
}
