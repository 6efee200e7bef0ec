// Section 11 of the controller's Draw GUI event: the fire glow that
// flickers up from below the screen behind the pause menu, the score
// screen, the credits and the load screen (never in the level editor).
// Each frame it runs, the drawn alpha steps by the rate towards a target
// that a random pick renews every few frames (the target, its length and
// the rate), and the glow is drawn once, additively, from the size of
// view 0. The animation stands still while the glow is not shown.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_stages.h"

namespace kv::game::controller {

Flow StagePauseGlow(Ctx& c, DrawGuiLocals&) {
  const bool shown = (truthy_int(c[v::paused]) && truthy_int(c[v::menu])) || truthy_int(c[v::scoreScreenExists]) ||
                     c[gv::room] == rm::room_credits || truthy_int(scr::scr_load_screen_draw_glow(c));
  if (!shown || truthy(global[v::levelEditor])) return Flow::kContinue;

  if (c[v::pauseGlowTimer] < c[v::pauseGlowTimerMax]) {
    c[v::pauseGlowTimer] += 1;
  } else {
    c[v::pauseGlowAlpha] = bi::random_range(c, 0.4, 1);
    c[v::pauseGlowTimer] = 0;
    c[v::pauseGlowTimerMax] = bi::irandom_range(c, 3, 20);
    c[v::pauseGlowAlphaRate] = bi::random_range(c, 0.01, 0.05);
  }
  if (c[v::pauseGlowAlphaDraw] < c[v::pauseGlowAlpha]) {
    c[v::pauseGlowAlphaDraw] += c[v::pauseGlowAlphaRate];
  } else if (c[v::pauseGlowAlphaDraw] > c[v::pauseGlowAlpha]) {
    c[v::pauseGlowAlphaDraw] -= c[v::pauseGlowAlphaRate];
  }

  Val xscale = 3;
  Val yscale = 3;
  if (c[gv::room] == rm::room_credits) {
    xscale = 4;
    yscale = 2.5;
  }
  bi::draw_set_blend_mode(c, k::bm_add);
  bi::draw_sprite_ext(c, spr::spr_fire_glow_256, 0, c[gv::view_wview][0] * 0.5, c[gv::view_hview][0] * 1.75, xscale,
                      yscale, 0, k::c_white, c[v::pauseGlowAlphaDraw]);
  bi::draw_set_blend_mode(c, k::bm_normal);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
