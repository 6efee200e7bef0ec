// scr_body_state_values(new state, previous state): sets a newly entered
// body state up. Some states set their animation, speeds, timers and flags
// here; others run their entry routine (the free, swimming, mantling, dead,
// sleep-fall and underhang routines get the previous state); the rest need
// nothing. Runs inside the state change, after `bodyState` holds the new
// state and before the new modes are set.
#include "game/core/api/api.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace {

// The sword sounds of an NPC on screen, on its loud emitter.
void SwordSound(Ctx& c, const Val& sound, double volume) {
  scr::scr_sound(c, sound, c[v::emitterLoud], 10, 0, 0.9, 1, 0, volume);
}

void Attacking(Ctx& c, const Val& previous) {
  if (c[v::class_] == npc_class::kGuard && truthy_int(c[v::inView])) SwordSound(c, snd::snd_sword_swing, 2);
  if (c[v::class_] == npc_class::kHeavy) c[v::attackXBegin] = c[bv::x];
  if (previous == body_state::kFree) c[bv::image_index] = 0;
  c[v::detectionLost] = 0;
  c[v::detectionTimer] = 0;
  // The ledge and the wall ahead as the attack starts.
  scr::scr_dropcheck(c);
  scr::scr_horizontal_collision_update(c);
  if (truthy_int(c[v::inView]) && c[v::speech] != 2 && c[v::state] == awareness::kAlert &&
      exists(c, c[v::alertTarget])) {
    c[v::speech] = 0;
    scr::scr_set_speech(c, 30);
    scr::scr_speech(c, scr::scr_dialogue_get_type(c), c[v::speechType], c[bv::id]);
  }
  c[v::allowTurn] = 0;
  c[v::allowJumping] = 0;
  c[bv::sprite_index] = c[v::attackingSprite];
  c[bv::image_speed] = c[v::imageSpeedAttack];
  // The village tutorial counts its guard's attacks.
  if (c[gv::room] == rm::room_village_meteor && exists(c, obj::obj_tutorial_village_meteor_guard)) {
    inst(c, obj::obj_tutorial_village_meteor_guard)[v::attackCount] += 1;
  }
}

void AttackingCooldown(Ctx& c) {
  if (truthy(c[v::npc])) {
    c[bv::sprite_index] = c[v::cooldownSprite];
    c[v::attackCooldownTimer] = 0;
  }
  c[bv::image_index] = 0;
  c[v::moveSpeed] = 0;
  c[v::moveSpeedIntended] = 0;
  c[bv::image_speed] = c[v::imageSpeedDefault];
}

void Aiming(Ctx& c) {
  c[bv::image_index] = 2;
  c[bv::image_speed] = c[v::imageSpeedAiming];
  c[bv::sprite_index] = c[v::aimingSprite];
  if (!exists(c, c[v::sparkleParticle])) {
    c[v::sparkleParticle] = bi::instance_create(c, c[bv::x] + 16 * c[v::dir], c[bv::y] - 5, obj::obj_particle);
    for (With w(c, c[v::sparkleParticle]); w.next();) {
      c[bv::sprite_index] = spr::sprSparkle;
      c[v::parent] = other(c)[bv::id];
      c[v::offsetX] = 16 * other(c)[v::dir];
      c[v::offsetY] = -5;
    }
  }
}

void Firing(Ctx& c) {
  c[bv::image_index] = 0;
  c[bv::image_speed] = c[v::imageSpeedFiring];
  c[bv::sprite_index] = c[v::firedSprite];
  c[v::hasPlayedDrawSound] = 0;
  c[v::hasSeenAlertTargetEnterGrass] = 0;
  c[v::hasSeenAlertTargetEnterCoffin] = 0;
  c[v::hasSeenAlertTargetHide] = 0;
}

void Sheathing(Ctx& c, const Val& previous) {
  if (previous == body_state::kMantling) {  // put on top of the ledge it was climbing
    c[bv::x] = c[v::mantlingDestinationX];
    c[bv::y] = c[v::mantlingDestinationY];
  }
  c[bv::sprite_index] = spr::spr_enemy_sheathe_weapon;
  c[bv::image_index] = 0;
  c[bv::image_speed] = c[v::imageSpeedSheathe];
  if (truthy(c[v::inView])) SwordSound(c, snd::snd_sword_sheathe, 1);
}

void Unsheathing(Ctx& c) {
  c[bv::image_index] = 0;
  c[bv::image_speed] = c[v::imageSpeedSheathe];
  c[bv::sprite_index] = spr::spr_enemy_draw_weapon;
  if (truthy(c[v::inView])) SwordSound(c, snd::snd_sword_unsheathe, 1);
}

void Stunned(Ctx& c) {
  if (!truthy(c[v::player])) return;
  c[bv::image_index] = 0;
  c[bv::image_speed] = c[v::imageSpeedStun];
  scr::scr_destroy(c, c[v::interactiveIcon]);
  if (!truthy(c[v::forceCrouch]) && truthy_int(c[v::canStand])) {
    c[bv::mask_index] = spr::spr_player_idle;
  } else {
    c[bv::mask_index] = spr::spr_player_duck;
  }
}

