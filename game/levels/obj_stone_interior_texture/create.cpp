// A texture patch over the interior backdrop: one of its variants, mirrored
// or not, with the checkpoint copies of both choices.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_interior_texture, Create, 0) {
  c[bv::image_speed] = 0;
  c[bv::image_index] = bi::irandom_range(c, 0, c[bv::image_number] - 1);
  c[bv::image_xscale] = bi::choose(c, -1, 1);
  c[v::save_image_index] = c[bv::image_index];
  c[v::save_image_xscale] = c[bv::image_xscale];
}
