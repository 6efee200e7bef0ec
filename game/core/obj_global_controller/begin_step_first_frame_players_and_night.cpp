// The opening of the room's first frame: player 1 falls back to the first
// player when its instance is gone, every fire tests its parent again, a
// random level draws night (one time in five) or day, and back grass is
// removed in the village farm or shows its burnt frame over a burning or
// burnt block.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

// Every player, then every enemy, takes the room's night flag.
void TellCharactersTheNight(Ctx& c, int night) {
  if (exists(c, obj::obj_player)) {
    for (With w(c, obj::obj_player); w.next();) c[v::night] = night;
  }
  if (exists(c, obj::obj_enemy)) {
    for (With w(c, obj::obj_enemy); w.next();) c[v::night] = night;
  }
}

}  // namespace

Flow StageFirstFramePlayersAndNight(Ctx& c, BeginStepLocals&) {
  if (!exists(c, c[v::player1]) && exists(c, obj::obj_player)) c[v::player1] = obj::obj_player;

  for (With w(c, obj::obj_fire); w.next();) c[v::doFirstParentTest] = 1;

  if (truthy(global[v::randomLevel])) {
    scr::scr_random_abilities(c);
    scr::scr_random_enemies(c);
    const Val r = bi::random_range(c, 0, 1);
    if (r <= 0.2) {
      bi::instance_create(c, 0, 0, obj::obj_lighting);
      c[v::night] = 1;
      TellCharactersTheNight(c, 1);
    } else {
      scr::scr_destroy(c, obj::obj_lighting);
      c[v::night] = 0;
      TellCharactersTheNight(c, 0);
      scr::scr_destroy(c, obj::obj_lantern);
    }
  }

  if (exists(c, obj::obj_grass3_back)) {
    for (With w(c, obj::obj_grass3_back); w.next();) {
      if (c[gv::room] == rm::room_village_farm) {
        bi::instance_destroy(c);
      } else if (exists(c, c[v::parent]) &&
                 (truthy(inst(c, c[v::parent])[v::onFire]) || truthy(inst(c, c[v::parent])[v::burnt]))) {
        c[bv::image_index] = 0;
      }
    }
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
