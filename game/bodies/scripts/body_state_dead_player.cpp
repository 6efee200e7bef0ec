// A player's death (see body_state_dead_parts.h): the last-hit fire charm
// saves a player who is not burning and bursts it into flame; the spirit
// charm revives a player's first death at the active checkpoint; otherwise
// the player lets go of everything, lies as a corpse and, in two-player
// play, hands the camera to the other player.
#include "game/core/api/api.h"
#include "game/bodies/scripts/body_state_dead_parts.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace kv::game::bodies {

namespace {

bool FireCharmSaves(Ctx& c) {
  return !truthy(c[v::onFire]) && !truthy(c[v::impaled]) && c[v::temperature] < c[v::temperatureMax] &&
         !exists(c, c[v::selfFire]) && c[v::oxygen] > 0 && truthy(scr::scr_charms_check(c, 3));
}

// Charm 3: the player lives on, burning, back in the state it was in.
void BurstIntoFlame(Ctx& c, const Val& previous) {
  c[v::selfFire] =
      bi::instance_create(c, c[bv::x] + c[v::selfFireXOffset], c[bv::y] + c[v::selfFireYOffset], c[v::fireType]);
  const Target fire = inst(c, c[v::selfFire]);
  fire[bv::sprite_index] = c[v::selfFireSprite];
  fire[v::spriteChange] = 0;
  fire[v::fireGlowSprite] = c[v::glowSprite];
  scr::scr_destroy(c, c[v::drips]);
  c[v::temperature] = c[v::temperatureMax] + 1;
  scr::scr_sound(c, snd::snd_fire_whoosh1, k::noone, 10, 0, 0.9, 1.1, 1, 1);
  if (c[v::selfFireSprite] != spr::sprFire &&
      inst(c, obj::obj_global_controller)[v::roomType] != room_type::kVillage) {
    c[v::sound] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_audioring256);  // a noise NPCs hear
  }
  fire[v::parent] = c[bv::id];
  fire[v::canGrow] = 0;
  fire[bv::depth] = c[bv::depth] + 1;
  if (exists(c, fire[v::glow])) inst(c, fire[v::glow])[bv::image_alpha] = 0.5;
  fire[v::isSelfFire] = 1;
  c[v::hasSelfFire] = 1;
  fire[v::temperatureRateModifier] = 4;
  c[v::bodyState] = previous;  // a plain write: no state change runs
  c[v::hp] = 100;
}

// Charm 45: the first active checkpoint (in `with` order), or noone.
Val ActiveCheckpoint(Ctx& c) {
  Val found = k::noone;
  for (With w(c, obj::obj_checkpoint); w.next();) {
    if (truthy(c[v::active])) {
      found = c[bv::id];
      break;
    }
  }
  return found;
}

bool RevivedAtCheckpoint(Ctx& c) {
  if (!(c[v::deathCount] <= 0 && exists(c, obj::obj_checkpoint))) return false;
  const Val checkpoint = ActiveCheckpoint(c);
  if (!(exists(c, checkpoint) && truthy(scr::scr_charms_check(c, 45)))) return false;
  scr::scr_player_checkpoint_revive(c, c[bv::id], checkpoint);
  ++c[v::deathCount];
  if (c[v::cameraObject] == c[bv::id]) c[v::cameraResettle] = 1;
  return true;
}

// Enemies' cones rest once no player is left standing.
void RestVisionCones(Ctx& c) {
  const bool otherPlayerDown =
      (c[v::playerNumber] == 1 && truthy_int(c[v::player2Exists]) &&
       inst(c, c[v::player2])[v::bodyState] == body_state::kDead) ||
      (c[v::playerNumber] == 2 && truthy_int(c[v::player1Exists]) &&
       inst(c, c[v::player1])[v::bodyState] == body_state::kDead);
  if (!(exists(c, obj::obj_enemy) && (!truthy_int(c[v::coop]) || otherPlayerDown))) return;
  for (With w(c, obj::obj_enemy); w.next();) {
    if (exists(c, c[v::visionCone])) inst(c, c[v::visionCone])[bv::image_angle] = 0;
  }
}

