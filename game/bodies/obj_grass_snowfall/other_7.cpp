// The snow has fallen off: the overlay stays on its last frame, lets go of
// its grass and hides (a snapshot restore may bring it back).
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_grass_snowfall, Other, 7) {
  c[bv::image_speed] = 0;
  c[bv::image_index] = c[bv::image_number] - 1;
  c[v::parent] = k::noone;
  c[bv::visible] = 0;
}
