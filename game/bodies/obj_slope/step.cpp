// Each step the slope moves every body's wall under the body, its top edge
// on the slope line (rising 32 pixels from the left edge of the slope's box
// to the right edge, never more than 15 pixels above the box), and sets a
// body that is neither moving vertically nor jumping onto it. A wall whose
// body no longer touches the slope is destroyed and leaves the list; the
// entry that moves into its place waits for the next step. Entries whose
// wall or body is gone stay until the room ends.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_slope, Step, 0) {
  for (Val i = 0; i < bi::ds_list_size(c, c[v::walls]); i += 1) {
    const Val wall = bi::ds_list_find_value(c, c[v::walls], i);
    if (!exists(c, wall) || !exists(c, inst(c, wall)[v::parent])) continue;
    const Val body = inst(c, wall)[v::parent];
    if (!truthy(bi::place_meeting(c, c[bv::x], c[bv::y], body))) {
      scr::scr_destroy(c, wall);
      bi::ds_list_delete(c, c[v::walls], i);
      continue;
    }
    inst(c, wall)[bv::x] = inst(c, body)[bv::x];
    Val wallY = c[bv::bbox_bottom] + 16 -
                bi::ceil(c, (inst(c, body)[bv::x] - c[bv::bbox_left]) * (Val(32) / c[bv::sprite_width]));
    inst(c, wall)[bv::y] = wallY;
    if (wallY < c[bv::bbox_top] + 1) {
      wallY = c[bv::bbox_top] + 1;
      inst(c, wall)[bv::y] = wallY;
    }
    if (inst(c, body)[v::vsp] == 0 && !truthy(inst(c, body)[v::jumping])) {
      inst(c, body)[v::vC] = wall;
      inst(c, body)[bv::y] = inst(c, wall)[bv::y] - 32;
    }
  }
}
