// Section 12 of the controller's Draw GUI event: while an options menu is
// open (in a pause, or in the title or the map), the help text of its
// highlighted row at the lower left, outlined and wrapped at the width the
// text controller gives. An empty text draws nothing and leaves the draw
// state alone.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_stages.h"

namespace kv::game::controller {

Flow StageOptionsHelpText(Ctx& c, DrawGuiLocals& l) {
  if (!(truthy_int(c[v::menu]) &&
        (truthy_int(c[v::paused]) || c[gv::room] == rm::room_title || c[gv::room] == rm::room_map))) {
    return Flow::kContinue;
  }
  const Val text = scr::scr_menu_options_text(c);
  if (text == "") return Flow::kContinue;
  const Val x = 95;
  const Val y = l.guiHeight - 72;
  const Val width = inst(c, obj::obj_text_controller)[v::maxWidthOptionsDescription];
  const Val font = global[v::fontMain];
  bi::draw_set_halign(c, k::fa_left);
  bi::draw_set_valign(c, k::fa_top);
  bi::draw_set_font(c, font);
  bi::draw_set_alpha(c, 1);
  scr::scr_draw_text_outline(c, x, y, text, k::c_white, k::c_black, 1, 0, 1,
                             scr::scr_font_separation(c, font, bi::font_get_size(c, font)), width);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
