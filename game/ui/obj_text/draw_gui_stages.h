// The stages of a speech box's GUI draw event (draw_gui.cpp). Layout 1 is
// the rounded bubble beside the speaker with its pointer and name tag,
// layout 0 the box at the bottom centre of the screen with a name tab,
// layout 2 the tutorial box.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/flow.h"
#include "game/core/api/val.h"

namespace kv::game::speech_box {

struct DrawGuiLocals {
  Val guiWidth, guiHeight, guiWidthHalf;
  int layout = -1;  // 0, 1, 2 or -1 (nothing)
};

// Nothing is drawn (and no draw state touched) while the game is paused, a
// menu or a readable's page is open, the GUI and the speech boxes are both
// off, the camera zooms, or a newer box may replace this one.
Flow StageGate(Ctx& c, DrawGuiLocals& l);
// Layout 1's frame: its rings and body, and the pointer to the speaker.
Flow StageBubbleFrame(Ctx& c, DrawGuiLocals& l);
// The speaker's name and the typed text in layout 1, and the whole box of
// layout 0.
Flow StageSpeakerText(Ctx& c, DrawGuiLocals& l);
// Layout 2: the tutorial box, framed in the player's colour in co-op.
Flow StageTutorialBox(Ctx& c, DrawGuiLocals& l);

}  // namespace kv::game::speech_box
