// An NPC's death (see body_state_dead_parts.h).
#include "game/core/api/api.h"
#include "game/bodies/scripts/body_state_dead_parts.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies {

namespace {

// Its line stops when it is the one playing.
void EndSpeech(Ctx& c) {
  if (c[v::speech] != 2) return;
  global[v::someoneIsSpeaking] = 0;
  if (global[v::currentDialogue] != k::noone && global[v::currentDialogueSpeaker] == c[bv::id]) {
    bi::audio_stop_sound(c, global[v::currentDialogue]);
    global[v::currentDialogue] = k::noone;
    global[v::currentDialogueSpeaker] = k::noone;
  }
}

// In a level where a guard must be carried off, the last guard's death
// fails the main objective.
void KidnapObjectiveCheck(Ctx& c) {
  if (!(c[v::class_] == npc_class::kGuard && exists(c, obj::obj_objectives_kidnap_enemy) &&
        global[v::objectives][0] != 2)) {
    return;
  }
  int guardsLeft = 0;
  for (With w(c, obj::obj_enemy); w.next();) {
    if (c[v::class_] == npc_class::kGuard && c[v::hp] > 0) ++guardsLeft;
  }
  if (guardsLeft == 0) {
    global[v::objectives][0] = 2;
    global[v::objectivesCheck] = 1;
  }
}

// Charm 46: the first death of an NPC restores every player that never
// died, a dead one where it lies, a living one to full hp.
void RestorePlayersByCharm(Ctx& c) {
  if (!exists(c, obj::obj_player)) return;
  for (With w(c, obj::obj_player); w.next();) {
    if (c[v::deathCount] <= 0 &&
        truthy(scr::scr_charms_check(c, 46, inst(c, obj::obj_global_controller)[v::player1]))) {
      if (c[v::hp] <= 0) {
        scr::scr_player_checkpoint_revive(c, c[bv::id], c[bv::id]);
      } else {
        c[v::hp] = c[v::hpDefault];
        c[v::hpVisible] = 1;
        c[v::checkpointParticle] = bi::instance_create(c, c[bv::x], c[bv::y] + 3, obj::obj_particle);
        for (With particle(c, c[v::checkpointParticle]); particle.next();) {
          c[bv::sprite_index] = spr::sprMagicEffect2;
          c[bv::image_index] = 10;
          c[bv::image_speed] = 0 - c[bv::image_speed];  // plays backwards from frame 10
        }
      }
    }
  }
}

}  // namespace

void NpcDeath(Ctx& c, const Val& previous) {
  EndSpeech(c);
  if (previous == body_state::kHeld && exists(c, c[v::parent])) {  // let go by its carrier
    inst(c, c[v::parent])[v::throwable] = k::noone;
    inst(c, c[v::parent])[v::carrying] = 0;
    c[v::parent] = k::noone;
  }
  c[v::hp] = 0;
  c[bv::sprite_index] = c[v::deathSprite];
  c[bv::mask_index] = c[v::deathSprite];
  c[bv::image_speed] = c[v::imageSpeedDeath];
  c[bv::depth] = c[v::depthDeath];
  c[v::bounceCount] = c[v::maxBounce];
  scr::scr_is_interactive(c);
  if (!truthy(c[v::hasAlreadyDied])) {
    c[bv::image_index] = 0;
    if (c[v::temperature] <= c[v::temperatureMin]) scr::scr_unfreeze(c);
  }
  // Senses and pursuit.
  c[v::stateSpriteScale] = c[v::stateSpriteScaleDefault];
  c[v::sight] = 0;
  c[v::hearing] = 0;
  c[v::move] = c[v::dir];
  c[v::pursue] = 0;
  c[v::hasSeenAlertTargetEnterGrass] = 0;
  c[v::hasSeenAlertTargetEnterCoffin] = 0;
  c[v::hasSeenAlertTargetHide] = 0;
  c[v::alertConcealer] = k::noone;
  // Its own fire.
  scr::scr_destroy(c, c[v::selfFire]);
  c[v::onFire] = 0;
  c[v::hasSelfFire] = 0;
  if (c[v::class_] == npc_class::kAllyVillager) {
    if (c[v::state] == awareness::kFollow) scr::scr_follow_position_reassign(c);
    scr::scr_objective_ally_rescue_check(c);
  }
  KidnapObjectiveCheck(c);
  scr::scr_state_change(c, awareness::kIdle);
  c[v::hostile] = 0;
  c[v::alertTarget] = k::noone;
  if (truthy_int(c[v::npc]) && exists(c, c[v::torch])) {  // the torch falls free
    for (With w(c, c[v::torch]); w.next();) {
      scr::scr_body_state_change(c, body_state::kFree);
      c[v::movementState] = movement_state::kMaintain;
      c[v::verticalState] = vertical_state::kGrav;
    }
  }
  const Target controller = inst(c, obj::obj_global_controller);
  controller[v::alertCheck] = 1;
  controller[v::searchCheck] = 1;
  if (controller[v::searchingEnemies] <= 0 && controller[v::alertedEnemies] <= 0 &&
      exists(c, obj::obj_last_known_position)) {
    for (With w(c, obj::obj_last_known_position); w.next();) bi::instance_destroy(c);
  }
  if (exists(c, c[v::key])) inst(c, c[v::key])[bv::depth] = c[bv::depth] - 2;  // in front of the corpse
  c[v::hC] = k::noone;
  c[v::type] = 1;
  scr::scr_destroy(c, c[v::selfFireEmbers]);
  if (!truthy(c[v::hasAlreadyDied])) {
    c[v::hasAlreadyDied] = 1;
    RestorePlayersByCharm(c);
  }
}

}  // namespace kv::game::bodies
