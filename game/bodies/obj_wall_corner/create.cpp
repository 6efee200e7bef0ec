// A block's corner overlay starts with no corner to draw; the auto-tiling
// that makes it sets its sprite and the four corner flags.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_wall_corner, Create, 0) {
  event_inherited(c);
  c[bv::image_speed] = 0;
  c[bv::image_index] = 0;
  c[v::parent] = k::noone;
  c[v::nw] = 0;
  c[v::ne] = 0;
  c[v::sw] = 0;
  c[v::se] = 0;
}
