// The body's create: Condition, kind and the three states (free, Free, Grav); fire and
// temperature, with one of three fire sprites drawn at random; oxygen,
// water and freezing.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/create_stages.h"

using namespace kv::game;

namespace kv::game::bodies::throwable {

Flow StageConditionFireAndOxygen(Ctx& c) {
  c[v::hp] = 100;
  c[v::hpDefault] = c[v::hp];
  c[v::npc] = 0;
  c[v::ally] = 0;
  c[v::dead] = 0;
  c[v::sight] = 1;
  c[v::hearing] = 1;
  c[v::normal] = 0;
  c[v::fast] = 0;
  c[v::ranged] = 0;
  c[v::heavy] = 0;
  c[v::demon] = 0;
  c[v::state] = k::noone;
  c[v::bodyState] = 0;
  c[v::movementState] = 0;
  c[v::verticalState] = 1;
  c[v::intendedTurnDirection] = 0;
  c[v::movementPositionX] = c[bv::x];
  c[v::movementPositionY] = c[bv::y];
  c[v::movementPositionSpeed] = 1;
  c[v::yOffset] = 0;
  c[v::shadowYOffset] = 0;
  c[v::timeDead] = 0;
  c[v::timeDeadMax] = 30;
  c[v::tryToWakeUp] = 0;
  c[v::wakeUp] = 0;
  c[v::flammable] = 1;
  c[v::onFire] = 0;
  c[v::temperatureDefault] = 0;
  c[v::temperatureMax] = 100;
  c[v::temperatureMin] = -100;
  c[v::temperature] = c[v::temperatureDefault];
  c[v::tempGaugeTarget] = c[v::temperature] * 0.22;
  c[v::tempGaugeCurrent] = c[v::tempGaugeTarget];
  c[v::tempGaugeRate] = 0.11;
  c[v::tempGaugePrevious] = c[v::temperature];
  c[v::temperaturePrevious] = c[v::temperature];
  c[v::temperatureRate] = 0.8;
  c[v::temperatureRateCold] = 0.1;
  c[v::temperatureRatioIce] = 0.7;
  c[v::temperatureRateDefault] = c[v::temperatureRate];
  c[v::coldRate] = 0.05;
  c[v::hasSelfFire] = 0;
  c[v::selfFire] = k::noone;
  c[v::selfFireEmbers] = k::noone;
  c[v::fireType] = obj::obj_fire;
  c[v::selfFireSprite] = bi::choose(c, spr::spr_fire_new_twotone, spr::spr_fire_new2_twotone, spr::spr_fire_new3_twotone);
  c[v::fireTypeSprite] = c[v::selfFireSprite];
  c[v::fireImageIndex] = 0;
  c[v::fireSpriteScripted] = spr::sprFire;
  c[v::selfFireXOffset] = 0;
  c[v::burnTimer] = 0;
  c[v::burnTimerMax] = 360;
  c[v::burnTimerMaxDefault] = c[v::burnTimerMax];
  c[v::fuel] = c[v::burnTimerMax];
  c[v::fuelDefault] = c[v::fuel];
  c[v::burnt] = 0;
  c[v::burntColour] = bi::make_colour_rgb(c, 60, 0, 0);
  c[v::touchingFireHalf] = k::noone;
  c[v::touchingFire] = k::noone;
  c[v::torch] = k::noone;
  c[v::oxygenMax] = 100;
  c[v::oxygenMaxDefault] = c[v::oxygenMax];
  c[v::oxygen] = c[v::oxygenMax];
  c[v::oxygenRate] = 0.2;
  c[v::oxygenRateDefault] = c[v::oxygenRate];
  c[v::frozen] = 0;
  c[v::partiallyFrozen] = 0;
  c[v::frozenParent] = k::noone;
  c[v::waterTimer] = 0;
  c[v::waterTimerMax] = 15;
  c[v::waterSwimTimer] = 0;
  c[v::waterSwimTimerMax] = 60;
  c[v::waterSpriteTimerMax] = 16;
  c[v::waterSpriteTimer] = -1;
  c[v::bubbleTimer] = 0;
  c[v::bubbleTimerMax] = c[v::oxygenMax] + 10;
  c[v::bubbleTimerMaxDefault] = c[v::bubbleTimerMax];
  c[v::bubble] = k::noone;
  c[v::myEntanglingVine] = k::noone;
  c[v::bobcatsCanSwim] = 1;
  c[v::bobcatsDetectAllies] = 1;
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
