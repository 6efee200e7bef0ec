// The body step's first two stages: swimming and mantling are the scripts'
// own business; the step only hands them over.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/step_stages.h"

using namespace kv::game;

namespace kv::game::bodies::throwable {

Flow StageSwimmingHandOff(Ctx& c) {
  scr::scr_swim(c);
  return Flow::kContinue;
}

Flow StageMantlingHandOff(Ctx& c) {
  scr::scr_player_mantle(c);
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
