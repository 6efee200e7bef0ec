// The early tutorials' two wordings of a control, one for a gamepad and one
// for keyboard and mouse, chosen by each player's input device.
#include "game/core/api/api.h"

using namespace kv::game;

// scr_tutorial_text_coop(textGamepad, textKeyboard): a tutorial speech box
// over player 1 and, in co-op, over player 2, each only while that player
// has neither a tutorial box nor a control prompt.
GAME_SCRIPT(scr_tutorial_text_coop) {
  Val textGamepad = args[0];
  Val textKeyboard = args[1];
  Val player1Text = truthy(global[v::player1gamepad]) ? textGamepad : textKeyboard;
  Val player2Text;
  if (truthy(global[v::coop])) player2Text = truthy(global[v::player2gamepad]) ? textGamepad : textKeyboard;

  if (exists(c, global[v::player1]) && !exists(c, global[v::player1txt]) &&
      !exists(c, global[v::player1controlIcon])) {
    auto player = inst(c, global[v::player1]);
    scr::scr_text(c, player1Text, 1, player[bv::x], player[bv::bbox_bottom], global[v::player1], k::noone, 2);
  }
  if (truthy_int(global[v::coop]) && exists(c, global[v::player2]) && !exists(c, global[v::player2txt]) &&
      !exists(c, global[v::player2controlIcon])) {
    scr::scr_text(c, player2Text, 1, c[bv::x], c[bv::y], global[v::player2], k::noone, 2);
  }
  return 0;
}

// scr_tutorial_text(gamepadX, gamepadY, textGamepad, keyboardX, keyboardY,
// textKeyboard): draws player 1's wording in single-player (a draw-event
// helper).
GAME_SCRIPT(scr_tutorial_text) {
  if (truthy(global[v::coop])) return 0;
  if (exists(c, global[v::player1])) {
    if (truthy(global[v::player1gamepad])) {
      bi::draw_text(c, args[0], args[1], args[2]);
    } else {
      bi::draw_text(c, args[3], args[4], args[5]);
    }
  }
  return 0;
}
