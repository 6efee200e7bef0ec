// scr_throw_ko(): a body flying sideways in the Maintain mode (thrown,
// launched or knocked back; self) hits a standing NPC ahead of it. The NPC
// is stunned, or put into a full sleep by an orange; the flying body is
// stunned itself when it is an NPC, rebounds weakly and shakes the screen.
// Unlike the fall it never knocks out by weight alone and never frees a
// captured ally.
#include "game/core/api/api.h"
#include "game/bodies/scripts/knockout_sound.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;
using kv::game::bodies::KnockoutLandingSound;

namespace {

bool HitCounts(Ctx& c, const Target& hit) {
  const bool overrides = c[v::weight] >= 3 || truthy_int(c[v::forceKnockout]);
  const bool throwerIsAlly = c[v::class_] == npc_class::kAllyVillager;
  const bool hitIsAlly = hit[v::class_] == npc_class::kAllyVillager;
  const Val state = hit[v::bodyState];
  return hit[v::state] != awareness::kSleep && hit[v::hp] > 0 && !truthy(hit[v::isHiddenInGrass]) &&
         !truthy(hit[v::isHidingInCoffin]) && state != body_state::kMantling && state != body_state::kSwimming &&
         state != body_state::kAttacking && state != body_state::kAttackingCooldown &&
         (throwerIsAlly != hitIsAlly || overrides) && exists(c, hit[v::vC]) &&
         (c[v::weight] >= hit[v::weight] || truthy_int(c[v::forceKnockout])) &&
         ((c[v::hsp] > 0 && hit[bv::x] > c[bv::x]) || (c[v::hsp] < 0 && hit[bv::x] < c[bv::x])) &&
         !exists(c, hit[v::freezeBlock]) &&
         !(hit[v::alignment] == 0 && hit[v::class_] == npc_class::kBobcat &&
           inst(c, obj::obj_global_controller)[v::roomType] == room_type::kVillage);
}

// Run as the body hit (the thrown body is other).
void Outcome(Ctx& c) {
  if (c[v::bodyState] != body_state::kDead && c[v::bodyState] != body_state::kCaptured) {
    if (truthy(scr::scr_is(c, other(c)[bv::id], obj::obj_orange))) {
      scr::scr_fall_asleep(c);
      other(c)[v::hp] = 0;
      return;
    }
    scr::scr_enemy_stun(c);
  }
  KnockoutLandingSound(c);
}

}  // namespace

GAME_SCRIPT(scr_throw_ko) {
  if (!(c[v::bodyState] != body_state::kHeld && c[v::bodyState] != body_state::kSliding &&
        c[v::movementState] == movement_state::kMaintain && c[v::weight] > 0 && !truthy(c[v::isElement]))) {
    return 0;
  }
  // The thrown body's box, one step of its motion on.
  c[v::throwableCollisionSide] =
      bi::collision_rectangle(c, c[bv::bbox_left] + c[v::hsp], c[bv::bbox_top] + c[v::vsp],
                              c[bv::bbox_right] + c[v::hsp], c[bv::bbox_bottom] + c[v::vsp], obj::obj_enemy, 0, 1);
  const Val hitId = c[v::throwableCollisionSide];
  if (!exists(c, hitId) || !HitCounts(c, inst(c, hitId))) return 0;

  for (With w(c, hitId); w.next();) Outcome(c);

  if (truthy_int(c[v::npc]) && c[v::bodyState] != body_state::kDead && c[v::bodyState] != body_state::kCaptured &&
      c[v::state] != awareness::kSleep) {
    scr::scr_enemy_stun(c);
  }
  if (c[v::collisionType] == 2) c[v::collisionType] = 0;
  // A weak rebound.
  c[v::vsp] = c[v::vsp] * -0.1;
  c[v::moveSpeedIntended] = c[v::moveSpeedIntended] * 0.1;
  c[v::dir] = c[v::dir] * -1;
  c[v::move] = c[v::dir];
  c[v::moveSpeed] = c[v::moveSpeedIntended];
  c[v::hsp] = c[v::moveSpeed];
  c[v::movementState] = movement_state::kMaintain;
  c[v::vspTimer] = 0;
  if (truthy(c[v::inView])) scr::scr_screenshake(c, 1, 10);
  return 0;
}
