// Snow lying on grass rests on its first frame until the grass starts its
// fall-off; the snapshot copies of its frame, speed and visibility.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_grass_snowfall, Create, 0) {
  c[bv::image_speed] = 0;
  c[v::save_image_index] = c[bv::image_index];
  c[v::save_image_speed] = c[bv::image_speed];
  c[v::save_visible] = c[bv::visible];
  c[v::quicksave_image_index] = c[bv::image_index];
  c[v::quicksave_image_speed] = c[bv::image_speed];
  c[v::quicksave_visible] = c[bv::visible];
}
