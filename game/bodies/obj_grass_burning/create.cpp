// Burning grass loops its flames at half alpha until its owner removes it.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_grass_burning, Create, 0) {
  c[bv::image_speed] = 0.2;
  c[v::parent] = k::noone;
  c[bv::image_alpha] = 0.5;
}
