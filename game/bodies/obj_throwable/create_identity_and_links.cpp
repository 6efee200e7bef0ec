// The body's create: Identity, kind flags and links: what kind of body this is and the
// instances it may later hold, none yet.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/create_stages.h"

using namespace kv::game;

namespace kv::game::bodies::throwable {

Flow StageIdentityAndLinks(Ctx& c) {
  c[v::globalControllerExists] = 0;
  c[v::drawCharacterOutline] = 0;
  c[v::paused] = 0;
  c[v::inView] = 1;
  c[v::drawShadow] = 0;
  c[v::isHidingInCoffin] = 0;
  c[v::isHidingInGrass] = 0;
  c[v::isVisible] = 1;
  c[v::glowSprite] = spr::spr_fire_glow_256;
  c[v::lightGlowSprite] = spr::spr_light_lowres_levels;
  c[v::collisionType] = 0;
  c[v::isThrowable] = 1;
  c[v::forceKnockout] = 0;
  c[v::isHiddenInGrass] = 0;
  c[v::capturing] = 0;
  c[v::isEntity] = 0;
  c[v::animal] = 0;
  c[v::isElementCapture] = 0;
  c[v::inanimate] = 0;
  c[v::isElement] = 0;
  c[v::isInteractive] = 0;
  c[v::isCheckpoint] = 0;
  c[v::type] = 1;
  c[v::class_] = -1;
  c[v::alignment] = 0;
  c[v::castSpeedOffset] = 0;
  c[v::useMinimumStraightDistance] = global[v::minimumStraightDistance];
  c[v::minimumStraightDistanceStep] = 0;
  c[v::minimumStraightDistanceStepMax] = 0;
  c[v::vine] = 0;
  c[v::sideVine] = 0;
  c[v::arrow] = 0;
  c[v::chunkObject] = 0;
  c[v::chunkNumber] = 10;
  c[v::depthDefault] = c[bv::depth];
  c[v::depthHidden] = -25;
  c[v::throwable] = k::noone;
  c[v::myChicken] = k::noone;
  c[v::currentVoice] = k::noone;
  c[v::currentVoiceLine] = k::noone;
  c[v::key] = k::noone;
  c[v::keySparkle] = k::noone;
  c[v::myCharm] = k::noone;
  c[v::chunkSpriteIndex] = spr::spr_bridge_chunk;
  c[v::impaled] = 0;
  c[v::impaledWall] = k::noone;
  c[v::freezeBlock] = k::noone;
  c[v::scaryIce] = k::noone;
  c[v::passableWallTest] = k::noone;
  c[v::previousParent] = k::noone;
  c[v::glowCheck] = k::noone;
  c[v::myCoffin] = k::noone;
  c[v::stoneSkin] = k::noone;
  c[v::throwCollisionTarget] = k::noone;
  c[v::bridgeLeft] = k::noone;
  c[v::bridgeRight] = k::noone;
  c[v::throwCollisionTargetX] = -1;
  c[v::throwCollisionTargetY] = -1;
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
