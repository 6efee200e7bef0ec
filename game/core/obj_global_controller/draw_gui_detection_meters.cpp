// The last block of an NPC's turn in the per-enemy pass: the detection
// build meter. The NPC's symbol over its head fills from the bottom up as
// its search build (idle or patrolling: grey filling with yellow) or its
// alert build (red filling, over yellow in Suspicious and Search, over grey
// otherwise) grows; a spooked NPC shows its face instead. The two meters
// exclude each other, and neither shows for a sleeping, dead, held or
// off-screen NPC.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_enemy_turn.h"

namespace kv::game::controller {
namespace {

namespace aw = enums::awareness;

// The fill frame scaled about the anchor, then the overlay frame at scale 1
// over the top (1 - fill) share, its corner a fixed 8 pixels up and left.
void DrawMeter(Ctx& c, const EnemyTurn& t, const Val& ay, const Val& sprite, const Val& fillFrame,
               const Val& overlayFrame, const Val& fill) {
  bi::draw_sprite_ext(c, sprite, fillFrame, t.gx, ay, c[v::stateSpriteScale], c[v::stateSpriteScale], 0,
                      k::c_white, 1);
  const Val h = bi::sprite_get_height(c, sprite);
  const Val w = bi::sprite_get_width(c, sprite);
  bi::draw_sprite_part(c, sprite, overlayFrame, 0, 0, w, h - h * fill, t.gx - 8, ay - 8);
}

}  // namespace

void DrawDetectionMeter(Ctx& c, const DrawGuiLocals& l, EnemyTurn& t) {
  const Val state = c[v::state];
  if (!(c[v::bodyState] != enums::body_state::kDead && c[v::bodyState] != enums::body_state::kHeld &&
        state != aw::kSleep && c[v::hp] > 0 && truthy(scr::scr_inview(c, 8, 1, 1)))) {
    return;
  }
  t.gx = GuiX(c, l, t, t.px);
  t.gy = GuiY(c, l, t, t.py);
  const Val ay = t.gy + c[v::symbolOffsetY] * t.zoom;
  const bool spooked = truthy(c[v::spooked]);

  if ((state == aw::kIdle || state == aw::kPatrol) && c[v::searchBuildTimer] > 0 &&
      c[v::searchBuildTimer] > c[v::alertBuildTimer] && c[v::hp] > 0) {
    const Val fill = c[v::searchBuildTimer] * 3 / 100 + 0.1;
    if (truthy(c[v::hideMyAwarenessSymbol])) return;
    if (spooked) {
      DrawMeter(c, t, ay, spr::spr_symbol_spooked, 2, 0, fill);
    } else {
      DrawMeter(c, t, ay, spr::spr_symbol_search, 3, 1, fill);
    }
    return;
  }

  if (state != aw::kAlert && state != aw::kPanic && state != aw::kSurprise && state != aw::kFollow &&
      c[v::alertBuildTimer] > 0 && c[v::hp] > 0 &&
      (state == aw::kSuspicious || state == aw::kSearch || c[v::alertBuildTimer] > c[v::searchBuildTimer])) {
    const Val fill = c[v::alertBuildTimer] * 3 / 100 + 0.1;
    if (truthy(c[v::hideMyAwarenessSymbol])) return;
    const bool wary = state == aw::kSuspicious || state == aw::kSearch;
    if (spooked) {
      DrawMeter(c, t, ay, spr::spr_symbol_spooked, 1, wary ? 2 : 0, fill);
    } else {
      DrawMeter(c, t, ay, spr::spr_symbol_search, 2, wary ? 0 : 1, fill);
    }
  }
}

}  // namespace kv::game::controller
