// The stealth state of the new room (detection, the counts of enemies,
// allies, fires and smoke, alert and search), the controller's own copies
// of four stealth values, smoke cleanup, fire-crackle and fire-loop
// bookkeeping, the enemy-stuck check, zoom, the frame-rate meter, the
// first-frame music check and the emptied list of following allies.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {

Flow StageStealthFireAndMusic(Ctx& c, CreateLocals&) {
  global[v::detected] = 0;
  global[v::incognito] = 1;
  global[v::onScreenControls] = 0;
  global[v::smokeCount] = 0;
  global[v::fireCount] = 0;
  global[v::fireCountInView] = 0;
  global[v::fireCountLargeInView] = 0;
  global[v::enemyCount] = 0;
  global[v::allyCount] = 0;
  global[v::enemyCountInView] = 0;
  global[v::distanceToNearestEnemy] = 1000;
  global[v::alertCheck] = 0;
  global[v::alertedEnemies] = 0;
  global[v::searchingEnemies] = 0;
  c[v::safetySearching] = 0;
  c[v::safetyAlerted] = 0;
  global[v::searchCheck] = 0;
  global[v::symbolOverheadOffset] = 24;
  global[v::lightningSpeed] = 0.2;
  global[v::smokeViewOffset] = 192;
  global[v::smokeViewOffsetVertical] = 256;

  c[v::alertedEnemies] = 0;
  c[v::searchingEnemies] = 0;
  c[v::incognito] = 1;
  c[v::detected] = 0;

  c[v::smokeCleanup] = 0;
  c[v::smokeCleanupMax] = 120;
  global[v::fireCracklePlaying] = 0;
  global[v::fireCrackleLargePlaying] = 0;
  global[v::distanceToNearestFire] = 1000;
  c[v::fireLoopSmall] = k::noone;
  c[v::fireLoopMedium] = k::noone;
  c[v::fireLoopLarge] = k::noone;
  c[v::enemyStuckTimer] = 0;
  c[v::enemyStuckTimerMax] = c[gv::room_speed] * 10;

  global[v::zoomFactor] = 1;
  global[v::zoom] = 0;
  c[v::fpsTimer] = 0;
  c[v::fpsDraw] = 0;
  c[v::fpsMin] = 300;
  c[v::fpsMax] = 0;
  c[v::fpsCount] = 0;
  c[v::fpsAvg] = 0;
  c[v::fpsFixTimer] = 0;
  global[v::fireCrackleVolume] = 0;
  global[v::checkFireCrackleVolume] = 0;

  // The first frame chooses the music state, except in the village's rooms
  // (the map included in the check).
  if (c[v::roomType] == 0 && c[gv::room] != rm::room_map) {
    global[v::checkMusicFirst] = 0;
  } else {
    global[v::checkMusicFirst] = 1;
  }

  for (int i = 0; i < 9; ++i) global[v::allyFollowing][i] = k::noone;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
