// A plank's room start (it does not run the base's rounding): the rope look
// of the environment. The front frame is drawn from the plank's own frame
// count (12), past the rope sprite's; drawing wraps it.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_EVENT(obj_bridge, Other, 4) {
  const int environment = i32(inst(c, obj::obj_global_controller)[v::roomType]);
  if (environment == 3) {
    c[v::myRopesSprite] = spr::spr_bridge_ropes_middle_snow;
  } else if (environment == 1) {
    c[v::myRopesSprite] = spr::spr_bridge_ropes_middle_forest;
  } else {
    return;
  }
  c[v::myRopesIndexRear] = bi::irandom_range(c, 0, 2);
  c[v::myRopesIndexFront] = bi::irandom_range(c, 3, c[bv::image_number] - 1);
}
