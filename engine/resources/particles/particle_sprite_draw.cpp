#include "engine/resources/particles/particle_sprite_draw.h"

#include "engine/graphics/gr_quad.h"
#include "engine/resources/particles/particle_math.h"
#include "engine/resources/sprite_registry.h"

namespace kv {

int Particle_SpriteImageCount(int sprite) {
  const CSprite* s = Sprite_Exists(sprite) ? Sprite_Get(sprite) : nullptr;
  return s != nullptr ? static_cast<int>(s->frames.size()) : -1;
}

bool Particle_DrawSpriteImage(int sprite, int image, float x, float y, float xScale, float yScale, float angle,
                              uint32_t colour, float alpha) {
  const CSprite* s = Sprite_Exists(sprite) ? Sprite_Get(sprite) : nullptr;
  if (s == nullptr || s->frames.empty()) return false;
  const int count = static_cast<int>(s->frames.size());
  int index = image % count;
  if (index < 0) index += count;
  TexturePageEntry* entry = s->frames[static_cast<size_t>(index)];
  if (entry == nullptr) return false;
  return GR_Texture_DrawEntry(entry, static_cast<float>(s->xOrigin), static_cast<float>(s->yOrigin), x, y, xScale,
                              yScale, Particle_Radians(angle), colour, alpha);
}

}  // namespace kv
