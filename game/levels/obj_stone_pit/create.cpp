// A stone pit: a decoration whose frame follows the walls beside it (left
// tested first), with its front part and the breakable plank over it
// showing the same frame.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_stone_pit, Create, 0) {
  event_inherited(c);
  c[bv::image_speed] = 0;
  c[bv::image_index] = 1;
  if (exists(c, bi::collision_point(c, c[bv::x] - 32, c[bv::y], obj::obj_wall, false, false))) {
    c[bv::image_index] = 0;
  } else if (exists(c, bi::collision_point(c, c[bv::x] + 32, c[bv::y], obj::obj_wall, false, false))) {
    c[bv::image_index] = 2;
  }
  c[v::pitFront] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_stone_pit_front);
  inst(c, c[v::pitFront])[bv::image_index] = c[bv::image_index];
  c[v::pitPlank] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_plank_pit);
  inst(c, c[v::pitPlank])[v::parent] = c[bv::id];
  inst(c, c[v::pitPlank])[bv::image_index] = c[bv::image_index];
}
