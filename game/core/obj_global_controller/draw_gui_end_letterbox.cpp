// The letterbox bars of the controller's Draw GUI End event. Drawn with
// the height the previous frame left, then eased half the remaining way
// (whole pixels, rounded up) towards 24 while a cutscene camera runs,
// letterboxing is forced, the game is paused or a popup is open (one that
// is closing does not count), and half the way back to 0 otherwise. A pause
// without a popup shows only the bottom bar. The HUD option and the
// letterboxing switch freeze the bars where they are. In a co-op pause
// menu the bottom bar then names each player's input device.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_end_stages.h"

namespace kv::game::controller {
namespace {

bool OnGamepad(Ctx& c, const Val& player) { return inst(c, player)[v::gamepad] > -1; }

void CoopDevicePrompts(Ctx& c, const DrawGuiEndLocals& l) {
  if (!(truthy_int(c[v::paused]) && truthy_int(c[v::menu]) && truthy_int(c[v::coop]))) return;
  bi::draw_set_font(c, global[v::fontMain]);
  bi::draw_set_colour(c, k::c_white);
  bi::draw_set_halign(c, k::fa_left);
  bi::draw_set_valign(c, k::fa_top);
  Val player1Prompt = "";
  Val player2Prompt = "";
  if (truthy(c[v::player1Exists])) {
    player1Prompt = OnGamepad(c, c[v::player1]) ? scr::lang(c, "uiPromptPlayer1Controller")
                                                : scr::lang(c, "uiPromptPlayer1Keyboard");
    if (truthy(c[v::player2Exists])) {
      player2Prompt = OnGamepad(c, c[v::player2]) ? scr::lang(c, "uiPromptPlayer2Controller")
                                                  : scr::lang(c, "uiPromptPlayer2Keyboard");
    }
  }
  bi::draw_text(c, l.guiWidthHalf - 385, l.guiHeight - c[v::letterboxingOffset] + 4,
                player1Prompt + "    " + player2Prompt);
}

}  // namespace

Flow StageLetterbox(Ctx& c, DrawGuiEndLocals& l) {
  if (!(truthy_int(global[v::letterboxing]) && truthy_int(global[v::drawGUI]))) return Flow::kContinue;
  const bool popupOpen = exists(c, obj::obj_popup) && !truthy(inst(c, obj::obj_popup)[v::destroy]);

  if (c[v::letterboxingOffset] > 0) {
    bi::draw_set_colour(c, k::c_black);
    bi::draw_set_alpha(c, 1);
    if (!(truthy_int(global[v::paused]) && !popupOpen)) {
      bi::draw_rectangle(c, 0, 0, l.guiWidth, c[v::letterboxingOffset], 0);
    }
    bi::draw_rectangle(c, 0, l.guiHeight, l.guiWidth, l.guiHeight - c[v::letterboxingOffset], 0);
  }

  if (truthy_int(global[v::cameraCutscene]) || truthy_int(global[v::forceLetterboxing]) ||
      truthy_int(global[v::paused]) || popupOpen) {
    if (c[v::letterboxingOffset] < global[v::letterboxingOffsetMax]) {
      c[v::letterboxingOffset] += bi::ceil(c, (global[v::letterboxingOffsetMax] - c[v::letterboxingOffset]) * 0.5);
    }
  } else if (c[v::letterboxingOffset] > 0) {
    c[v::letterboxingOffset] -= bi::ceil(c, c[v::letterboxingOffset] * 0.5);
  }

  CoopDevicePrompts(c, l);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