// The body the player held falls free (a sleeper or corpse keeps its own
// request's outcome) and is drawn at its death or usual depth.
void DropHeldBody(Ctx& c) {
  if (!(truthy(scr::scr_carrying(c)) && exists(c, c[v::throwable]))) return;
  const Val held = c[v::throwable];
  for (With w(c, held); w.next();) {
    scr::scr_body_state_change(c, body_state::kFree);
    c[v::movementState] = movement_state::kMaintain;
    c[v::verticalState] = vertical_state::kGrav;
    c[v::vC] = k::noone;
    c[v::hC] = k::noone;
    c[v::tC] = k::noone;
    c[v::launchTime] = 1;
  }
  if (exists(c, held)) {
    const Target body = inst(c, held);
    if (truthy_int(body[v::isEntity]) && truthy_int(body[v::npc]) &&
        (body[v::state] == awareness::kSleep || body[v::bodyState] == body_state::kDead)) {
      body[bv::depth] = body[v::depthDeath];
    } else {
      body[bv::depth] = body[v::depthDefault];
    }
  }
  c[v::throwable] = k::noone;
  c[v::elementBall] = k::noone;
}

// Two-player play in a room larger than one screen: view 0 stops following
// the corpse and both players' cameras settle again, while the other player
// still lives.
void HandOverCamera(Ctx& c) {
  if (!truthy(c[v::coop])) return;
  const Target controller = inst(c, obj::obj_global_controller);
  const bool largerThanOneScreen = c[gv::room_width] > controller[v::singleScreenWidth] ||
                                   c[gv::room_height] > controller[v::singleScreenHeight];
  Val survivor = k::noone;
  if (c[v::playerNumber] == 1 && truthy_int(c[v::player2Exists]) && inst(c, c[v::player2])[v::hp] > 0 &&
      largerThanOneScreen) {
    survivor = c[v::player2];
  } else if (c[v::playerNumber] == 2 && truthy_int(c[v::player1Exists]) && inst(c, c[v::player1])[v::hp] > 0 &&
             largerThanOneScreen) {
    survivor = c[v::player1];
  } else {
    return;
  }
  c[gv::view_object][0] = k::noone;
  c[v::cameraResettle] = 1;
  inst(c, survivor)[v::cameraResettle] = 1;
}

void OrdinaryDeath(Ctx& c, const Val& previous) {
  scr::scr_destroy(c, c[v::captureIconFire]);
  scr::scr_destroy(c, c[v::captureIconWater]);
  scr::scr_destroy(c, c[v::captureIconEarth]);
  scr::scr_destroy(c, c[v::interactiveIcon]);
  RestVisionCones(c);
  scr::scr_throw_clear(c);
  scr::scr_stop_aiming(c);
  DropHeldBody(c);
  c[v::carrying] = 0;
  c[bv::image_index] = 0;
  if (!truthy(c[v::hasAlreadyDied])) {
    c[v::deathSprite] = c[v::deathSpriteDefault];
  } else {
    c[v::deathSprite] = c[v::deathFallSprite];
    if (previous == body_state::kStunned || previous == body_state::kSwimming) c[bv::image_index] = 2;
  }
  c[bv::sprite_index] = c[v::deathSprite];
  c[bv::image_speed] = c[v::imageSpeedDeath];
  if (!truthy(c[v::coop])) inst(c, obj::obj_global_controller)[v::allowPlayerMovement] = 0;
  c[v::move] = 0;
  c[v::allowMovement] = 0;
  c[v::climbingVine] = k::noone;
  c[v::climbingReattach] = 0;
  if (previous == body_state::kMantling) {  // lies at the top of the ledge
    c[bv::x] = c[v::mantlingDestinationX];
    c[bv::y] = c[v::mantlingDestinationY];
  }
  inst(c, obj::obj_global_controller)[v::alertCheck] = 1;
  inst(c, obj::obj_global_controller)[v::searchCheck] = 1;
  HandOverCamera(c);
  c[v::interactive] = k::noone;
  scr::scr_vibrate(c, 0, 0, c[v::gamepad]);
  c[v::hp] = 0;
}

}  // namespace

PlayerDeathEnd PlayerDeath(Ctx& c, const Val& previous) {
  if (FireCharmSaves(c)) {
    BurstIntoFlame(c, previous);
    return PlayerDeathEnd::kCommonTail;
  }
  if (RevivedAtCheckpoint(c)) return PlayerDeathEnd::kRevived;
  OrdinaryDeath(c, previous);
  return PlayerDeathEnd::kCommonTail;
}

}  // namespace kv::game::bodies
