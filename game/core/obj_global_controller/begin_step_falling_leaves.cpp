// The falling leaves, a stage of the controller's begin step after the
// master reset. Its gate (in the event) holds in forest rooms while the
// game runs without a menu, once the settle window is over, outside seven
// rooms. When fallingParticleTimer has reached its maximum and at most four
// chunks (obj_chunk_basic, of any kind) exist, one to three leaves are made
// 16 to 48 pixels above view 0 and at least 32 inside its sides, each with
// a drift speed, one of six leaf sprites and a frame of it; the next
// period is drawn between fallingParticleTimerLow and ...High and scaled by
// global.fallingParticleTimerModifier. With more chunks the timer waits at
// its maximum. Each leaf's height is drawn before its x.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

constexpr int kChunkCap = 4;      // a drop needs at most this many chunks
constexpr double kSideMargin = 32;

void DropLeaf(Ctx& c) {
  const Val drop = bi::irandom_range(c, 16, 48);
  const Val x = bi::irandom_range(c, c[gv::view_xview][0] + kSideMargin,
                                  c[gv::view_xview][0] + kSideMargin + (c[gv::view_wview][0] - 2 * kSideMargin));
  c[v::newLeaf] = bi::instance_create(c, x, c[gv::view_yview][0] - drop, obj::obj_chunk_basic);
  inst(c, c[v::newLeaf])[v::hsp] = bi::random_range(c, 0.2, 2);
  inst(c, c[v::newLeaf])[bv::sprite_index] =
      bi::choose(c, spr::spr_leaves_forest_falling_large_light, spr::spr_leaves_forest_falling_large_medium,
                 spr::spr_leaves_forest_falling_large_dark, spr::spr_leaves_forest_falling_small_light,
                 spr::spr_leaves_forest_falling_small_medium, spr::spr_leaves_forest_falling_small_dark);
  inst(c, c[v::newLeaf])[bv::image_index] =
      bi::irandom_range(c, 0, inst(c, c[v::newLeaf])[bv::image_number] - 1);
}

}  // namespace

Flow StageFallingLeaves(Ctx& c, BeginStepLocals&) {
  if (c[v::fallingParticleTimer] < c[v::fallingParticleTimerMax]) {
    c[v::fallingParticleTimer] += 1;
    return Flow::kContinue;
  }
  if (bi::instance_number(c, obj::obj_chunk_basic) > kChunkCap) return Flow::kContinue;
  const Val leaves = bi::irandom_range(c, 1, 3);
  for (int i = 0; i < leaves; ++i) DropLeaf(c);
  c[v::fallingParticleTimer] = 0;
  c[v::fallingParticleTimerMax] = bi::irandom_range(c, c[v::fallingParticleTimerLow], c[v::fallingParticleTimerHigh]) *
                                   global[v::fallingParticleTimerModifier];
  return Flow::kContinue;
}

}  // namespace kv::game::controller
