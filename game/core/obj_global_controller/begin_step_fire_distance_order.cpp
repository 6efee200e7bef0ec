// The bobcats' fire-distance order, a stage of the controller's begin step
// after the interactivity refresh. Its gate (in the event) holds while the
// game runs without a menu, some enemy is alert and at least two bobcats
// (obj_enemy_fast) exist. Once every orderTimerMax + 1 such frames the alert
// bobcats whose target is a player carrying a fireball are numbered from 0
// on each side of that target (level with it counts as left), and each
// one's band of distances from the fire moves outwards by its number times
// its orderOffset; an alert bobcat whose target carries no fire gets number
// 0 and its own band back. Bobcats not alert, or whose target is gone, keep
// what they have. The two counts are shared by every target of the pass.
#include "game/core/api/api.h"
#include "game/core/enums.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {

Flow StageFireDistanceOrder(Ctx& c, BeginStepLocals&) {
  if (c[v::orderTimer] < c[v::orderTimerMax]) {
    c[v::orderTimer] += 1;
    return Flow::kContinue;
  }
  Val right = 0;
  Val left = 0;
  for (With w(c, obj::obj_enemy_fast); w.next();) {
    if (!(c[v::state] == enums::awareness::kAlert) || !exists(c, c[v::alertTarget])) continue;
    const Val target = c[v::alertTarget];
    if (truthy(inst(c, target)[v::player]) && truthy(scr::scr_carrying(c, obj::obj_fireball, target))) {
      if (c[bv::x] > inst(c, target)[bv::x]) {
        c[v::myOrder] = right;
        right += 1;
      } else {
        c[v::myOrder] = left;
        left += 1;
      }
    } else {
      c[v::myOrder] = 0;
    }
    c[v::fireDistanceMin] = c[v::fireDistanceMinDefault] + c[v::orderOffset] * c[v::myOrder];
    c[v::fireDistanceMax] = c[v::fireDistanceMaxDefault] + c[v::orderOffset] * c[v::myOrder];
  }
  c[v::orderTimer] = 0;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
