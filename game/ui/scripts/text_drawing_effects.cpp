// Two drawing helpers for draw events: text with a one-colour outline or a
// drop shadow (plain, wrapped or squeezed to a width), and text drawn letter
// by letter along a path. Both use the font, alpha and alignment in force.
#include "game/core/api/api.h"

using namespace kv::game;

// scr_draw_text_outline(x, y, text [, colour [, outlineColour [, offset
// [, style [, extended, separation, width [, fit]]]]]]): seven copies in the
// outline colour around the text (style 1: one copy down and right), then
// the text; the drawing colour is left at the text colour.
GAME_SCRIPT(scr_draw_text_outline) {
  const int n = args.count();
  Val x = bi::floor(c, args[0]);
  Val y = bi::floor(c, args[1]);
  Val text = args[2];
  Val colour = n > 3 ? args[3] : Val(16777215);
  Val outline = n > 4 ? args[4] : Val(0);
  Val offset = n > 5 ? args[5] : Val(1);
  Val style = n > 6 ? args[6] : Val(0);
  Val extended = n > 7 ? args[7] : Val(0);
  Val separation = n > 8 ? args[8] : Val(-4);
  Val width = n > 9 ? args[9] : Val(-4);
  Val fit = n > 10 ? args[10] : Val(0);
  Val scale = 1;
  Val fittedWidth = 1;

  bi::draw_set_colour(c, outline);
  if (truthy(fit)) {
    // Squeezed only when wider than the width (so never for an empty text).
    Val w0 = bi::string_width(c, text);
    if (w0 > width) {
      scale = width / w0;
      fittedWidth = width * (w0 / width + 0.1);
    }
    if (!(w0 > width) || scale >= 1) fit = 0;
  }
  const bool plain = i32(extended) < 1 && i32(fit) < 1;
  const bool fitted = !plain && truthy(fit);
  auto draw = [&](const Val& px, const Val& py) {
    if (plain) {
      bi::draw_text(c, px, py, text);
    } else if (fitted) {
      bi::draw_text_ext_transformed(c, px, py, text, separation, fittedWidth, scale, 1, 0);
    } else {
      bi::draw_text_ext(c, px, py, text, separation, width);
    }
  };
  if (style == 1) {
    draw(x + offset, y + offset);
  } else {
    const int d = plain ? 1 : 0;
    draw(x, y + offset);
    draw(x, y - offset);
    draw(x + offset, y);
    draw(x - offset, y);
    draw(x, y + offset + 1);
    draw(x + offset, y + offset + d);
    draw(x - offset, y + offset + d);
  }
  bi::draw_set_colour(c, colour);
  draw(x, y);
  return 0;
}

// scr_draw_text_curve(path, text): each letter at its place along the path,
// turned towards the place two letters on.
GAME_SCRIPT(scr_draw_text_curve) {
  Val path = args[0];
  Val s = (is_string(args[1]) ? args[1] : Val("")) + " ";
  const int32_t n = i32(bi::string_length(c, s));
  const double step = 1.0 / (n - 1);
  for (int32_t i = 1; i < n; ++i) {
    Val px = bi::path_get_x(c, path, (i - 1) * step);
    Val py = bi::path_get_y(c, path, (i - 1) * step);
    Val angle = bi::point_direction(c, px, py, bi::path_get_x(c, path, (i + 1) * step),
                                    bi::path_get_y(c, path, (i + 1) * step));
    bi::draw_text_transformed(c, px, py, bi::string_char_at(c, s, i), 1, 1, angle);
  }
  return 0;
}
