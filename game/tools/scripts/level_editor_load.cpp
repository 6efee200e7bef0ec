// scr_level_editor_load(): opens the saved level named by self's `level`
// (the Play and Edit buttons of the level list) for playing or editing, as
// global levelEditor says. It reads the level's header, adds a room of the
// stored size (not persistent) holding the global controller, the player at
// the stored start, the edit-mode object when editing and the editor room's
// set-up object (which imports the level's objects when the room starts),
// and goes there at the end of the frame.
//
// A damaged file is refused before any room is added, with a message.
#include "game/core/api/api.h"
#include "game/tools/level_editor/level_file.h"

using namespace kv::game;
using namespace kv::game::level_editor;

GAME_SCRIPT(scr_level_editor_load) {
  const Val path = LevelFilePath(c, c[v::level]);
  if (const std::string problem = CheckLevelFile(c, path, LevelRead::kHeaderAndGrids); !problem.empty()) {
    ReportDamagedLevel(c, path, problem);
    return 0;
  }

  c[v::newRoom] = bi::room_add(c);
  bi::ini_open(c, path);
  const Val roomWidth = bi::ini_read_real(c, "room", "roomWidth", 1024);
  const Val roomHeight = bi::ini_read_real(c, "room", "roomHeight", 604);
  global[v::levelEditorPlayerX] = bi::ini_read_real(c, "player", "playerX", 0);
  global[v::levelEditorPlayerY] = bi::ini_read_real(c, "player", "playerY", 0);
  c[v::cleanFilename] = bi::string_replace_all(c, c[v::level], ".ini", "");
  global[v::levelEditorRoomName] = c[v::cleanFilename];
  bi::room_set_width(c, c[v::newRoom], roomWidth);
  bi::room_set_height(c, c[v::newRoom], roomHeight);
  bi::room_set_persistent(c, c[v::newRoom], false);

  bi::room_instance_add(c, c[v::newRoom], -100, -100, obj::obj_global_controller);
  global[v::player1] = bi::room_instance_add(c, c[v::newRoom], global[v::levelEditorPlayerX],
                                             global[v::levelEditorPlayerY], obj::obj_player);
  if (global[v::levelEditor] > 0.5) {
    bi::room_instance_add(c, c[v::newRoom], -132, -132, obj::obj_editor_edit);
    global[v::paused] = 1;
    global[v::levelEditor] = 1;
  } else {
    global[v::levelEditorLoadAndPlay] = 1;
  }
  bi::room_instance_add(c, c[v::newRoom], 128, 160, obj::obj_background_change_large);

  bi::ini_close(c);
  bi::room_goto(c, c[v::newRoom]);
  return 0;
}
