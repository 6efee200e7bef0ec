// The menu key hints of the controller's Draw GUI End event: in a menu one
// can go back from (a previous menu, or the pause menu), a row at the top
// right with the select and back labels in black boxes, each beside its
// key: player 1's gamepad buttons when its pad is connected, else the back
// key's name on a white key cap and the PC select icon. The confirmation
// menu also shows its tooltip above the GUI centre. Nothing shows while the
// restart or language alarm counts.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_end_stages.h"

namespace kv::game::controller {
namespace {

void ConfirmTooltip(Ctx& c, const DrawGuiEndLocals& l) {
  auto text = inst(c, obj::obj_text_controller);
  bi::draw_set_halign(c, k::fa_center);
  bi::draw_set_valign(c, k::fa_bottom);
  bi::draw_set_colour(c, k::c_black);
  scr::scr_draw_text_outline(c, l.guiWidthHalf, l.guiHeightHalf - 32, c[v::confirmTooltipText], k::c_white,
                             k::c_black, 1, 0, 1, text[v::fontSeparationMain] * 1.2, text[v::maxWidthConfirmTooltip]);
  scr::scr_draw_reset(c);
}

}  // namespace

Flow StageMenuKeyHints(Ctx& c, DrawGuiEndLocals& l) {
  if (!(truthy_int(c[v::menu]) && truthy_int(c[v::drawAdditionalPauseMenuItems]) &&
        (global[v::previousMenu] > -1 || global[v::currentMenu] == enums::menu_id::kPause) &&
        c[bv::alarm][1] <= -1 && c[bv::alarm][2] <= -1)) {
    return Flow::kContinue;
  }
  const Val player1 = c[v::player1];
  const bool gamepadIcons = exists(c, player1) && inst(c, player1)[v::gamepad] > -1 &&
                            truthy_int(bi::gamepad_is_connected(c, inst(c, player1)[v::gamepad]));
  bi::draw_set_font(c, global[v::fontMain]);
  if (global[v::currentMenu] == enums::menu_id::kConfirm) ConfirmTooltip(c, l);

  auto text = inst(c, obj::obj_text_controller);
  const Val selectLabel = text[v::commonInterfaceSelect];
  const Val backLabel = text[v::commonInterfaceBack];
  const Val hintY = 32;
  const Val hintHalfHeight = 8;
  const Val hintGap = 8;
  const Val backKeyWidth = gamepadIcons ? Val(48) : 2 * hintGap + 2 * bi::string_width(c, backLabel) - 13;
  const Val hintRight = l.guiWidthHalf + 385;
  const Val backLabelLeft = hintRight - bi::string_width(c, backLabel) - hintGap;
  const Val selectLabelRight = backLabelLeft - backKeyWidth;
  const Val selectLabelLeft = selectLabelRight - bi::string_width(c, selectLabel) - hintGap;
  const Val backKeyRight = backLabelLeft - hintGap;
  const Val backKeyLeft = backKeyRight - bi::string_width(c, c[v::stringBackKey]) - hintGap;
  const Val labelY = hintY + scr::scr_font_offset(c);
  const Val top = hintY - hintHalfHeight;
  const Val bottom = hintY + hintHalfHeight;

  bi::draw_set_colour(c, k::c_black);
  bi::draw_rectangle(c, backLabelLeft, top, hintRight, bottom, 0);
  bi::draw_rectangle(c, selectLabelLeft, top, selectLabelRight, bottom, 0);
  if (!gamepadIcons) {
    bi::draw_set_colour(c, k::c_white);
    bi::draw_rectangle(c, backKeyLeft, top, backKeyRight, bottom, 0);
  }
  bi::draw_set_colour(c, k::c_white);
  bi::draw_set_halign(c, k::fa_right);
  bi::draw_set_valign(c, k::fa_middle);
  bi::draw_text(c, hintRight - hintGap * 0.5, labelY, backLabel);
  if (gamepadIcons) {
    scr::scr_draw_sprite_outline(c, global[v::player1ControllerIcons], scr::scr_one_handed_control_icon(c, 8, player1),
                                 backLabelLeft - 16, hintY, k::c_white, 1);
  } else {
    bi::draw_set_colour(c, k::c_black);
    bi::draw_text(c, backKeyRight - hintGap * 0.5, labelY, c[v::stringBackKey]);
  }
  bi::draw_set_colour(c, k::c_white);
  bi::draw_text(c, selectLabelRight - hintGap * 0.5, labelY, selectLabel);
  if (gamepadIcons) {
    scr::scr_draw_sprite_outline(c, global[v::player1ControllerIcons], scr::scr_one_handed_control_icon(c, 7, player1),
                                 selectLabelLeft - 16, hintY, k::c_white, 1);
  } else {
    scr::scr_draw_sprite_outline(c, spr::spr_control_icon_pc, 1, selectLabelLeft - 16, hintY + 1, k::c_white, 1);
  }
  bi::draw_set_colour(c, k::c_white);
  bi::draw_set_halign(c, k::fa_left);
  bi::draw_set_valign(c, k::fa_top);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
