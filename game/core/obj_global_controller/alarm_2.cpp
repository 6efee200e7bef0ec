// Alarm 2 of the global controller: the language chosen in the language
// menu (intendedLanguage) becomes the active one, is kept in the defaults
// file as a whole number, and the visible menu rows take its texts.
#include "game/core/api/api.h"
#include "game/core/settings/save_files.h"

using namespace kv::game;

GAME_EVENT(obj_global_controller, Alarm, 2) {
  scr::scr_language_change(c, c[v::intendedLanguage]);
  bi::ini_open(c, settings::DefaultsFileName(c));
  bi::ini_write_real(c, "options_gameplay", "language", bi::real(c, bi::string_format(c, global[v::language], 1, 0)));
  bi::ini_close(c);
  scr::scr_menu_button_lang_reassign(c);
}
