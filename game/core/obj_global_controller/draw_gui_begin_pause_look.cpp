// The pause look and menu backdrop, first in the controller's Draw GUI
// Begin event. While the game is paused in a menu, the score screen shows,
// a popup is up (outside the credits) or the level has failed, the
// finished frame is drawn again over itself through the sepia shader (the
// grey one at the world's saturation while that is below 1) with the
// scrolling menu background; the background and vignette strengths ease
// towards their limits and a sepia tint with a screen vignette lies over
// the picture. Otherwise the strengths ease back to 0 and the tint fades.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_begin_stages.h"

namespace kv::game::controller {
namespace {

// Moves the strength one rate step towards its limit, or back to 0.
void Ease(Ctx& c, VarSlot strength, VarSlot limit, VarSlot rate, bool rise) {
  if (rise) {
    if (c[strength] < c[limit]) c[strength] += c[rate];
  } else if (c[strength] > 0) {
    c[strength] -= c[rate];
  }
}

}  // namespace

Flow StagePauseLook(Ctx& c, DrawGuiBeginLocals& l) {
  const bool popup = exists(c, obj::obj_popup);
  const bool credits = c[gv::room] == rm::room_credits;
  l.popupPresent = popup && !credits;
  l.popupShowing = popup && !truthy(inst(c, obj::obj_popup)[v::destroy]) && !credits;

  const bool paused = truthy_int(c[v::paused]);
  const bool menuOpen = truthy_int(c[v::menu]);
  const bool noMenu = !truthy(c[v::menu]);
  const bool noFrameSkip = !truthy(c[v::frameSkip]);
  const bool scoreScreen = truthy_int(c[v::scoreScreen]);
  l.menuLookActive = l.popupShowing || (paused && menuOpen) ||
                     (noMenu && global[v::deathTimer] >= global[v::deathTimerMax]) || scoreScreen;

  const bool sepia = (paused && menuOpen && noFrameSkip) || scoreScreen || l.popupPresent ||
                     (paused && noMenu && truthy_int(global[v::objectivesFailed]));
  if (truthy_int(global[v::shaders]) && (global[v::saturation] < 1 || sepia)) {
    if (sepia) {
      bi::shader_set(c, sh::shader_sepia);
      bi::shader_set_uniform_f(c, global[v::sepiaShader], 0);
    } else {
      bi::shader_set(c, sh::shader_bw);
      bi::shader_set_uniform_f(c, global[v::saturationShader], global[v::saturation]);
    }
    if (truthy(bi::application_surface_is_enabled(c))) {
      bi::draw_surface_ext(c, c[gv::application_surface], 0, 0, 1, 1, 0, k::c_white, c[v::menuVignetteAlpha]);
    }
    if ((paused && noFrameSkip) || menuOpen || l.popupPresent) scr::scr_menu_draw_background(c);
    l.menuLookActive = true;
    bi::draw_set_alpha(c, 1);
    bi::shader_reset(c, 0);  // the engine's table gives it one argument, which it does not read
  } else if (!truthy(global[v::shaders]) && ((paused && noFrameSkip && menuOpen) || scoreScreen)) {
    scr::scr_menu_draw_background(c);
    l.menuLookActive = true;
  }

  // A popup that has begun to close fades the look out.
  if (l.menuLookActive && !l.popupShowing && l.popupPresent && noMenu) l.menuLookActive = false;

  Ease(c, v::menuBackgroundAlpha, v::menuBackgroundAlphaMax, v::menuBackgroundAlphaRate, l.menuLookActive);
  Ease(c, v::menuVignetteAlpha, v::menuVignetteAlphaMax, v::menuVignetteAlphaRate, l.menuLookActive);

  if (c[v::menuVignetteAlpha] > 0 || c[v::menuBackgroundAlpha] > 0) {
    bi::draw_set_blend_mode(c, k::bm_normal);
    bi::draw_set_alpha(c, c[v::menuVignetteAlpha] * 0.5);
    bi::draw_set_colour(c, c[v::menuColourSepia]);
    bi::draw_rectangle(c, -32, -32, l.guiWidth + 32, l.guiHeight + 32, 0);
    bi::draw_set_alpha(c, 1);
    bi::draw_set_blend_mode(c, k::bm_normal);
    bi::draw_set_colour(c, k::c_white);
    scr::scr_draw_vignette_quarter(c, spr::spr_vignette_tutorial_quarter, k::c_white, c[v::menuVignetteAlpha], 1);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
