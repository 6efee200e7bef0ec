// scr_global_to_local(): the global controller takes its own copies of the
// globals that describe the room, the menus, pausing, the volumes, the view
// and the backgrounds, under the same names, and resets its per-room
// counters and music values. Run by each room's new controller at its
// creation and at every room start; a copy holds the global's value of
// that moment.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_SCRIPT(scr_global_to_local) {
  c[v::paused] = global[v::paused];
  c[v::menu] = global[v::menu];
  c[v::allowMenu] = global[v::allowMenu];
  c[v::currentMenu] = global[v::currentMenu];
  c[v::levelEditor] = global[v::levelEditor];
  c[v::menuPosition] = global[v::menuPosition];
  c[v::scoreScreen] = global[v::scoreScreen];
  if (exists(c, obj::obj_score_screen)) {
    c[v::scoreScreenExists] = 1;
  } else {
    c[v::scoreScreenExists] = 0;
  }

  c[v::pauseResume] = global[v::pauseResume];
  c[v::pauseResumeTimer] = global[v::pauseResumeTimer];
  c[v::pauseResumeTimerMax] = global[v::pauseResumeTimerMax];
  c[v::menuActivateDelay] = global[v::menuActivateDelay];
  c[v::menuActivateDelayMax] = 15;
  c[v::timeThisLevel] = 0;

  c[v::masterVolume] = global[v::masterVolume];
  c[v::musicVolume] = global[v::musicVolume];
  c[v::soundVolume] = global[v::soundVolume];
  c[v::voiceVolume] = global[v::voiceVolume];
  c[v::singleScreenHeight] = global[v::singleScreenHeight];
  c[v::singleScreenWidth] = global[v::singleScreenWidth];
  c[v::singleScreenOffset] = global[v::singleScreenOffset];
  c[v::allowCameraMovement] = global[v::allowCameraMovement];
  c[v::allowPlayerMovement] = global[v::allowPlayerMovement];
  c[v::cameraOffsetYGrass] = global[v::cameraOffsetYGrass];
  c[v::cameraOffsetYGrassDefault] = global[v::cameraOffsetYGrassDefault];
  c[v::closeGrassOffset] = global[v::closeGrassOffset];
  c[v::closeGrassOffset2] = global[v::closeGrassOffset2];
  c[v::cameraObject] = k::noone;

  c[v::viewStartTimer] = global[v::viewStartTimer];
  c[v::viewStartTimerMax] = global[v::viewStartTimerMax];
  c[v::zoom] = global[v::zoom];

  // room_ruv_forest counts as a forest whatever the global holds.
  c[v::roomType] = global[v::roomType];
  if (c[gv::room] == rm::room_ruv_forest) c[v::roomType] = 1;

  c[v::tutorialLevel] = global[v::tutorialLevel];
  c[v::snowfall] = global[v::snowfall];
  c[v::night] = global[v::night];
  c[v::grassLeaves] = 1;
  c[v::fallingLeaves] = 1;

  c[v::verticalParallax] = global[v::verticalParallax];
  c[v::backgroundScrollAmount] = global[v::backgroundScrollAmount];
  c[v::horizonLine] = global[v::horizonLine];
  c[v::backgroundOffset1] = global[v::backgroundOffset1];
  c[v::backgroundOffset2] = global[v::backgroundOffset2];
  c[v::backgroundOffset3] = global[v::backgroundOffset3];
  c[v::backgroundOffset4] = global[v::backgroundOffset4];
  c[v::backgroundOffset5] = global[v::backgroundOffset5];
  c[v::backgroundOffset6] = global[v::backgroundOffset6];
  c[v::backgroundOffset7] = global[v::backgroundOffset7];
  scr::scr_background_cave_speeds(c);

  c[v::detected] = global[v::detected];
  c[v::incognito] = global[v::incognito];
  c[v::searchingEnemies] = 0;
  c[v::alertedEnemies] = 0;

  c[v::allowAlertMelody] = 1;
  c[v::allowCautionMelody] = 1;
  c[v::musicMelodyVolume] = 1;
  c[v::musicBaseFadeIn] = 600;
  c[v::musicBaseFadeOut] = 1200;
  return 0;
}
