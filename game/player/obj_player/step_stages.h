// The stages of the player's step event (step.cpp runs them in order),
// each in its own file.
#pragma once
#include "game/core/api/ctx.h"

namespace kv::game::player {

// A player with the shrine-link ability relights the nearest destroyed
// shrine once within 128 units of it.
void StepShrineRelight(Ctx& c);

}  // namespace kv::game::player
