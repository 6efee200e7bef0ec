// Background built-ins (current archive forms; the bracketed preload
// argument is honoured when given).
#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/sprites/sprite_builtins.h"
#include "engine/resources/sprites/sprite_io.h"
#include "engine/resources/sprites/texture_residency.h"

namespace kv {
namespace {

CBackground* B(RValue* a, int i = 0) { return Background_Get(ArgToInt32(a, i)); }
// The optional trailing preload: 1 when not given.
bool Preload(int argc, RValue* a, int index) { return argc > index ? ArgToInt32(a, index) > 0 : true; }

template <typename Fn>
void Query(RValue& r, RValue* a, Fn fn) {
  const CBackground* b = B(a);
  Result_Real(r, b != nullptr ? static_cast<double>(fn(*b)) : -1.0);
}
KV_BUILTIN(F_exists) { Result_Flag(result, Background_Exists(ArgToInt32(args, 0))); }
KV_BUILTIN(F_get_name) {
  const char* n = Background_GetName(ArgToInt32(args, 0));
  Result_String(result, n != nullptr ? n : "");
}
KV_BUILTIN(F_get_width) { Query(result, args, [](const CBackground& b) { return b.width; }); }
KV_BUILTIN(F_get_height) { Query(result, args, [](const CBackground& b) { return b.height; }); }
KV_BUILTIN(F_get_transparent) { Query(result, args, [](const CBackground& b) { return b.transparent ? 1 : 0; }); }
KV_BUILTIN(F_get_smooth) { Query(result, args, [](const CBackground& b) { return b.smooth ? 1 : 0; }); }
KV_BUILTIN(F_get_preload) { Query(result, args, [](const CBackground& b) { return b.preload ? 1 : 0; }); }

KV_BUILTIN(F_create_colour) {
  const int n = Background_AddNew();
  Background_Get(n)->CreateColour(ArgToInt32(args, 0), ArgToInt32(args, 1), static_cast<uint32_t>(ArgToInt32(args, 2)), Preload(argc, args, 3));
  Result_Real(result, n);
}
KV_BUILTIN(F_create_gradient) {
  const int n = Background_AddNew();
  Background_Get(n)->CreateGradient(ArgToInt32(args, 0), ArgToInt32(args, 1), static_cast<uint32_t>(ArgToInt32(args, 2)), static_cast<uint32_t>(ArgToInt32(args, 3)),
                                    ArgToInt32(args, 4), Preload(argc, args, 5));
  Result_Real(result, n);
}
KV_BUILTIN(F_create_from_screen) {
  const int n = Background_AddNew();
  const CBitmap32 grab = Sprite_ScreenBitmap(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3));
  const bool removeBack = ArgToInt32(args, 4) > 0;
  if (grab.IsValid()) {
    if (argc > 6) {
      Background_Get(n)->CreateFromBitmap(grab, removeBack, ArgToInt32(args, 5) > 0, ArgToInt32(args, 6) > 0, false);
    } else {
      Background_Get(n)->CreateFromBitmap(grab, removeBack, ArgToInt32(args, 5) > 0, false, !removeBack);
    }
  }
  Result_Real(result, n);
}
KV_BUILTIN(F_create_from_surface) {
  const int n = Background_AddNew();
  const CBitmap32 grab = Sprite_SurfaceBitmap(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3), ArgToInt32(args, 4));
  const bool removeBack = ArgToBool(args, 5);
  if (grab.IsValid()) {
    Background_Get(n)->CreateFromBitmap(grab, removeBack, ArgToBool(args, 6), Preload(argc, args, 7), !removeBack);
  }
  Result_Real(result, n);
}
// Loads a file into a background; false when it cannot be read or decoded.
bool LoadInto(CBackground* b, const char* file, bool removeBack, bool smooth, bool preload) {
  const auto data = Sprite_ReadImageFile(file);
  if (!data) return false;
  return b->LoadFromData(file, data->data(), data->size(), removeBack, smooth, preload, !removeBack);
}
// The alpha forms take the file's pixels as they are: alpha kept and no
// colour key, though the background counts as transparent.
bool LoadAlphaInto(CBackground* b, const char* file, bool preload) {
  const auto data = Sprite_ReadImageFile(file);
  if (!data || !b->LoadFromData(file, data->data(), data->size(), false, false, preload, true)) return false;
  b->transparent = true;
  return true;
}
KV_BUILTIN(F_add_alpha) {
  const int n = Background_AddNew();
  if (!LoadAlphaInto(Background_Get(n), ArgToString(args, 0), ArgToInt32(args, 1) > 0)) {
    Background_Delete(n);
    Result_Real(result, -1);
    return;
  }
  Result_Real(result, n);
}
KV_BUILTIN(F_replace_alpha) {
  CBackground* b = B(args);
  if (b == nullptr) {
    ShowError("Trying to replace non-existing background.", false);
    Result_Real(result, 0);
    return;
  }
  Result_Flag(result, LoadAlphaInto(b, ArgToString(args, 1), ArgToInt32(args, 2) > 0));
}
KV_BUILTIN(F_add) {
  const int n = Background_AddNew();
  if (!LoadInto(Background_Get(n), ArgToString(args, 0), ArgToInt32(args, 1) > 0, ArgToInt32(args, 2) > 0, Preload(argc, args, 3))) {
    Background_Delete(n);
    Result_Real(result, -1);
    return;
  }
  Result_Real(result, n);
}
KV_BUILTIN(F_replace) {
  CBackground* b = B(args);
  if (b == nullptr) {
    ShowError("Trying to replace non-existing background.", false);
    Result_Real(result, 0);
    return;
  }
  Result_Flag(result, LoadInto(b, ArgToString(args, 1), ArgToInt32(args, 2) > 0, ArgToInt32(args, 3) > 0, Preload(argc, args, 4)));
}
KV_BUILTIN(F_delete) {
  if (!Background_Exists(ArgToInt32(args, 0))) {
    ShowError("Trying to delete non-existing background.", false);
    Result_Real(result, 0);
    return;
  }
  Background_Delete(ArgToInt32(args, 0));
  Result_Real(result, 1);
}
KV_BUILTIN(F_duplicate) {
  if (!Background_Exists(ArgToInt32(args, 0))) {
    ShowError("Trying to duplicate non-existing background.", false);
    Result_Real(result, -1);
    return;
  }
  Result_Real(result, Background_Duplicate(ArgToInt32(args, 0)));
}
KV_BUILTIN(F_assign) {
  if (!Background_Assign(ArgToInt32(args, 0), ArgToInt32(args, 1))) ShowError("Error assigning a background.", false);
}
KV_BUILTIN(F_set_alpha) {
  CBackground* b = B(args, 0);
  CBackground* s = B(args, 1);
  if (b != nullptr && s != nullptr) b->AlphaFromBackground(*s);
}
KV_BUILTIN(F_save) {
  const CBackground* b = B(args);
  const char* file = ArgToString(args, 1);
  if (b == nullptr || file == nullptr || *file == '\0') {
    ShowError("Trying to save non-existing background bitmap.", false);
    return;
  }
  if (!b->bitmap.IsValid()) {
    DebugConsole().Output("background_save() failed - no bitmap data available\n");
    return;
  }
  Sprite_WritePng(file, b->bitmap);
}
void Residency(RValue& r, RValue* a, const char* name, bool flush) {
  Result_Real(r, 0);
  const CBackground* b = B(a);
  if (b == nullptr) {
    DebugConsole().Output("%s: Background id %d not found\n", name, ArgToInt32(a, 0));
    return;
  }
  if (flush) GraphicsFlush();
  Background_TextureResidency(*b, flush);
}
KV_BUILTIN(F_prefetch) { Residency(result, args, "background_prefetch", false); }
KV_BUILTIN(F_flush) { Residency(result, args, "background_flush", true); }
KV_BUILTIN(F_prefetch_multi) { Result_Real(result, Background_TextureResidencyMulti("background_prefetch_multi", &args[0], false)); }
KV_BUILTIN(F_flush_multi) { Result_Real(result, Background_TextureResidencyMulti("background_flush_multi", &args[0], true)); }
KV_BUILTIN(F_unsupported) {
  DebugConsole().Output("unsupported function\n");
  Result_Real(result, -1);
}

}  // namespace

