// The two snapshot copies of the following allies emptied, the pause-resume
// countdown and the restart count reset, the controller's upgrade points
// and charm slots of the level with their snapshot copies, and the charm
// prompt state.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {

Flow StageFollowerSnapshotsAndCharms(Ctx& c, CreateLocals&) {
  // Entries past 8 that a snapshot left behind keep their values.
  for (int i = 0; i < 9; ++i) global[v::saveAllyFollowing][i] = k::noone;
  for (int i = 0; i < 9; ++i) global[v::quicksaveAllyFollowing][i] = k::noone;

  global[v::pauseResumeTimer] = 0;
  global[v::pauseResumeTimerMax] = 20;
  global[v::pauseResume] = 0;
  global[v::totalRestarts] = 0;
  c[v::detachedControlIcon] = k::noone;

  // Points gathered in this level, per element.
  c[v::upgradePointsFire] = 0;
  c[v::upgradePointsWater] = 0;
  c[v::upgradePointsEarth] = 0;
  c[v::upgradePointsSpirit] = 0;

  // Charms collected in this level, -1 for an empty slot.
  c[v::charmCollectedMax] = 5;
  c[v::charmCollected0] = -1;
  c[v::charmCollected1] = -1;
  c[v::charmCollected2] = -1;
  c[v::charmCollected3] = -1;
  c[v::charmCollected4] = -1;
  c[v::save_charmCollected0] = -1;
  c[v::save_charmCollected1] = -1;
  c[v::save_charmCollected2] = -1;
  c[v::save_charmCollected3] = -1;
  c[v::save_charmCollected4] = -1;
  c[v::quicksave_charmCollected0] = -1;
  c[v::quicksave_charmCollected1] = -1;
  c[v::quicksave_charmCollected2] = -1;
  c[v::quicksave_charmCollected3] = -1;
  c[v::quicksave_charmCollected4] = -1;
  c[v::charmSlot0] = -1;
  c[v::charmSlot1] = -1;
  c[v::charmSlot2] = -1;
  c[v::drawCharmChangePrompt] = 0;
  c[v::allowCharmChange] = 0;
  c[v::nearestCharmCheckpoint] = k::noone;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
