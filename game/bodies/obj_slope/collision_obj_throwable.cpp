// A body touching the slope gets a wall block of its own (unless it is
// being carried or already has one): an obj_wall 32 pixels below the
// body's origin, marked as a slope wall and owned by the body. The slope's
// step then keeps it under the body on the slope line.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_slope, Collision, obj_throwable) {
  if (other(c)[v::bodyState] == 24) return;  // held
  const Val body = other(c)[bv::id];
  const Val count = bi::ds_list_size(c, c[v::walls]);
  for (int i = 0; i < count; ++i) {
    const Val wall = bi::ds_list_find_value(c, c[v::walls], i);
    if (exists(c, wall) && exists(c, inst(c, wall)[v::parent]) && inst(c, wall)[v::parent] == body) return;
  }
  const Val wall = bi::instance_create(c, other(c)[bv::x], other(c)[bv::y] + 32, obj::obj_wall);
  inst(c, wall)[v::slopeWall] = 1;
  inst(c, wall)[v::parent] = body;
  bi::ds_list_add(c, c[v::walls], wall);
}
