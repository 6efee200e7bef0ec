// The fonts of each language: the pair (body, header) held by the text
// controller, made current as the globals fontMain and fontLarge; the line
// separation and vertical offset that all text drawing uses per font; a
// text-drawing instance's font fields; a width test; and a table of
// animation debug names.
#include <array>

#include "game/core/api/api.h"

using namespace kv::game;

// scr_text_get_local_fonts(languageIndex): [body font, header font] of the
// language (English's for an index outside 0 to 7).
GAME_SCRIPT(scr_text_get_local_fonts) {
  auto controller = inst(c, obj::obj_text_controller);
  Val fonts;
  switch (i32(args[0])) {
    case 1:
      fonts[0] = controller[v::font_cn];
      fonts[1] = controller[v::font_cn_header];
      break;
    case 2:
    case 4:
    case 5:
      fonts[0] = controller[v::font_eu];
      fonts[1] = controller[v::font_eu_header];
      break;
    case 3:
      fonts[0] = controller[v::font_ru];
      fonts[1] = controller[v::font_ru_header];
      break;
    case 6:
      fonts[0] = controller[v::font_jp];
      fonts[1] = controller[v::font_jp_header];
      break;
    case 7:
      fonts[0] = controller[v::font_ko];
      fonts[1] = controller[v::font_ko_header];
      break;
    default:
      fonts[0] = controller[v::font_en];
      fonts[1] = controller[v::font_en_header];
      break;
  }
  return fonts;
}

// scr_text_set_fonts(languageIndex): the language's pair becomes fontMain
// and fontLarge, and the controller (the caller) gets both separations,
// each at the main font's size.
GAME_SCRIPT(scr_text_set_fonts) {
  Val fonts = scr::scr_text_get_local_fonts(c, args[0]);
  global[v::fontMain] = fonts[0];
  global[v::fontLarge] = fonts[1];
  c[v::fontSeparationMain] =
      scr::scr_font_separation(c, global[v::fontMain], bi::font_get_size(c, global[v::fontMain]));
  c[v::fontSeparationLarge] =
      scr::scr_font_separation(c, global[v::fontLarge], bi::font_get_size(c, global[v::fontMain]));
  return 0;
}

// scr_font_separation(font, size): the line separation of the font drawn at
// the size; the current header font gets half as much again.
GAME_SCRIPT(scr_font_separation) {
  Val font = args[0];
  const double size = num(args[1]);
  const double k = std::ceil(12.0 / size);
  auto controller = inst(c, obj::obj_text_controller);
  double s;
  if (font == controller[v::font_en]) {
    s = size + size * 0.2;
  } else if (font == controller[v::font_eu]) {
    s = size + size * 1.5;
  } else if (font == controller[v::font_ru]) {
    s = size + size * 0.6;
  } else {
    s = size * k + size * 0.5;
  }
  if (font == global[v::fontLarge]) s *= 1.5;
  return s * 1.2;
}

// scr_font_offset([font]): pixels to add to the y of text drawn in the font
// (fontMain when none is given).
GAME_SCRIPT(scr_font_offset) {
  Val font = args.count() > 0 ? args[0] : Val(global[v::fontMain]);
  auto controller = inst(c, obj::obj_text_controller);
  if (font == controller[v::font_en]) return 2;
  if (font == controller[v::font_eu]) return 0;
  if (font == controller[v::font_cn]) return -1;
  if (font == controller[v::font_jp]) return -1;
  if (font == controller[v::font_ru]) return -2;
  return 0;
}

// scr_font_init(font): the caller's font, fontSize and separation.
GAME_SCRIPT(scr_font_init) {
  c[v::font] = args[0];
  c[v::fontSize] = bi::font_get_size(c, c[v::font]);
  c[v::separation] = scr::scr_font_separation(c, c[v::font], c[v::fontSize]);
  return 0;
}

// scr_text_constrain(text, maxWidth): 1 when the text is wider than maxWidth
// in the current draw font.
GAME_SCRIPT(scr_text_constrain) { return bi::string_width(c, args[0]) > args[1] ? 1 : 0; }

// scr_string_debug(index): the debug name of an animation index.
GAME_SCRIPT(scr_string_debug) {
  static constexpr std::array<const char*, 26> kNames = {
      "idle",  "idleElement", "walk",      "walkElement", "sprint",     "sprintElement", "jump",
      "jumpElement", "fall", "fallElement", "skid",       "skidElement", "climb",         "climbDown",
      "duck",  "crawl",       "duckDown",  "standUp",     "slide",      "slideToCrouch", "hang",
      "mantle", "death",      "thrownIdle", "thrownWalk", "thrownSprint"};
  const int32_t index = i32(args[0]);
  if (index < 0 || index >= static_cast<int32_t>(kNames.size())) return "DEFAULT";
  return kNames[static_cast<size_t>(index)];
}
