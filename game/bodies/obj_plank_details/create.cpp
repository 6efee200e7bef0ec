// The detail strip on top of a plank: the details' defaults, still.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_plank_details, Create, 0) {
  event_inherited(c);
  c[bv::image_speed] = 0;
  c[v::parent] = k::noone;
}
