// The front draws itself, and over a crate hotter than its resting
// temperature a silhouette in the crate's glow colour and alpha (additive,
// through fog); the renderer is left with normal blending, alpha 1 and no
// fog.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_crates_front, Draw, 0) {
  bi::draw_self(c);
  if (!exists(c, c[v::parent])) return;
  const Target crate = inst(c, c[v::parent]);
  if (!(crate[v::temperature] > crate[v::temperatureDefault])) return;
  const Val alpha = crate[v::heatGlowAlpha];
  const Val colour = crate[v::heatGlowColour];
  bi::draw_set_blend_mode(c, 1);
  bi::d3d_set_fog(c, 1, colour, 0, 0);
  bi::draw_sprite_ext(c, c[bv::sprite_index], c[bv::image_index], c[bv::x], c[bv::y], c[bv::image_xscale],
                      c[bv::image_yscale], 0, colour, alpha);
  bi::draw_set_alpha(c, 1);
  bi::draw_set_blend_mode(c, 0);
  bi::d3d_set_fog(c, 0, k::c_white, 0, 0);
}
