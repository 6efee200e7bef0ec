// Layout 1's frame: an outer ring in the border colour (two pixels wide in
// fullscreen), the body, an inner shade and an inner highlight, all rounded
// and grown by the arrival pulse; then the pointer under the box (over it
// when the box stands under its speaker), its tip at the speaker's x and
// its base kept inside the box.
#include "game/core/api/api.h"
#include "game/ui/obj_text/draw_gui_stages.h"

using namespace kv::game;

namespace kv::game::speech_box {

Flow StageBubbleFrame(Ctx& c, DrawGuiLocals& l) {
  if (l.layout != 1) return Flow::kContinue;
  const double b = truthy(global[v::fullscreen]) ? 2 : 1;
  Val grow = c[v::growthPadding];
  Val x1 = c[v::x1] - grow, y1 = c[v::y1] - grow, x2 = c[v::x2] + grow, y2 = c[v::y2] + grow;

  bi::draw_set_circle_precision(c, 8);
  bi::draw_set_font(c, c[v::font]);
  bi::draw_set_colour(c, c[v::borderColour]);
  bi::draw_set_alpha(c, 1);
  bi::draw_roundrect(c, x1 - b, y1 - b, x2 + b, y2 + b, false);
  bi::draw_set_colour(c, c[v::boxColour]);
  bi::draw_set_alpha(c, 1);
  bi::draw_roundrect(c, x1, y1, x2, y2, false);
  bi::draw_set_colour(c, k::c_black);
  bi::draw_set_alpha(c, 0.3);
  bi::draw_roundrect(c, x1 + 2, y1 + 2, x2 - 2, y2 - 2, false);
  bi::draw_set_colour(c, c[v::boxColour]);
  bi::draw_set_alpha(c, 0.75);
  bi::draw_roundrect(c, x1 + 4, y1 + 4, x2 - 4, y2 - 4, false);

  auto who = inst(c, c[v::speaker]);
  if ((truthy(who[v::player]) || truthy(who[v::inView])) && i32(c[v::drawTriangle]) >= 1 &&
      i32(c[v::reallyDrawTriangle]) >= 1) {
    const bool swapped = truthy(c[v::swappedHeight]);
    Val baseY = swapped ? c[v::y1] - grow : c[v::y1] + c[v::boxHeight] + grow;
    Val tipY = swapped ? c[v::y1] - 16 : c[v::y1] + c[v::boxHeight] + 16;
    Val x0 = c[v::displayWidth] - (c[gv::view_xview][0] + c[gv::view_wview][0] - c[v::speakerX]) * c[v::zoomFactor];
    Val left = x0 - 5, right = x0 + 5;
    if (left - 6 < c[v::x1]) {
      left = c[v::x1] + 6;
      right = left + 10;
    } else if (right + 6 > c[v::x2]) {
      right = c[v::x2] - 6;
      left = right - 10;
    }
    Val tipX = bi::clamp(c, x0, left + 5, right - 5);
    bi::draw_set_colour(c, c[v::borderColour]);
    bi::draw_set_alpha(c, 1);
    bi::draw_triangle(c, left - b, baseY, right + b, baseY, tipX, swapped ? tipY - 2 * b : tipY + 2 * b, false);
    bi::draw_set_colour(c, c[v::boxColour]);
    bi::draw_set_alpha(c, c[v::alpha]);
    bi::draw_triangle(c, left, baseY, right, baseY, tipX, tipY, false);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::speech_box
