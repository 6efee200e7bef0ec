// The speaker's name and the typed text. Layout 1: a white name plate on the
// bubble's top-left corner (a tenth of the name left of the box's edge),
// then the text in the box's colours. Layout 0: the whole bottom box: its
// fill (at the draw alpha in force), a name tab left of it, and white text
// with a black outline. Names are outlined in the menus' highlight colour.
#include "game/core/api/api.h"
#include "game/core/api/number_kind.h"
#include "game/ui/obj_text/draw_gui_stages.h"

using namespace kv::game;

namespace kv::game::speech_box {

namespace {

// The outline of every speaker name (the menus' light grey while no menu
// controller exists).
Val NameOutline(Ctx& c) {
  if (!exists(c, obj::obj_controller_menu)) return bi::make_colour_rgb(c, 228, 228, 228);
  return inst(c, obj::obj_controller_menu)[v::outlineColourHighlighted];
}

}  // namespace

Flow StageSpeakerText(Ctx& c, DrawGuiLocals& l) {
  Val name = inst(c, c[v::speaker])[v::speakerName];
  const bool named = !number_equals(name, k::noone);

  if (l.layout == 1) {
    if (named) {
      Val w = bi::string_width(c, name);
      Val h = bi::string_height(c, name);
      bi::draw_set_alpha(c, 1);
      bi::draw_set_colour(c, k::c_white);
      bi::draw_rectangle(c, c[v::x1] - 4 - 0.1 * w, c[v::y1] - 7 - 4 - 0.5 * h, c[v::x1] + 4 + 0.9 * w,
                         c[v::y1] - 7 + 4 + 0.5 * h, false);
      bi::draw_set_colour(c, k::c_black);
      bi::draw_set_halign(c, k::fa_left);
      bi::draw_set_valign(c, k::fa_middle);
      scr::scr_draw_text_outline(c, c[v::x1] - 0.1 * w, c[v::y1] - 7, name, k::c_black, NameOutline(c), 1, 0);
    }
    bi::draw_set_alpha(c, 1);
    bi::draw_set_halign(c, k::fa_left);
    bi::draw_set_valign(c, k::fa_top);
    scr::scr_draw_text_outline(c, c[v::x1] + c[v::padding], c[v::y1] + c[v::padding], c[v::print],
                               c[v::textColour], c[v::shadowColour], 1, 0, 1, c[v::separation], c[v::maxLength]);
  }

  if (l.layout == 0) {
    Val left = l.guiWidthHalf - c[v::boxWidth] / 2;
    Val top = l.guiHeight - 64;
    Val grow = c[v::growthPadding];
    bi::draw_set_colour(c, c[v::boxColour]);
    bi::draw_set_font(c, c[v::font]);
    bi::draw_rectangle(c, left - grow, top - grow, l.guiWidthHalf + c[v::boxWidth] / 2 + grow,
                       top + c[v::boxHeight] + grow, false);
    bi::draw_set_alpha(c, 1);
    if (named) {
      Val w = bi::string_width(c, name);
      bi::draw_set_colour(c, k::c_white);
      bi::draw_rectangle(c, left - 4 - 1.15 * w, top, left - 4, top + c[v::boxHeight], false);
      bi::draw_set_colour(c, k::c_black);
      bi::draw_set_halign(c, k::fa_left);
      bi::draw_set_valign(c, k::fa_top);
      scr::scr_draw_text_outline(c, left - 1.15 * w, top + 6, name, k::c_black, NameOutline(c), 1, 0);
    }
    bi::draw_set_colour(c, k::c_white);
    bi::draw_set_halign(c, k::fa_left);
    bi::draw_set_valign(c, k::fa_top);
    scr::scr_draw_text_outline(c, left + c[v::padding], top + c[v::padding], c[v::print], k::c_white, k::c_black, 1, 0,
                               1, c[v::separation], c[v::maxLength]);
  }
  return Flow::kContinue;
}

Flow StageTutorialBox(Ctx& c, DrawGuiLocals& l) {
  if (l.layout != 2) return Flow::kContinue;
  bi::draw_set_colour(c, k::c_white);
  bi::draw_set_alpha(c, c[v::alpha]);
  bi::draw_set_font(c, c[v::font]);
  Val right = c[gv::view_xview][0] + c[gv::view_wview][0];
  Val bottom = c[gv::view_yview][0] + c[gv::view_hview][0];
  Val grow = c[v::growthPadding];
  Val gx1 = l.guiWidth - (right - c[v::x1]) - grow;
  Val gx2 = l.guiWidth - (right - c[v::x2]) + grow;
  Val gy1 = l.guiHeight - (bottom - c[v::y1]) - grow;
  Val gy2 = l.guiHeight - (bottom - c[v::y2]) + grow;
  const bool coop = truthy(global[v::coop]);
  const double playerColour = c[v::speaker] == global[v::player1] ? k::c_teal : k::c_purple;
  if (coop) {
    bi::draw_set_colour(c, playerColour);
    bi::draw_rectangle(c, gx1 - 1, gy1 - 1, gx2 + 1, gy2 + 1, false);
    bi::draw_set_colour(c, k::c_white);
  }
  bi::draw_rectangle(c, gx1, gy1, gx2, gy2, false);
  bi::draw_set_colour(c, coop ? playerColour : static_cast<double>(k::c_black));
  bi::draw_set_halign(c, k::fa_left);
  bi::draw_set_valign(c, k::fa_top);
  bi::draw_text_ext(c, l.guiWidth - (right - c[v::x1]) + c[v::padding],
                    l.guiHeight - (bottom - c[v::y1]) + c[v::padding] + scr::scr_font_offset(c), c[v::print],
                    c[v::separation], c[v::maxLength]);
  bi::draw_set_alpha(c, 1);
  return Flow::kContinue;
}

}  // namespace kv::game::speech_box
