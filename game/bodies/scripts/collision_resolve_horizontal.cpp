// The horizontal resolution puts a body flush against the wall block the
// horizontal probe left in hC. It moves the body only along x, in whole
// pixels, and never touches hsp, vsp or the body's states: stopping,
// bouncing or climbing are the caller's reactions. A contact snap closes
// the gap to the wall or pushes the body back to the side it came from; an
// overlap push-out moves stunned, hanging and thrown bodies out by where
// their origin lies; an ally villager whose origin is inside the wall is
// moved out to a free side. The contact is recorded and a throw's straight
// flight ends.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

// The x that puts the body's left edge one pixel right of the wall's right edge.
Val RightOf(Ctx& c, const Val& wall) { return inst(c, wall)[bv::bbox_right] + (c[bv::x] - c[bv::bbox_left]) + 1; }
// The x that puts the body's right edge one pixel left of the wall's left edge.
Val LeftOf(Ctx& c, const Val& wall) { return inst(c, wall)[bv::bbox_left] - (c[bv::bbox_right] - c[bv::x]) - 1; }

bool ContactSnapApplies(Ctx& c, const Val& wall) {
  const Val body = c[v::bodyState];
  const Val movement = c[v::movementState];
  const bool moving = (body == 0 && movement == 0) || body == 4 || body == 2 || movement == 1 || movement == 2 ||
                      movement == 3 || (body == 16 && c[v::hsp] != 0);
  return moving && !truthy(c[v::isElement]) && exists(c, wall) && !truthy(inst(c, wall)[v::passable]) &&
         (c[v::hp] > 0 || !truthy(scr::scr_is(c, wall, obj::obj_gate)));  // a dead body is never snapped to a gate
}

void ContactSnap(Ctx& c, const Val& wall) {
  const Target w = inst(c, wall);
  if (c[v::dir] == -1 || c[v::hsp] < 0) {
    if (c[bv::bbox_left] > w[bv::bbox_right] && c[bv::bbox_left] <= w[bv::bbox_right] + 1) return;  // flush
    if (c[bv::bbox_right] > w[bv::bbox_right] + 1) c[bv::x] = RightOf(c, wall);
  } else if (c[v::dir] == 1 || c[v::hsp] > 0) {
    if (c[bv::bbox_right] < w[bv::bbox_left] && c[bv::bbox_right] >= w[bv::bbox_left] - 1) return;  // flush
    if (c[bv::bbox_left] < w[bv::bbox_left] - 1) c[bv::x] = LeftOf(c, wall);
  }
}

bool PushOutApplies(Ctx& c) {
  const Val body = c[v::bodyState];
  const Val movement = c[v::movementState];
  return body == 19 || movement == 1 || movement == 3 || movement == 2 || body == 4 || body == 16;
}

void PushOut(Ctx& c, const Val& wall) {
  const Target w = inst(c, wall);
  if (c[bv::x] > w[bv::bbox_right] && c[bv::bbox_left] < w[bv::bbox_right]) {
    c[bv::x] = RightOf(c, wall);
  } else if (c[bv::x] < w[bv::bbox_left] && c[bv::bbox_right] > w[bv::bbox_left]) {
    c[bv::x] = LeftOf(c, wall);
  }
}

// An ally villager with its origin inside the wall moves out to the right
// (when its origin is right of the wall's) or else to the left, but never
// with its origin into another block.
void AllyUnstuck(Ctx& c, const Val& wall) {
  const Val t = bi::collision_point(c, c[bv::x], c[bv::y], obj::obj_wall, false, false);
  if (!exists(c, t) || truthy(inst(c, t)[v::passable]) || t != wall) return;
  if (c[bv::x] >= inst(c, t)[bv::x]) {
    const Val nx = RightOf(c, t);
    if (bi::collision_point(c, nx, c[bv::y], obj::obj_wall, false, false) == k::noone) {
      c[bv::x] = nx;
      return;
    }
  }
  const Val nx = LeftOf(c, t);
  if (bi::collision_point(c, nx, c[bv::y], obj::obj_wall, false, false) == k::noone) c[bv::x] = nx;
}

}  // namespace

GAME_SCRIPT(scr_adjust_collision_horizontal) {
  if (c[bv::x] != bi::round(c, c[bv::x])) c[bv::x] = bi::round(c, c[bv::x]);
  if (ContactSnapApplies(c, c[v::hC])) ContactSnap(c, c[v::hC]);
  if (exists(c, c[v::hC])) {
    if (PushOutApplies(c)) PushOut(c, c[v::hC]);
    if (c[v::class_] == 6) AllyUnstuck(c, c[v::hC]);  // ally villager
  }
  c[v::horizontalCollisionFull] = 1;
  scr::scr_collision_any(c);
  return 0;
}
