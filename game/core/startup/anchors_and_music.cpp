// The last start-up values: checkpoint and quicksave anchors, the horizon,
// the room's enemy and ally counts, no music and no sound playing, and the
// poetry texts.
#include "game/core/api/api.h"
#include "game/core/startup/startup_steps.h"

namespace kv::game::startup {

void AnchorsAndMusic(Ctx& c) {
  global[v::light] = k::noone;
  global[v::checkpoint] = k::noone;
  global[v::checkpointR] = 0;
  global[v::checkpointX] = 0;
  global[v::checkpointY] = 0;
  global[v::quicksave] = k::noone;
  global[v::quicksaveR] = 0;
  global[v::quicksaveX] = 0;
  global[v::quicksaveY] = 0;
  global[v::horizonLine] = scr::scr_horizon(c);
  global[v::verticalParallax] = 0;

  global[v::enemiesInThisRoom][0] = -1;
  global[v::enemiesInThisRoom][1] = -1;
  global[v::alliesInThisRoom][0] = -1;
  global[v::alliesInThisRoom][1] = -1;

  global[v::musicAmbienceDrone] = k::noone;
  global[v::musicAmbienceBase] = k::noone;
  global[v::musicAmbienceEnemy] = k::noone;
  global[v::musicAmbienceFire] = k::noone;
  global[v::musicCautionBase] = k::noone;
  global[v::musicCautionEnemy] = k::noone;
  global[v::musicCautionFire] = k::noone;
  global[v::musicCautionMelody] = k::noone;
  global[v::musicAlertBase] = k::noone;
  global[v::musicAlertEnemy] = k::noone;
  global[v::musicAlertFire] = k::noone;
  global[v::musicAlertMelody] = k::noone;
  global[v::musicDeath] = k::noone;
  bi::audio_stop_all(c);

  global[v::villageMusic] = k::noone;
  global[v::caveMusicInVillage] = 1;
  scr::scr_init_poetry(c);
}

}  // namespace kv::game::startup
