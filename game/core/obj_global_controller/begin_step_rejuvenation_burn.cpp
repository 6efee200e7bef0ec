// The rejuvenation trial starts on burnt ground: its room controller asks
// with burnItems = 1, and on the level-start checkpoint's frame (after the
// snapshot, under the same gate) every grass tile loses its fire and burns,
// its grass burns with a burnt overlay of its own (one only), the back grass
// goes to its first frame and snow grass at its first frame starts to
// animate; every vine is burnt one degree below its maximum with a full burn
// timer and its burnt tint; then every fire start, particle and fire goes,
// and the request is cleared, so the burn happens once.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

constexpr double kSnowGrassSpeed = 0.2;

void BurnGrass(Ctx& c) {  // self: a grass of a tile
  c[v::burnt] = 1;
  c[v::onFire] = 1;
  if (!exists(c, c[v::burningGrass])) {
    c[v::burningGrass] = bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_grass_burnt);
  }
  if (exists(c, c[v::backGrass])) inst(c, c[v::backGrass])[bv::image_index] = 0;
  if (exists(c, c[v::grassSnow]) && inst(c, c[v::grassSnow])[bv::image_index] == 0) {
    inst(c, c[v::grassSnow])[bv::image_speed] = kSnowGrassSpeed;
  }
  c[v::onFire] = 0;
}

void BurnGrassTiles(Ctx& c) {
  if (!exists(c, obj::obj_grass_tile)) return;
  for (With tile(c, obj::obj_grass_tile); tile.next();) {
    scr::scr_destroy(c, c[v::selfFire]);
    c[v::burnt] = 1;
    scr::scr_grass_burn(c);
    if (exists(c, c[v::grass])) {
      for (With grass(c, c[v::grass]); grass.next();) BurnGrass(c);
    }
    c[v::onFire] = 0;
  }
}

void BurnVines(Ctx& c) {
  if (!exists(c, obj::obj_vine)) return;
  for (With vine(c, obj::obj_vine); vine.next();) {
    c[v::burnt] = 1;
    c[v::temperature] = c[v::temperatureMax] - 1;
    c[bv::image_blend] = bi::make_colour_rgb(c, c[v::burnColourRed], c[v::burnColourGreen], c[v::burnColourBlue]);
    c[v::burnTimer] = c[v::burnTimerMax];
  }
}

}  // namespace

Flow StageRejuvenationBurn(Ctx& c, BeginStepLocals&) {
  if (!exists(c, obj::obj_tutorial_rejuvenate) || !(inst(c, obj::obj_tutorial_rejuvenate)[v::burnItems] == 1)) {
    return Flow::kContinue;
  }
  BurnGrassTiles(c);
  BurnVines(c);
  scr::scr_destroy(c, obj::obj_fire_start);
  scr::scr_destroy(c, obj::obj_particle);
  scr::scr_destroy(c, obj::obj_fire);
  inst(c, obj::obj_tutorial_rejuvenate)[v::burnItems] = 0;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
