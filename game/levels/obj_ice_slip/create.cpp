// An ice patch on a slippery block: the first or the last picture, no
// size yet (it grows in its step), not counting, on no block until its
// creator says. The drip values match the ice block's; nothing draws them.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_ice_slip, Create, 0) {
  c[bv::image_index] = bi::choose(c, 0, c[bv::image_number] - 1);
  c[bv::image_speed] = 0;
  c[v::checkpointed] = 0;
  c[bv::image_xscale] = 0;
  c[bv::image_yscale] = 0;
  c[v::scaleRate] = 0.05;
  c[v::lifetimer] = -1;
  c[v::lifetimerMax] = 25;
  c[v::shrink] = 0;
  c[v::parent] = k::noone;
  c[v::dripIndex] = 0;
  c[v::dripIndexMax] = bi::sprite_get_number(c, spr::spr_drips);
  c[v::dripIndexSpeed] = 0.2;
  c[v::dripXOffset] = 0;
}
