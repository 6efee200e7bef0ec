// Vine pieces: each piece links with the pieces above (`parent`) and below
// (`child`) and takes the frame of its place: the top under a ledge or a
// ceiling, the middle, the grown end, the pieces beside walls. A side vine
// is probed at the edge it faces.
//
// scr_sprite_assignment_vine_side links both ways and runs for every piece
// (first frame, creation, growth, restart); scr_vine_sprite_assignment
// links one way at the piece's own x and gives a piece under a ceiling the
// top sprite (level editor passes, a destroyed piece's neighbour).
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

bool Found(Ctx& c, const Val& px, const Val& py, const Val& kind) {
  return truthy(bi::collision_point(c, px, py, kind, false, false));
}

bool InIntro(Ctx& c) {
  const Target controller = inst(c, obj::obj_global_controller);
  return controller[v::viewStartTimer] < controller[v::viewStartTimerMax];
}

// In the level editor's editing pause a piece with nothing below is an end.
void EditorPauseEnd(Ctx& c) {
  const Target controller = inst(c, obj::obj_global_controller);
  if (truthy_int(controller[v::levelEditor]) && truthy_int(controller[v::paused]) && !exists(c, c[v::child])) {
    c[bv::image_index] = 5;
  }
}

Val MiddleFrame(Ctx& c) { return bi::choose(c, 1, 2, 3); }

// A frame by the wall just above the piece: a vine hanging from a one-way
// wall shows a middle frame, one in open air its top.
Val FrameUnderPassableWall(Ctx& c) {
  c[v::passableWallCheck] = bi::collision_point(c, c[bv::x], c[bv::y] - 16, obj::obj_wall, false, false);
  return exists(c, c[v::passableWallCheck]) ? MiddleFrame(c) : Val(0);
}

}  // namespace

GAME_SCRIPT(scr_sprite_assignment_vine_side) {
  // 1. The edge a side vine is probed at.
  if (truthy(c[v::sideVine])) {
    c[v::collisionSide] = c[bv::image_xscale] == 1 ? Val(c[bv::bbox_right]) : Val(c[bv::bbox_left]);
    c[v::selfFireXOffset] = 18 * c[bv::image_xscale];
  }
  const Val side = c[v::collisionSide];
  const Val x = c[bv::x], y = c[bv::y], w = c[bv::sprite_width], h = c[bv::sprite_height];

  // 2. Links, both ways.
  c[v::parentTest] = bi::collision_point(c, side, y - 32, obj::obj_vine, false, true);
  if (exists(c, c[v::parentTest])) {
    c[v::parent] = c[v::parentTest];
    inst(c, c[v::parentTest])[v::child] = c[bv::id];
  }
  c[v::childTest] = bi::collision_point(c, side, y + 32, obj::obj_vine, false, true);
  if (exists(c, c[v::childTest])) {
    c[v::child] = c[v::childTest];
    inst(c, c[v::childTest])[v::parent] = c[bv::id];
  }

  auto vineAbove = [&] { return Found(c, side, y - h, obj::obj_vine); };
  auto vineBelow8 = [&] { return Found(c, side, y + 8, obj::obj_vine); };
  auto wallAhead = [&] { return Found(c, side + w, y, obj::obj_wall); };
  auto wallBehind = [&] { return Found(c, side - w, y, obj::obj_wall); };
  auto wallBelow = [&] { return Found(c, side, y + h, obj::obj_wall); };
  auto wallAbove = [&] { return Found(c, side, y - h, obj::obj_wall); };
  auto wallTop = [&] { return Found(c, x, y - 32, obj::obj_wall); };
  auto hasParent = [&] { return exists(c, c[v::parent]); };
  auto grown = [&] { return c[bv::y] == c[v::destination]; };

  // 3. Base frame.
  if (!hasParent() && !wallTop()) c[bv::image_index] = 0;
  if (!wallTop() && vineAbove()) c[bv::image_index] = MiddleFrame(c);

  // 4. A grown piece with nothing below is the vine's end.
  if (grown()) {
    const Val below = bi::collision_line(c, side - 2, y + 32, side + 2, y + 32, obj::obj_vine, false, true);
    if (exists(c, below)) {
      c[v::child] = below;
    } else {
      c[v::child] = k::noone;
      if (hasParent()) c[bv::image_index] = 5;
    }
  }

  // 5. Frame rules, the first that holds.
  if (!exists(c, c[v::child]) && hasParent() && grown() && !truthy(c[v::falling])) {
    c[bv::image_index] = 5;
  } else if (!vineAbove() && wallAhead() && !wallBehind() && !hasParent()) {
    c[v::passableWallCheck] = bi::collision_point(c, x, y - 16, obj::obj_wall, false, false);
    if (wallTop()) {
      c[bv::image_index] = 6;
    } else {
      c[bv::image_index] = exists(c, c[v::passableWallCheck]) ? MiddleFrame(c) : Val(0);
    }
  } else if (!hasParent() && !wallTop() && !vineAbove()) {
    c[bv::image_index] = truthy(c[v::sideVine]) ? Val(0) : FrameUnderPassableWall(c);
  } else if (!vineAbove() && !wallAhead() && wallBehind() && !hasParent()) {
    c[bv::image_index] = 7;
  } else if (wallAhead() && wallBehind() && !hasParent()) {
    c[bv::image_index] = 7;
  } else if (!wallBelow() && !wallAbove()) {
    c[bv::image_index] = MiddleFrame(c);
  } else if (vineAbove() && !vineBelow8() && grown() && InIntro(c)) {
    c[bv::image_index] = 5;
  }

  // 6. The editor's editing pause.
  EditorPauseEnd(c);
  return 0;
}

