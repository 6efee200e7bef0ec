// scr_body_state_free(previous state): the entry routine of the free state.
// What a body has to undo or settle depends only on the state it leaves:
// its look, mask, speeds and timers, and what happens to a carrier, a
// carried body, a coffin or a transplant it leaves. States that need
// nothing special give an entity its idle look.
#include "game/core/api/api.h"
#include "game/bodies/scripts/body_state_free_handlers.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace {

// From sleepWake, stunned or sliding.
void StandingUp(Ctx& c) {
  if (truthy_int(c[v::player]) && truthy_int(c[v::canStand]) && !truthy(c[v::forceCrouch])) {
    c[bv::mask_index] = spr::spr_player_idle;
  } else if (truthy_int(c[v::player]) && (!truthy(c[v::canStand]) || truthy_int(c[v::forceCrouch]))) {
    c[bv::mask_index] = spr::spr_player_duck;
  }
  if (truthy(c[v::player])) {
    c[bv::image_speed] = c[v::imageSpeedDefault];
    if (truthy(c[v::key_camera])) {  // holding the camera key stops the player
      c[v::moveSpeedIntended] = 0;
      c[v::moveSpeed] = 0;
    }
  }
  if (truthy(c[v::npc])) {
    scr::scr_is_interactive(c);
    if (truthy_int(c[v::onFire]) && c[v::hp] > 0 && c[v::alignment] != 0) scr::scr_state_change(c, awareness::kPanic);
  }
  if (truthy_int(c[v::player]) || truthy_int(c[v::npc])) c[bv::sprite_index] = c[v::idleSprite];
}

void LeavingWater(Ctx& c) {
  c[v::waterRestoreTimer] = 0;
  if (truthy(scr::scr_inview(c, 0, 1))) {
    Val emitter = k::noone;
    if (truthy(c[v::npc])) emitter = c[v::emitterLoud];
    Val volume = 1;
    if (truthy_int(inst(c, obj::obj_global_controller)[v::coop]) && truthy_int(c[v::player]) &&
        truthy_int(c[v::reducePlayerSoundsInCoop])) {
      volume = volume * c[v::coopSoundReduction];
    }
    scr::scr_sound(c,
                   bi::choose(c, snd::snd_water_exit_splash_1, snd::snd_water_exit_splash_2,
                              snd::snd_water_exit_splash_3, snd::snd_water_exit_splash_4,
                              snd::snd_water_exit_splash_5, snd::snd_water_exit_splash_6),
                   emitter, 10, 0, 0.8, 1.2, 0, volume);
  }
  if (!truthy(c[v::player])) c[v::floatUp] = 0;
}

void EndingTransplant(Ctx& c) {
  if (exists(c, c[v::transplant])) {
    for (With w(c, c[v::transplant]); w.next();) {
      scr::scr_player_transplant_effects(c, 0);
      scr::scr_destroy(c, c[v::playerParentControlIcon]);
      scr::scr_remove(c);
      c[v::transplantX] = -1;
      c[v::transplantY] = -1;
    }
  }
  scr::scr_destroy(c, c[v::transplantControlIcon]);
  c[bv::visible] = 1;
  c[v::transplantingTimer] = 0;
  c[gv::view_object][0] = c[v::transplantViewObject];
  c[v::transplantCameraObject] = k::noone;
  c[bv::image_speed] = c[v::imageSpeedDefault];
  if (exists(c, c[v::throwable])) {
    for (With w(c, c[v::throwable]); w.next();) {
      c[bv::visible] = 1;
      if (truthy(c[v::npc])) c[v::isVisible] = 1;
    }
  }
}

void LeavingClimb(Ctx& c) {
  c[v::hsp] = 0;
  c[v::vsp] = 0;
  c[v::moveSpeed] = 0;
  c[v::moveSpeedIntended] = 0;
  c[v::climbingVine] = k::noone;
  c[v::hC] = k::noone;
  c[v::vC] = k::noone;
  c[v::jumpBuffer] = 0;
  if (truthy(c[v::player])) {
    c[bv::mask_index] = spr::spr_player_idle;
    c[bv::image_speed] = c[v::imageSpeedDefault];
    c[bv::sprite_index] = spr::spr_player_idle;
    c[v::vineSpaceTight] = 0;
  }
}

