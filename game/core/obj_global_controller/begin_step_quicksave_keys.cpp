// The quicksave and quickload keys, for the manual save mode (the
// controller's quicksaveIsAutosave false; the controller starts in the
// autosave mode, where this section does nothing). Where a quicksave is
// allowed now, player 1 is present and the room may be saved in, player 1's
// quicksave request (its key_quicksave, or else the release of its controls
// key) saves the level into the quicksave slot while no enemy has detected
// or noticed the player: an open pause menu is closed first, the snapshot is
// taken as player 1, the thumbnail sprite is made anew from the top-left
// GUI-sized part of the last frame (the old one deleted first), a popup
// confirms and the input is cleared. Detected, or noticed, the request is
// refused with its popup and nothing else changes. Without a save request,
// player 1's key_quickload rebuilds the level from the quicksave slot, when
// one is held, after resuming play and closing the menus; when player 1's
// instance is gone every player is rebuilt.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

enum PopupKind { kQuicksaved = 9, kRefusedDetected = 10, kRefusedSuspicious = 11 };

void Popup(Ctx& c, const Val& player, const char* key, double offsetY, PopupKind kind) {
  scr::scr_text_popup(c, player, scr::lang(c, key), offsetY, 1, static_cast<double>(kind));
}

void ClosePauseMenu(Ctx& c) {
  scr::scr_pause(c);
  global[v::menu] = 0;
  c[v::menu] = 0;
  global[v::menuPosition] = -1;
  if (exists(c, obj::obj_menu_item)) inst(c, obj::obj_menu_item)[v::destroy] = 1;
  scr::scr_destroy(c, obj::obj_menu_item_upgrade);
  scr::scr_destroy(c, obj::obj_score_screen);
}

void MakeThumbnail(Ctx& c) {
  if (truthy(bi::sprite_exists(c, global[v::quicksaveThumbnail]))) bi::sprite_delete(c, global[v::quicksaveThumbnail]);
  const auto display = inst(c, obj::obj_display_controller);
  global[v::quicksaveThumbnail] =
      bi::sprite_create_from_surface(c, c[gv::application_surface], 0, 0, display[v::guiWidth], display[v::guiHeight],
                                     0, 0, display[v::guiWidthHalf], display[v::guiHeightHalf]);
}

void Quicksave(Ctx& c, const Val& player) {
  if (!truthy(c[v::detected]) && truthy_int(c[v::incognito])) {
    if (truthy_int(c[v::paused]) && truthy_int(c[v::menu])) ClosePauseMenu(c);
    global[v::quicksaveExists] = 1;
    for (With w(c, player); w.next();) scr::scr_checkpoint(c, 0);  // the quicksave slot
    c[v::quicksaveHoldTimer] = 0;
    MakeThumbnail(c);
    Popup(c, player, "boxPopupQuicksaved", -32, kQuicksaved);
    bi::io_clear(c);
  } else if (truthy(c[v::detected])) {
    Popup(c, player, "boxPopupQuicksaveDetected", -64, kRefusedDetected);
  } else if (!truthy(c[v::incognito])) {
    Popup(c, player, "boxPopupQuicksaveSuspicious", -64, kRefusedSuspicious);
  }
}

// Self: a player to rebuild the level around.
void RestartAsPlayer(Ctx& c) {
  scr::scr_restart(c, 0);  // the quicksave slot
  c[v::jumping] = 0;
  c[v::hsp] = 0;
  c[v::vsp] = 0;
}

void Quickload(Ctx& c, const Val& player) {
  if (exists(c, obj::obj_global_controller)) inst(c, obj::obj_global_controller)[v::pauseResume] = 1;
  if (truthy(c[v::paused])) scr::scr_pause(c);
  global[v::menu] = 0;
  c[v::menu] = 0;
  scr::scr_destroy(c, obj::obj_score_screen);
  scr::scr_destroy(c, obj::obj_menu_item);
  if (exists(c, player)) {
    for (With w(c, player); w.next();) RestartAsPlayer(c);
  } else if (exists(c, obj::obj_player)) {
    for (With w(c, obj::obj_player); w.next();) RestartAsPlayer(c);
  }
}

}  // namespace

Flow StageQuicksaveKeys(Ctx& c, BeginStepLocals&) {
  if (truthy(c[v::quicksaveIsAutosave]) || !truthy(scr::scr_quicksave_check(c)) ||
      !truthy_int(c[v::player1Exists]) || !(scr::scr_dont_save_here(c) == 0)) {
    return Flow::kContinue;
  }
  const Val player = c[v::player1];
  if (truthy(inst(c, player)[v::key_quicksave]) || truthy(inst(c, player)[v::key_controls_released])) {
    Quicksave(c, player);
  } else if (truthy(inst(c, player)[v::key_quickload]) && truthy_int(global[v::quicksaveExists])) {
    Quickload(c, player);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
