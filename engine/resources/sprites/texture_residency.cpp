// Texture residency of sprites and backgrounds.
#include "engine/resources/sprites/texture_residency.h"

#include "engine/core/args.h"
#include "engine/core/console.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/sprite_registry.h"

namespace kv {
namespace {

void Apply(int64_t textureValue, bool flush) {
  const TextureArg t = GR_ResolveTextureArg(textureValue);
  DeviceTexture* d = t.index >= 0 ? GR_Texture_GetDeviceTexture(t.index) : nullptr;
  if (d == nullptr) return;
  if (flush) {
    GR_Texture_Flush(d);
  } else {
    GR_Texture_Prefetch(d);
  }
}

bool IsNumber(const RValue* v) {
  const uint32_t k = KindOf(v);
  return k == KIND_NUMBER || k == KIND_INT32 || k == KIND_INT64;
}

enum class Step { Next, Stop };

// Checks the array, then visits its entries in order; `visit` prints its
// own not-found and refusal lines.
template <typename Visit>
double Walk(const char* name, const RValue* argument, bool flush, Visit visit) {
  if (argument == nullptr || KindOf(argument) != KIND_ARRAY) {
    DebugConsole().Output("%s: parameter should be array of sprite indices\n", name);
    return -1;
  }
  const int length = ArrayRowCount(argument) == 1 ? ArrayRowLength(argument, 0) : -1;
  if (length <= 0) {
    DebugConsole().Output("%s: array parameter invalid\n", name);
    return -1;
  }
  if (flush) GraphicsFlush();
  for (int i = 0; i < length; ++i) {
    const RValue* entry = ArrayElementIfPresent(argument, i);
    if (entry == nullptr || !IsNumber(entry)) {
      DebugConsole().Output("%s: array entry %d has wrong type\n", name, i);
      continue;
    }
    if (visit(ArgToInt32(const_cast<RValue*>(entry), 0)) == Step::Stop) return -1;
  }
  return 0;
}

}  // namespace

void Sprite_TextureResidency(const CSprite& s, bool flush) {
  if (s.spriteType != kSpriteBitmap) return;
  for (int f = 0; f < s.frameCount; ++f) Apply(s.GetTextureId(f), flush);
}

void Background_TextureResidency(const CBackground& b, bool flush) { Apply(b.GetTextureId(), flush); }

double Sprite_TextureResidencyMulti(const char* name, const RValue* argument, bool flush) {
  return Walk(name, argument, flush, [&](int32_t index) {
    const CSprite* s = Sprite_Get(index);
    if (s == nullptr) {
      DebugConsole().Output("%s: Sprite id %d not found\n", name, index);
      return Step::Next;
    }
    if (s->spriteType == kSpriteVector) {
      DebugConsole().Output("%s: not supported for vector sprites (sprite id %d)\n", name, index);
      return Step::Stop;
    }
    Sprite_TextureResidency(*s, flush);
    return Step::Next;
  });
}

double Background_TextureResidencyMulti(const char* name, const RValue* argument, bool flush) {
  return Walk(name, argument, flush, [&](int32_t index) {
    const CBackground* b = Background_Get(index);
    if (b == nullptr) {
      DebugConsole().Output("%s: Background id %d not found\n", name, index);
    } else {
      Background_TextureResidency(*b, flush);
    }
    return Step::Next;
  });
}

}  // namespace kv
