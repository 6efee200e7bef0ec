// The slope draws itself and, below itself, the instance id of every wall
// in its list, one line each, whether the wall still exists or not.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_slope, Draw, 0) {
  bi::draw_self(c);
  for (Val i = 0; i < bi::ds_list_size(c, c[v::walls]); i += 1) {
    scr::scr_draw_text_outline(c, c[bv::x], c[bv::y] + 32 + 16 * i,
                               bi::string(c, bi::ds_list_find_value(c, c[v::walls], i)), 16777215, 0, 1, 0);
  }
}
