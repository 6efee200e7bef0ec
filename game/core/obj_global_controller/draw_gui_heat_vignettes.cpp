// Section 10 of the controller's Draw GUI event: red edge vignettes for a
// hot player, added to the picture. The burn vignette pulses while a
// player sizzles (burnColourOverlayTimer falling by 0.05 and jumping back to
// 0.9), holds 0.9 while the players burn alive and fades by 0.02 a frame
// once nobody sizzles or burns; the heat vignette's alpha is the heat above
// the resting temperature over 100 (the living co-op players' mean). Then
// the gamepad controls screen when its option is on. Nothing of it runs
// while a menu is open or the game is paused for any reason but a failed
// objective.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_stages.h"

namespace kv::game::controller {
namespace {

// A player's fields read as numbers: a missing player 2 reads 0 in each,
// so it is not hot, not sizzling, not burning and not alive.
struct PlayerHeat {
  Val temperature, temperatureDefault, hp;
  bool sizzling, onFire;
};

PlayerHeat HeatOf(Ctx& c, const Val& player) {
  auto p = inst(c, player);
  return {num(p[v::temperature]), num(p[v::temperatureDefault]), num(p[v::hp]), truthy(p[v::sizzling]),
          truthy(p[v::onFire])};
}

void DrawVignette(Ctx& c, const Val& alpha) {
  scr::scr_draw_vignette_quarter(c, spr::spr_vignette_white_quarter, k::c_red, alpha, 1);
}

}  // namespace

Flow StageHeatVignettes(Ctx& c, DrawGuiLocals&) {
  if (truthy(c[v::menu]) || (truthy(c[v::paused]) && !truthy(global[v::objectivesFailed]))) return Flow::kContinue;

  if (truthy(c[v::player1Exists])) {
    const bool coop = truthy(c[v::coop]);
    const bool player2Exists = truthy(c[v::player2Exists]);
    const PlayerHeat p1 = HeatOf(c, c[v::player1]);
    const PlayerHeat p2 = HeatOf(c, c[v::player2]);
    if (p1.temperature > p1.temperatureDefault || (coop && p2.temperature > p2.temperatureDefault)) {
      Val burnAlpha = 0;
      if (p1.sizzling || (coop && p2.sizzling)) {
        if (c[v::burnColourOverlayTimer] > 0) {
          c[v::burnColourOverlayTimer] -= 0.05;
        } else {
          c[v::burnColourOverlayTimer] = 0.9;
        }
      }
      bi::draw_set_blend_mode(c, k::bm_add);
      if (!p1.onFire && (!coop || !p2.onFire)) {
        burnAlpha = c[v::burnColourOverlayTimer];
      } else if (p1.onFire && p1.hp > 0 && (!coop || (p2.onFire && p2.hp > 0))) {
        burnAlpha = 0.9;
      }
      bi::draw_set_colour(c, k::c_red);
      DrawVignette(c, burnAlpha);

      const Val heat1 = (p1.temperature - p1.temperatureDefault) / 100;
      Val heat2 = 0;
      if (coop && player2Exists) heat2 = (p2.temperature - p2.temperatureDefault) / 100;
      Val heatAlpha = heat1;
      if (coop && player2Exists) {
        if (p1.hp > 0 && p2.hp > 0) {
          heatAlpha = (heat1 + heat2) / 2;
        } else if (!(p1.hp > 0) && p2.hp > 0) {
          heatAlpha = heat2;
        }
      }
      DrawVignette(c, heatAlpha);
      bi::draw_set_blend_mode(c, k::bm_normal);
      bi::draw_set_colour(c, k::c_white);
      bi::draw_set_alpha(c, 1);
    }

    // The burn tint fades once nobody sizzles or burns, drawn or not.
    if (!p1.sizzling && !p1.onFire && (!coop || (!p2.sizzling && !p2.onFire))) {
      if (c[v::burnColourOverlayTimer] > 0) {
        c[v::burnColourOverlayTimer] -= 0.02;
      } else {
        c[v::burnColourOverlayTimer] = 0;
      }
    }
  }

  if (truthy(global[v::displayControls])) scr::scr_controller_screen(c);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
