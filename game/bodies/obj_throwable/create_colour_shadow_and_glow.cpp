// The body's create: The colour-replacement settings with the four uniform handles of
// shColorReplaceBlend, looked up once per body; the shadow, the death
// sprite and the glow trail.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/create_stages.h"

using namespace kv::game;

namespace kv::game::bodies::throwable {

Flow StageColourShadowAndGlowTrail(Ctx& c) {
  c[v::shaderReplaceColour] = 0;
  c[v::shaderColourIn] = bi::make_colour_rgb(c, 168, 16, 16);
  c[v::shaderColourOut] = bi::make_colour_rgb(c, 186, 3, 232);
  c[v::shaderColourBlindOut] = bi::make_colour_rgb(c, 186, 3, 232);
  c[v::shaderColourToleranceHue] = 0.1;
  c[v::shaderColourToleranceSaturation] = 0.1;
  c[v::shaderColourToleranceValue] = 0.4;
  c[v::shaderColourToleranceAlpha] = 1;
  c[v::shaderUniformColourAlpha] = 1;
  c[v::hnd_colorIn] = bi::shader_get_uniform(c, sh::shColorReplaceBlend, "colorIn");
  c[v::hnd_colorOut] = bi::shader_get_uniform(c, sh::shColorReplaceBlend, "colorOut");
  c[v::hnd_colorTolerance] = bi::shader_get_uniform(c, sh::shColorReplaceBlend, "colorTolerance");
  c[v::hnd_blend] = bi::shader_get_uniform(c, sh::shColorReplaceBlend, "blend");
  c[v::shadowColour] = 0;
  c[v::shadowWidth] = 12;
  c[v::shadowWidthDefault] = c[v::shadowWidth];
  c[v::shadowWidthFactor] = 0.25;
  c[v::shadowHeight] = 2;
  c[v::shadowHeightDefault] = c[v::shadowHeight];
  c[v::shadowHeightFactor] = 0.025;
  c[v::shadowAlpha] = 0.5;
  c[v::shadowOffset] = 0;
  c[v::shadowEdgeLeft] = c[bv::x] - c[v::shadowWidth] + c[v::shadowOffset];
  c[v::shadowEdgeRight] = c[bv::x] + c[v::shadowWidth] + c[v::shadowOffset];
  c[v::deathSpriteDefault] = k::noone;
  c[v::glowTrail] = 0;
  c[v::glowTrailObject] = k::noone;
  c[v::glowTrailColour] = bi::make_colour_rgb(c, 0, 255, 149);
  c[v::glowTrailColourDefault] = c[v::glowTrailColour];
  c[v::glowTrailTimer] = 0;
  c[v::glowTrailTimerMax] = 2;
  c[v::glowTrailLifetime] = -1;
  c[v::glowTrailLifetimeMax] = 180;
  c[v::myGlowTrailAlpha] = 0.8;
  c[v::myGlowTrailAlphaRate] = 0.025;
  c[v::currentSprite] = c[bv::sprite_index];
  c[v::timeSinceLastJump] = 0;
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::throwable
