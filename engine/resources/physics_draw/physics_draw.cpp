#include "engine/resources/physics_draw/physics_draw.h"

#include <cmath>
#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/physics/particles/particle_system.h"
#include "engine/world/physics/physics_debug_draw.h"
#include "engine/world/physics/physics_world.h"

namespace kv {
namespace {

struct Frame {
  const CSprite* sprite = nullptr;
  TexturePageEntry* entry = nullptr;
  const TextureSlot* slot = nullptr;
};

// The sprite's image (the index wrapped into its frames) with a texture.
bool FrameOf(int32_t spriteIndex, int32_t image, Frame* out) {
  const CSprite* s = Sprite_Get(spriteIndex);
  if (!s || s->frames.empty()) return false;
  const auto n = static_cast<int32_t>(s->frames.size());
  int32_t k = image % n;
  if (k < 0) k += n;
  TexturePageEntry* e = s->frames[static_cast<size_t>(k)];
  if (!e || !GR_Texture_Exists(e->page)) return false;
  const TextureSlot* slot = GR_Texture_GetSlot(e->page);
  if (!slot || !slot->texture) return false;
  if (e->targetWidth == 0) e->targetWidth = 1;
  if (e->targetHeight == 0) e->targetHeight = 1;
  *out = {s, e, slot};
  return true;
}

// The indices of the particles drawn.
std::vector<int32_t> Drawn(const PhysicsParticleSystem& p, uint32_t typeMask, int32_t category) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < p.Count(); ++i) {
    const uint32_t f = p.flags[static_cast<size_t>(i)];
    if (f != 0 && (f & typeMask) == 0) continue;
    if (category != 0 && p.userData[static_cast<size_t>(i)] != category) continue;
    out.push_back(i);
  }
  return out;
}

void Emit(const Frame& f, const QuadCorner corners[4], uint32_t argb) {
  const TexturePageEntry& e = *f.entry;
  const uint32_t colours[4] = {argb, argb, argb, argb};
  GR_Texture_EmitQuad(f.slot->texture, corners, e.sourceX * f.slot->invWidth, e.sourceY * f.slot->invHeight,
                      (e.sourceX + e.sourceWidth) * f.slot->invWidth, (e.sourceY + e.sourceHeight) * f.slot->invHeight,
                      colours);
}

}  // namespace

void PhysicsDraw_Particles(const CPhysicsWorld& world, uint32_t typeMask, int32_t category, int32_t sprite,
                           int32_t image) {
  const PhysicsParticleSystem* p = world.ParticlesIfAny();
  Frame f;
  if (!p || !FrameOf(sprite, image, &f)) return;
  const std::vector<int32_t> drawn = Drawn(*p, typeMask, category);
  const float inverse = 1.0f / world.scale;
  const float dx = static_cast<float>(f.entry->targetX) - static_cast<float>(f.sprite->xOrigin);
  const float dy = static_cast<float>(f.entry->targetY) - static_cast<float>(f.sprite->yOrigin);
  for (int32_t i : drawn) {
    const b2Vec2& at = p->position[static_cast<size_t>(i)];
    const ParticleColour& c = p->colour[static_cast<size_t>(i)];
    const float left = at.x * inverse + dx, top = at.y * inverse + dy;
    const float right = left + f.entry->targetWidth, bottom = top + f.entry->targetHeight;
    const QuadCorner corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    Emit(f, corners, (static_cast<uint32_t>(c.a) << 24) | (c.r << 16) | (c.g << 8) | c.b);
  }
}

void PhysicsDraw_ParticlesExt(const CPhysicsWorld& world, uint32_t typeMask, int32_t category, int32_t sprite,
                              int32_t image, float xScale, float yScale, float angle, uint32_t colour, float alpha) {
  const PhysicsParticleSystem* p = world.ParticlesIfAny();
  Frame f;
  if (!p || !FrameOf(sprite, image, &f)) return;
  const std::vector<int32_t> drawn = Drawn(*p, typeMask, category);
  const float inverse = 1.0f / world.scale;
  const float left = -(static_cast<float>(f.sprite->xOrigin) - f.entry->targetX) * xScale;
  const float right = f.entry->targetWidth * xScale + left;
  const float top = -(static_cast<float>(f.sprite->yOrigin) - f.entry->targetY) * yScale;
  const float bottom = f.entry->targetHeight * yScale + top;
  const float ox[4] = {left, right, right, left}, oy[4] = {top, top, bottom, bottom};
  const bool turned = std::fabs(angle) >= 0.001f;
  const float c = std::cos(angle), s = std::sin(angle);
  const uint32_t argb = ColourAlphaToARGB(colour, alpha);
  for (int32_t i : drawn) {
    const b2Vec2 at = inverse * p->position[static_cast<size_t>(i)];
    QuadCorner corners[4];
    for (int k = 0; k < 4; ++k) {
      corners[k] = turned ? QuadCorner{at.x + ox[k] * c + oy[k] * s, at.y - ox[k] * s + oy[k] * c}
                          : QuadCorner{at.x + ox[k], at.y + oy[k]};
    }
    Emit(f, corners, argb);
  }
}

void PhysicsDraw_Install() {
  PhysicsDrawHooks& h = Physics_DrawHooks();
  h.setColour = Draw_SetColour;
  h.line = Draw_Line;
  h.triangle = Draw_Triangle;
  h.ellipse = Draw_Ellipse;
  h.makeColour = Colour_MakeRGBBytes;
  h.particles = PhysicsDraw_Particles;
  h.particlesExt = PhysicsDraw_ParticlesExt;
}

}  // namespace kv
