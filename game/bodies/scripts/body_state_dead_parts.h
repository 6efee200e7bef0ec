// The parts of the dead state's entry routine (body_state_dead.cpp): an
// NPC's death, and a player's (saved by a charm, revived at a checkpoint,
// or dying). Each runs on the dying body as self with the previous state.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/val.h"

namespace kv::game::bodies {

// The corpse, its senses, fire, follow slot, objectives, torch, the alert
// bookkeeping and, on a first death, the restoring charm for the players.
void NpcDeath(Ctx& c, const Val& previous);

enum class PlayerDeathEnd {
  kCommonTail,  // the death (or the fire charm's rescue) is counted
  kRevived,     // revived at a checkpoint: the routine ends at once
};
PlayerDeathEnd PlayerDeath(Ctx& c, const Val& previous);

}  // namespace kv::game::bodies
