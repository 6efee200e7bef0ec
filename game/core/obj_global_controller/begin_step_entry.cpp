// The opening of the controller's begin step, every frame: the frame
// length; the mute while the window has no focus; the controller's copies
// of the global options and states that game code reads through it (and
// player 1, which flows the other way); the existence flags; the client
// check, repeated on every frame of the title room. In the start-up room
// the copies are only reset, and the room-start counter is held at 0.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

// Muting on and the window unfocused: the first such frame keeps the
// master volume to restore, and the master volume is 0 until focus returns.
void FocusMute(Ctx& c) {
  if (truthy_int(global[v::muteWhenNotFocused]) && !truthy(bi::window_has_focus(c))) {
    if (global[v::masterVolume] > 0) global[v::focusVolume] = global[v::masterVolume];
    global[v::masterVolume] = 0;
  } else {
    global[v::masterVolume] = global[v::focusVolume];
  }
}

void ResetCopiesInStartupRoom(Ctx& c) {
  c[v::paused] = 0;
  c[v::menu] = 0;
  c[v::currentMenu] = -1;
  c[v::menuPosition] = -1;
  c[v::scoreScreen] = k::noone;
  c[v::scoreScreenExists] = 0;
  c[v::debug] = 0;
  c[v::releaseBuild] = global[v::releaseBuild];
  c[v::allowPlayerMovement] = global[v::allowPlayerMovement];
  c[v::allowMenu] = global[v::allowMenu];
  global[v::player1] = k::noone;
  c[v::coop] = global[v::coop];
  c[v::player1Exists] = 0;
  c[v::player2Exists] = 0;
  c[v::cameraObjectExists] = 0;
  c[v::viewStartTimer] = 0;
}

}  // namespace

Flow StageEntry(Ctx& c, BeginStepLocals&) {
  global[v::delta] = c[bv::delta_time] * 0.00006;
  if (c[gv::room] == rm::room_init) {
    ResetCopiesInStartupRoom(c);
    return Flow::kContinue;
  }
  FocusMute(c);

  c[v::paused] = global[v::paused];
  c[v::menu] = global[v::menu];
  c[v::currentMenu] = global[v::currentMenu];
  c[v::menuPosition] = global[v::menuPosition];
  c[v::scoreScreen] = global[v::scoreScreen];
  c[v::scoreScreenExists] = exists(c, obj::obj_score_screen) ? 1 : 0;
  c[v::debug] = global[v::debug];
  c[v::releaseBuild] = global[v::releaseBuild];
  c[v::allowPlayerMovement] = global[v::allowPlayerMovement];
  c[v::allowMenu] = global[v::allowMenu];
  c[v::cameraCutscene] = global[v::cameraCutscene];
  c[v::cold] = global[v::cold];
  global[v::player1] = c[v::player1];
  c[v::coop] = global[v::coop];
  c[v::player1Exists] = exists(c, c[v::player1]) ? 1 : 0;
  c[v::player2Exists] = exists(c, c[v::player2]) ? 1 : 0;
  c[v::cameraObjectExists] = exists(c, c[v::cameraObject]) ? 1 : 0;

  c[v::masterVolume] = global[v::masterVolume];
  c[v::musicVolume] = global[v::musicVolume] * global[v::musicVolumeVantrel];
  c[v::soundVolume] = global[v::soundVolume];
  c[v::voiceVolume] = global[v::voiceVolume];
  bi::audio_master_gain(c, c[v::masterVolume]);
  c[v::readablePopupExists] = exists(c, obj::obj_readable_popup) ? 1 : 0;

  if (c[gv::room] == rm::room_title) scr::scr_init_client_pc(c);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
