// The status panel (shown only when the instance is made visible and the
// global controller's debug flag is on): the user's picture and two lines.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

// A number within the comparison tolerance of `target`; other kinds never are.
bool Equals(const Val& value, double target) { return value.is_number() && value == Val(target); }

}  // namespace

GAME_EVENT(obj_gog_controller, Draw, 0) {
  Val debug = inst(c, obj::obj_global_controller)[v::debug];
  if (!debug.is_number() || !truthy(debug)) return;
  bi::draw_set_font(c, global[v::fontMain].i32());
  bi::draw_set_colour(c, 0xFFFFFF);
  Val avatar = c[v::avatar_sprite];
  if (!Equals(avatar, -1)) {
    bi::draw_sprite(c, avatar.i32(), 0, 5, c[gv::room_height] - bi::sprite_get_height(c, avatar) - 5);
  }
  bi::draw_set_halign(c, 0);
  std::string text;
  Val auth = c[v::auth_state];
  text += Equals(auth, 1) ? "Logged in#" : Equals(auth, 0) ? "Failed to login#" : "Logging in...#";
  Val stats = c[v::stats_state];
  text += Equals(stats, 1) ? "Stats ready#" : Equals(stats, 0) ? "Stats failed#" : "Getting stats...#";
  bi::draw_text(c, 48, 200, text);
}
