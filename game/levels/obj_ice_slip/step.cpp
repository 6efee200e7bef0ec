// An ice patch's step: while melting it shrinks and goes once both scales
// are gone; otherwise it grows to full size and, once a body has stood on
// its block (lifetimer 0 or more), counts the steps since the last contact
// and starts melting at lifetimerMax. It follows its block when it has one.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_ice_slip, Step, 0) {
  if (inst(c, obj::obj_global_controller)[v::paused] > 0.5) return;
  if (c[v::shrink] > 0.5) {
    if (c[bv::image_xscale] > 0) c[bv::image_xscale] -= c[v::scaleRate];
    if (c[bv::image_yscale] > 0) c[bv::image_yscale] -= c[v::scaleRate] * 2;
    if (c[bv::image_xscale] <= 0 && c[bv::image_yscale] <= 0) bi::instance_destroy(c);
  } else {
    if (c[bv::image_xscale] < 1) {
      c[bv::image_xscale] += c[v::scaleRate];
    } else {
      c[bv::image_xscale] = 1;
    }
    if (c[bv::image_yscale] < 1) {
      c[bv::image_yscale] += c[v::scaleRate] * 2;
    } else {
      c[bv::image_yscale] = 1;
    }
    if (c[v::lifetimer] > -1) {
      if (c[v::lifetimer] < c[v::lifetimerMax]) {
        c[v::lifetimer] += 1;
      } else {
        c[v::shrink] = 1;
      }
    }
  }
  if (exists(c, c[v::parent])) {
    c[bv::x] = inst(c, c[v::parent])[bv::x];
    c[bv::y] = inst(c, c[v::parent])[bv::bbox_top] - 1;
  }
}
