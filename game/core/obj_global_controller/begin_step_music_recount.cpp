// The dynamic-music safety recount, a stage of the controller's begin step
// after the level-editor sections and before the objective check, on every
// frame (paused or not, in the editor or not). The awareness code keeps
// searchingEnemies and alertedEnemies step by step; once every
// dynamicMusicSafetyTimerMax + 1 frames (1801 at 60 frames per second) this
// stage counts the living enemies that search or are suspicious and those
// that are alert, and overwrites both counts with the result.
#include "game/core/api/api.h"
#include "game/core/enums.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

using namespace enums;

// Run as each enemy, the controller as other. The rescued villager and a
// dead body are never counted.
void CountEnemy(Ctx& c) {
  if (c[v::class_] == npc_class::kAllyVillager || c[v::bodyState] == body_state::kDead || !is_positive(c[v::hp])) {
    return;
  }
  if (c[v::state] == awareness::kSearch || c[v::state] == awareness::kSuspicious) {
    other(c)[v::safetySearching] += 1;
  } else if (c[v::state] == awareness::kAlert) {
    other(c)[v::safetyAlerted] += 1;
  }
}

}  // namespace

Flow StageDynamicMusicSafetyRecount(Ctx& c, BeginStepLocals&) {
  if (c[v::dynamicMusicSafetyTimer] < c[v::dynamicMusicSafetyTimerMax] && !truthy(c[v::dynamicMusicSafety])) {
    c[v::dynamicMusicSafetyTimer] += 1;
  } else if (c[v::dynamicMusicSafetyTimer] >= c[v::dynamicMusicSafetyTimerMax] &&
             !truthy(c[v::dynamicMusicSafety])) {
    c[v::dynamicMusicSafety] = 1;
  }
  if (!truthy(c[v::dynamicMusicSafety])) return Flow::kContinue;

  if (exists(c, obj::obj_enemy)) {
    c[v::safetySearching] = 0;
    c[v::safetyAlerted] = 0;
    for (With w(c, obj::obj_enemy); w.next();) CountEnemy(c);
    c[v::searchingEnemies] = c[v::safetySearching];
    c[v::alertedEnemies] = c[v::safetyAlerted];
  } else {
    // No enemy: both counts are 0; the working tallies keep their values.
    c[v::searchingEnemies] = 0;
    c[v::alertedEnemies] = 0;
  }
  c[v::searchCheck] = 1;
  c[v::alertCheck] = 1;
  c[v::dynamicMusicSafetyTimer] = 0;
  c[v::dynamicMusicSafety] = 0;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
