// Stuck enemies and stranded fish, a stage of the controller's begin step
// inside its pause gate. About every ten seconds (enemyStuckTimerMax + 1
// frames, counted only while an enemy exists) a fish that is off screen and
// out of water goes back onto the nearest water tile, and, when the game
// runs at full speed, the first enemy found inside a solid wall moves 32
// pixels to the first free neighbouring spot (the four straight directions
// before the four diagonals). Moving an enemy ends the whole begin step for
// this frame.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

constexpr double kProbe = 32;       // probe distance
constexpr double kFishMargin = 16;  // how far outside the view a fish counts as off screen

// The probe offsets, straight directions first.
constexpr double kOffsets[8][2] = {{0, -kProbe}, {-kProbe, 0}, {kProbe, 0},      {0, kProbe},
                                   {-kProbe, -kProbe}, {kProbe, -kProbe}, {-kProbe, kProbe}, {kProbe, kProbe}};

// Run as each fish: off screen and touching no water tile, it moves onto the
// nearest one.
void ReturnStrandedFish(Ctx& c) {
  const bool offScreen = c[bv::x] < c[gv::view_xview][0] - kFishMargin ||
                         c[bv::x] > c[gv::view_xview][0] + c[gv::view_wview][0] + kFishMargin ||
                         c[bv::y] < c[gv::view_yview][0] - kFishMargin ||
                         c[bv::y] > c[gv::view_yview][0] + c[gv::view_hview][0] + kFishMargin;
  if (!offScreen) return;
  if (exists(c, bi::collision_point(c, c[bv::x], c[bv::y], obj::obj_water_tile, false, false))) return;
  const Val tile = bi::instance_nearest(c, c[bv::x], c[bv::y], obj::obj_water_tile);
  if (!exists(c, tile)) return;
  c[bv::x] = inst(c, tile)[bv::x];
  c[bv::y] = inst(c, tile)[bv::y];
}

// A spot is free when no wall is there or the wall there is passable.
bool FreeSpot(Ctx& c, const Val& px, const Val& py) {
  const Val wall = bi::instance_place(c, px, py, obj::obj_wall);
  return !exists(c, wall) || truthy(inst(c, wall)[v::passable]);
}

// Run as each enemy: records the wall at its position and, when it is stuck
// in a solid one, moves it out. True when it was moved.
bool RescueStuckEnemy(Ctx& c) {
  c[v::stuckWall] = bi::collision_point(c, c[bv::x], c[bv::y], obj::obj_wall, false, false);
  if (c[v::temperature] <= c[v::temperatureMin] || exists(c, c[v::freezeBlock]) ||
      (c[v::hp] <= 0 && truthy(scr::scr_is(c, c[v::stuckWall], obj::obj_gate)))) {
    c[v::stuckWall] = k::noone;
  }
  if (!exists(c, c[v::stuckWall]) || truthy(inst(c, c[v::stuckWall])[v::passable])) return false;
  for (const auto& offset : kOffsets) {
    const Val px = c[bv::x] + offset[0];
    const Val py = c[bv::y] + offset[1];
    if (FreeSpot(c, px, py)) {
      c[bv::x] = px;
      c[bv::y] = py;
      return true;
    }
  }
  return false;  // boxed in on all sides: it stays for now
}

}  // namespace

Flow StageStuckBodies(Ctx& c, BeginStepLocals&) {
  if (!exists(c, obj::obj_enemy)) return Flow::kContinue;
  if (c[v::enemyStuckTimer] < c[v::enemyStuckTimerMax]) {
    c[v::enemyStuckTimer] += 1;
    return Flow::kContinue;
  }
  c[v::enemyStuckTimer] = 0;
  for (With w(c, obj::obj_fish); w.next();) ReturnStrandedFish(c);
  if (c[gv::fps_real] >= c[gv::room_speed]) {
    for (With w(c, obj::obj_enemy); w.next();) {
      if (RescueStuckEnemy(c)) return Flow::kExitEvent;  // at most one enemy per pass
    }
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
