// The stages of the global controller's Draw GUI event (draw_gui.cpp), the
// heads-up display drawn over the room and under every Draw GUI End. Each
// section draws on top of the ones before it, in GUI pixels, and none ends
// the event. The draw state (colour, alpha, blend mode, font, alignment)
// is handed from section to section as each one leaves it.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/flow.h"
#include "game/core/api/val.h"

namespace kv::game::controller {

// What the sections of one run share.
struct DrawGuiLocals {
  // The display controller's GUI size, read once at the start of the run.
  Val guiWidth, guiHeight, guiWidthHalf, guiHeightHalf;
  // The fade alpha of the fade to black and the fade in.
  Val fadeAlpha;
  // The per-enemy pass's on-screen test: with the flag set it reads each
  // NPC's stored inView, else it asks scr_inview with the margin negated.
  bool inViewFlag = false;
  Val inViewMargin = 0;
  // The gamepad panel's layout, set by its set-up for the slot row.
  Val panelRight, panelRowY, panelSpacing, panelCursorX, panelSlot;
};

// Sections 1 to 5: the room-entry cover or load screen, the load screen of
// a pending restart or language change, the fade to black and the fade in.
Flow StageRoomEntryCovers(Ctx& c, DrawGuiLocals& l);

// Section 6: each NPC's gauge or oxygen bar, awareness symbol, target
// markers and detection meter. The event runs it only after the room-entry
// phase, with the options on and nothing in front of the game.
Flow StageEnemyPass(Ctx& c, DrawGuiLocals& l);

// Sections 7 to 9: the upgrade and shard prompts, the speedrun timer and
// the build and frame-rate readout.
Flow StageUpgradePrompts(Ctx& c, DrawGuiLocals& l);
Flow StageSpeedrunTimer(Ctx& c, DrawGuiLocals& l);
Flow StageDebugReadout(Ctx& c, DrawGuiLocals& l);

// Section 10: the red vignettes of a hot, sizzling or burning player, then
// the gamepad controls screen.
Flow StageHeatVignettes(Ctx& c, DrawGuiLocals& l);

// Section 11: the flickering fire glow behind the pause menu, the score
// screen, the credits and the load screen.
Flow StagePauseGlow(Ctx& c, DrawGuiLocals& l);

// Section 12: the help text of the highlighted options row.
Flow StageOptionsHelpText(Ctx& c, DrawGuiLocals& l);

// Section 13: whether the row of gamepad icons shows this frame, its draw
// state and layout, then the row itself.
Flow StageGamepadPanel(Ctx& c, DrawGuiLocals& l);

}  // namespace kv::game::controller
