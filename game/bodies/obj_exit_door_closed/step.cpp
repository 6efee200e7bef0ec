// The exit door's slab moves one openSpeed a step towards the end its open
// asks for (down to destinationY while open, up to originY while closed),
// shaking the screen and throwing up dust as it goes: a top puff as it
// leaves the top and as it arrives back, floor puffs at steps 1, 10, 20,
// 30, 40 and 50 of its count, a flash one pixel before it is fully open.
// Its count, openTimer, starts again only at either end, so a slab turned
// back in mid-travel goes on counting.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

constexpr int kParticleDepth = -29;  // in front of the slab, behind the front piece

// A dust puff at (px, py): hung upside down from the slab's top edge for a
// top puff, standing on the floor otherwise.
void MakeDust(Ctx& c, const Val& px, const Val& py, bool top) {
  c[v::particle] = bi::instance_create(c, px, py, obj::obj_particle);
  inst(c, c[v::particle])[bv::sprite_index] = spr::spr_particle_square_white;
  inst(c, c[v::particle])[bv::image_alpha] = bi::random_range(c, 0.2, 0.6);
  inst(c, c[v::particle])[bv::image_index] = bi::irandom_range(c, 0, 2);
  inst(c, c[v::particle])[bv::depth] = kParticleDepth;
  inst(c, c[v::particle])[bv::image_xscale] = bi::random_range(c, 0.6, 1);
  if (top) {
    inst(c, c[v::particle])[bv::image_yscale] = -inst(c, c[v::particle])[bv::image_xscale];
  } else {
    inst(c, c[v::particle])[bv::image_yscale] = inst(c, c[v::particle])[bv::image_xscale];
  }
}

// The floor puffs come on these steps of the count.
bool FloorDustStep(Ctx& c) {
  const Val t = c[v::openTimer];
  return t == 1 || t == 10 || t == 20 || t == 30 || t == 40 || t == 50;
}

void Shake(Ctx& c) { scr::scr_screenshake(c, 1, 7); }

}  // namespace

GAME_EVENT(obj_exit_door_closed, Step, 0) {
  if (c[v::open] == 1 && c[bv::y] < c[v::destinationY]) {
    c[v::openTimer] += 1;
    c[bv::y] += c[v::openSpeed];
    // Shakes while within 128 pixels of view 0 (asked without recording inView).
    if (!exists(c, obj::obj_screenshake) && truthy(scr::scr_inview(c, 128, 1, 1))) Shake(c);
    if (c[v::openTimer] == 1) MakeDust(c, c[bv::x], c[bv::bbox_top] + 4, true);
    if (FloorDustStep(c)) MakeDust(c, c[bv::x], c[v::originY] + 16, false);
    if (c[bv::y] == c[v::destinationY] - 1) {
      c[v::openParticle] = bi::instance_create(c, c[bv::x], c[v::originY] - 4, obj::obj_particle);
      inst(c, c[v::openParticle])[bv::sprite_index] = spr::spr_particle_square_white;
      if (c[bv::image_xscale] == 1) {
        inst(c, c[v::openParticle])[bv::image_angle] = 270;
      } else {
        inst(c, c[v::openParticle])[bv::image_angle] = 90;
      }
      inst(c, c[v::openParticle])[bv::image_alpha] = 0.1;
      inst(c, c[v::openParticle])[bv::depth] = kParticleDepth;
      inst(c, c[v::openParticle])[bv::image_speed] = 0.18;
    }
  } else if (c[v::open] == 0 && c[bv::y] > c[v::originY]) {
    c[v::openTimer] += 1;
    c[bv::y] -= c[v::openSpeed];
    if (FloorDustStep(c)) MakeDust(c, c[bv::x], c[v::originY] + 16, false);
    if (c[bv::y] <= c[v::originY] + 1) MakeDust(c, c[bv::x], c[bv::bbox_top] + 4, true);
    // Shakes while between view 0's left and right edges.
    if (!exists(c, obj::obj_screenshake) && c[gv::view_xview][0] < c[bv::x] &&
        c[bv::x] < c[gv::view_xview][0] + c[gv::view_wview][0]) {
      Shake(c);
    }
  }
  if (c[bv::y] == c[v::destinationY] || c[bv::y] == c[v::originY]) c[v::openTimer] = 0;
}
