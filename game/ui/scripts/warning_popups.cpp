// Warnings in text popups: a situational warning for one player (one per
// kind for both players, stacked on that player's side), and the co-op
// distance warning, one at a time, held by the global controller.
#include "game/core/api/api.h"

using namespace kv::game;

// scr_text_popup_warning(parent, text, kind): a box popup of that kind for
// the parent, unless the level has run for less than a second or a popup
// of the same kind already belongs to an instance of the parent's object.
// The caller's textPopup names the new popup.
GAME_SCRIPT(scr_text_popup_warning) {
  Val parent = args[0];
  Val text = args[1];
  Val kind = args[2];
  if (inst(c, obj::obj_global_controller)[v::timeThisLevel] < c[gv::room_speed]) return 0;
  for (With w(c, obj::obj_text_popup); w.next();) {
    if (c[v::boxPopupType] == kind && truthy(scr::scr_is(c, c[v::parent], parent))) return 0;
  }
  Val popup = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_text_popup);
  c[v::textPopup] = popup;
  auto p = inst(c, popup);
  p[v::parent] = parent;
  p[v::text] = text;
  p[v::box] = 1;
  p[v::boxPopupType] = kind;

  if (truthy(scr::scr_is(c, parent, obj::obj_player))) {
    int player1Popups = 0, otherPopups = 0;
    for (With w(c, obj::obj_text_popup); w.next();) {
      if (!truthy(scr::scr_is(c, c[v::parent], parent))) continue;
      if (inst(c, c[v::parent])[v::playerNumber] == 1) {
        ++player1Popups;
      } else {
        ++otherPopups;
      }
    }
    Val number = inst(c, parent)[v::playerNumber];
    if (number == 1) {
      p[v::boxPosPlayer1] = player1Popups - 1;
      p[v::boxSide] = -1;
    } else if (number == 2) {
      p[v::boxPosPlayer2] = otherPopups - 1;
      p[v::boxSide] = 1;
    }
  }
  return 0;
}

// scr_popup_distance_warning(object1, object2, minimum): 1 when both exist
// and stand at least `minimum` pixels apart (the warning is then shown, or
// renewed when it already is), else 0.
GAME_SCRIPT(scr_popup_distance_warning) {
  Val result = 0;
  Val object1 = args[0];
  Val object2 = args[1];
  Val minimum = args[2];
  if (!exists(c, object1) || !exists(c, object2)) return result;
  Val distance = bi::point_distance(c, inst(c, object1)[bv::x], inst(c, object1)[bv::y], inst(c, object2)[bv::x],
                                    inst(c, object2)[bv::y]);
  if (distance < minimum) return result;
  result = 1;
  Val current = inst(c, obj::obj_global_controller)[v::distanceWarningPopup];
  if (exists(c, current)) {
    inst(c, current)[v::displayTimer] = 1;
    return result;
  }
  Val popup = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_text_popup);
  inst(c, obj::obj_global_controller)[v::distanceWarningPopup] = popup;
  auto p = inst(c, popup);
  p[v::text] = scr::lang(c, "tutPopupCoopDistance");
  p[v::object1] = object1;
  p[v::object2] = object2;
  p[v::objectDistanceMinimum] = minimum;
  p[v::offsetY] = -64;
  return result;
}