void InitBackgroundFunctions() {
  static const BuiltinRow kBackgroundBuiltins[] = {
      {"background_name", F_get_name, 1, 0},
      {"background_exists", F_exists, 1, 0},
      {"background_get_name", F_get_name, 1, 0},
      {"background_get_width", F_get_width, 1, 0},
      {"background_get_height", F_get_height, 1, 0},
      {"background_get_transparent", F_get_transparent, 1, 0},
      {"background_get_smooth", F_get_smooth, 1, 0},
      {"background_get_preload", F_get_preload, 1, 0},
      {"background_create_colour", F_create_colour, 3, 1},
      {"background_create_color", F_create_colour, 3, 1},
      {"background_create_gradient", F_create_gradient, 5, 1},
      {"background_create_from_screen", F_create_from_screen, 6, 1},
      {"background_create_from_surface", F_create_from_surface, 7, 1},
      {"background_add", F_add, 3, 1},
      {"background_replace", F_replace, 4, 1},
      {"background_delete", F_delete, 1, 1},
      {"background_duplicate", F_duplicate, 1, 1},
      {"background_assign", F_assign, 2, 1},
      {"background_set_alpha_from_background", F_set_alpha, 2, 1},
      {"background_save", F_save, 2, 1},
      {"background_prefetch", F_prefetch, 1, 1},
      {"background_flush", F_flush, 1, 1},
      {"background_prefetch_multi", F_prefetch_multi, 1, 1},
      {"background_flush_multi", F_flush_multi, 1, 1},
      {"background_add_alpha", F_add_alpha, 2, 1},
      {"background_replace_alpha", F_replace_alpha, 3, 1},
      {"background_add_background", F_unsupported, 1, 1},
      {"background_replace_background", F_unsupported, 2, 1},
  };
  RegisterBuiltinRows(kBackgroundBuiltins);
  RegisterBackgroundTextureFunctions();
}

}  // namespace kv
