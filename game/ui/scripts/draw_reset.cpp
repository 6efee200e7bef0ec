// scr_draw_reset(): the shared drawing state back to the game's standard:
// white, normal blending, the current language's main font, opaque, text
// aligned left and vertically centred.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_SCRIPT(scr_draw_reset) {
  bi::draw_set_colour(c, k::c_white);
  bi::draw_set_blend_mode(c, k::bm_normal);
  bi::draw_set_font(c, i32(global[v::fontMain]));
  bi::draw_set_alpha(c, 1);
  bi::draw_set_halign(c, k::fa_left);
  bi::draw_set_valign(c, k::fa_middle);
  return 0;
}