void StandingUpFromCrouch(Ctx& c) {
  const Val volume = bi::random_range(c, 0.3, 0.4);
  Val emitter = k::noone;
  if (c[v::class_] == npc_class::kAllyVillager) emitter = c[v::emitterLoud];
  if (c[v::crouchTimer] > 1 && truthy(scr::scr_inview(c, 32, 1, 1))) {
    scr::scr_sound(c, snd::snd_player_out_of_stealth, emitter, 10, 0, 0.85, 1.05, 0, volume);
  }
  if (truthy_int(c[v::player]) && !truthy(c[v::forceCrouch])) {
    c[bv::mask_index] = spr::spr_player_idle;
  } else if (c[v::class_] == npc_class::kAllyVillager) {
    c[bv::mask_index] = spr::spr_ally_ombrel_idle;
  }
  if (truthy_int(c[v::player]) || truthy_int(c[v::npc])) {
    if (truthy_int(c[v::isHidingInCoffin]) && exists(c, c[v::myCoffin]) &&
        inst(c, c[v::myCoffin])[v::contents] == c[bv::id]) {
      for (With w(c, c[v::myCoffin]); w.next();) {
        c[v::contents] = k::noone;
        c[v::full] = 0;
      }
    }
    c[v::isHidingInCoffin] = 0;
  }
}

void ReleasedByCarrier(Ctx& c) {
  const Val carrier = c[v::parent];
  if (exists(c, carrier)) {
    const Target holder = inst(c, carrier);
    if (truthy_int(c[v::npc]) && truthy_int(holder[v::player]) && holder[v::bodyState] == body_state::kMantling) {
      c[bv::x] = holder[v::mantlingDestinationX];
      c[bv::y] = holder[v::mantlingDestinationY];
    }
    holder[v::carrying] = 0;
    if (truthy(scr::scr_is(c, carrier, obj::obj_ally_vesk))) {
      if (truthy(scr::scr_is(c, c[bv::id], holder[v::throwable])) ||
          truthy(scr::scr_is(c, c[bv::id], holder[v::myChicken]))) {
        scr::scr_holding_force_detach(c, carrier, c[bv::id]);
      }
    } else {
      holder[v::throwable] = k::noone;
    }
    for (With w(c, carrier); w.next();) {
      if (truthy_int(c[v::player]) && truthy_int(c[v::aiming])) scr::scr_stop_aiming(c);
    }
    c[v::parent] = k::noone;
  }
  if (c[v::class_] == npc_class::kAllyVillager) scr::scr_destroy(c, c[v::arm]);
}

void EndOfGrapple(Ctx& c) {
  bi::move_bounce_solid(c, 0);
  c[bv::speed] = 0;
}

void EndOfAimingOrFiring(Ctx& c) {
  c[v::rangedPursuitTimer] = c[v::state] == awareness::kAlert ? Val(0) : Val(c[v::rangedPursuitTimerMax]);
  c[v::rangedAimingTimer] = 0;
  c[v::rangedFiringTimer] = 0;
  c[v::moveSpeedIntended] = c[v::moveSpeedSprint];
  c[bv::image_speed] = c[v::imageSpeedDefault];
  c[bv::image_index] = 0;
  c[v::hasPlayedDrawSound] = 0;
}

// After a turn or a sheathing an NPC shows its alert or idle look again.
void NpcLookAfterManoeuvre(Ctx& c) {
  c[bv::sprite_index] = c[v::state] == awareness::kAlert ? Val(c[v::alertSprite]) : Val(c[v::idleSprite]);
  c[bv::image_index] = 0;
  c[bv::image_speed] = c[v::imageSpeedDefault];
}

// The floor probes' flags: the side behind the body 1, the side it faces 0.
void FloorProbeSides(Ctx& c) {
  if (c[v::dir] == -1) {
    c[v::verticalCollisionLeft] = 0;
    c[v::verticalCollisionRight] = 1;
  } else {
    c[v::verticalCollisionLeft] = 1;
    c[v::verticalCollisionRight] = 0;
  }
}

