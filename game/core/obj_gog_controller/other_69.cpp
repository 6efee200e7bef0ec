// The store's asynchronous outcomes: sign-in and statistics loading. Events
// of other types (the first store's among them) change nothing.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_gog_controller, Other, 69) {
  Val type = bi::ds_map_find_value(c, c[bv::async_load], "event_type");
  if (type.kind() != kv::KIND_STRING) return;
  const std::string t = type.text();
  if (t == "gog_user_auth") {
    c[v::auth_state] = bi::ds_map_find_value(c, c[bv::async_load], "success");
  } else if (t == "gog_user_stats") {
    c[v::stats_state] = bi::ds_map_find_value(c, c[bv::async_load], "success");
  }
}