GAME_SCRIPT(scr_vine_sprite_assignment) {
  const Val x = c[bv::x], y = c[bv::y], w = c[bv::sprite_width], h = c[bv::sprite_height];
  // 1. Links, one way.
  c[v::parentTest] = bi::collision_point(c, x, y - 32, obj::obj_vine, false, true);
  if (exists(c, c[v::parentTest])) c[v::parent] = c[v::parentTest];
  c[v::childTest] = bi::collision_point(c, x, y + 32, obj::obj_vine, false, true);
  if (exists(c, c[v::childTest])) c[v::child] = c[v::childTest];

  // 2. The end frame by default.
  c[bv::image_index] = 5;

  // 3. Shape.
  auto wallBelow = [&] { return Found(c, x, y + h, obj::obj_wall); };
  auto wallAbove = [&] { return Found(c, x, y - h, obj::obj_wall); };
  auto wallRight = [&] { return Found(c, x + w, y, obj::obj_wall); };
  auto wallLeft = [&] { return Found(c, x - w, y, obj::obj_wall); };
  auto vineAbove = [&] { return Found(c, x, y - h, obj::obj_vine); };
  auto vineBelow = [&] { return Found(c, x, y + h, obj::obj_vine); };
  auto hasParent = [&] { return exists(c, c[v::parent]); };
  if (wallBelow()) {
    c[bv::image_index] = 5;
  } else if (wallAbove() && !wallRight() && !wallLeft() && !vineAbove()) {
    c[bv::sprite_index] = spr::spr_vine_center_top;
  } else if (!vineAbove() && wallRight() && !wallLeft() && !hasParent()) {
    c[bv::image_index] = 6;
  } else if (!vineAbove() && !wallRight() && wallLeft() && !hasParent()) {
    c[bv::image_index] = 7;
  } else if (wallRight() && wallLeft() && !hasParent()) {
    c[bv::image_index] = 7;
  } else if (!wallBelow() && !wallAbove()) {
    c[bv::image_index] = MiddleFrame(c);
  }

  // 4. The grown end while the level's intro runs.
  if (vineAbove() && !vineBelow() && c[bv::y] == c[v::destination] && InIntro(c)) c[bv::image_index] = 5;

  // 5. The editor's editing pause.
  EditorPauseEnd(c);
  return 0;
}
