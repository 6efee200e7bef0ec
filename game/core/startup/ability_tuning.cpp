// The tuning constants of the element abilities, of capture and throwing
// and of health (most abilities: a start value plus the level times a
// factor; Display, String and Next values feed the upgrade screens), then
// the gamepad state, the gamepad scan and the control bindings.
#include "game/core/api/api.h"
#include "game/core/startup/startup_steps.h"

namespace kv::game::startup {

void AbilityTuningAndGamepads(Ctx& c) {
  global[v::elementalAbilityCostsLow] = 1;
  global[v::spiritAbilityCostsLow] = 0;
  global[v::allowEarthTeleport] = 0;
  global[v::allowEarthTeleportVine] = 0;
  global[v::iceWall] = 1;

  // Smoke bomb.
  global[v::abilityStartSmokeBombLife] = 60;
  global[v::abilityFactorSmokeBombLife] = 60;
  global[v::abilityStartSmokeBombSize] = 0.3;
  global[v::abilityFactorSmokeBombSize] = 0.2;
  global[v::abilityFactorSmokeBombSizeDisplay] = 2;
  // Fire jump and fire bounce.
  global[v::abilityStartFireJump] = 1;
  global[v::abilityFactorFireJump] = 1;
  global[v::abilityStartFireBounce] = 1;
  global[v::abilityFactorFireBounce] = 1;
  // Fire bond and ignition.
  global[v::abilityStartFireBondIgnite] = 60;
  global[v::abilityFactorFireBondIgnite] = 60;
  global[v::abilityStartFireBondBurn] = 60;
  global[v::abilityFactorFireBondBurn] = 60;
  global[v::abilityIgniteDelayFactor] = 0.1;
  global[v::abilityBurningLifetimeFactor] = 120;
  // Splash.
  global[v::abilityStartSplashSize] = 0.8;
  global[v::abilityFactorSplashSize] = 0.2;
  global[v::abilityFactorSplashSizeDisplay] = 2;
  global[v::abilityStartSplashSizeString] = 2;
  global[v::abilityNextSplashSizeString] = 1.6;
  global[v::abilityFactorSplashSizeString] = 0.4;
  // Entangling vines.
  global[v::abilityStartVineTrapLifetime] = 240;
  global[v::abilityFactorVineTrapLifetime] = 60;
  global[v::abilityNextVineTrapLifetime] = 180;
  // Bubble.
  global[v::bubbleLifeTimerMax] = 240;
  global[v::bubbleLifeTimerFactor] = 60;
  global[v::abilityStartBubbleSpeed] = 0.8;
  global[v::abilityFactorBubbleSpeed] = 0.2;
  // Ice.
  global[v::abilityStartIceTemperature] = 100;
  global[v::abilityStartIceTemperatureRate] = 0.07;
  global[v::abilityFactorIceTemperatureRate] = 0.01;
  // Water bond: oxygen and swimming.
  global[v::abilityStartOxygenMax] = 60;
  global[v::abilityFactorOxygenMax] = 30;
  global[v::abilityFactorOxygenRate] = 0.1;
  global[v::abilityStartSwimSpeed] = 1.5;
  global[v::abilityFactorSwimSpeed] = 0.5;
  global[v::abilityFactorSwimSpeedLerp] = 0.01;
  // Vine growth and parachute.
  global[v::vineGrowthMin] = 3;
  global[v::vineGrowthFactor] = 1;
  global[v::abilityStartParachuteFallSpeed] = 2;
  global[v::abilityFactorParachuteFallSpeed] = 0.2;
  // Earth bond.
  global[v::abilityStartEarthBondSafeFall] = 3;
  global[v::abilityFactorEarthBondSafeFall] = 5;
  global[v::abilityFactorEarthBondSafeFallMetres] = 1;
  global[v::abilityStartEarthBondGrassSpeed] = 1;
  global[v::abilityFactorEarthBondGrassSpeed] = 0.2;
  // Embrace range, throw distance and prediction.
  global[v::embraceRangeFactor] = 8;
  global[v::throwDistanceFactor] = 0.5;
  global[v::throwDistanceDisplayFactor] = 3;
  global[v::throwPredictionDefault] = 0.5;
  global[v::throwPredictionFactor] = 0.03;
  global[v::throwPredictionDisplayFactor] = 12;
  // Health.
  global[v::abilityStartHP] = 300;
  global[v::abilityFactorHP] = 100;
  global[v::abilityFactorHPDisplay] = 100;

  // Elements 2 and 3 stay unassigned.
  global[v::gp][0] = 0;
  global[v::gp][1] = 0;
  global[v::gp][4] = 0;
  global[v::gp][5] = 0;
  global[v::vibration] = 0;
  global[v::player1gamepadSlot] = -1;
  global[v::player2gamepadSlot] = 0;

  scr::scr_gamepad_check(c);
  global[v::player1gamepad] = 0;
  global[v::player2gamepad] = 1;
  scr::scr_controls_init(c);
}

}  // namespace kv::game::startup
