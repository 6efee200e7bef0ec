// Section 6 of the controller's Draw GUI event: one turn per NPC (every
// obj_enemy and descendant), with the NPC as self. A turn places the NPC in
// GUI space, draws its temperature gauge or oxygen bar, then either the
// aware branch (sleep Zs, state symbol, target markers) or the dying branch
// (dying icon), and ends with its detection build meter. NPCs out of play
// (removed, or parked at x -1 or less) are skipped whole.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_enemy_turn.h"

namespace kv::game::controller {

Val GuiX(Ctx& c, const DrawGuiLocals& l, const EnemyTurn& t, const Val& wx) {
  return bi::floor(c, l.guiWidth - ((c[gv::view_xview][0] + c[gv::view_wview][0]) * t.zoom - wx * t.zoom));
}

Val GuiY(Ctx& c, const DrawGuiLocals& l, const EnemyTurn& t, const Val& wy) {
  return bi::floor(c, l.guiHeight - ((c[gv::view_yview][0] + c[gv::view_hview][0]) * t.zoom - wy * t.zoom));
}

bool OnScreen(Ctx& c, const DrawGuiLocals& l, bool bottomBound) {
  if (l.inViewFlag) return truthy(c[v::inView]);
  if (!truthy(scr::scr_inview(c, 0 - l.inViewMargin, 1, 1))) return false;
  return !bottomBound || c[bv::y] < c[gv::view_yview][0] + c[gv::view_hview][0];
}

void DrawHeadSymbol(Ctx& c, const EnemyTurn& t, const Val& sprite, const Val& frame, const Val& xscale) {
  bi::draw_sprite_ext(c, sprite, frame, t.gx, t.gy + c[v::symbolOffsetY] * t.zoom, xscale, c[v::stateSpriteScale], 0,
                      k::c_white, 1);
}

void DrawHeadSymbol(Ctx& c, const EnemyTurn& t, const Val& sprite, const Val& frame) {
  DrawHeadSymbol(c, t, sprite, frame, c[v::stateSpriteScale]);
}

void DrawEdgeSymbol(Ctx& c, const Val& sprite) { scr::scr_draw_ai_symbol(c, sprite); }

namespace {

void EnemyTurnOf(Ctx& c, DrawGuiLocals& l) {
  EnemyTurn t;
  t.px = c[bv::x];
  t.py = c[bv::y];
  if (c[v::bodyState] == enums::body_state::kHeld && exists(c, c[v::parent])) {
    t.px = inst(c, c[v::parent])[bv::x];
    t.py = inst(c, c[v::parent])[bv::y];
  }
  t.zoom = inst(c, obj::obj_display_controller)[v::viewZoom];
  t.gx = GuiX(c, l, t, t.px);
  t.gy = GuiY(c, l, t, t.py);

  // A heated or cooled NPC shows its gauge, one at rest its oxygen bar.
  if (!truthy(c[v::hideMyAwarenessSymbol])) scr::scr_draw_temp_thermometer(c);
  if (c[v::temperature] == c[v::temperatureDefault]) scr::scr_draw_oxygen_meter(c, t.gx, t.gy, t.zoom);

  const bool aware = ((c[v::state] != enums::awareness::kIdle && c[v::state] != enums::awareness::kPatrol) ||
                      truthy_int(c[v::spooked])) &&
                     c[v::bodyState] != enums::body_state::kDead && c[v::hp] > 0 && c[v::temperature] > -100;
  if (aware) {
    DrawAwareBranch(c, l, t);
  } else {
    DrawDyingIcon(c, l, t);
  }
  DrawDetectionMeter(c, l, t);
}

}  // namespace

Flow StageEnemyPass(Ctx& c, DrawGuiLocals& l) {
  for (With w(c, obj::obj_enemy); w.next();) {
    if (truthy_int(c[v::removed]) || !(c[bv::x] > -1)) continue;
    EnemyTurnOf(c, l);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
