// The target markers of an NPC's turn in the per-enemy pass.
//
// Alert: an arrow over the last known position of the NPC's target (red
// while the target is known or was seen entering grass, else yellow),
// raised by the NPC's place in the stack of NPCs hunting that target, and
// a hide icon under it when the target was seen hiding (under the door
// when a hidden target now waits at one). Search and Suspicious: the
// question mark (a face when spooked) over the head or at the GUI edge,
// then, searching only, a yellow arrow over the last known position while
// the NPC is still on its way there. A new marker drops in from
// symbolTargetAppearanceOffset room pixels above its place.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_enemy_turn.h"

namespace kv::game::controller {
namespace {

void EaseAppearance(Ctx& c) {
  if (c[v::symbolTargetAppearanceOffset] > 0) {
    c[v::symbolTargetAppearanceOffset] =
        c[v::symbolTargetAppearanceOffset] - bi::ceil(c, c[v::symbolTargetAppearanceOffset] * 0.1);
  }
}

void DrawMarker(Ctx& c, const EnemyTurn& t, const Val& sprite) {
  bi::draw_sprite_ext(c, sprite, global[v::symbolTargetImageIndex], t.gx, t.gy, 1, 1, 0, k::c_white, 1);
}

// The stacked marker's raise: the appearance offset and the stack place.
Val Raise(Ctx& c) {
  return c[v::symbolOffsetY] - c[v::symbolTargetAppearanceOffset] - c[v::alertStackOffset] * c[v::alertStackHeight];
}

void DrawHideIcon(Ctx& c, const DrawGuiLocals& l, EnemyTurn& t) {
  bool showHideIcon = false;
  const Val target = c[v::alertTarget];
  if (truthy_int(c[v::hasSeenAlertTargetHide]) && exists(c, target) &&
      inst(c, target)[v::bodyState] == enums::body_state::kDoorWaiting &&
      exists(c, inst(c, target)[v::interactiveDoor])) {
    const Val targetDoor = inst(c, target)[v::interactiveDoor];
    t.gx = GuiX(c, l, t, inst(c, targetDoor)[bv::x]);
    t.gy = GuiY(c, l, t, inst(c, targetDoor)[bv::y] + Raise(c));
    showHideIcon = true;
  }
  if (truthy_int(c[v::hasSeenAlertTargetEnterGrass]) || truthy_int(c[v::hasSeenAlertTargetEnterCoffin])) {
    showHideIcon = true;
  }
  if (showHideIcon) bi::draw_sprite(c, spr::spr_icon_sword, global[v::symbolTargetImageIndex], t.gx, t.gy + 26);
}

}  // namespace

void DrawAlertMarker(Ctx& c, const DrawGuiLocals& l, EnemyTurn& t) {
  if (!truthy(c[v::sight])) return;
  EaseAppearance(c);
  const bool red = !truthy(c[v::detectionLost]) || truthy(c[v::hasSeenAlertTargetEnterGrass]);
  t.gx = GuiX(c, l, t, c[v::myLastKnownPositionX] - c[v::lastKnownPositionOffset]);
  t.gy = GuiY(c, l, t, c[v::myLastKnownPositionY] + Raise(c));
  DrawMarker(c, t, red ? Val(spr::spr_arrow_detection_red) : Val(spr::spr_arrow_detection_yellow));
  if ((truthy_int(c[v::hasSeenAlertTargetEnterGrass]) || truthy_int(c[v::hasSeenAlertTargetEnterCoffin]) ||
       truthy_int(c[v::hasSeenAlertTargetHide])) &&
      c[v::bodyState] != enums::body_state::kAttacking) {
    DrawHideIcon(c, l, t);
  }
}

void DrawSearchSymbolAndMarker(Ctx& c, const DrawGuiLocals& l, EnemyTurn& t) {
  if (c[v::hp] > 0 && (!(c[v::alertBuildTimer] > 0) || !truthy(c[v::alertCooldownDelay]))) {
    if (OnScreen(c, l, false)) {
      t.symbolSprite = spr::spr_symbol_search;
      t.symbolFrame = 0;
      if (truthy(c[v::spooked])) {
        t.symbolSprite = spr::spr_symbol_spooked;
        t.symbolFrame = 2;
      }
      if (!truthy(c[v::hideMyAwarenessSymbol])) DrawHeadSymbol(c, t, t.symbolSprite, t.symbolFrame);
    } else {
      DrawEdgeSymbol(c, spr::spr_symbol_search);
    }
  }

  // The search marker, while the searching NPC still moves towards the place.
  const bool moving = c[v::moveSpeed] != 0 || truthy_int(c[v::mantling]) || truthy_int(c[v::jumping]) || c[v::vsp] != 0;
  if (truthy_int(c[v::sight]) && c[v::movementState] != enums::movement_state::kMaintain &&
      bi::point_distance(c, c[bv::x], c[bv::y], c[v::myLastKnownPositionX], c[bv::y]) > 6 && moving &&
      c[v::state] != enums::awareness::kSuspicious) {
    EaseAppearance(c);
    t.gx = GuiX(c, l, t, c[v::myLastKnownPositionX]);
    t.gy = GuiY(c, l, t, c[v::myLastKnownPositionY] + c[v::symbolOffsetY] - c[v::symbolTargetAppearanceOffset]);
    DrawMarker(c, t, spr::spr_arrow_detection_yellow);
  }
}

}  // namespace kv::game::controller
