// The save slot's gameplay and control options: the fire life time from the
// defaults file (written into a slot without progress, so a fresh slot takes
// the machine's default), the gameplay options and constants, the control
// options, the controller icons and the input-assignment and menu-control
// defaults. The slot stays open from the first gameplay read to the last
// control value.
#include "game/core/api/api.h"
#include "game/core/settings/save_files.h"
#include "game/core/startup/startup_steps.h"

namespace kv::game::startup {
namespace {

// With the slot open.
void GameplayOptions(Ctx& c) {
  // A slot with no progress yet takes the machine's fire life time.
  if (global[v::currentEnvironmentMax] <= 0 && global[v::currentLevelMax] <= 0) {
    settings::WriteWhole(c, "options_gameplay", "emberlashLifetimeTimer", global[v::emberlashLifetimeTimer]);
  }
  global[v::newGamePlus] = bi::ini_read_real(c, "options_gameplay", "newGamePlus", 0);
  global[v::newGamePlusUnlocked] = bi::ini_read_real(c, "options_gameplay", "newGamePlusUnlocked", 0);
  global[v::enableCoop] = 0;
  global[v::oneHitKill] = bi::ini_read_real(c, "options_gameplay", "oneHitKill", 0);
  global[v::destroyBigFiresUponCapture] = bi::ini_read_real(c, "options_gameplay", "destroyBigFiresUponCapture", 0);
  global[v::emberlashLifetimeTimerMax] = c[gv::room_speed] * 20;
  global[v::harderCoopRespawns] = bi::ini_read_real(c, "options_gameplay", "harderCoopRespawns", 0);
  global[v::speedrun] = bi::ini_read_real(c, "options_gameplay", "speedrun", 0);
  global[v::advancedPatrols] = bi::ini_read_real(c, "options_gameplay", "advancedPatrols", 0);
  global[v::swimmingEnemies] = bi::ini_read_real(c, "options_gameplay", "swimmingEnemies", 0);
  global[v::enemySlideCollisions] = 0;
  global[v::rescueAlliesAtExit] = 1;
  global[v::enableQuicksave] = 1;
  global[v::abilitiesMakeNoise] = 1;
  global[v::drawPredictiveAudioRings] = 1;
  global[v::vibrateWhenAiming] = 0;
  global[v::debugKeys] = 0;
  global[v::fallDamage] = bi::ini_read_real(c, "options_gameplay", "fallDamage", 1);
}

// With the slot open.
void ControlOptions(Ctx& c) {
  global[v::player1stickSwap] = bi::ini_read_real(c, "options_controls", "player1stickSwap", 0);
  global[v::player2stickSwap] = bi::ini_read_real(c, "options_controls", "player2stickSwap", 0);
  global[v::player1singleStick] = bi::ini_read_real(c, "options_controls", "player1singleStick", 0);
  global[v::player2singleStick] = bi::ini_read_real(c, "options_controls", "player2singleStick", 0);
  global[v::player1aimMode] = bi::ini_read_real(c, "options_controls", "player1aimMode", 0);
  global[v::player2aimMode] = bi::ini_read_real(c, "options_controls", "player2aimMode", 0);
  global[v::steamController] = bi::ini_read_real(c, "options_controls", "steamController", 0);
  global[v::ps4gamepad] = bi::ini_read_real(c, "options_controls", "ps4gamepad", 0);
  global[v::enableVibration] = bi::ini_read_real(c, "options_controls", "enableVibration", 3);
  global[v::player1autoJump] = bi::ini_read_real(c, "options_controls", "player1autoJump", 0);
  global[v::player2autoJump] = bi::ini_read_real(c, "options_controls", "player2autoJump", 0);
  global[v::touchScreen] = bi::ini_read_real(c, "options_controls", "touchScreen", 0);
  global[v::oneHandedMode] = bi::ini_read_real(c, "options_controls", "oneHandedMode", 0);
  global[v::autoJump] = bi::ini_read_real(c, "options_controls", "autoJump", 0);
  global[v::upJump] = bi::ini_read_real(c, "options_controls", "upJump", 0);
  global[v::rightHanded] = bi::ini_read_real(c, "options_controls", "rightHanded", 0);

  global[v::player1ControllerIcons] = spr::spr_control_icon_pc;
  global[v::player2ControllerIcons] = spr::spr_gamepad_icon_xbox_one;
  global[v::player1ControllerPlatform] = bi::ini_read_real(c, "options_controls", "player1ControllerPlatform", 0);
  global[v::player2ControllerPlatform] = bi::ini_read_real(c, "options_controls", "player2ControllerPlatform", 0);
  global[v::player1AutoDetectIcons] = bi::ini_read_real(c, "options_controls", "player1AutoDetectIcons", 1);
  global[v::player2AutoDetectIcons] = bi::ini_read_real(c, "options_controls", "player2AutoDetectIcons", 1);
  // Off the PC the platform's own icons are shown, never detected.
  if (!(global[v::platform] == 5)) {
    global[v::player1ControllerIcons] = global[v::platform];
    global[v::player2ControllerIcons] = global[v::platform];
    global[v::player1AutoDetectIcons] = 0;
    global[v::player2AutoDetectIcons] = 0;
  }

  global[v::player1InputAssign] = -1;
  global[v::player2InputAssign] = 0;
  global[v::player1InputAssignAuto] = 1;
  global[v::player2InputAssignAuto] = 1;
  global[v::alternateAimMode] = bi::ini_read_real(c, "options_controls", "alternateAimMode", 0);
  global[v::playerControllingMenu] = 1;
  global[v::coopMenuMode] = 1;
  global[v::stickSwap] = 0;
  global[v::ps4buttonSwap] = 0;
  global[v::playerMantlingSafety] = 1;
}

}  // namespace

void SlotOptions(Ctx& c) {
  scr::scr_save_default_open(c);
  global[v::emberlashLifetimeTimer] = bi::ini_read_real(c, "options_gameplay", "emberlashLifetimeTimer", 6);
  bi::ini_close(c);

  scr::scr_save_file_open(c);
  GameplayOptions(c);
  ControlOptions(c);
  bi::ini_close(c);
}

}  // namespace kv::game::startup
