// Start-up state of the rooms to come: the tutorial progress read from the
// slot, camera defaults, shader uniforms, the removal point, background
// offsets, objectives with their snapshot copies, text, icon and player
// handles, the editor cursor, the throw display, the menu, the quicksave
// copies of the speaking and awareness state, and the cursor.
#include "game/core/api/api.h"
#include "game/core/startup/startup_steps.h"

namespace kv::game::startup {

void TutorialProgress(Ctx& c) {
  scr::scr_save_file_open(c);
  global[v::tutorialProgress] = bi::ini_read_real(c, "tutorials", "tutorialProgress", 0);
  bi::ini_close(c);
  // From stage 8 on the village burns and holds enemies.
  if (global[v::tutorialProgress] >= 8) {
    global[v::tutorialPopulateEnemies] = 1;
  } else {
    global[v::tutorialPopulateEnemies] = 0;
  }
}

void RoomStateAndCopies(Ctx& c) {
  global[v::cameraOffsetYGrassDefault] = global[v::cameraOffsetYGrass];
  global[v::cameraOffsetYEdge] = -global[v::cameraOffsetYGrass];
  global[v::body] = k::noone;
  global[v::saturationShader] = bi::shader_get_uniform(c, sh::shader_bw, "u_multSaturation");
  global[v::sepiaShader] = bi::shader_get_uniform(c, sh::shader_sepia, "u_multSaturation");
  global[v::saturation] = 1;

  global[v::removalX] = -512;
  global[v::removalY] = 64;
  global[v::autoCapture] = 0;
  global[v::allowCameraMovement] = 0;
  global[v::loadDismiss] = 0;
  global[v::scoreScreen] = 0;
  global[v::allowPlayerThrowing] = 0;
  global[v::swimmingEnemies] = 0;
  global[v::hideUnknownAbilityRows] = 1;
  global[v::doorTimer] = 0;
  global[v::tooltipText] = "";

  global[v::tutorialCaptured] = 0;
  global[v::tutorialLevel] = 0;
  global[v::tutorialPopups] = 0;
  global[v::tutorialPause] = 0;

  global[v::backgroundOffset1] = 0;
  global[v::backgroundOffset2] = 0;
  global[v::backgroundOffset3] = 0;
  global[v::backgroundOffset4] = 0;
  global[v::backgroundOffset5] = 0;
  global[v::backgroundOffset6] = 0;
  global[v::backgroundOffset7] = 0;

  global[v::objectivesComplete] = 0;
  global[v::objectivesFailed] = 0;
  global[v::save_objectivesComplete] = 0;
  global[v::objectivesCheck] = 0;
  global[v::objectives][0] = 0;
  global[v::objectives][1] = -1;
  global[v::objectives][2] = -1;
  global[v::objectives][3] = -1;
  global[v::save_objectives][0] = 0;
  global[v::save_objectives][1] = -1;
  global[v::save_objectives][2] = -1;
  global[v::save_objectives][3] = -1;
  global[v::objectivesOptional] = -1;
  global[v::objectivesOptionalText] = "";
  global[v::save_objectivesOptional] = -1;
  global[v::quicksave_objectivesOptional] = -1;
  for (int i = 0; i <= 3; ++i) global[v::objectivesText][i] = "";
  global[v::alliesRescued] = 0;
  global[v::save_alliesRescued] = global[v::alliesRescued];

  global[v::txt] = k::noone;
  global[v::player1txt] = k::noone;
  global[v::player2txt] = k::noone;
  global[v::player1controlIcon] = k::noone;
  global[v::player2controlIcon] = k::noone;
  global[v::cursorObjectType] = k::noone;
  global[v::throwDrawX] = 0;
  global[v::throwDrawY] = 0;
  global[v::throwX] = 0;
  global[v::throwY] = 0;

  global[v::menuPosition] = 0;
  global[v::previousMenuPosition] = 0;
  global[v::menu] = 0;
  global[v::currentMenu] = 0;
  global[v::previousMenu] = global[v::currentMenu];

  // The awareness counters are not set here: their copies take what the
  // start-up room's controller has just given them.
  global[v::quicksave_capturableElement] = global[v::capturableElement];
  global[v::quicksave_someoneIsSpeaking] = global[v::someoneIsSpeaking];
  global[v::quicksave_currentDialogue] = global[v::currentDialogue];
  global[v::quicksave_alertedEnemies] = global[v::alertedEnemies];
  global[v::quicksave_searchingEnemies] = global[v::searchingEnemies];
  global[v::quicksave_detected] = global[v::detected];
  global[v::quicksave_incognito] = global[v::incognito];
  global[v::quicksave_sleepingEnemies] = global[v::sleepingEnemies];
}

void MenuNavigation(Ctx&) {
  global[v::gamepadMenuTimer] = 0;
  global[v::gamepadMenuTimerMax] = 45;
  global[v::gamepadMenuTimerMaxDefault] = global[v::gamepadMenuTimerMax];
  global[v::gamepadMenuTimerActivate] = 0;
  global[v::menuActivateDelay] = -1;
  global[v::MenuPositionMax] = 0;
  global[v::previousMenuPositionMax] = global[v::MenuPositionMax];
  global[v::adjustingSlider] = 0;
  global[v::dropDownMenuX] = 0;
  global[v::dropDownMenuY] = 0;
}

void Cursor(Ctx& c) {
  c[gv::cursor_sprite] = spr::spr_cursor_grey_default;
  bi::window_set_cursor(c, k::cr_none);
}

void Players(Ctx&) {
  global[v::player1] = k::noone;
  global[v::player2] = k::noone;
  global[v::player1wasCarrying] = -1;
  global[v::player2wasCarrying] = -1;
  global[v::player1ChickenColour] = 1;
  global[v::player2ChickenColour] = 1;
}

}  // namespace kv::game::startup
