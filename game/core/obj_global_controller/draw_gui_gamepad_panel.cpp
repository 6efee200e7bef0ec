// Section 13 of the controller's Draw GUI event: the row of gamepad icons
// at the lower right. It is considered when forced on, after a gamepad
// notice, under a title-screen menu or in a co-op game's pause menu, with
// the HUD on and neither the restart nor the language alarm counting; the
// options rows about one-handed play, jumping, slot reset, darkness, fire
// and the pad's touch pad hide it. The set-up leaves the row's draw state
// (right-aligned white main font) even where gamepads are not supported;
// where they are, it fixes the row's layout and the row follows.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_stages.h"

namespace kv::game::controller {
namespace {

namespace menu = enums::menu_id;

bool PanelWanted(Ctx& c) {
  const bool asked = truthy_int(c[v::drawControllers]) ||
                     (truthy_int(global[v::debugMessage]) && truthy_int(c[v::debugControllers])) ||
                     (c[gv::room] == rm::room_title && exists(c, obj::obj_menu_item)) ||
                     (truthy_int(c[v::coop]) && truthy_int(c[v::paused]) && truthy_int(c[v::menu]) &&
                      global[v::currentMenu] == menu::kPause && c[gv::room] != rm::room_title);
  return asked && truthy_int(global[v::drawGUI]) && c[bv::alarm][1] <= -1 && c[bv::alarm][2] <= -1;
}

// The options rows that speak of the pad itself keep the panel away.
bool RowHidesPanel(Ctx& c) {
  const Val menuId = global[v::currentMenu];
  const Val row = global[v::menuPosition];
  return (menuId == menu::kControlsOptions && (row == 5 || row == 6 || row == 7 || row == 8)) ||
         (menuId == menu::kVideoOptions && (row == 4 || row == 7)) ||
         (menuId == menu::kGameplayOptions && row == 5);
}

}  // namespace

Flow StageGamepadPanel(Ctx& c, DrawGuiLocals& l) {
  if (!PanelWanted(c) || RowHidesPanel(c)) return Flow::kContinue;
  bi::draw_set_halign(c, k::fa_right);
  bi::draw_set_valign(c, k::fa_top);
  bi::draw_set_font(c, global[v::fontMain]);
  bi::draw_set_colour(c, k::c_white);
  bi::draw_set_alpha(c, 1);
  if (!truthy(bi::gamepad_is_supported(c))) return Flow::kContinue;
  l.panelRight = l.guiWidth;
  l.panelCursorX = l.guiWidth;
  l.panelRowY = l.guiHeight - 64;
  l.panelSpacing = 32;
  l.panelSlot = 0;
  GAME_STUB(gamepad_slot_panel);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
