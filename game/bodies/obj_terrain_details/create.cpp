// The common base of the detail overlays of blocks (corners, plank and pit
// details): still, in view, owned by no one until its creator links it, and
// neither a wall nor a body.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_terrain_details, Create, 0) {
  c[bv::image_speed] = 0;
  c[v::inView] = 1;
  c[v::parent] = k::noone;
  c[v::removed] = 0;
  c[v::wall] = 0;
  c[v::bodyState] = -1;
}
