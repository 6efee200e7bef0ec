// The stages of the body step event (step.cpp): the hand-offs to swimming
// and mantling, the captured ally freed by fire, and (as they arrive) the
// temperature section, glow trail, drips, thrown-body arrival, collision
// sides, gauge offset, dead time, landing push-out and flood float. Each
// runs behind its own test in the event; none ends the event early.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/flow.h"

namespace kv::game::bodies::throwable {

// Every entity runs the swimming script every frame, in water or not.
Flow StageSwimmingHandOff(Ctx& c);
// A player or NPC entity (no element capture) runs the mantling script,
// which acts only for a player at a mantle ledge.
Flow StageMantlingHandOff(Ctx& c);
// A captured ally villager standing in an uncontained fire is freed, on
// think frames only.
Flow StageCapturedAllyFreedByFire(Ctx& c);

}  // namespace kv::game::bodies::throwable
