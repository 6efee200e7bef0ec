// The texture and texture-coordinate getters of sprites and backgrounds.
// Texture values are pointer-kind values holding a texture index or a
// page-entry handle (never an address); the texture built-ins decode them
// with GR_ResolveTextureArg.
#include <cmath>
#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/matrix_array.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/sprites/sprite_builtins.h"
#include "engine/world/instance.h"

namespace kv {
namespace {

constexpr const char* kNoSprite = "Trying to get texture from non-existing sprite.";
constexpr const char* kNoBackground = "Trying to get texture from non-existing background.";

void TextureValue(RValue& r, int64_t value) {
  MakePointer(&r, reinterpret_cast<void*>(static_cast<intptr_t>(value)));
}

void Uvs(RValue& r, const TexturePageEntry* entry) {
  double uv[8];
  GR_PageEntry_Uvs(entry, uv);
  Array_MakeFromReals(r, uv, 8);
}

// A negative subimage is the calling instance's floored frame.
int Subimage(CInstance* self, RValue* a) {
  const int sub = ArgToInt32(a, 1);
  return sub < 0 && self != nullptr ? static_cast<int>(std::floor(self->image_index)) : sub;
}

KV_BUILTIN(F_sprite_get_texture) {
  const CSprite* s = Sprite_Get(ArgToInt32(args, 0));
  if (s == nullptr) return ShowError(kNoSprite, false);
  if (s->spriteType == kSpriteVector) {
    ShowError("sprite_get_texture: not supported for vector sprites", false);
    return Result_Real(result, -1);
  }
  if (s->spriteType == kSpriteSkeleton) {
    ShowError("sprite_get_texture: not supported for skeleton based sprites", false);
    return Result_Real(result, -1);
  }
  TextureValue(result, s->GetTextureId(Subimage(self, args)));
}

// The frame's page entry; frames drawn from a bare texture (or none) give
// the whole texture.
KV_BUILTIN(F_sprite_get_uvs) {
  const CSprite* s = Sprite_Get(ArgToInt32(args, 0));
  const TexturePageEntry* entry = nullptr;
  if (s == nullptr) {
    ShowError(kNoSprite, false);
  } else if (s->spriteType != kSpriteBitmap) {
    ShowError("sprite_get_uvs: not supported for vector sprites", false);
  } else {
    const int f = s->FrameIndex(Subimage(self, args));
    if (f >= 0 && static_cast<size_t>(f) < s->frames.size()) entry = s->frames[static_cast<size_t>(f)];
  }
  Uvs(result, entry);
}

KV_BUILTIN(F_background_get_texture) {
  const CBackground* b = Background_Get(ArgToInt32(args, 0));
  if (b == nullptr) {
    ShowError(kNoBackground, false);
    return TextureValue(result, -1);
  }
  TextureValue(result, b->GetTextureId());
}

KV_BUILTIN(F_background_get_uvs) {
  const CBackground* b = Background_Get(ArgToInt32(args, 0));
  if (b == nullptr) ShowError(kNoBackground, false);
  Uvs(result, b != nullptr ? b->page : nullptr);
}

}  // namespace

void RegisterSpriteTextureFunctions() {
  static constexpr BuiltinRow kSpriteTextureBuiltins[] = {
      {"sprite_get_texture", F_sprite_get_texture, 2, 1},
      {"sprite_get_uvs", F_sprite_get_uvs, 2, 1},
  };
  RegisterBuiltinRows(kSpriteTextureBuiltins);
}

void RegisterBackgroundTextureFunctions() {
  static constexpr BuiltinRow kBackgroundTextureBuiltins[] = {
      {"background_get_texture", F_background_get_texture, 1, 1},
      {"background_get_uvs", F_background_get_uvs, 2, 1},
  };
  RegisterBuiltinRows(kBackgroundTextureBuiltins);  // reads only the background
}

}  // namespace kv