void Held(Ctx& c) {
  c[v::moveSpeed] = 0;
  c[v::moveSpeedIntended] = 0;
  c[v::hsp] = 0;
  c[v::vsp] = 0;
  c[v::vC] = k::noone;
  c[v::tC] = k::noone;
  c[v::hC] = k::noone;
  if (truthy(c[v::npc])) c[v::allowWakeUp] = 1;
}

void Grappling(Ctx& c) {
  c[v::grappleGravity] = 0;
  c[v::grappleRopeDistance] = c[v::grappleTargetDistance] - 48;
  c[v::vC] = k::noone;
  c[v::tC] = k::noone;
  c[v::hC] = k::noone;
  scr::scr_sound(c, bi::choose(c, snd::snd_earth_vines_grapple1, snd::snd_earth_vines_grapple2,
                               snd::snd_earth_vines_grapple3),
                 k::noone, 10, 0, 0.85, 1.05, 1, 0.25);
}

// The player drops through a platform (or, reversed, climbs up onto it).
void DroppingDown(Ctx& c) {
  c[bv::sprite_index] = spr::spr_player_dropdown;
  c[bv::mask_index] = spr::spr_player_idle;
  if (c[v::dropDownDirection] == -1) {
    const Val ceiling = bi::collision_line(c, c[bv::bbox_left], c[bv::bbox_top] - 2, c[bv::bbox_right],
                                           c[bv::bbox_top] - 2, obj::obj_wall_filler, 0, 0);
    if (exists(c, ceiling)) {  // arrives crouched under a ceiling
      c[v::crouchTimer] = c[v::crouchTimerMax];
      c[bv::mask_index] = spr::spr_player_duck;
    }
    c[bv::image_index] = c[bv::image_number] - 1;
    c[bv::image_speed] = 0 - c[v::imageSpeedMantle];
    // On top of the platform; without one the body stays where it is.
    if (exists(c, c[v::vC])) c[bv::y] = inst(c, c[v::vC])[bv::bbox_top] - 16;
  } else {
    c[bv::image_index] = 0;
    c[bv::image_speed] = c[v::imageSpeedMantle];
    if (exists(c, c[v::vC]) && !truthy(scr::scr_is(c, c[v::vC], obj::obj_stone_interior_platform)) &&
        !truthy(scr::scr_is(c, c[v::vC], obj::obj_city_ladder_top))) {
      c[bv::depth] = inst(c, c[v::vC])[bv::depth] + 1;  // drawn just behind the platform
    }
    c[v::forceCrouch] = 0;
    c[v::canStand] = 1;
  }
  c[v::dropDownTimer] = 0;
  c[v::vsp] = 0;
  if (c[v::moveSpeed] > 1) c[v::moveSpeed] = 1;
  c[v::hsp] = c[v::moveSpeed] * c[v::dir];
  c[v::moveSpeedIntended] = 0;
  c[v::jumping] = 0;
  c[v::jumpBuffer] = 0;
  c[v::jumpTimer] = 0;
  scr::scr_stop_aiming(c);
  Val volume = bi::random_range(c, 0.2, 0.3);
  if (truthy_int(inst(c, obj::obj_global_controller)[v::coop]) && truthy_int(c[v::player]) &&
      truthy_int(c[v::reducePlayerSoundsInCoop])) {
    volume = volume * c[v::coopSoundReduction];
  }
  scr::scr_sound(c, bi::choose(c, snd::snd_player_climb_0, snd::snd_player_climb_1), k::noone, 10, 0, 0.9, 1, 0,
                 volume);
}

}  // namespace

GAME_SCRIPT(scr_body_state_values) {
  const Val next = args[0];
  const Val previous = args[1];
  switch (i32(next)) {
    case 0: scr::scr_body_state_free(c, previous); break;
    case 2: scr::scr_body_state_swimming(c, previous); break;
    case 3: scr::scr_body_state_mantling(c, previous); break;
    case 4: scr::scr_body_state_hanging(c); break;
    case 5: scr::scr_body_state_climbing(c); break;
    case 6: Attacking(c, previous); break;
    case 7: AttackingCooldown(c); break;
    case 8: Aiming(c); break;
    case 9: Firing(c); break;
    case 11: Sheathing(c, previous); break;
    case 12: Unsheathing(c); break;
    case 14: scr::scr_body_state_turning(c); break;
    case 15: scr::scr_body_state_dead(c, previous); break;
    case 16: scr::scr_body_state_sleepfall(c, previous); break;
    case 17: scr::scr_body_state_sleepwake(c); break;
    case 19: Stunned(c); break;
    case 21: scr::scr_body_state_crouching(c); break;
    case 24: Held(c); break;
    case 29: Grappling(c); break;
    case 30: scr::scr_body_state_transplanting(c); break;
    case 31: DroppingDown(c); break;
    case 32: scr::scr_body_state_sliding(c); break;
    case 34: scr::scr_body_state_underhang(c, previous); break;
    case 41:  // the boss's jump start
      if (c[v::class_] == npc_class::kBoss) {
        c[v::vC] = k::noone;
        c[v::vsp] = 0;
        bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_fire_extinguish);
      }
      break;
    case 44:  // the boss's fall landing
      if (c[v::class_] == npc_class::kBoss) bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_fire_extinguish);
      break;
    default: break;
  }
  return 0;
}
