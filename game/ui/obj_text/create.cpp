// A speech box's Create: the copies of the global controller's state, the
// zoom and GUI size with the screen edges the box keeps to, the placement
// flags, timers and typewriter state, a depth in front of the players and
// of every older box, the global someoneIsSpeaking, and the colours of each
// kind of speaker. The speech-box script writes the rest right after.
#include "game/core/api/api.h"
#include "game/ui/gui_size.h"

using namespace kv::game;

GAME_EVENT(obj_text, Create, 0) {
  scr::scr_tutorial_global_to_local_create(c);
  if (exists(c, obj::obj_display_controller)) {
    c[v::zoomFactor] = inst(c, obj::obj_display_controller)[v::viewZoom];
  } else {
    c[v::zoomFactor] = 1;
  }
  c[v::displayWidth] = ui::GuiWidth(c);
  c[v::displayHeight] = ui::GuiHeight(c);
  Val offset = global[v::singleScreenOffset];
  c[v::rightSideOfScreen] = c[v::displayWidth] - offset;
  c[v::leftSideOfScreen] = offset;
  c[v::topOfScreen] = offset;
  c[v::bottomOfScreen] = c[v::displayHeight] - offset;

  c[v::lockToRightSide] = 0;
  c[v::lockToLeftSide] = 0;
  c[v::lockToTop] = 0;
  c[v::lockToBottom] = 0;
  c[v::swapPlayerHeight] = 1;
  c[v::swappedHeight] = 0;
  c[v::keepHeightSwapped] = 0;
  c[v::drawTriangle] = 1;
  c[v::reallyDrawTriangle] = 1;
  c[v::pulseOnce] = 1;
  c[v::lifeTimer] = 0;
  c[v::lifeTimerMax] = 60;
  c[v::alpha] = 1;
  c[v::print] = "";
  c[v::timer] = 0;

  // In front of the players and of every older box; the player's object
  // depth stands in while no player exists.
  Val playerDepth = exists(c, obj::obj_player) ? Val(inst(c, obj::obj_player)[bv::depth])
                                               : bi::object_get_depth(c, obj::obj_player);
  c[bv::depth] = playerDepth - bi::instance_number(c, obj::obj_text) - 500;

  c[v::displayTimer] = 0;
  global[v::someoneIsSpeaking] = 1;
  c[v::wait] = 0;
  c[v::waitTimer] = 0;
  c[v::growthPadding] = 4;
  // The zoomed layout's offsets and size (the speech-box script replaces
  // the horizontal offset and the sizes right after).
  c[v::additionalZoomOffsetX] = 48;
  c[v::additionalZoomOffsetY] = 96;
  c[v::boxWidthZoomed] = 32;
  c[v::boxHeightZoomed] = 32;

  c[v::boxColourDefault] = 0;
  c[v::boxColourTutorial] = 16777215;
  c[v::textColourDefault] = 16777215;
  c[v::textColourTutorial] = 0;
  c[v::boxColourEnemy] = bi::make_colour_rgb(c, 168, 16, 16);
  c[v::boxColourAlly] = bi::make_colour_rgb(c, 70, 128, 200);
  c[v::boxColour] = c[v::boxColourDefault];
  c[v::textColour] = c[v::textColourDefault];
  c[v::borderColourDefault] = 16777215;
  c[v::borderColour] = c[v::borderColourDefault];
  c[v::shadowColourEnemy] = bi::make_colour_rgb(c, 78, 8, 8);
  c[v::shadowColourAlly] = bi::make_colour_rgb(c, 33, 59, 93);
  c[v::shadowColour] = 0;
}
