#include "engine/resources/particles/particle_draw.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_embedded_images.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_texture.h"
#include "engine/resources/particles/particle_math.h"
#include "engine/resources/particles/particle_sprite_draw.h"
#include "engine/resources/particles/particle_system.h"
#include "engine/resources/particles/particle_types.h"

namespace kv {
namespace {

constexpr float kNoDepth = -1e9f;
constexpr int kBlendNormal = 0, kBlendAdditive = 1;

std::array<DeviceTexture*, kParticleShapes>& ShapeTextures() {
  static std::array<DeviceTexture*, kParticleShapes> textures{};
  return textures;
}

// A texture record may have been freed wholesale by the graphics shutdown;
// only records still on the texture list are freed here.
bool TextureAlive(const DeviceTexture* texture) {
  for (const DeviceTexture* t = GR_TextureListHead(); t != nullptr; t = t->next)
    if (t == texture) return true;
  return false;
}

// One 64 x 64 shape texture as a quad about the position cut to whole
// units, turned counter-clockwise on the screen.
void DrawShapeQuad(DeviceTexture* texture, float x, float y, float xScale, float yScale, float angle,
                   uint32_t colour, float alpha) {
  const float cx = std::trunc(x), cy = std::trunc(y);
  const float hx = 32.0f * xScale, hy = 32.0f * yScale;
  const float px[4] = {-hx, hx, hx, -hx}, py[4] = {-hy, -hy, hy, hy};
  QuadCorner corners[4];
  if (std::fabs(angle) < 0.0001f) {
    for (int i = 0; i < 4; ++i) corners[i] = {cx + px[i], cy + py[i]};
  } else {
    const float r = Particle_Radians(angle), c = std::cos(r), s = std::sin(r);
    for (int i = 0; i < 4; ++i) corners[i] = {cx + c * px[i] + s * py[i], cy - s * px[i] + c * py[i]};
  }
  const uint32_t argb = ColourAlphaToARGB(colour, alpha);
  const uint32_t colours[4] = {argb, argb, argb, argb};
  GR_Texture_EmitQuad(texture, corners, 0, 0, 1, 1, colours);
}

// The sprite image a particle shows.
int SpriteImage(const CParticle& p, const CParticleType& t, int images) {
  int64_t image = p.imageOffset;
  if (t.animate) {
    image += t.stretch ? static_cast<int64_t>(images) * p.age / p.lifetime : static_cast<int64_t>(p.age);
  }
  return static_cast<int>(image % images);
}

void DrawParticle(const CParticleSystem& s, const CParticle& p, bool* additive) {
  if (p.lifetime <= 0) return;
  const CParticleType* t = ParticleType_Get(p.type);
  if (t == nullptr) return;
  const int images = Particle_SpriteImageCount(t->sprite);
  const bool sprite = images >= 0;
  if (sprite ? images == 0 : t->shape < 0 || t->shape >= kParticleShapes) return;

  float angle = p.angle + (t->orientationRelative ? p.direction : 0.0f);
  angle += t->orientationWiggle * Particle_Wave(Particle_Phase(p.age, p.wiggleSeed, 2, 16, 4.0f));
  const float size = p.size + t->sizeWiggle * Particle_Wave(Particle_Phase(p.age, p.wiggleSeed, 1, 16, 4.0f));
  if (t->additive != *additive) {
    *additive = t->additive;
    GR_SetBlendMode(t->additive ? kBlendAdditive : kBlendNormal);
  }
  const float x = p.x + s.x, y = p.y + s.y;
  const float xScale = t->xScale * size, yScale = t->yScale * size;
  if (sprite) {
    Particle_DrawSpriteImage(t->sprite, SpriteImage(p, *t, images), x, y, xScale, yScale, angle, p.colour, p.alpha);
    return;
  }
  const EmbeddedImageRecord* embedded = ParticleShapeImages()[static_cast<size_t>(t->shape)];
  if (embedded != nullptr && embedded->page != nullptr) {
    GR_Texture_DrawEntry(embedded->page, 32, 32, x, y, xScale, yScale, angle * 0.017453292f, p.colour, p.alpha);
    return;
  }
  if (DeviceTexture* texture = ShapeTextures()[static_cast<size_t>(t->shape)])
    DrawShapeQuad(texture, x, y, xScale, yScale, angle, p.colour, p.alpha);
}

}  // namespace

void ParticleSystem_DrawAt(int system) {
  const CParticleSystem* s = ParticleSystem_Get(system);
  if (s == nullptr) return;
  bool additive = false;
  if (s->oldToNew) {
    for (int32_t i = 0; i < s->count; ++i) DrawParticle(*s, s->particles[static_cast<size_t>(i)], &additive);
  } else {
    for (int32_t i = s->count - 1; i >= 0; --i) DrawParticle(*s, s->particles[static_cast<size_t>(i)], &additive);
  }
  GR_SetBlendMode(kBlendNormal);
}

void ParticleSystem_DrawIfAuto(int system) {
  const CParticleSystem* s = ParticleSystem_Get(system);
  if (s != nullptr && s->autoDraw) ParticleSystem_DrawAt(system);
}

float ParticleSystem_MaxDepth() {
  float best = kNoDepth;
  for (int i = 0; i < ParticleSystem_TableSize(); ++i) {
    const CParticleSystem* s = ParticleSystem_Get(i);
    if (s != nullptr && s->autoDraw && s->depth > best) best = s->depth;
  }
  return best;
}

float ParticleSystem_NextDepthBelow(float depth) {
  float best = kNoDepth;
  for (int i = 0; i < ParticleSystem_TableSize(); ++i) {
    const CParticleSystem* s = ParticleSystem_Get(i);
    if (s != nullptr && s->autoDraw && s->depth < depth && s->depth > best) best = s->depth;
  }
  return best;
}

void ParticleSystem_DrawAtDepth(float depth) {
  for (int i = 0; i < ParticleSystem_TableSize(); ++i) {
    const CParticleSystem* s = ParticleSystem_Get(i);
    if (s != nullptr && s->autoDraw && std::fabs(s->depth - depth) < 0.01f) ParticleSystem_DrawAt(i);
  }
}

void Particle_CreateShapeTextures() {
  Particle_FreeShapeTextures();
  for (int shape = 0; shape < kParticleShapes; ++shape)
    ShapeTextures()[static_cast<size_t>(shape)] = GR_Texture_CreateEmbedded(shape + 1);
}

void Particle_FreeShapeTextures() {
  for (DeviceTexture*& texture : ShapeTextures()) {
    if (texture != nullptr && TextureAlive(texture)) GR_D3D_FreeTexture(texture);
    texture = nullptr;
  }
}

DeviceTexture* Particle_ShapeTexture(int shape) {
  return shape >= 0 && shape < kParticleShapes ? ShapeTextures()[static_cast<size_t>(shape)] : nullptr;
}

}  // namespace kv
