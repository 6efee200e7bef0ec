// The font_ built-ins.
#include "engine/resources/fonts/font_builtins.h"

#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/matrix_array.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/fonts/font_file.h"
#include "engine/resources/fonts/sprite_font.h"
#include "engine/resources/sprite_registry.h"

namespace kv {
namespace {

struct FontSettings {
  bool antialias = true;
  int dynamicTextureSize = 1024;
};
FontSettings& Settings() {
  static FontSettings s;
  return s;
}

const CFontKV* FontArg(RValue* a) {
  const int f = ArgToInt32(a, 0);
  return Font_Exists(f) ? Font_Get(f) : nullptr;
}

// A new sprite font in a new slot; -1 when the sprite does not exist.
int AddSpriteFont(int sprite, const std::string& map, bool proportional, int separation) {
  if (!Sprite_Exists(sprite)) {
    ShowError("Trying to create font from non-existing sprite.", false);
    return -1;
  }
  const int f = Font_Add();
  Font_BuildFromSprite(*Font_Get(f), sprite, *Sprite_Get(sprite), map, proportional, separation);
  return f;
}

// Refills slot `font` with a sprite font; a deleted slot inside the table is
// filled again, an index outside it fails.
bool ReplaceSpriteFont(int font, int sprite, const std::string& map, bool proportional, int separation) {
  if (!Font_Exists(font)) ShowError("Trying to replace non-existing font.", false);
  if (!Sprite_Exists(sprite)) {
    ShowError("Trying to replace font from non-existing sprite.", false);
    return false;
  }
  if (font < 0 || font >= Font_Count()) return false;
  std::string name;
  if (const char* old = Font_GetName(font)) name = old;
  if (name.empty()) name = "__newfont" + std::to_string(font);
  CFontKV* f = Font_SetSlot(font, name.c_str());
  if (!f) return false;
  Font_BuildFromSprite(*f, sprite, *Sprite_Get(sprite), map, proportional, separation);
  return true;
}

KV_BUILTIN(F_exists) { Result_Flag(result, FontArg(args)); }
KV_BUILTIN(F_get_name) {
  const char* name = Font_Exists(ArgToInt32(args, 0)) ? Font_GetName(ArgToInt32(args, 0)) : nullptr;
  Result_String(result, name ? name : "");
}
KV_BUILTIN(F_get_fontname) {
  const CFontKV* f = FontArg(args);
  Result_String(result, f ? f->face.c_str() : "");
}
KV_BUILTIN(F_get_size) {
  const CFontKV* f = FontArg(args);
  Result_Real(result, f ? f->size : 0);
}
KV_BUILTIN(F_get_bold) {
  const CFontKV* f = FontArg(args);
  Result_Flag(result, f && f->bold);
}
KV_BUILTIN(F_get_italic) {
  const CFontKV* f = FontArg(args);
  Result_Flag(result, f && f->italic);
}
KV_BUILTIN(F_get_first) {
  const CFontKV* f = FontArg(args);
  Result_Real(result, f ? static_cast<double>(f->first) : -1);
}
KV_BUILTIN(F_get_last) {
  const CFontKV* f = FontArg(args);
  Result_Real(result, f ? static_cast<double>(f->last) : -1);
}
KV_BUILTIN(F_add_enable_aa) {
  Settings().antialias = ArgToBool(args, 0);
  Result_Real(result, 0);
}
KV_BUILTIN(F_add_get_enable_aa) { Result_Flag(result, Settings().antialias); }
KV_BUILTIN(F_add_sprite) {
  const int sprite = ArgToInt32(args, 0);
  const int frames = Sprite_Exists(sprite) ? Sprite_Get(sprite)->frameCount : 0;
  Result_Real(result, AddSpriteFont(sprite, Font_ConsecutiveMap(ArgToInt32(args, 1), frames), ArgToBool(args, 2), ArgToInt32(args, 3)));
}
KV_BUILTIN(F_add_sprite_ext) {
  Result_Real(result, AddSpriteFont(ArgToInt32(args, 0), ArgToStdString(args, 1), ArgToBool(args, 2), ArgToInt32(args, 3)));
}
KV_BUILTIN(F_replace_sprite) {
  const int sprite = ArgToInt32(args, 1);
  const int frames = Sprite_Exists(sprite) ? Sprite_Get(sprite)->frameCount : 0;
  Result_Real(result, ReplaceSpriteFont(ArgToInt32(args, 0), sprite, Font_ConsecutiveMap(ArgToInt32(args, 2), frames),
                            ArgToBool(args, 3), ArgToInt32(args, 4)));
}
KV_BUILTIN(F_replace_sprite_ext) {
  Result_Real(result, ReplaceSpriteFont(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToStdString(args, 2), ArgToBool(args, 3),
                            ArgToInt32(args, 4)));
}
// A new font from a font file; its index also when the file cannot be read
// (such a font has no glyphs and draws nothing).
KV_BUILTIN(F_add) {
  const int f = Font_Add();
  Font_MakeFromFile(*Font_Get(f), ArgToStdString(args, 0), ArgToInt32(args, 1), ArgToBool(args, 2), ArgToBool(args, 3),
                    ArgToInt32(args, 4), ArgToInt32(args, 5), Settings().antialias, Settings().dynamicTextureSize);
  Result_Real(result, f);
}
KV_BUILTIN(F_delete) {
  const bool deleted = Font_Delete(ArgToInt32(args, 0));
  if (!deleted) ShowError("Trying to delete non-existing font.", false);
  Result_Flag(result, deleted);
}
KV_BUILTIN(F_set_dynamic_texture_size) {
  Settings().dynamicTextureSize = ArgToInt32(args, 0);
  Result_Real(result, 0);
}
KV_BUILTIN(F_get_dynamic_texture_size) { Result_Real(result, Settings().dynamicTextureSize); }
KV_BUILTIN(F_set_cache_size) { Result_Real(result, 0); }

constexpr const char* kNoFontTexture = "trying to get texture from non-existing font";
KV_BUILTIN(F_get_texture) {
  const CFontKV* f = FontArg(args);
  if (!f) {
    ShowError(kNoFontTexture, false);
    Result_Real(result, -1);
    return;
  }
  MakePointer(&result, reinterpret_cast<void*>(static_cast<intptr_t>(f->GetTextureEntry())));
}
// The page entry's rectangle on its texture as fractions; the whole
// texture for a font that draws from a texture of its own.
KV_BUILTIN(F_get_uvs) {
  const CFontKV* f = FontArg(args);
  if (!f) ShowError(kNoFontTexture, false);
  const TextureArg t = GR_ResolveTextureArg(f ? f->GetTextureEntry() : -1);
  const TextureSlot* page =
      t.kind == TextureArgKind::Entry ? GR_Texture_GetSlot(GR_PageEntry_Texture(t.entry)) : nullptr;
  if (page == nullptr) {
    const double whole[4] = {0, 0, 1, 1};
    Array_MakeFromReals(result, whole, 4);
    return;
  }
  const TexturePageEntry& e = *t.entry;
  const float iw = page->invWidth, ih = page->invHeight;
  const double uv[4] = {e.sourceX * iw, e.sourceY * ih, (e.sourceX + e.targetWidth) * iw,
                        (e.sourceY + e.targetHeight) * ih};
  Array_MakeFromReals(result, uv, 4);
}

}  // namespace

bool Font_AddAntialias() { return Settings().antialias; }
int Font_DynamicTextureSize() { return Settings().dynamicTextureSize; }
void Font_SetDynamicTextureSize(int size) { Settings().dynamicTextureSize = size; }
void Font_ResetSettings() { Settings() = FontSettings{}; }

void InitFontFunctions() {
  static const BuiltinRow kFontBuiltins[] = {
      {"font_exists", F_exists, 1, 0},
      {"font_get_name", F_get_name, 1, 0},
      {"font_name", F_get_name, 1, 0},
      {"font_get_fontname", F_get_fontname, 1, 0},
      {"font_get_size", F_get_size, 1, 0},
      {"font_get_bold", F_get_bold, 1, 0},
      {"font_get_italic", F_get_italic, 1, 0},
      {"font_get_first", F_get_first, 1, 0},
      {"font_get_last", F_get_last, 1, 0},
      {"font_set_cache_size", F_set_cache_size, 2, 0},
      {"font_add_enable_aa", F_add_enable_aa, 1, 1},
      {"font_add_get_enable_aa", F_add_get_enable_aa, 0, 1},
      {"font_add", F_add, 6, 1},
      {"font_add_sprite", F_add_sprite, 4, 1},
      {"font_add_sprite_ext", F_add_sprite_ext, 4, 1},
      {"font_replace_sprite", F_replace_sprite, 5, 1},
      {"font_replace_sprite_ext", F_replace_sprite_ext, 5, 1},
      {"font_delete", F_delete, 1, 1},
      {"font_set_dynamic_texture_size", F_set_dynamic_texture_size, 1, 1},
      {"font_get_dynamic_texture_size", F_get_dynamic_texture_size, 0, 1},
      {"font_get_texture", F_get_texture, 1, 1},
      {"font_get_uvs", F_get_uvs, 2, 1},  // reads only the font
  };
  RegisterBuiltinRows(kFontBuiltins);
}

}  // namespace kv
