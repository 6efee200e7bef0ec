// Starts the second store with the client credentials and logs a failed
// start; then the controller's variables get their initial values.
#include "game/core/api/api.h"
#include "game/core/obj_gog_controller/credentials.h"

using namespace kv::game;

GAME_EVENT(obj_gog_controller, Create, 0) {
  Val started = bi::gog_init(c, gog::ClientId(), gog::ClientSecret());
  if (!truthy(started)) {
    std::string line = "Failed to initialize GOG: ";
    Val reason = bi::gog_get_error_text(c);
    if (reason.kind() == kv::KIND_STRING) line += reason.text();
    bi::show_debug_message(c, line);
  }
  c[v::leaderboard_count] = 0;
  c[v::leaderboard_caption] = "";
  c[v::leaderboard_name] = Val();
  c[v::leaderboard_rank] = Val();
  c[v::leaderboard_score] = Val();
  c[v::leaderboard_intent] = 0;
  c[v::auth_state] = -1;
  c[v::stats_state] = -1;
  c[v::avatar_request] = -1;
  c[v::avatar_sprite] = -1;
}
