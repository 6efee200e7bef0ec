// scr_body_state_change(requested): the one way a body's `bodyState`
// changes. An unchanged state is refused; a request for free becomes the
// sleep fall or the waking of an asleep NPC and death for a body with no
// hp left (never the state the body is in already); the state being left
// is tidied up; the new state is stored and set up (its values or its entry
// routine, which still sees the previous state's modes); the door and
// underhang leftovers are cleared; last the movement and vertical modes of
// the state the body now holds are set.
//
// Changes nest: an entry routine may change this or another body's state
// again. The inner change runs to its end; the outer one then finishes with
// its own previous and new states, and its modes follow whatever
// `bodyState` holds by then.
#include "game/core/api/api.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

GAME_SCRIPT(scr_body_state_change) {
  const Val previous = c[v::bodyState];
  const Val requested = args[0];
  Val next = requested;
  if (next == previous) return 0;

  if (requested == body_state::kFree) {
    if (c[v::hp] > 0 && c[v::state] == awareness::kSleep && previous != body_state::kSleepWake) {
      if (c[v::sleepingPips] > 0 || c[v::vsp] != 0 || !exists(c, c[v::vC])) {
        next = body_state::kSleepFall;
      } else {
        next = body_state::kSleepWake;
      }
    } else if (c[v::hp] <= 0) {
      next = body_state::kDead;
    }
    if (truthy(c[v::npc])) {
      c[v::isHiddenInGrass] = 0;
      c[v::isHidingInCoffin] = 0;
    }
    if (next == previous) next = requested;
  }

  // What belongs to the state being left.
  if (previous == body_state::kUnderhang) c[bv::depth] = c[v::depthDefault];
  if (previous == body_state::kHanging) c[v::hangingTimer] = 0;
  if (previous == body_state::kFree && truthy(c[v::player])) {
    c[v::jumpDelayTimer] = -1;
    c[v::jumpFireCancelled] = 0;
  }
  if (previous == body_state::kSliding && truthy_int(c[v::player]) && truthy_int(c[v::allowTapDodge])) {
    c[v::tapDodgeDelay] = 0;
  }
  if (previous == body_state::kMantling && truthy_int(c[v::player]) && !truthy(c[v::allowMovement])) {
    c[v::allowMovement] = 1;
  }
  if (previous == body_state::kAttacking) {
    if (c[v::class_] == npc_class::kHeavy) c[v::chargeAttack] = 0;
    c[v::doDamage] = 1;
    c[v::delayedAttackTimer] = 0;
  }

  c[v::bodyState] = next;
  if (c[v::class_] == npc_class::kBoss) c[bv::image_index] = 0;
  scr::scr_body_state_values(c, next, previous);

  const bool leftDoor = previous == body_state::kDoorWaiting || previous == body_state::kDoorTravelling;
  const bool toDoor = next == body_state::kDoorWaiting || next == body_state::kDoorTravelling;
  if (truthy(c[v::player]) && leftDoor && !toDoor) {
    scr::scr_destroy(c, c[v::playerNumber] == 1 ? global[v::player1controlIcon] : global[v::player2controlIcon]);
    c[v::interactiveDoor] = k::noone;
    c[bv::image_alpha] = 1;
    c[v::doorFadeInTimer] = -1;
    c[v::doorWaiting] = 0;
    c[v::doorTravelling] = 0;
    if (exists(c, c[v::throwable])) {
      inst(c, c[v::throwable])[bv::visible] = 1;
      inst(c, c[v::throwable])[v::inView] = 1;
    }
  }
  if (truthy(c[v::player]) && previous == body_state::kUnderhang && next != body_state::kUnderhang && !toDoor &&
      exists(c, c[v::throwable])) {
    if (c[v::sprite] == spr::spr_player_crawl_outline || c[v::sprite] == spr::spr_player_duck_outline) {
      for (With w(c, c[v::throwable]); w.next();) {
        c[bv::visible] = 1;
        c[v::inView] = 1;
        c[bv::depth] = c[v::depthHolding];
      }
    }
  }
  if (!truthy(c[v::player]) && truthy(c[v::npc]) && previous == body_state::kDoorTravelling &&
      next != body_state::kDoorTravelling) {
    if (c[bv::depth] == c[v::depthDoor]) c[bv::depth] = c[v::depthDefault];
    c[v::doorFadeInTimer] = c[v::doorFadeInTimerMax];
    c[v::hasSeenAlertTargetHide] = 0;
    c[v::doorToEnter] = k::noone;
    c[v::doorToExit] = k::noone;
    c[v::doorY] = 0;
  }

  scr::scr_body_state_movement(c);
  scr::scr_body_state_vertical(c);
  return 0;
}
