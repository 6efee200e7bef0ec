// Cutscene camera flags of the room being entered, the reset and quicksave
// holds, the save timers with their one-hour limits, the pause glow and
// embers, the confirm tooltip, the element-capture visibility check, the
// grass counts, gamepad reconnection and the checkpoint lock.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {

Flow StageCutsceneAndSaveTimers(Ctx& c, CreateLocals&) {
  // The opening room starts under cutscene control and keeps whatever
  // letterboxing it was left with.
  if (c[gv::room] == rm::room_village_start) {
    global[v::cameraCutscene] = 1;
    c[v::cameraCutscene] = 1;
  } else {
    c[v::cameraCutscene] = 0;
    global[v::cameraCutscene] = 0;
    global[v::forceLetterboxing] = 0;
    c[v::forceLetterboxing] = 0;
  }

  c[v::masterResetTimer] = 0;
  c[v::masterResetTimerMax] = 180;
  c[v::drawControllers] = 0;
  c[v::burnColourOverlayTimer] = 0.9;

  c[v::quicksaveHoldTimer] = 0;
  c[v::allowQuicksave] = 1;

  // The room speed is 60 by now, whatever the room was made with.
  c[v::timeSinceLastSave] = 0;
  c[v::timeSinceLastQuicksave] = 0;
  c[v::timeSinceLastQuicksaveTotal] = 0;
  c[v::timeSinceLastSaveMax] = c[gv::room_speed] * c[gv::room_speed] * c[gv::room_speed];
  c[v::timeSinceLastQuicksaveMax] = c[v::timeSinceLastSaveMax];
  c[v::timeSinceLastQuicksaveTotalMax] = c[v::timeSinceLastSaveMax];

  c[v::pauseGlowTimer] = 0;
  c[v::pauseGlowTimerMax] = 20;
  c[v::pauseGlowAlpha] = 0.9;
  c[v::pauseGlowAlphaDraw] = 0;
  c[v::pauseGlowAlphaRate] = 0.02;
  c[v::pauseEmberTimer] = 0;
  c[v::pauseEmberTimerMax] = 10;
  c[v::pauseEmberTimerMaxHigh] = 10;
  c[v::pauseEmberTimerMaxLow] = 5;
  c[v::confirmTooltipText] = "";

  // The first check comes one frame after the room starts.
  c[v::elementCaptureVisibilityTimerMax] = c[gv::room_speed];
  c[v::elementCaptureVisibilityTimer] = c[v::elementCaptureVisibilityTimerMax] - 1;

  c[v::visibleGrass] = 0;
  c[v::nonVisibleGrass] = 0;
  c[v::controllerReconnectInterrupt] = 0;
  c[v::listenForControllerReconnection] = 0;
  c[v::drawAdditionalPauseMenuItems] = 1;
  global[v::checkpointLock] = 2;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
