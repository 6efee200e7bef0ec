// scr_text_popup(parent, text, offsetY [, box [, boxPopupType [, forcePause
// [, forcePause]]]]): opens a text popup (obj_text_popup) tied to a parent:
// world text only while no popup is open at all; a box popup (box 1) beside
// the open ones unless one of its kind is open. The caller's textPopup names
// the new popup. Result: 0.
#include "game/core/api/api.h"
#include "game/core/api/number_kind.h"

using namespace kv::game;

GAME_SCRIPT(scr_text_popup) {
  const int n = args.count();
  if (exists(c, obj::obj_text_popup) && !(n >= 4 && number_equals(args[3], 1))) return 0;
  if (n >= 5 && exists(c, obj::obj_text_popup)) {
    bool sameKind = false;
    for (With w(c, obj::obj_text_popup); w.next();) {
      if (c[v::boxPopupType] == args[4]) sameKind = true;
    }
    if (sameKind) return 0;
  }
  Val popup = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_text_popup);
  c[v::textPopup] = popup;
  auto p = inst(c, popup);
  p[v::parent] = args[0];
  p[v::text] = args[1];
  p[v::offsetY] = args[2];
  p[v::thisOffsetY] = args[2];
  if (n >= 4) p[v::box] = args[3];
  if (n >= 5) p[v::boxPopupType] = args[4];
  p[v::requireConfirm] = false;
  if (n >= 6) p[v::forcePause] = args[5];
  if (n >= 7) p[v::forcePause] = args[6];
  return 0;
}
