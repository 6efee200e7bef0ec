// The front of a wide city ladder: frame 1, still, hidden until whatever
// shows it makes it visible.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_city_ladder_front, Create, 0) {
  c[bv::image_index] = 1;
  c[bv::image_speed] = 0;
  c[v::parent] = k::noone;
}
