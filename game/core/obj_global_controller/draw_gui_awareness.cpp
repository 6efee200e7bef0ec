// The awareness section of an NPC's turn in the per-enemy pass.
//
// Aware branch: Zs over a sleeping NPC (none while it wakes or a vine holds
// it), then the first state symbol whose row holds, over the head when the
// NPC is on screen or at the GUI edge when it is not: waking, following,
// surprised, alert (with its target marker), panicking, searching or
// suspicious (the search symbol and marker), or a spooked idle face.
// hideMyAwarenessSymbol hides only the head symbols.
//
// Dying branch: the death mark for the short time the NPC's dying-icon
// timer runs, except for a held body or a scripted death.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_enemy_turn.h"

namespace kv::game::controller {
namespace {

namespace aw = enums::awareness;
namespace bs = enums::body_state;

// Three Zs at one GUI point (not scaled with the zoom), as many as sleepingPips.
void DrawSleepZs(Ctx& c, const EnemyTurn& t) {
  Val zx = c[v::dir] == 1 ? Val(c[v::zOffsetRight]) : Val(c[v::zOffsetLeft]);
  Val zy = -4;
  if (c[v::class_] == enums::npc_class::kAllyVillager && c[v::bodyState] == bs::kCaptured) {
    zx = c[v::dir] * -8;
    zy = -14;
  }
  if (c[v::sleepingPips] > 0) bi::draw_sprite(c, spr::spr_zzz_1, c[v::zFrame1], t.gx + zx, t.gy + zy);
  if (c[v::sleepingPips] > 1) bi::draw_sprite(c, spr::spr_zzz_2, c[v::zFrame2], t.gx + zx, t.gy + zy);
  if (c[v::sleepingPips] > 2) bi::draw_sprite(c, spr::spr_zzz_3, c[v::zFrame3], t.gx + zx, t.gy + zy);
}

// Rows 1 to 5: the head symbol on screen (unless hidden), else the edge symbol.
void DrawStateSymbol(Ctx& c, const DrawGuiLocals& l, const EnemyTurn& t, const Val& sprite, const Val& frame,
                     const Val& xscale, bool bottomBound) {
  if (OnScreen(c, l, bottomBound)) {
    if (!truthy(c[v::hideMyAwarenessSymbol])) DrawHeadSymbol(c, t, sprite, frame, xscale);
  } else {
    DrawEdgeSymbol(c, sprite);
  }
}

}  // namespace

void DrawAwareBranch(Ctx& c, const DrawGuiLocals& l, EnemyTurn& t) {
  if (c[v::state] == aw::kSleep && !truthy(c[v::wakeUp]) && !exists(c, c[v::myEntanglingVine])) {
    DrawSleepZs(c, t);
  }

  const Val state = c[v::state];
  const Val scale = c[v::stateSpriteScale];
  if (state == aw::kSleep && (truthy_int(c[v::wakeUp]) || truthy_int(c[v::tryToWakeUp])) &&
      !truthy(c[v::crippled])) {
    DrawStateSymbol(c, l, t, spr::spr_symbol_panic, 0, scale, false);
  } else if (state == aw::kFollow) {
    DrawStateSymbol(c, l, t, spr::spr_symbol_follow, 0, scale * c[v::dir], false);
  } else if (state == aw::kSurprise) {
    t.symbolSprite = spr::spr_symbol_search;
    t.symbolFrame = 0;
    if (truthy(c[v::spooked])) {
      t.symbolSprite = spr::spr_symbol_spooked;
      t.symbolFrame = 1;
    } else if (truthy(c[v::surpriseToAlert])) {
      t.symbolSprite = spr::spr_symbol_alert;
    } else if (truthy(c[v::surpriseToPanic])) {
      t.symbolSprite = spr::spr_symbol_panic;
    }
    DrawStateSymbol(c, l, t, t.symbolSprite, t.symbolFrame, scale, false);
  } else if (state == aw::kAlert) {
    const bool lost = truthy_int(c[v::detectionLost]) && !truthy(c[v::hasSeenAlertTargetEnterGrass]) &&
                      !truthy(c[v::hasSeenAlertTargetEnterCoffin]) && !truthy(c[v::hasSeenAlertTargetHide]);
    t.symbolSprite = lost ? Val(spr::spr_symbol_lost_detection) : Val(spr::spr_symbol_alert);
    DrawStateSymbol(c, l, t, t.symbolSprite, 0, scale, false);
    DrawAlertMarker(c, l, t);
  } else if (state == aw::kPanic || (truthy_int(c[v::panicCooldown]) && (state == aw::kIdle || state == aw::kPatrol))) {
    DrawStateSymbol(c, l, t, spr::spr_symbol_panic, 0, scale, true);
  } else if (state == aw::kSearch || state == aw::kSuspicious) {
    DrawSearchSymbolAndMarker(c, l, t);
  } else if ((state == aw::kIdle || state == aw::kPatrol) && truthy_int(c[v::spooked]) &&
             !(c[v::alertBuildTimer] > 0) && !(c[v::searchBuildTimer] > 0)) {
    // A spooked face, on screen or not, and never at the edge.
    if (!truthy(c[v::hideMyAwarenessSymbol])) DrawHeadSymbol(c, t, spr::spr_symbol_spooked, 0);
  }
}

void DrawDyingIcon(Ctx& c, const DrawGuiLocals& l, EnemyTurn& t) {
  const bool dead = c[v::bodyState] == bs::kDead || !(c[v::hp] > 0) ||
                    (c[v::class_] == enums::npc_class::kBoss && c[v::bodyState] == bs::kBossDeathEnd);
  if (dead && c[v::bodyState] != bs::kHeld && truthy_int(c[v::showDyingIcon]) && c[v::dyingIconTimer] > -1 &&
      !truthy(c[v::scriptedDeath])) {
    DrawStateSymbol(c, l, t, spr::spr_symbol_death, 0, c[v::stateSpriteScale], true);
  }
}

}  // namespace kv::game::controller
