// F4 on the global controller: with Alt held the game ends; alone it
// switches between full screen and the window.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_global_controller, KeyPress, 115) {
  if (truthy(bi::keyboard_check(c, k::vk_alt))) {
    bi::game_end(c);
  } else {
    scr::scr_fullscreen(c, 1);
  }
}
