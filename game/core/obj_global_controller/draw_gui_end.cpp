// The global controller's Draw GUI End event (draw_gui_end_stages.h), in
// GUI pixels over the whole HUD: in the title with the debug switch, the
// detected controller platforms and whether their icons are detected; the
// letterbox bars; the menu key hints; the failure overlay; then, every
// frame, four black bars reaching a GUI width beyond each edge of the GUI,
// so that nothing drawn outside the GUI rectangle shows.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/draw_gui_end_stages.h"
#include "game/ui/gui_size.h"

using namespace kv::game;
using namespace kv::game::controller;

GAME_EVENT(obj_global_controller, Draw, 75) {
  DrawGuiEndLocals l;
  const ui::GuiSize gui = ui::GuiSizeNow(c);
  l.guiWidth = gui.width;
  l.guiHeight = gui.height;
  l.guiWidthHalf = gui.widthHalf;
  l.guiHeightHalf = gui.heightHalf;

  if (c[gv::room] == rm::room_title && truthy_int(global[v::debug])) {
    scr::scr_draw_text_outline(c, 32, 32,
                               bi::string(c, global[v::player1ControllerPlatform]) + " " +
                                   bi::string(c, global[v::player2ControllerPlatform]) + "#" +
                                   bi::string(c, global[v::player1AutoDetectIcons]) + " " +
                                   bi::string(c, global[v::player2AutoDetectIcons]));
  }
  GAME_STAGE(StageLetterbox, c, l);
  GAME_STAGE(StageMenuKeyHints, c, l);
  GAME_STAGE(StageFailureOverlay, c, l);

  const Val w = l.guiWidth;
  const Val h = l.guiHeight;
  bi::draw_set_colour(c, k::c_black);
  bi::draw_set_alpha(c, 1);
  bi::draw_rectangle(c, 0 - w, -1, 2 * w, 0 - w, 0);
  bi::draw_rectangle(c, 0 - w, h + 1, 2 * w, h + w, 0);
  bi::draw_rectangle(c, -1, 0 - w, 0 - w, h + w, 0);
  bi::draw_rectangle(c, w + 1, 0 - w, 2 * w, h + w, 0);
  bi::draw_set_colour(c, k::c_white);
}
