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

// A level the editor loaded to be played (global levelEditorLoadAndPlay)
// starts play mode: one obj_editor_play, and the request is cleared. Runs
// in the level room's first step, after the room's set-up has imported it.
Flow StageEditorPlayStart(Ctx& c, BeginStepLocals& l);

}  // namespace kv::game::controller
