// The stages of a speech box's begin step, run in order by the event
// (begin_step.cpp): it follows its speaker, places itself on the GUI layer
// and ends itself when the speaker is gone or can no longer talk.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/flow.h"
#include "game/core/api/val.h"

namespace kv::game::speech_box {

// The box's free left and right edges on the GUI layer, this step.
struct BeginStepLocals {
  Val left, right;
};

// Nothing without a global controller; the copies of its state and the
// display's zoom and size; nothing more while the game is paused.
Flow StageGateAndCopies(Ctx& c, BeginStepLocals& l);
// The arrival pulse shrinks; the speaker is followed (colours, placement,
// screen edges, the height swap and the pointer), or the box ends itself
// when its speaker cannot talk.
Flow StageFollowSpeaker(Ctx& c, BeginStepLocals& l);
// The rectangle from the speaker's position, held inside the screen edges
// or moved under the speaker; whether the pointer may be drawn.
Flow StagePlacement(Ctx& c, BeginStepLocals& l);
// The life timer (the box shows from its first counted step) and whole
// pixels for its corners.
Flow StageLifeAndRounding(Ctx& c, BeginStepLocals& l);

}  // namespace kv::game::speech_box
