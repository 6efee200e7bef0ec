// The global controller's Draw GUI event: the heads-up display, drawn over
// the room and every Draw GUI Begin and under every Draw GUI End, in GUI
// pixels (draw_gui_stages.h). The GUI size is read from the display
// controller once per run, so every section of one run uses the same size.
// The per-enemy pass waits for the end of the room-entry phase and runs
// only while the awareness symbols and the HUD are on and nothing (pause,
// menu, a readable's popup) is in front of the game.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_stages.h"
#include "game/ui/gui_size.h"

using namespace kv::game;
using namespace kv::game::controller;

namespace {

bool EnemyPassAllowed(Ctx& c) {
  return truthy_int(global[v::awarenessSymbols]) && !truthy(c[v::paused]) && !truthy(c[v::menu]) &&
         !truthy(c[v::readablePopupExists]) && exists(c, obj::obj_enemy) && truthy_int(global[v::drawGUI]) &&
         c[gv::room] != rm::room_cutscene_forest_end;
}

}  // namespace

GAME_EVENT(obj_global_controller, Draw, 64) {
  DrawGuiLocals l;
  const ui::GuiSize gui = ui::GuiSizeNow(c);
  l.guiWidth = gui.width;
  l.guiHeight = gui.height;
  l.guiWidthHalf = gui.widthHalf;
  l.guiHeightHalf = gui.heightHalf;

  GAME_STAGE(StageRoomEntryCovers, c, l);
  if (c[v::viewStartTimer] >= c[v::viewStartTimerMax]) {
    l.inViewFlag = false;
    l.inViewMargin = -8;
    if (EnemyPassAllowed(c)) GAME_STAGE(StageEnemyPass, c, l);
  }
  GAME_STAGE(StageUpgradePrompts, c, l);
  GAME_STAGE(StageSpeedrunTimer, c, l);
  GAME_STAGE(StageDebugReadout, c, l);
  GAME_STAGE(StageHeatVignettes, c, l);
  GAME_STAGE(StagePauseGlow, c, l);
  GAME_STAGE(StageOptionsHelpText, c, l);
  GAME_STAGE(StageGamepadPanel, c, l);
  GAME_STUB(pause_embers);
  GAME_STUB(cutscene_skip_prompt);
  GAME_STUB(objectives_panel_and_reload_thumbnail);
  GAME_STUB(game_saved_notice);
  GAME_STUB(debug_overlay);
}
