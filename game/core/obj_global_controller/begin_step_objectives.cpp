// The objective check and the exit doors, a stage of the controller's begin
// step after the dynamic-music recount, run only while the controller is
// not paused. Code that changes global.objectives raises
// global.objectivesCheck; the next unpaused frame answers it: a failed
// objective (2) records the level as failed and closes doors shown open, an
// objective not met yet (0) records it as incomplete and closes the doors,
// and both end the whole begin step for the frame. With every objective met
// (any other value, or no objectives at all) the level is complete, and
// the doors open on the 45th unpaused frame counted from that check.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {
namespace {

constexpr int kObjectivePending = 0;
constexpr int kObjectiveFailed = 2;
constexpr int kDoorDelay = 45;  // frames from the completing check to the doors' opening

}  // namespace

Flow StageObjectiveCheck(Ctx& c, BeginStepLocals&) {
  if (truthy(global[v::objectivesCheck])) {
    // Every entry is looked at for a failure before any for a pending one.
    for (int i = 0; i < bi::array_length_1d(c, global[v::objectives]); ++i) {
      if (global[v::objectives][i] == kObjectiveFailed) {
        global[v::objectivesCheck] = 0;
        global[v::objectivesFailed] = 1;
        global[v::objectivesComplete] = 0;
        if (exists(c, obj::obj_exit_door_closed) && truthy_int(inst(c, obj::obj_exit_door_closed)[v::open])) {
          scr::scr_exit_door(c, 0);
        }
        return Flow::kExitEvent;
      }
    }
    for (int i = 0; i < bi::array_length_1d(c, global[v::objectives]); ++i) {
      if (global[v::objectives][i] == kObjectivePending) {
        global[v::objectivesCheck] = 0;
        global[v::objectivesComplete] = 0;
        global[v::objectivesFailed] = 0;
        scr::scr_exit_door(c, 0);  // whether or not a door exists or stands open
        return Flow::kExitEvent;
      }
    }
    global[v::objectivesComplete] = 1;
    global[v::objectivesFailed] = 0;
    global[v::doorTimer] = 0;
    global[v::objectivesCheck] = 0;
  }
  // The door delay; the completing check's own frame counts as the first.
  if (truthy_int(global[v::objectivesComplete]) && global[v::doorTimer] < kDoorDelay) {
    global[v::doorTimer] += 1;
    if (global[v::doorTimer] >= kDoorDelay && exists(c, obj::obj_exit_door_closed)) scr::scr_exit_door(c, 1);
  }
  return Flow::kContinue;
}

}  // namespace kv::game::controller
