// Between the level content and the speech boxes: a readable note's text,
// and whether the current speech box may be followed by the next line.
#include "game/core/api/api.h"

using namespace kv::game;

// scr_readable(roomName, key): the caller's text becomes the key's text in
// the current language (the room name is not read).
GAME_SCRIPT(scr_readable) {
  c[v::text] = scr::lang(c, args[1]);
  return 0;
}

// scr_text_free(): 1 when no speech box is showing in `txt`, or when it has
// been up until its interrupt time; else 0.
GAME_SCRIPT(scr_text_free) {
  if (!exists(c, global[v::txt])) return 1;
  auto box = inst(c, global[v::txt]);
  if (box[v::displayTimer] >= box[v::interruptTime]) return 1;
  return 0;
}
