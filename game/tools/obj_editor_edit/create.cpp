// Edit mode: the editor's flags on, the room back to its editing look.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_editor_edit, Create, 0) {
  global[v::levelEditor] = 1;
  global[v::paused] = 1;
  global[v::levelEditorMenu] = 1;
  scr::scr_level_editor_details_strip(c);
  bi::instance_destroy(c);
}
