// The stages of the global controller's begin step, each in its own file,
// run in order by the event (begin_step.cpp). A stage that ends the event
// for this frame returns Flow::kExitEvent.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/flow.h"

namespace kv::game::controller {

// What the stages of one begin step share (nothing yet).
struct BeginStepLocals {};

// About every ten seconds: stranded fish back into water and one stuck
// enemy out of a wall; moving an enemy ends the event for this frame.
Flow StageStuckBodies(Ctx& c, BeginStepLocals& l);

}  // namespace kv::game::controller
