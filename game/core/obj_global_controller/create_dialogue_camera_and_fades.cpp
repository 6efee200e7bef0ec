// Conversation and dialogue state cleared, debug switches, glow and tile
// counters, the last-known-position copies, a leftover screen shake
// removed, the camera offsets, the mouse check, the fades (title, map and
// tutorial rooms fade in from black), the death timer, the level timers
// and the target symbol's animation.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {
namespace {

// The rooms that open with a fade in from black: the title, the map and
// the tutorial rooms.
bool FadesIn(Ctx& c) {
  const Val rooms[] = {
      rm::room_title,        rm::room_map,           rm::room_tut_upgrade,           rm::room_tut_catch,
      rm::room_tut_water_capture, rm::room_tut_earth_capture, rm::room_tut_cat,       rm::room_tut_cat_fire,
      rm::room_tut_firebounce, rm::room_tut_firejump, rm::room_tut_smokebomb,         rm::room_tut_smokeride,
      rm::room_tut_bubble,   rm::room_tut_ice,       rm::room_tut_rejuvenate,        rm::room_tut_entanglingvines,
      rm::room_tut_parachute, rm::room_tut_transplant, rm::room_tut_ally,
  };
  const int32_t room = i32(c[gv::room]);
  for (const Val& fade : rooms) {
    if (room == i32(fade)) return true;
  }
  return false;
}

}  // namespace

Flow StageDialogueCameraAndFades(Ctx& c, CreateLocals&) {
  global[v::speaker1] = k::noone;
  global[v::speaker2] = k::noone;
  global[v::speaker3] = k::noone;
  c[v::letterboxingOffset] = 0;
  c[v::debugControllers] = 0;
  c[v::showDebugMessageWhenSaving] = 1;
  global[v::delta] = 1;
  global[v::displayControls] = 0;
  global[v::menu] = 0;
  global[v::capturableElement] = 0;
  global[v::someoneIsSpeaking] = 0;
  global[v::currentDialogue] = k::noone;
  global[v::currentDialogueSpeaker] = k::noone;
  global[v::previousDialogue] = k::noone;
  global[v::txt] = k::noone;
  c[v::checkGlowDistances] = 1;
  c[v::checkGlowDistancesTimer] = 0;
  global[v::night] = 0;
  c[v::waterTilesInView] = 0;
  c[v::lavaTilesInView] = 0;

  // A position checkpointed or quicksaved in an earlier room is forgotten.
  global[v::save_lastKnownPositionCheckpointed] = 0;
  global[v::save_lastKnownPositionX] = 0;
  global[v::save_lastKnownPositionY] = 0;
  global[v::save_lastKnownPositionTimer] = 0;
  global[v::quicksave_lastKnownPositionCheckpointed] = 0;
  global[v::quicksave_lastKnownPositionX] = 0;
  global[v::quicksave_lastKnownPositionY] = 0;
  global[v::quicksave_lastKnownPositionTimer] = 0;

  scr::scr_destroy(c, obj::obj_screenshake);  // no shake carries into the new room

  global[v::cameraOffsetX] = 0;
  global[v::cameraOffsetY] = 0;
  global[v::cameraOffsetYGrass] = -100;
  global[v::cameraOffsetYGrassZoom] = -30;
  global[v::cameraOffsetYGrassDefault] = global[v::cameraOffsetYGrass];
  global[v::cameraOffsetYEdge] = -global[v::cameraOffsetYGrass];
  global[v::cameraSortTimer] = 0;

  c[v::mouseXPrevious] = c[gv::mouse_x];
  c[v::mouseYPrevious] = c[gv::mouse_y];
  c[v::mousePreviousTimer] = 0;
  c[v::mousePreviousTimerMax] = 30;
  global[v::fadeToBlack] = 0;
  global[v::fadeToBlackTimer] = 0;
  global[v::fadeToBlackTimerMax] = 20;

  if (FadesIn(c)) {
    c[v::fadeInFromBlack] = 1;
  } else {
    c[v::fadeInFromBlack] = 0;
  }
  c[v::fadeInFromBlackTimerMax] = 60;
  c[v::fadeInFromBlackTimer] = c[v::fadeInFromBlackTimerMax];

  global[v::deathTimer] = 0;
  global[v::deathTimerMax] = 60;
  global[v::cameraResettle] = 0;
  c[v::timeThisLevel] = 0;
  c[v::timeTotal] = 0;
  global[v::symbolTargetTimer] = 0;
  global[v::symbolTargetTimerMax] = 10;
  global[v::symbolTargetImageIndex] = 0;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
