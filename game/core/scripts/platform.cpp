// The store client the game runs under (global clientPC: 0 Steam, 1 GOG
// Galaxy, 2 none), decided from the live state of both stores on the PC
// platform (5); and the start-up scripts that have nothing to do.
#include "game/core/api/api.h"

using namespace kv::game;

// Steam wins when both stores are ready. The value is not written back to
// the profile file.
GAME_SCRIPT(scr_init_client_pc) {
  if (global[v::platform] == 5) {
    if (truthy(bi::steam_initialised(c)) && truthy(bi::steam_stats_ready(c))) {
      global[v::clientPC] = 0;
    } else if (truthy(bi::gog_is_user_logged_on(c)) && truthy(bi::gog_stats_ready(c))) {
      global[v::clientPC] = 1;
    } else {
      global[v::clientPC] = 2;
    }
  } else {
    global[v::clientPC] = 2;
  }
  return 0;
}

// Start-up steps with no effect in this game.
GAME_SCRIPT(scr_init_options_enums) { return 0; }
GAME_SCRIPT(scr_init_button_enum) { return 0; }
GAME_SCRIPT(scr_init_colours) { return 0; }
GAME_SCRIPT(scr_init_options) { return 0; }
GAME_SCRIPT(scr_init_profile_specific_options) { return 0; }
