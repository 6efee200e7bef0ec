// The text controller's Create: the start language from the defaults file
// (English without one), the font pair of each language family, the empty
// dialogue tables, the table of language names (the name of language c
// written in language r at [r, c]; row 0 holds the column keys of the
// language file), no text map yet, then the start language applied, the
// menus' layout limits and the first loading-screen tip.
#include <array>

#include "game/core/api/api.h"
#include "game/core/settings/save_files.h"

using namespace kv::game;

namespace {

constexpr int kLanguages = 8;

// [display language][named language], UTF-8. The Russian name of English
// begins with the Latin capital A.
constexpr std::array<std::array<const char*, kLanguages>, kLanguages> kNames = {{
    {"English", "Chinese", "German", "Russian", "Spanish", "French", "Japanese", "Korean"},
    {"英文", "中文", "德文", "俄文", "西班牙文", "法文", "日文", "韩文"},
    {"Englisch", "Chinesisch", "Deutsch", "Russisch", "Spanisch", "Französisch", "Japanisch", "Koreanisch"},
    {"Aнглийский", "Китайский", "Немецкий", "Русский", "Испанский", "Французский", "Японский", "Корейский"},
    {"Inglés", "Chino", "Alemán", "Ruso", "Español", "Francés", "Japonés", "Coreano"},
    {"Anglais", "Chinois", "Allemand", "Russe", "Espagnol", "Français", "Japonais", "Coréen"},
    {"英語", "中国語", "ドイツ語", "ロシア語", "スペイン語", "フランス語", "日本語", "韓国語"},
    {"영어", "중국말", "독일 사람", "러시아인", "스페인의", "프랑스 국민", "일본어", "한국어"},
}};

}  // namespace

GAME_EVENT(obj_text_controller, Create, 0) {
  bi::ini_open(c, settings::DefaultsFileName(c));
  if (truthy(bi::ini_key_exists(c, "options_gameplay", "language"))) {
    global[v::language] = bi::ini_read_real(c, "options_gameplay", "language", 0);
  } else {
    global[v::language] = 0;
  }
  bi::ini_close(c);

  c[v::font_en] = fnt::font_m6x11_12;
  c[v::font_en_header] = fnt::font_m6x11_24;
  c[v::font_eu] = fnt::font_pixel_chicago_12;
  c[v::font_eu_header] = fnt::font_pixel_chicago_24;
  c[v::font_cn] = fnt::font_cn_12;
  c[v::font_cn_header] = fnt::font_cn_24;
  c[v::font_jp] = fnt::font_jp_12;
  c[v::font_jp_header] = fnt::font_jp_24;
  c[v::font_ru] = fnt::font_ru_12;
  c[v::font_ru_header] = fnt::font_ru_24;
  c[v::font_ko] = fnt::font_ko_9;
  c[v::font_ko_header] = fnt::font_ko_18;

  c[v::bark][0] = "";
  c[v::chat][0] = "";
  c[v::toneBark][0] = k::noone;
  c[v::toneChat][0] = k::noone;
  c[v::availableChatTypes][0] = 0;

  for (int r = 0; r < kLanguages; ++r) {
    for (int col = 0; col < kLanguages; ++col) {
      c[v::language].at(r, col) = kNames[static_cast<size_t>(r)][static_cast<size_t>(col)];
    }
  }
  c[v::map_local_common] = k::noone;
  scr::scr_language_change(c, global[v::language]);

  c[v::maxWidthConfirmTooltip] = 280;
  c[v::maxWidthOptionsDescription] = 810;
  c[v::optionsMenuHeightCutoff] = 20;
  global[v::currentTip] = scr::lang(c, "generalTip10");
  global[v::currentTipNumber] = 10;
}
