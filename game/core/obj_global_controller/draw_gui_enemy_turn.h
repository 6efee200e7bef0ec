// One NPC's turn of the per-enemy pass (draw_gui_enemy_pass.cpp): the
// values computed at its start and the rules its blocks share. Inside the
// turn self is the NPC and other the controller.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/val.h"
#include "game/core/obj_global_controller/draw_gui_stages.h"

namespace kv::game::controller {

struct EnemyTurn {
  Val px, py;    // the anchor in room pixels (a held NPC's carrier)
  Val zoom;      // GUI pixels per room pixel of view 0
  Val gx, gy;    // the anchor in GUI pixels; the markers reuse them
  Val symbolSprite, symbolFrame;
};

// A room point's GUI place: view 0's right and bottom edges on the GUI's.
Val GuiX(Ctx& c, const DrawGuiLocals& l, const EnemyTurn& t, const Val& wx);
Val GuiY(Ctx& c, const DrawGuiLocals& l, const EnemyTurn& t, const Val& wy);

// Whether the NPC itself (not its anchor) is on screen: view 0 grown by the
// negated in-view margin, and with the bottom bound also above view 0's
// bottom edge.
bool OnScreen(Ctx& c, const DrawGuiLocals& l, bool bottomBound);

// A symbol over the NPC's head: symbolOffsetY room pixels above the anchor,
// scaled by stateSpriteScale (the x scale given), white and opaque.
void DrawHeadSymbol(Ctx& c, const EnemyTurn& t, const Val& sprite, const Val& frame, const Val& xscale);
void DrawHeadSymbol(Ctx& c, const EnemyTurn& t, const Val& sprite, const Val& frame);

// The symbol at the GUI edge on the NPC's side, with its arrow.
void DrawEdgeSymbol(Ctx& c, const Val& sprite);

// The awareness section: the aware branch (sleep Zs and the state symbol)
// or the dying branch (the dying icon).
void DrawAwareBranch(Ctx& c, const DrawGuiLocals& l, EnemyTurn& t);
void DrawDyingIcon(Ctx& c, const DrawGuiLocals& l, EnemyTurn& t);

// The target markers: the alert marker with its hide icon (Alert), and the
// search symbol with the search marker (Search and Suspicious).
void DrawAlertMarker(Ctx& c, const DrawGuiLocals& l, EnemyTurn& t);
void DrawSearchSymbolAndMarker(Ctx& c, const DrawGuiLocals& l, EnemyTurn& t);

// The last block of the turn: the detection build meter.
void DrawDetectionMeter(Ctx& c, const DrawGuiLocals& l, EnemyTurn& t);

}  // namespace kv::game::controller
