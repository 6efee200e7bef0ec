// A rear sulphur piece: one of three pieces (frames 35, 37 and 38 of the
// 36-frame sprite, shown as 35, 1 and 2), still.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_sulphur_rear, Create, 0) {
  c[bv::image_speed] = 0;
  c[bv::image_index] = bi::choose(c, 35, 37, 38);
}
