// Where a speech box stands on the GUI layer this step. The GUI layer is
// aligned with the right and bottom edges of view 0 (room pixels times the
// view zoom); the box sits 70 room pixels above its speaker, a player-1
// tutorial box slides down to the bottom of the screen, a player-2 one sits
// at the bottom edge. A box that crosses a screen edge is held against it
// (one crossing the top goes under its speaker when there is room); an
// unheld box moves under its speaker while player 1 stands above and near
// it, and stays there.
#include "game/core/api/api.h"
#include "game/ui/obj_text/begin_step_stages.h"

using namespace kv::game;

namespace kv::game::speech_box {

namespace {

// The box's normal height: its bottom 70 room pixels above the speaker.
void NormalHeight(Ctx& c) {
  Val zoom = c[v::zoomFactor];
  c[v::y2] = c[v::displayHeight] - (c[gv::view_yview][0] + c[gv::view_hview][0]) * zoom +
             (c[v::speakerY] - 70) * zoom + 24 * (zoom - 1);
  c[v::y1] = c[v::y2] - c[v::boxHeight];
}

// The GUI height of a room height, one GUI pixel per room pixel.
Val GuiY(Ctx& c, const Val& roomY) {
  return c[v::displayHeight] - (c[gv::view_yview][0] + c[gv::view_hview][0] - roomY);
}

}  // namespace

Flow StagePlacement(Ctx& c, BeginStepLocals& l) {
  Val speaker = c[v::speaker];
  auto who = inst(c, speaker);
  auto controller = inst(c, obj::obj_global_controller);
  Val zoom = c[v::zoomFactor];
  const bool tutorial = c[v::boxType] == 2;

  l.left = c[v::displayWidth] - (c[gv::view_xview][0] + c[gv::view_wview][0]) * zoom + c[v::speakerX] * zoom +
           c[v::speakerOffsetX];
  l.right = l.left + c[v::boxWidth];
  c[v::x1] = l.left;
  c[v::x2] = l.right;
  const bool playerSpeaker = exists(c, speaker) && truthy(who[v::player]);
  if (!tutorial) {
    NormalHeight(c);
  } else if (playerSpeaker && who[v::playerNumber] == 1) {
    Val target = c[v::displayHeight] - c[v::boxHeight] - global[v::singleScreenOffset];
    if (c[v::y1] < target) {
      c[v::y1] += bi::ceil(c, bi::point_distance(c, c[v::x1], c[v::y1], c[v::x1], target) / 10);
    } else if (truthy(c[v::pulseOnce])) {
      c[v::growthPadding] = 4;
      c[v::pulseOnce] = false;
    }
    c[v::y2] = c[v::y1] + c[v::boxHeight];
  } else if (truthy_int(c[v::coop]) && playerSpeaker && who[v::playerNumber] == 2) {
    c[v::y1] = c[v::displayHeight] - c[v::boxHeight] + 16;
    c[v::y2] = c[v::displayHeight] + 16;
  }

  c[v::lockToRightSide] = c[v::x2] > c[v::rightSideOfScreen];
  c[v::lockToLeftSide] = c[v::x1] < c[v::leftSideOfScreen];
  c[v::lockToTop] = c[v::y1] < c[v::topOfScreen] && !tutorial;
  c[v::lockToBottom] = c[v::y2] > c[v::bottomOfScreen] && !tutorial;
  c[v::drawTriangle] = !truthy(c[v::lockToBottom]);

  if (truthy(c[v::lockToRightSide])) {
    c[v::x1] = c[v::rightSideOfScreen] - c[v::boxWidth];
    c[v::x2] = c[v::rightSideOfScreen];
    c[v::reallyDrawTriangle] = who[v::inView];
  } else if (truthy(c[v::lockToLeftSide])) {
    c[v::x1] = c[v::leftSideOfScreen];
    c[v::x2] = c[v::leftSideOfScreen] + c[v::boxWidth];
    c[v::reallyDrawTriangle] = who[v::inView];
  }

  if (truthy(c[v::lockToTop])) {
    Val feet = GuiY(c, who[bv::bbox_bottom]);
    if (feet < c[v::topOfScreen]) {
      c[v::y1] = c[v::topOfScreen];
      c[v::y2] = c[v::topOfScreen] + c[v::boxHeight];
    } else {
      c[v::y1] = GuiY(c, who[bv::bbox_bottom] + 32);
      c[v::y2] = c[v::y1] + c[v::boxHeight];
      c[v::swappedHeight] = true;
    }
    c[v::reallyDrawTriangle] = who[v::inView];
  } else if (truthy(c[v::lockToBottom])) {
    c[v::y2] = c[v::bottomOfScreen];
    c[v::y1] = c[v::bottomOfScreen] - c[v::boxHeight];
    c[v::reallyDrawTriangle] = who[v::inView];
  }

  const bool locked = truthy(c[v::lockToRightSide]) || truthy(c[v::lockToLeftSide]) || truthy(c[v::lockToTop]) ||
                      truthy(c[v::lockToBottom]);
  if (!locked) {
    c[v::x1] = l.left;
    c[v::x2] = l.right;
    c[v::reallyDrawTriangle] = true;
    if (truthy_int(c[v::swapPlayerHeight]) && truthy_int(c[v::player1Exists]) &&
        !truthy(controller[v::cameraCutscene]) && truthy_int(controller[v::allowPlayerMovement])) {
      auto player1 = inst(c, c[v::player1]);
      Val nearest = bi::point_distance(c, player1[bv::x], player1[bv::y], who[bv::x], who[bv::y]);
      if (truthy_int(c[v::coop]) && truthy_int(c[v::player2Exists])) {
        auto player2 = inst(c, c[v::player2]);
        nearest = bi::min(c, nearest, bi::point_distance(c, player2[bv::x], player2[bv::y], who[bv::x], who[bv::y]));
      }
      const bool near = nearest < 140;
      if ((player1[bv::y] < who[bv::y] - 48 && near) || truthy(c[v::keepHeightSwapped])) {
        c[v::y1] = GuiY(c, who[bv::bbox_bottom] + 16);
        c[v::y2] = c[v::y1] + c[v::boxHeight];
        c[v::swappedHeight] = true;
        c[v::keepHeightSwapped] = true;
      } else {
        NormalHeight(c);
        c[v::swappedHeight] = false;
      }
    }
  }

  const bool anyLock = truthy_int(c[v::lockToRightSide]) || truthy_int(c[v::lockToLeftSide]) ||
                       truthy_int(c[v::lockToTop]) || truthy_int(c[v::lockToBottom]);
  if (anyLock && exists(c, obj::obj_display_controller) && inst(c, obj::obj_display_controller)[v::viewZoom] > 1) {
    c[v::reallyDrawTriangle] = false;
  }
  if ((truthy(c[v::lockToTop]) && who[bv::y] < c[gv::view_yview][0]) ||
      (truthy(c[v::lockToBottom]) && who[bv::y] > c[gv::view_yview][0] + c[gv::view_hview][0])) {
    c[v::reallyDrawTriangle] = false;
  }
  return Flow::kContinue;
}

}  // namespace kv::game::speech_box
