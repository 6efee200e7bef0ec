// At the end of its animation a flower patch stops on its last frame.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_grass_flowers, Other, 7) {
  c[bv::image_speed] = 0;
  c[bv::image_index] = c[bv::image_number] - 1;
}
