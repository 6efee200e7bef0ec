// scr_body_state_dead(previous state): the entry routine of the dead state,
// run each time a body enters it (a corpse may enter it again when a
// carrier lets go of it). A body that died while mantling is snapped to its
// mantling origin; an NPC and a player then have their own deaths
// (body_state_dead_npc.cpp, body_state_dead_player.cpp); every body but a
// player revived at a checkpoint counts the death, and an impaled body
// stops where it is.
#include "game/core/api/api.h"
#include "game/bodies/scripts/body_state_dead_parts.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;
using namespace kv::game::bodies;

GAME_SCRIPT(scr_body_state_dead) {
  const Val previous = args.get(0, 0);
  if (previous == body_state::kMantling) bi::move_snap(c, c[v::mantlingOriginX], c[v::mantlingOriginY]);
  if (truthy(c[v::npc])) {
    NpcDeath(c, previous);
  } else if (truthy(c[v::player])) {
    if (PlayerDeath(c, previous) == PlayerDeathEnd::kRevived) return 0;
  }
  ++c[v::deathCount];
  if (truthy(c[v::impaled])) {
    c[v::hsp] = 0;
    c[v::vsp] = 0;
    c[v::moveSpeed] = 0;
    c[v::moveSpeedIntended] = 0;
    c[v::hp] = 0;
  }
  return 0;
}