void EndOfTurn(Ctx& c) {
  if (truthy(c[v::player])) return;
  NpcLookAfterManoeuvre(c);
  c[v::move] = c[v::intendedTurnDirection];
  c[v::dir] = c[v::move];
  c[v::intendedTurnDirection] = 0;
  c[v::timeSinceLastTurn] = 0;
  scr::scr_horizontal_collision_update(c);
  FloorProbeSides(c);
  c[v::allowTurn] = 0;
  c[v::temporaryLanternPose] = -1;
  switch (i32(c[v::state])) {
    case 5: c[v::moveSpeedIntended] = c[v::moveSpeedSprint]; break;
    case 3: c[v::moveSpeedIntended] = c[v::moveSpeedPanic]; break;
    case 0: case 4: c[v::moveSpeedIntended] = 0; break;
    case 1: case 6:
      if (c[gv::room] != rm::room_village_meteor) {
        c[v::moveSpeedIntended] = c[v::moveSpeedDefault];
        if (c[v::state] == awareness::kSearch) {
          if (bi::point_distance(c, c[bv::x], c[bv::y], c[v::myLastKnownPositionX], c[v::myLastKnownPositionY]) <=
              8) {
            c[v::moveSpeedIntended] = 0;
          } else if (c[v::class_] == npc_class::kDemon) {
            c[v::moveSpeedIntended] = c[v::moveSpeedWalk];
          }
        }
      }
      break;
    default: c[v::moveSpeed] = c[v::moveSpeedDefault]; break;
  }
}

void EndOfSheathing(Ctx& c) {
  if (truthy(c[v::player])) return;
  NpcLookAfterManoeuvre(c);
  scr::scr_horizontal_collision_update(c);
  FloorProbeSides(c);
  switch (i32(c[v::state])) {
    case 5: c[v::moveSpeedIntended] = c[v::moveSpeedSprint]; break;
    case 3: c[v::moveSpeedIntended] = c[v::moveSpeedPanic]; break;
    case 0: case 4: c[v::moveSpeedIntended] = 0; break;
    case 1: case 6: c[v::moveSpeedIntended] = c[v::moveSpeedDefault]; break;
    default: c[v::moveSpeed] = c[v::moveSpeedDefault]; break;
  }
}

void LeavingHang(Ctx& c) {
  c[v::hC] = k::noone;
  c[bv::image_speed] = c[v::imageSpeedDefault];
  if (exists(c, c[v::vC]) && c[bv::bbox_bottom] > inst(c, c[v::vC])[bv::bbox_top]) {
    // Sunk into the floor: lifted to one pixel above it.
    c[bv::y] = inst(c, c[v::vC])[bv::bbox_top] - 1 - (c[bv::bbox_bottom] - c[bv::y]);
  }
}

void Default(Ctx& c) {
  if (!truthy(c[v::isElement]) && truthy_int(c[v::isEntity])) {
    c[bv::sprite_index] = c[v::idleSprite];
    c[bv::image_index] = 0;
    c[bv::image_speed] = c[v::imageSpeedDefault];
    c[bv::mask_index] = c[v::idleSprite];
  }
}

}  // namespace

GAME_SCRIPT(scr_body_state_free) {
  switch (i32(args[0])) {
    case 17: case 19: case 32: StandingUp(c); break;
    case 2: LeavingWater(c); break;
    case 25: c[bv::image_speed] = c[v::imageSpeedDefault]; break;  // released from capture
    case 30: EndingTransplant(c); break;
    case 5: LeavingClimb(c); break;
    case 21: StandingUpFromCrouch(c); break;
    case 24: ReleasedByCarrier(c); break;
    case 29: EndOfGrapple(c); break;
    case 8: case 9: EndOfAimingOrFiring(c); break;
    case 6: kv::game::bodies::FreeAfterAttacking(c); break;
    case 14: EndOfTurn(c); break;
    case 11: case 12: EndOfSheathing(c); break;
    case 4: LeavingHang(c); break;
    case 3: kv::game::bodies::FreeAfterMantling(c); break;
    default: Default(c); break;
  }
  return 0;
}
