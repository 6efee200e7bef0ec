// The stages of the global controller's Draw GUI End event
// (draw_gui_end.cpp), the last layer of its heads-up display, over every
// Draw GUI: the title's debug platform readout, the letterbox bars with the
// co-op device prompts, the menu key hints with the confirm tooltip, the
// failure overlay and the black frame around the GUI.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/flow.h"
#include "game/core/api/val.h"

namespace kv::game::controller {

struct DrawGuiEndLocals {
  // The display controller's GUI size, read once at the start of the run.
  Val guiWidth, guiHeight, guiWidthHalf, guiHeightHalf;
};

// The bars slide in while a cutscene camera runs, letterboxing is forced,
// the game is paused or a popup is open, and out otherwise; in a co-op
// pause menu the bottom bar names each player's input device.
Flow StageLetterbox(Ctx& c, DrawGuiEndLocals& l);

// The select and back hints at the top right of a menu one can go back
// from, and the confirmation menu's tooltip.
Flow StageMenuKeyHints(Ctx& c, DrawGuiEndLocals& l);

// A lost level: the dark red tint at once, after the death timer the zoom
// request, the pause of a failed objective and the failure text.
Flow StageFailureOverlay(Ctx& c, DrawGuiEndLocals& l);

}  // namespace kv::game::controller
