// The handles of the layered environment music emptied, the underwater
// loop, the world map's music variant, and the room's own environment.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {

Flow StageMusicHandlesAndEnvironment(Ctx& c, CreateLocals&) {
  // Filled by the track assignment of the room's environment.
  c[v::musicAmbienceBase] = k::noone;
  c[v::musicAmbienceEnemy] = k::noone;
  c[v::musicAmbienceFire] = k::noone;
  c[v::musicCautionBase] = k::noone;
  c[v::musicCautionEnemy] = k::noone;
  c[v::musicCautionFire] = k::noone;
  c[v::musicCautionMelody] = k::noone;
  c[v::musicAlertBase] = k::noone;
  c[v::musicAlertEnemy] = k::noone;
  c[v::musicAlertFire] = k::noone;
  c[v::musicAlertMelody] = k::noone;
  c[v::musicDeath] = k::noone;
  c[v::underwaterLoop] = k::noone;

  // The map plays its second variant once the palace has been reached.
  global[v::musicMapTransition] = 0;
  if (c[gv::room] == rm::room_init) {
    global[v::musicMapType] = 0;
  } else if (global[v::currentEnvironmentMax] >= 5 && global[v::currentLevelMax] >= 0) {
    global[v::musicMapType] = 1;
  } else {
    global[v::musicMapType] = 0;
  }

  // May set roomType and the ambience base; what follows reads them so.
  if (c[gv::room] != rm::room_init) scr::scr_room_create_environment(c);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
