// The body's create: Speeds and the first collision probes (two points 32 pixels right of x,
// below the box and at its top); kind, material, bounces and carrying.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/create_stages.h"

using namespace kv::game;

namespace kv::game::bodies::throwable {

Flow StageSpeedsProbesAndCarrying(Ctx& c) {
  c[v::hsp] = 0;
  c[v::vsp] = 0;
  c[v::vspTimer] = 0;
  c[v::vspTimerMax] = 20;
  c[v::verticalCollisionOverlay] = k::noone;
  c[v::verticalCollisionNext] = c[bv::x];
  c[v::horizontalCollisionNext] = c[bv::x];
  c[v::verticalCollisionFirstCheck] = bi::instance_position(c, c[v::verticalCollisionNext] + 32, c[bv::bbox_bottom] + bi::ceil(c, c[v::vsp]) + 1, obj::obj_wall);
  c[v::horizontalCollisionFirstCheck] = bi::instance_position(c, c[v::horizontalCollisionNext] + 32 * c[v::dir], c[bv::bbox_top], obj::obj_wall);
  c[v::verticalCollisionSide] = c[bv::bbox_right];
  c[v::forceCrouchWall] = k::noone;
  c[v::forceCrouchGap] = k::noone;
  c[v::forceCrouchWallLine] = k::noone;
  c[v::forceCrouchGapLine] = k::noone;
  c[v::forceCrouchGapLineSafety] = k::noone;
  c[v::playerMantleSafety] = k::noone;
  c[v::playerMantleSafetyDistance] = 16;
  c[v::tempInvincibility] = 0;
  c[v::tempInvincibilityTimer] = 0;
  c[v::tempInvincibilityTimerKnockback] = 12;
  c[v::tempInvincibilityTimerMax] = 30;
  c[v::mounted] = 0;
  c[v::holding] = 0;
  c[v::launched] = 0;
  c[v::captured] = 0;
  c[v::player] = 0;
  c[v::jumpNoiseThreshold] = 6;
  c[v::weight] = 2;
  c[v::isHeavy] = 1;
  c[v::fragile] = 0;
  c[v::broken] = 0;
  c[v::bridge] = 0;
  c[v::grass] = 0;
  c[v::wall] = 0;
  c[v::thisElement] = 3;
  c[v::bounceCount] = 0;
  c[v::maxBounce] = 3;
  c[v::bounceFriction] = -0.6;
  c[v::knockbackBounces] = 0;
  c[v::knockbackBouncesMax] = 4;
  c[v::knockbackBounceDir] = 1;
  c[v::carryOffsetX] = 0;
  c[v::carryOffsetY] = 0;
  c[v::myCarryOffsetX] = 0;
  c[v::myCarryOffsetY] = 0;
  c[v::mantleOffsetX] = 0;
  c[v::mantleOffsetY] = 0;
  c[v::parent] = k::noone;
  c[v::tC] = k::noone;
  c[v::mantlingBridgeCheck] = 0;
  c[v::bridgeParticle] = k::noone;
  c[v::rejuvenateParticle] = k::noone;
  c[v::waterfallParticle] = k::noone;
  c[v::hangingParticle] = k::noone;
  c[v::verticalCollisionSafety] = 0;
  c[v::horizontalCollisionSafety] = 0;
  c[v::horizontalCollisionFull] = 0;
  c[v::verticalCollisionFull] = 0;
  c[v::footstepDelayTimer] = 0;
  c[v::footstepDelayTimerMax] = 3;
  c[v::footstepDelay] = 0;
  c[v::stun] = 0;
  c[v::stunTimer] = 0;
  c[v::stunTimerMax] = 40;
  c[v::thinkrement] = 0;
  c[v::thinkrementMax] = 5;
  c[v::thinkrementSecond] = 0;
  c[v::thinkrementSecondMax] = c[gv::room_speed];
  c[v::bounceSound] = k::noone;
  c[v::waterEntrySound] = k::noone;
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
