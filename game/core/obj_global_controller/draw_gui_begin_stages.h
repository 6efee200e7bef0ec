// The stages of the global controller's Draw GUI Begin event
// (draw_gui_begin.cpp), drawn under the HUD: the pause look with the menu
// backdrop, the abilities screen's backdrop and the developer's frame
// stepper. The menu-look strengths, the abilities screen's clocks and the
// stepper advance here, once per drawn frame, paused or not.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/flow.h"
#include "game/core/api/val.h"

namespace kv::game::controller {

struct DrawGuiBeginLocals {
  // The display controller's GUI size, read once at the start of the run.
  Val guiWidth, guiHeight, guiWidthHalf, guiHeightHalf;
  // A popup exists (outside the credits), and one that is not closing.
  bool popupPresent = false;
  bool popupShowing = false;
  // The menu look is wanted this frame: its strengths rise, else they fall.
  bool menuLookActive = false;
};

// The sepia (or grey) redraw of the frame, the menu background, the two
// strengths eased and the sepia tint with the screen vignette.
Flow StagePauseLook(Ctx& c, DrawGuiBeginLocals& l);

// While the abilities grid is open: the upgrade-symbol pulse, the cursor
// memory, the darkening light, the element counters, the row glows and
// bands.
Flow StageAbilitiesBackdrop(Ctx& c, DrawGuiBeginLocals& l);

// A running game with the stepper on is paused again after a counted run.
Flow StageFrameAdvance(Ctx& c, DrawGuiBeginLocals& l);

}  // namespace kv::game::controller
