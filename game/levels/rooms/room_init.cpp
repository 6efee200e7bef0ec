// The start-up room, the first room of the game: it places the global
// controller and the persistent display, camera, music and stealth-outline
// controllers; its creation code runs the game's start-up and then adds the
// persistent text, input and store controllers, each only when none exists
// (the room is entered again after a profile change or a reset).
#include "game/core/api/api.h"

using namespace kv::game;

GAME_ROOM(room_init) {
  scr::scr_init(c);
  if (!exists(c, obj::obj_text_controller)) bi::instance_create(c, 0, 0, obj::obj_text_controller);
  if (!exists(c, obj::obj_input_controller)) bi::instance_create(c, 0, 0, obj::obj_input_controller);
  if (!exists(c, obj::obj_gog_controller)) bi::instance_create(c, 0, 0, obj::obj_gog_controller);
}
