// The mouse cursor and the menus' mouse sample, a stage of the controller's
// begin step after the snow drift, every frame. In a menu or paused the
// mouse position is sampled once every mousePreviousTimerMax + 1 such frames
// (the menu rows compare the mouse with it) and a menu forces the grey
// cursor. In play the cursor is hidden (noone) while player 1 uses a gamepad
// or aims; in co-op while both use gamepads or the mouse player of a mixed
// pair aims. A hidden cursor comes back as the grey cursor when a mouse
// player is not aiming and the interface is drawn; any other cursor sprite
// is never replaced by the show rule. Flags joined with others are tested
// as whole numbers, a flag alone or negated and the aim by the plain test.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

void Hide(Ctx& c) { c[gv::cursor_sprite] = k::noone; }

// A hidden cursor comes back while the interface is drawn.
void Restore(Ctx& c) {
  if (c[gv::cursor_sprite] == k::noone && truthy_int(global[v::drawGUI])) {
    c[gv::cursor_sprite] = spr::spr_cursor_grey_default;
  }
}

void MenuOrPause(Ctx& c) {
  if (c[v::mousePreviousTimer] < c[v::mousePreviousTimerMax]) {
    c[v::mousePreviousTimer] += 1;
  } else {
    c[v::mouseXPrevious] = c[gv::mouse_x];
    c[v::mouseYPrevious] = c[gv::mouse_y];
    c[v::mousePreviousTimer] = 0;
  }
  if (truthy_int(c[v::menu]) && c[gv::cursor_sprite] != spr::spr_cursor_grey_default) {
    c[gv::cursor_sprite] = spr::spr_cursor_grey_default;
  }
}

void SinglePlayer(Ctx& c) {
  const Val pad1 = global[v::player1gamepad];
  const Val aim1 = inst(c, c[v::player1])[v::aiming];
  if (truthy_int(pad1) || truthy(aim1)) {
    Hide(c);
  } else if (!truthy(pad1) && !truthy(aim1)) {
    Restore(c);
  }
}

void TwoPlayers(Ctx& c) {
  const Val pad1 = global[v::player1gamepad];
  const Val pad2 = global[v::player2gamepad];
  const Val aim1 = inst(c, c[v::player1])[v::aiming];
  const Val aim2 = inst(c, c[v::player2])[v::aiming];
  if ((truthy_int(pad1) && truthy_int(pad2)) || (!truthy(pad1) && truthy_int(pad2) && truthy(aim1)) ||
      (truthy_int(pad1) && !truthy(pad2) && truthy(aim2))) {
    Hide(c);
  } else if ((!truthy(pad1) && !truthy(aim1)) || (!truthy(pad2) && !truthy(aim2))) {
    Restore(c);
  }
}

}  // namespace

Flow StageMouseCursor(Ctx& c, BeginStepLocals&) {
  if (truthy_int(c[v::menu]) || truthy_int(c[v::paused])) {
    MenuOrPause(c);
  } else if (truthy(c[v::player1Exists])) {
    if (!truthy(c[v::coop])) {
      SinglePlayer(c);
    } else if (truthy_int(c[v::coop]) && truthy_int(c[v::player2Exists])) {
      TwoPlayers(c);
    }
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
