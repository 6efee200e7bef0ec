// scr_fall_ko(): a falling body (self, the faller) lands on a standing NPC
// (the body below). By weight, class and the length of the fall the NPC is
// knocked out into a full sleep, stunned, freed from capture or left alone;
// the faller bounces off, is slowed, may be stunned itself and shakes the
// screen. The begin step calls it while the body falls at 7 or faster.
#include "game/core/api/api.h"
#include "game/bodies/scripts/knockout_sound.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;
using kv::game::bodies::KnockoutLandingSound;
using kv::game::bodies::KnockoutPartners;

namespace {

bool Frozen(Ctx& c, const Target& body) { return exists(c, body[v::freezeBlock]); }

// Whether the faller may land on the body below at all (its class; an
// override of weight 3 or more, or an orange's forced knock-out).
bool FallerQualifies(Ctx& c, const Target& below) {
  const bool overrides = c[v::weight] >= 3 || truthy_int(c[v::forceKnockout]);
  if (truthy(c[v::player])) return true;
  if (c[v::class_] == npc_class::kAllyVillager) return below[v::class_] != npc_class::kAllyVillager || overrides;
  if (c[v::class_] == npc_class::kBobcat) return below[v::class_] != npc_class::kBobcat || overrides;
  return true;
}

bool BelowCanBeHit(Ctx& c, const Target& below) {
  return below[v::state] != awareness::kSleep && below[v::hp] > 0 && below[v::bodyState] != body_state::kMantling &&
         below[v::bodyState] != body_state::kSwimming && below[v::verticalState] != vertical_state::kLock &&
         !truthy(below[v::isHidingInCoffin]) && !truthy(below[v::isHiddenInGrass]) && exists(c, below[v::vC]) &&
         (c[v::weight] >= below[v::weight] || Frozen(c, inst(c, k::self)) || truthy_int(c[v::forceKnockout]) ||
          below[v::class_] == npc_class::kHeavy);
}

bool FullKnockout(Ctx& c, const Target& below) {
  return c[v::weight] > below[v::weight] || below[v::class_] == npc_class::kHeavy || Frozen(c, inst(c, k::self)) ||
         c[v::vspTimer] >= c[v::vspTimerMax] + 10 ||
         (truthy_int(c[v::player]) && truthy_int(scr::scr_charms_check(c, 25))) ||
         (truthy_int(c[v::player]) && c[v::vspTimer] >= c[v::vspTimerMax]);
}

// Run as the body below (the faller is other).
void KnockOut(Ctx& c) {
  if (c[v::class_] == npc_class::kAllyVillager && c[v::bodyState] == body_state::kCaptured) {
    scr::scr_ally_free(c, c[bv::id], 0);
  } else if (c[v::bodyState] != body_state::kDead) {
    scr::scr_fall_asleep(c);
    if (truthy(other(c)[v::player])) scr::scr_achievement(c, 21);  // "ACH_MID_FOOT_REST"
  }
  KnockoutLandingSound(c);
}

// Run as the body below (the faller is other).
void Stun(Ctx& c) {
  if (c[v::bodyState] != body_state::kDead &&
      !(c[v::class_] == npc_class::kAllyVillager && c[v::bodyState] == body_state::kCaptured)) {
    if (truthy(scr::scr_is(c, other(c)[bv::id], obj::obj_orange))) {
      scr::scr_fall_asleep(c);  // an orange always gives the full sleep
      other(c)[v::hp] = 0;
      return;
    }
    if (!KnockoutPartners(c, c[bv::id], other(c)[bv::id])) {
      if (c[v::temperature] <= c[v::temperatureMin]) scr::scr_unfreeze(c);
      scr::scr_enemy_stun(c);
      c[bv::image_index] = 2;
    }
  }
  KnockoutLandingSound(c);
}

}  // namespace

GAME_SCRIPT(scr_fall_ko) {
  if (!(c[v::vsp] > 1 && c[v::verticalState] != vertical_state::kLock &&
        c[v::verticalState] != vertical_state::kFree && c[v::weight] > 0 && !truthy(c[v::isElement]) &&
        c[gv::room] != rm::room_village_start_backup)) {
    return 0;
  }
  // Along the faller's bottom edge, one step of its motion on.
  c[v::throwableCollision] =
      bi::collision_line(c, c[bv::bbox_left] + c[v::hsp], c[bv::bbox_bottom] + c[v::vsp], c[bv::bbox_right] + c[v::hsp],
                         c[bv::bbox_bottom] + c[v::vsp], obj::obj_enemy, 0, 1);
  const Val belowId = c[v::throwableCollision];
  if (!exists(c, belowId)) return 0;
  const Target below = inst(c, belowId);
  if (!(c[bv::bbox_bottom] < below[bv::y]) || Frozen(c, below) || below[v::class_] == npc_class::kBoss) return 0;
  if (below[v::alignment] == 0 && below[v::class_] == npc_class::kBobcat &&
      inst(c, obj::obj_global_controller)[v::roomType] == room_type::kVillage) {
    return 0;  // a befriended bobcat at home
  }
  if (!FallerQualifies(c, below) || !BelowCanBeHit(c, below)) return 0;

  if (FullKnockout(c, below)) {
    for (With w(c, belowId); w.next();) KnockOut(c);
  } else {
    for (With w(c, belowId); w.next();) Stun(c);
  }

  // The faller's own reaction.
  if (truthy(c[v::inanimate])) {
    c[v::hp] = 0;
  } else if (truthy(c[v::npc])) {
    c[v::moveSpeedIntended] = c[v::moveSpeedIntended] * 0.4;
    c[v::hsp] = c[v::moveSpeedIntended];
    c[v::moveSpeed] = c[v::moveSpeedIntended];
    if (!KnockoutPartners(c, c[bv::id], belowId)) {
      if (c[v::bodyState] != body_state::kDead && c[v::state] != awareness::kSleep &&
          !(c[v::class_] == npc_class::kAllyVillager && c[v::bodyState] == body_state::kCaptured)) {
        scr::scr_enemy_stun(c);
        if (c[v::temperature] <= c[v::temperatureMin]) scr::scr_unfreeze(c);
      }
      KnockoutLandingSound(c);
      if (c[v::collisionType] == 2) {
        c[v::collisionType] = 0;
        c[v::launched] = 0;
      }
    }
  }
  c[v::vsp] = c[v::vsp] * (truthy(c[v::player]) ? -0.5 : -0.1);
  c[v::vspTimer] = 0;
  if (truthy(c[v::inView])) scr::scr_screenshake(c, 1, 3);
  return 0;
}
