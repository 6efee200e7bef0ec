// The half block's create event: the wall's variable set, a half-height
// unbreakable ledge whose frame is chosen at room start.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_half, Create, 0) {
  event_inherited(c);
  c[v::half] = 1;
  c[v::breakable] = 0;
  c[bv::image_speed] = 0;
  c[bv::image_index] = 0;
  c[v::cLeft] = k::noone;
  c[v::cRight] = k::noone;
  c[v::cTop] = k::noone;
  c[v::cBottom] = k::noone;
}
