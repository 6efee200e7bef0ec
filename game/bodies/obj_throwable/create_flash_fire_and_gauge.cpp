// The body's create: Animation speeds and the damage flash; fire nearby, launching and
// spooking; the gauge, darkness, teleport, flood and door timers.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/create_stages.h"

using namespace kv::game;

namespace kv::game::bodies::throwable {

Flow StageFlashFireNearbyAndGauge(Ctx& c) {
  c[v::imageSpeedStun] = 0.2;
  c[v::imageSpeedDeath] = 0.13;
  c[v::selfFireYOffset] = 0;
  c[v::grappling] = 0;
  c[v::flashing] = 0;
  c[v::flashingTimerMax] = 5;
  c[v::flashingTimerMaxDefault] = c[v::flashingTimerMax];
  c[v::flashingTimer] = c[v::flashingTimerMax];
  c[v::flashingTimerHold] = 0;
  c[v::flashingTimerHoldMax] = 3;
  c[v::flashingTimerHoldMaxDefault] = c[v::flashingTimerHoldMax];
  c[v::flashingColour] = bi::make_colour_rgb(c, 255, 150, 0);
  c[v::flashingIndex] = c[bv::image_index];
  c[v::justLandedTimer] = -1;
  c[v::justLandedTimerMax] = 4;
  c[v::hangingSpriteOffsetDefault] = 3;
  c[v::hangingSpriteOffset] = 3;
  c[v::capturedFireXOffset] = 0;
  c[v::hotFireCheck] = k::noone;
  c[v::largeFireCheck] = k::noone;
  c[v::lavaCheck] = k::noone;
  c[v::campfire] = 0;
  c[v::launchTime] = 0;
  c[v::launchTimeMax] = 33;
  c[v::launchTimeMaxDefault] = c[v::launchTimeMax];
  c[v::launchTimerMax] = 300;
  c[v::selfFireEmbersXOffset] = 0;
  c[v::selfFireEmbersYOffset] = 0;
  c[v::collisionObject] = obj::obj_wall;
  c[v::justTouchedFire] = 0;
  c[v::justTouchedFireTimer] = 0;
  c[v::justTouchedFireTimerMax] = 3;
  c[v::idleSprite] = c[bv::sprite_index];
  c[v::parachuteTerminalVelocity] = 1;
  c[v::parachuteTerminalVelocityDefault] = c[v::parachuteTerminalVelocity];
  c[v::allowSpooked] = 1;
  c[v::spooked] = 0;
  c[v::gaugeOffset] = 0;
  c[v::gaugeOffsetIntended] = -19;
  c[v::gaugeOffsetHeld] = -12;
  c[v::gaugeOffsetDistance] = c[v::gaugeOffsetIntended];
  c[v::gaugeOffsetFactor] = 0.2;
  c[v::gaugeFlashTimer] = 0;
  c[v::gaugeFlashTimerDefault] = -3;
  c[v::gaugeFlashTimerMax] = 10;
  c[v::gaugeBorderCold] = bi::make_colour_rgb(c, 125, 221, 252);
  c[v::gaugeBorderHot] = 4235519;
  c[v::nightAlpha] = 0;
  c[v::nightAlphaMax] = 1;
  c[v::nightAlphaRate] = 0.1;
  c[v::seeInDark] = 1;
  c[v::teleportTimer] = -1;
  c[v::teleportTimerMax] = 10;
  c[v::floatUp] = 0;
  c[v::floodFloatTimer] = -1;
  c[v::floodFloatTimerMax] = 20;
  c[v::doorWaiting] = 0;
  c[v::doorTravelling] = 0;
  c[v::doorTravellingTimer] = 0;
  c[v::doorTravellingTimerMax] = 60;
  c[v::doorFadeInTimer] = -1;
  c[v::doorFadeInTimerMax] = 10;
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
