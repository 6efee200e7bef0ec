// The global controller's Draw GUI Begin event (draw_gui_begin_stages.h):
// the pause look and menu backdrop, the abilities screen's backdrop while
// the abilities grid is open with its side panel and no popup, then the
// frame stepper. The stepper is inert unless a developer sets frameSkip
// and starts a count (frameSkipAdvance above -1); nothing in the game does.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_begin_stages.h"
#include "game/ui/gui_size.h"

using namespace kv::game;
using namespace kv::game::controller;

namespace kv::game::controller {

Flow StageFrameAdvance(Ctx& c, DrawGuiBeginLocals&) {
  if (!truthy(c[v::paused]) && truthy_int(c[v::frameSkip]) && c[v::frameSkipAdvance] > -1) {
    if (c[v::frameSkipAdvance] < 1) {
      c[v::frameSkipAdvance] += 1;
    } else {
      c[v::frameSkipAdvance] = -1;
      c[v::paused] = 1;
      global[v::paused] = 1;
    }
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller

GAME_EVENT(obj_global_controller, Draw, 74) {
  DrawGuiBeginLocals l;
  const ui::GuiSize gui = ui::GuiSizeNow(c);
  l.guiWidth = gui.width;
  l.guiHeight = gui.height;
  l.guiWidthHalf = gui.widthHalf;
  l.guiHeightHalf = gui.heightHalf;

  GAME_STAGE(StagePauseLook, c, l);
  if (truthy_int(c[v::menu]) && global[v::currentMenu] == enums::menu_id::kAbilities && !l.popupPresent &&
      exists(c, obj::obj_menu_abilities_sidebar)) {
    GAME_STAGE(StageAbilitiesBackdrop, c, l);
  }
  GAME_STAGE(StageFrameAdvance, c, l);
}
