// Start-up values with no file behind them: the build switches and screen
// constants, the debug and release state, and the flow gates, level-editor
// defaults, capture constants, camera offsets, effect handles, speaking
// state and tutorial start point.
#include "game/core/api/api.h"
#include "game/core/startup/startup_steps.h"

namespace kv::game::startup {

void BuildSwitchesAndScreen(Ctx& c) {
  global[v::bnp] = 0;
  global[v::skipTitleCrawl] = 1;
  global[v::previousRoom] = 0;
  global[v::restrictLanguageToTitle] = 1;
  global[v::singleScreenWidth] = 1024;
  global[v::singleScreenHeight] = 604;
  global[v::singleScreenOffset] = 32;
  bi::display_set_gui_size(c, 960, 540);
  global[v::zoomFactor] = 1;
}

void DebugAndRelease(Ctx& c) {
  global[v::debugMessage] = 0;
  global[v::debugMessageType] = "";
  global[v::debugMessageTimer] = 0;
  global[v::releaseBuild] = 1;
  global[v::randomLevel] = 0;
  global[v::titleCrawlMode] = 1;
  bi::qvs_release_mode(c, false);
  if (truthy(global[v::releaseBuild])) {
    global[v::debugOverlay] = 0;
  } else {
    bi::show_debug_overlay(c, true);
    global[v::debugOverlay] = 1;
  }
  global[v::debug] = 0;
}

void FlowEditorAndCamera(Ctx&) {
  global[v::debugCollision] = 0;
  global[v::writeToDebugFile] = 0;

  global[v::paused] = 0;
  global[v::allowGameplay] = 1;
  global[v::allowAI] = 1;
  global[v::allowTime] = 1;
  global[v::allowInput] = 1;
  global[v::allowMenu] = 1;
  global[v::allowTravel] = 1;
  global[v::cameraCutscene] = 0;
  global[v::roomType] = 1;
  global[v::snowfall] = 0;
  global[v::ps4] = 0;
  global[v::abilityUpgradePrompt] = 1;
  global[v::abilityPointRequirements] = 1;
  global[v::allowOil] = 0;
  global[v::nextDir] = 1;

  global[v::levelEditorRoomName] = "editorDefault";
  global[v::levelEditorLoadAndPlay] = 0;
  global[v::levelEditorPlayerX] = 0;
  global[v::levelEditorPlayerY] = 0;
  global[v::levelEditor] = 0;

  global[v::minimumStraightDistance] = 0;
  global[v::captureRadiusDefault] = 128;
  global[v::castSpeedMaxDefault] = 12.5;
  global[v::grappleSpeedMaxDefault] = 0.3;
  global[v::grappleSpeedFactor] = 0.05;
  global[v::castSpeedSensitivity] = 5;

  global[v::letterboxing] = 1;
  global[v::forceLetterboxing] = 0;
  global[v::cameraOffsetX] = 0;
  global[v::cameraOffsetY] = 0;
  global[v::cameraOffsetYGrass] = -100;
  global[v::cameraOffsetYGrassZoom] = -30;
  global[v::viewStartTimer] = 0;
  global[v::viewStartTimerMax] = 10;
  global[v::backgroundScrollAmount] = 0;
  global[v::verticalParallax] = 0;

  global[v::sparkSystem] = k::noone;
  global[v::sparkEmitter] = k::noone;
  global[v::sparkType] = k::noone;

  global[v::someoneIsSpeaking] = 0;
  global[v::save_someoneIsSpeaking] = global[v::someoneIsSpeaking];
  global[v::currentDialogue] = k::noone;
  global[v::save_currentDialogue] = global[v::currentDialogue];
  global[v::capturableElement] = 0;
  global[v::save_capturableElement] = global[v::capturableElement];

  global[v::tutorialComplete] = 0;
  global[v::tutorialStartX] = 128;
  global[v::tutorialStartY] = 416;
}

}  // namespace kv::game::startup
