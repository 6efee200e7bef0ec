// The controller's working state, set in every room: the conversation
// characters and checkpoint flags cleared, the autosave, restart,
// interaction, upgrade-symbol, order, audio-group and skip timers, the
// player references, the list of objects whose animation rests while
// paused, and (outside the start-up room) the room's quicksave buffer.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {
namespace {

// While paused, the end step holds the animation of these objects on a
// whole frame.
void PauseList(Ctx& c) {
  const Val objects[] = {
      obj::obj_interactive,  obj::obj_element_capture, obj::obj_water_tile,        obj::obj_water_tile_front,
      obj::obj_wall,         obj::obj_decoration,      obj::obj_particle,          obj::obj_smoke,
      obj::obj_flammable_item, obj::obj_fish,          obj::obj_bird,              obj::obj_chicken_feather,
      obj::obj_fire_entity,  obj::obj_fire_vine,       obj::obj_chunk_basic,       obj::obj_leaf,
      obj::obj_bubble,       obj::obj_water_fountain,  obj::obj_lightning,         obj::obj_teslacoil,
      obj::obj_teslacoil_receiver, obj::obj_menhir_glow, obj::obj_snow_pile,
  };
  int i = 0;
  for (const Val& object : objects) c[v::pauseArray][i++] = object;
}

}  // namespace

Flow StageWorkingState(Ctx& c, CreateLocals&) {
  global[v::char1] = k::noone;
  global[v::char2] = k::noone;
  global[v::char3] = k::noone;
  global[v::char4] = k::noone;
  global[v::char5] = k::noone;
  global[v::char6] = k::noone;
  global[v::checkpointExists] = 0;
  global[v::quicksave_checkpointExists] = 0;

  c[v::quicksaveIsAutosave] = 1;
  c[v::autosaveTimerMax] = 20 * c[gv::room_speed];
  c[v::deadAllies] = 0;
  c[v::previousMenuHeight] = -1;
  c[v::previousMenuLength] = -1;

  PauseList(c);

  c[v::getPausedSpeedrunTime] = 1;
  c[v::pausedSpeedrunTime] = 0;
  c[v::timeSinceRestart] = 0;
  c[v::timeSinceRestartMax] = 60;
  c[v::interactiveCheckTimer] = 0;
  c[v::interactiveCheckTimerMax] = 20 * c[gv::room_speed];
  c[v::upgradePointFlashTimer] = 0;
  c[v::upgradePointFlashTimerMax] = 25;
  c[v::upgradeSymbolLight] = 1;
  c[v::upgradeSymbolTimer] = 0;
  c[v::upgradeSymbolTimerMax] = 60;
  c[v::upgradeSymbolScale] = 1;
  c[v::upgradeSymbolScaleDefault] = 1;
  c[v::upgradeSymbolScaleMax] = 1.4;
  c[v::upgradeSymbolScaleRate] = 0.025;
  c[v::orderTimer] = 0;
  c[v::orderTimerMax] = 120;
  c[v::previousCursor] = k::noone;
  c[v::audioGroupCheckTimer] = 0;
  c[v::audioGroupCheckTimerMax] = 5;

  // In a later room this overrides the copies of night and tutorialLevel
  // just taken; the room-start event copies them again.
  c[v::coop] = 0;
  c[v::player1] = k::noone;
  c[v::player2] = k::noone;
  c[v::player1Exists] = 0;
  c[v::player2Exists] = 0;
  c[v::cold] = 0;
  c[v::night] = 0;
  c[v::tutorialLevel] = 0;

  c[v::skipTimer] = 0;
  c[v::skipTimerMax] = 70;

  global[v::scoreScreen] = 0;
  c[v::scoreScreen] = global[v::scoreScreen];

  // The room-end event deletes it; the start-up room gets none.
  if (c[gv::room] != rm::room_init) c[v::quicksaveBuffer] = bi::buffer_create(c, 1024, k::buffer_grow, 1);
  c[v::quicksaved] = 0;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
