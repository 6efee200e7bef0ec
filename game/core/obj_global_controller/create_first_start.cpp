// The first start, run only by the start-up room's controller, once per run
// of the game: the view and menu geometry, the effect surfaces, the camera
// sort, the save timers and their limit, thumbnails and the load-screen
// text. Controllers of later rooms skip it.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {

Flow StageFirstStart(Ctx& c, CreateLocals&) {
  global[v::verticalParallax] = 0;
  global[v::levelEditor] = 0;
  c[v::dynamicMusic] = 1;
  global[v::singleScreenWidth] = 1024;
  global[v::singleScreenHeight] = 604;
  global[v::cold] = 0;
  global[v::letterboxingOffsetMax] = 24;
  global[v::menuPositionMax] = 0;
  global[v::menuPositionTop] = 32 + global[v::letterboxingOffsetMax];  // below the letterbox

  global[v::circleWipe] = k::noone;
  c[v::cameraObject] = k::noone;
  global[v::timeSinceLastCameraSort] = 0;
  global[v::timeSinceLastCameraSortMax] = 180;
  global[v::cameraSortTimer] = 0;
  global[v::glow] = k::noone;
  global[v::alertedEnemies] = 0;
  global[v::searchingEnemies] = 0;
  global[v::sunHue] = 10;
  c[v::grassLeaves] = 1;
  c[v::fallingLeaves] = 1;
  c[v::gamepadMenuTimerActivate] = 0;
  c[v::gamepadMenuTimer] = 0;

  c[v::timeSinceLastSave] = 0;
  c[v::timeSinceLastQuicksave] = 0;
  c[v::timeSinceLastQuicksaveTotal] = 0;
  c[v::timeSinceLastSaveMax] = c[gv::room_speed] * c[gv::room_speed] * c[gv::room_speed];  // an hour
  c[v::save_timeSinceLastQuicksave] = 0;
  c[v::quicksave_timeSinceLastSave] = 0;
  global[v::quicksaveExists] = 0;
  global[v::save_quicksaveExists] = 0;

  scr::scr_background_cave_speeds(c);

  global[v::locketsInThisRoom] = 0;
  c[v::debugTextStartX] = 32;
  c[v::debugTextStartY] = 96;
  global[v::quicksaveThumbnail] = k::noone;
  global[v::checkpointThumbnail] = k::noone;
  global[v::quicksaveSurface] = k::noone;
  global[v::checkpointSurface] = k::noone;
  global[v::loadScreenStoryText] = "";

  c[v::roomType] = 1;
  c[v::frameSkip] = 0;
  c[v::frameSkipAdvance] = -1;
  c[v::debugControllers] = 0;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
