// Sprite built-ins: queries, setters, creation, editing and saving.
#include "engine/resources/sprites/sprite_builtins.h"

#include <cctype>
#include <climits>
#include <memory>
#include <span>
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
#include "engine/resources/skeleton/skeleton_sprite.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/sprites/sprite_io.h"
#include "engine/resources/sprites/texture_residency.h"
#include "engine/resources/vector/vector_sprite.h"
#include "engine/world/instance.h"
#include "engine/world/instance_list.h"
#include "engine/world/instance_registry.h"

namespace kv {

void Sprite_MarkInstancesDirty(int sprite) {
  RoomInstanceLists& lists = World_RoomLists();
  for (InstanceList* list : {&lists.active, &lists.deactivated}) {
    for (CInstance* i = list->head; i != nullptr; i = i->next_in_room) {
      if (i->sprite_index == sprite || i->mask_index == sprite) i->bbox_dirty = true;
    }
  }
}

namespace {

bool Pos(RValue* a, int i) { return ArgToInt32(a, i) > 0; }
CSprite* S(RValue* a, int i = 0) { return Sprite_Get(ArgToInt32(a, i)); }

void MarkDirty(int sprite) { Sprite_MarkInstancesDirty(sprite); }

// --- queries ------------------------------------------------------------------
template <typename Fn>
void Query(RValue& r, RValue* a, Fn fn) {
  const CSprite* s = S(a);
  Result_Real(r, s != nullptr ? static_cast<double>(fn(*s)) : -1.0);
}
KV_BUILTIN(F_exists) { Result_Flag(result, Sprite_Exists(ArgToInt32(args, 0))); }
KV_BUILTIN(F_get_name) {
  const char* n = Sprite_GetName(ArgToInt32(args, 0));
  Result_String(result, n != nullptr ? n : "<undefined>");
}
KV_BUILTIN(F_get_number) { Query(result, args, [](const CSprite& s) { return s.frameCount; }); }
KV_BUILTIN(F_get_width) { Query(result, args, [](const CSprite& s) { return s.width; }); }
KV_BUILTIN(F_get_height) { Query(result, args, [](const CSprite& s) { return s.height; }); }
KV_BUILTIN(F_get_transparent) { Query(result, args, [](const CSprite& s) { return s.transparent ? 1 : 0; }); }
KV_BUILTIN(F_get_smooth) { Query(result, args, [](const CSprite& s) { return s.smooth ? 1 : 0; }); }
KV_BUILTIN(F_get_preload) { Query(result, args, [](const CSprite& s) { return s.preload ? 1 : 0; }); }
KV_BUILTIN(F_get_precise) { Query(result, args, [](const CSprite& s) { return s.precise ? 1 : 0; }); }
KV_BUILTIN(F_get_xoffset) { Query(result, args, [](const CSprite& s) { return s.xOrigin; }); }
KV_BUILTIN(F_get_yoffset) { Query(result, args, [](const CSprite& s) { return s.yOrigin; }); }
KV_BUILTIN(F_get_bbox_mode) { Query(result, args, [](const CSprite& s) { return s.bboxMode; }); }
KV_BUILTIN(F_get_bbox_left) { Query(result, args, [](const CSprite& s) { return s.bboxLeft; }); }
KV_BUILTIN(F_get_bbox_right) { Query(result, args, [](const CSprite& s) { return s.bboxRight; }); }
KV_BUILTIN(F_get_bbox_top) { Query(result, args, [](const CSprite& s) { return s.bboxTop; }); }
KV_BUILTIN(F_get_bbox_bottom) { Query(result, args, [](const CSprite& s) { return s.bboxBottom; }); }
KV_BUILTIN(F_get_tpe) { Result_Real(result, 0); }
KV_BUILTIN(F_cache_size) { Result_Real(result, 0); }

// --- setters ------------------------------------------------------------------
KV_BUILTIN(F_set_offset) {
  CSprite* s = S(args);
  if (s == nullptr) return;
  s->xOrigin = ArgToInt32(args, 1);
  s->yOrigin = ArgToInt32(args, 2);
  s->ComputeBoundingRadius();
  MarkDirty(ArgToInt32(args, 0));
}
KV_BUILTIN(F_set_bbox_mode) {
  CSprite* s = S(args);
  const int mode = ArgToInt32(args, 1);
  if (s == nullptr) return;
  if (mode >= 0 && mode <= 2 && static_cast<uint32_t>(mode) != s->bboxMode) {
    s->bboxMode = static_cast<uint32_t>(mode);
    s->ComputeBoundingBox();
  }
  MarkDirty(ArgToInt32(args, 0));
}
KV_BUILTIN(F_set_bbox) {
  CSprite* s = S(args);
  if (s == nullptr) return;
  if (s->bboxMode == 2) {
    s->bboxLeft = ArgToInt32(args, 1), s->bboxTop = ArgToInt32(args, 2), s->bboxRight = ArgToInt32(args, 3), s->bboxBottom = ArgToInt32(args, 4);
  }
  MarkDirty(ArgToInt32(args, 0));
}
KV_BUILTIN(F_set_precise) {
  CSprite* s = S(args);
  if (s == nullptr) return;
  const bool precise = Pos(args, 1);
  if (precise && s->spriteType == kSpriteVector && !s->masksReady) {
    ShowError("sprite_set_precise: can't set precise collision on vector sprite with no collision masks generated",
              false);
    return;
  }
  if (precise != s->precise) {
    s->precise = precise;
    if (s->spriteType == kSpriteBitmap && s->HasFrameBitmaps()) s->CreatePreciseMasks();
  }
  MarkDirty(ArgToInt32(args, 0));
}

KV_BUILTIN(F_collision_mask) {
  CSprite* s = S(args);
  if (s == nullptr || s->frameCount <= 0) return;
  if (s->spriteType == kSpriteVector) return ShowError("sprite_collision_mask: not supported for vector sprites", false);
  s->precise = true;
  s->CreateCollisionMask(Pos(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3), ArgToInt32(args, 4), ArgToInt32(args, 5), ArgToInt32(args, 6), ArgToInt32(args, 7), ArgToInt32(args, 8));
}

// --- creation -----------------------------------------------------------------
// The current argument forms (GEN8 archives) take "remove back" and
// "smooth"; the earlier forms (GEN7 and GENL archives) take precise,
// transparent, smooth and preload. What each form gives the loader:
struct LoadFlags {
  bool precise, transparent, smooth, preload;
  int xOrigin, yOrigin;
};

// sprite_add of a skeleton (".json" with its ".atlas") or a vector sprite
// (".tws"): the new sprite's index, -1 when it does not load; -2 for other files.
int AddByExtension(RValue* a, int xOrigin, int yOrigin) {
  const std::string name = ArgToStdString(a, 0);
  const size_t dot = name.find_last_of('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".json" && ext != ".tws") return -2;
  const int n = Sprite_AddNew();
  CSprite* s = Sprite_Get(n);
  bool ok;
  if (ext == ".tws") {
    ok = Sprite_LoadVectorFile(s, name.c_str(), xOrigin, yOrigin);
  } else {
    auto skeleton = std::make_shared<CSkeletonSprite>();
    ok = skeleton->LoadFromFile(name.c_str());
    if (ok) {
      s->spriteType = kSpriteSkeleton;
      s->frameCount = INT_MAX;
      s->skeleton = std::move(skeleton);
    }
  }
  if (ok) return n;
  Sprite_Delete(n);
  return -1;
}

// A file's frames into the sprite (sprite_add and sprite_replace keep the
// file's alpha exactly when they do not make it transparent).
bool LoadFile(CSprite* s, const char* file, int frames, const LoadFlags& f, bool keepAlpha) {
  const auto data = Sprite_ReadImageFile(file);
  if (!data || !s->LoadFromData(data->data(), data->size(), frames, f.precise, f.transparent, f.smooth, f.xOrigin,
                                f.yOrigin, keepAlpha)) {
    return false;
  }
  s->preload = f.preload;
  return true;
}
void Add(RValue& r, RValue* a, const LoadFlags& f) {
  const int special = AddByExtension(a, f.xOrigin, f.yOrigin);
  if (special != -2) {
    Result_Real(r, special);
    return;
  }
  const int n = Sprite_AddNew();
  if (!LoadFile(Sprite_Get(n), ArgToString(a, 0), ArgToInt32(a, 1), f, !f.transparent)) {
    Sprite_Delete(n);
    Result_Real(r, -1);
    return;
  }
  Result_Real(r, n);
}
void Replace(RValue& r, RValue* a, const LoadFlags& f) {
  CSprite* s = S(a);
  if (s == nullptr) {
    Result_Real(r, -1);
    return;
  }
  const bool ok = LoadFile(s, ArgToString(a, 1), ArgToInt32(a, 2), f, !f.transparent);
  if (ok) MarkDirty(ArgToInt32(a, 0));
  Result_Flag(r, ok);
}
// file, frames, remove back, smooth, x origin, y origin
KV_BUILTIN(F_add) {
  Add(result, args, {false, Pos(args, 2), Pos(args, 3), false, ArgToInt32(args, 4), ArgToInt32(args, 5)});
}
// file, frames, precise, transparent, smooth, preload, x origin, y origin
KV_BUILTIN(F_add_earlier) {
  Add(result, args, {Pos(args, 2), Pos(args, 3), Pos(args, 4), Pos(args, 5), ArgToInt32(args, 6), ArgToInt32(args, 7)});
}
// sprite, file, frames, remove back, smooth, x origin, y origin
KV_BUILTIN(F_replace) {
  Replace(result, args, {true, Pos(args, 3), Pos(args, 4), true, ArgToInt32(args, 5), ArgToInt32(args, 6)});
}
// sprite, file, frames, precise, transparent, smooth, preload, x origin, y origin
KV_BUILTIN(F_replace_earlier) {
  Replace(result, args,
          {Pos(args, 3), Pos(args, 4), Pos(args, 5), Pos(args, 6), ArgToInt32(args, 7), ArgToInt32(args, 8)});
}
// The alpha forms take the file's pixels as they are (alpha kept, no
// colour key), background-removed and unsmoothed by flag.
bool LoadAlpha(CSprite* s, const char* file, int frames, bool precise, bool preload, int xo, int yo) {
  return LoadFile(s, file, frames, {precise, true, false, preload, xo, yo}, true);
}
KV_BUILTIN(F_add_alpha) {
  const int n = Sprite_AddNew();
  if (!LoadAlpha(Sprite_Get(n), ArgToString(args, 0), ArgToInt32(args, 1), Pos(args, 2), ArgToBool(args, 3),
                 ArgToInt32(args, 4), ArgToInt32(args, 5))) {
    Sprite_Delete(n);
    Result_Real(result, -1);
    return;
  }
  Result_Real(result, n);
}
// Always answers -1, loaded or not.
KV_BUILTIN(F_replace_alpha) {
  Result_Real(result, -1);
  CSprite* s = S(args);
  if (s == nullptr) return;
  if (LoadAlpha(s, ArgToString(args, 1), ArgToInt32(args, 2), Pos(args, 3), Pos(args, 4), ArgToInt32(args, 5),
                ArgToInt32(args, 6))) {
    MarkDirty(ArgToInt32(args, 0));
  }
}
// The new slot is made first: a grab that gives nothing still answers it.
void CreateFrom(RValue& r, const CBitmap32& grab, const LoadFlags& f, bool keepAlpha) {
  const int n = Sprite_AddNew();
  if (grab.IsValid()) {
    Sprite_Get(n)->CreateFromBitmap(grab, f.precise, f.transparent, f.smooth, f.preload, f.xOrigin, f.yOrigin,
                                    keepAlpha);
  }
  Result_Real(r, n);
}
CBitmap32 ScreenGrab(RValue* a) {
  return Sprite_ScreenBitmap(ArgToInt32(a, 0), ArgToInt32(a, 1), ArgToInt32(a, 2), ArgToInt32(a, 3));
}
CBitmap32 SurfaceGrab(RValue* a) {
  return Sprite_SurfaceBitmap(ArgToInt32(a, 0), ArgToInt32(a, 1), ArgToInt32(a, 2), ArgToInt32(a, 3), ArgToInt32(a, 4));
}
// x, y, w, h, remove back, smooth, x origin, y origin
KV_BUILTIN(F_create_from_screen) {
  CreateFrom(result, ScreenGrab(args),
             {true, Pos(args, 4), Pos(args, 5), true, ArgToInt32(args, 6), ArgToInt32(args, 7)}, !Pos(args, 4));
}
// x, y, w, h, precise, transparent, smooth, preload, x origin, y origin
KV_BUILTIN(F_create_from_screen_earlier) {
  CreateFrom(result, ScreenGrab(args),
             {Pos(args, 4), Pos(args, 5), Pos(args, 6), Pos(args, 7), ArgToInt32(args, 8), ArgToInt32(args, 9)}, false);
}
// surface, x, y, w, h, remove back, smooth, x origin, y origin
KV_BUILTIN(F_create_from_surface) {
  CreateFrom(result, SurfaceGrab(args),
             {true, Pos(args, 5), Pos(args, 6), false, ArgToInt32(args, 7), ArgToInt32(args, 8)}, !Pos(args, 5));
}
// surface, x, y, w, h, precise, transparent, smooth, preload, x origin, y origin
KV_BUILTIN(F_create_from_surface_earlier) {
  CreateFrom(result, SurfaceGrab(args),
             {Pos(args, 5), Pos(args, 6), Pos(args, 7), Pos(args, 8), ArgToInt32(args, 9), ArgToInt32(args, 10)}, true);
}
// Shared by the screen and surface forms of adding a frame.
void AddFrame(const char* what, CSprite* s, const CBitmap32& grab, bool removeBack, bool smooth) {
  if (s == nullptr) return;
  if (s->spriteType == kSpriteVector) {
    ShowError((std::string(what) + ": not supported with vector sprites").c_str(), false);
    return;
  }
  if (!s->HasFrameBitmaps() && s->frameCount > 0) {
    ShowError((std::string(what) + "() requires the destination sprite to have been duplicated").c_str(), false);
    return;
  }
  if (grab.IsValid()) s->AddFrameFromBitmap(grab, removeBack, smooth, !removeBack);
}
// sprite, x, y, w, h (then remove back, smooth in the current form; the
// earlier form has neither: both count as 0)
void AddFromScreen(RValue* a, bool removeBack, bool smooth) {
  AddFrame("sprite_add_from_screen", S(a),
           Sprite_ScreenBitmap(ArgToInt32(a, 1), ArgToInt32(a, 2), ArgToInt32(a, 3), ArgToInt32(a, 4)), removeBack,
           smooth);
}
// sprite, surface, x, y, w, h (then remove back, smooth)
void AddFromSurface(RValue* a, bool removeBack, bool smooth) {
  AddFrame(
      "sprite_add_from_surface", S(a),
      Sprite_SurfaceBitmap(ArgToInt32(a, 1), ArgToInt32(a, 2), ArgToInt32(a, 3), ArgToInt32(a, 4), ArgToInt32(a, 5)),
      removeBack, smooth);
}
KV_BUILTIN(F_add_from_screen) { AddFromScreen(args, Pos(args, 5), Pos(args, 6)); }
KV_BUILTIN(F_add_from_screen_earlier) { AddFromScreen(args, false, false); }
KV_BUILTIN(F_add_from_surface) { AddFromSurface(args, Pos(args, 6), Pos(args, 7)); }
KV_BUILTIN(F_add_from_surface_earlier) { AddFromSurface(args, false, false); }
KV_BUILTIN(F_unsupported) {
  DebugConsole().Output("unsupported function\n");
  Result_Real(result, -1);
}

// --- editing ------------------------------------------------------------------
KV_BUILTIN(F_delete) {
  if (!Sprite_Exists(ArgToInt32(args, 0))) {
    Result_Real(result, -1);
    return;
  }
  Result_Flag(result, Sprite_Delete(ArgToInt32(args, 0)));
}
KV_BUILTIN(F_duplicate) {
  const CSprite* s = S(args);
  if (s == nullptr) {
    Result_Real(result, -1);
    return;
  }
  if (s->spriteType == kSpriteVector) return ShowError("sprite_duplicate: not supported for vector sprites", false);
  if (s->spriteType == kSpriteSkeleton) {
    return ShowError("sprite_duplicate: not supported for skeleton based sprites", false);
  }
  Result_Real(result, Sprite_Duplicate(ArgToInt32(args, 0)));
}
// The type checks of assign and merge; false after reporting.
bool PairTypesOk(const char* verb, const CSprite* d, const CSprite* s) {
  const std::string v(verb);
  const char* msg = nullptr;
  std::string text;
  if (d->spriteType == kSpriteVector) {
    text = v + ": not supported for vector sprites - destination sprite is a vector sprite";
  } else if (s->spriteType == kSpriteVector) {
    text = v + ": not supported for vector sprites - source sprite is a vector sprite";
  } else if (d->spriteType == kSpriteSkeleton) {
    text = v + ": not supported for skeleton based sprites - destination sprite is a skeleton sprite";
  } else if (s->spriteType == kSpriteSkeleton) {
    text = v + ": not supported for skeleton based sprites - source sprite is a skeleton sprite";
  }
  msg = text.empty() ? nullptr : text.c_str();
  if (msg != nullptr) ShowError(msg, false);
  return msg == nullptr;
}
KV_BUILTIN(F_assign) {
  CSprite* d = S(args, 0);
  CSprite* s = S(args, 1);
  if (d == nullptr || s == nullptr) return ShowError("Cannot assign to or from non-existing sprite", false);
  if (!PairTypesOk("sprite_assign", d, s)) return;
  if (!Sprite_Assign(ArgToInt32(args, 0), ArgToInt32(args, 1))) ShowError("Error assigning a sprite.", false);
}
KV_BUILTIN(F_merge) {
  CSprite* d = S(args, 0);
  CSprite* s = S(args, 1);
  if (d == nullptr || s == nullptr) return ShowError("Cannot merge to or from non-existing sprite", false);
  if (!PairTypesOk("sprite_merge", d, s)) return;
  d->Merge(*s);
}
KV_BUILTIN(F_set_alpha_from_sprite) {
  CSprite* d = S(args, 0);
  CSprite* s = S(args, 1);
  if (d == nullptr || s == nullptr) return;
  if (d->spriteType == kSpriteVector) {
    return ShowError("sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to change is a vector sprite",
                     false);
  }
  if (s->spriteType == kSpriteVector) {
    return ShowError(
        "sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to derive transparency from is a "
        "vector sprite",
        false);
  }
  d->SetAlphaFromSprite(*s);
}
KV_BUILTIN(F_save) {
  const CSprite* s = S(args);
  if (s == nullptr) return;
  if (s->spriteType == kSpriteVector) return ShowError("sprite_save: not supported for vector sprites", false);
  const CBitmap32 frame = s->GetFrameBitmap(ArgToInt32(args, 1));
  if (!frame.IsValid()) {
    DebugConsole().Output("sprite_save() failed - no bitmap data available\n");
    return;
  }
  Sprite_WritePng(ArgToString(args, 2), frame);
}
KV_BUILTIN(F_save_strip) {
  const CSprite* s = S(args);
  const char* file = ArgToString(args, 1);
  if (s == nullptr || file == nullptr || *file == '\0') return;
  if (s->spriteType == kSpriteVector) return ShowError("sprite_save_strip: not supported for vector sprites", false);
  if (s->frameCount <= 0) return;
  const CBitmap32 strip = Sprite_BuildStrip(*s);
  if (!strip.IsValid()) {
    DebugConsole().Output("sprite_save_strip() failed - Missing bitmap data\n");
    return;
  }
  Sprite_WritePng(file, strip);
}

// --- texture residency --------------------------------------------------------
void Residency(RValue& r, RValue* a, const char* name, bool flush) {
  Result_Real(r, -1);
  const CSprite* s = S(a);
  if (s == nullptr) {
    DebugConsole().Output("%s: Sprite id %d not found\n", name, ArgToInt32(a, 0));
    Result_Real(r, 0);
    return;
  }
  if (s->spriteType == kSpriteVector) {
    DebugConsole().Output("%s: not supported for vector sprites (sprite id %d)\n", name, ArgToInt32(a, 0));
    return;
  }
  if (flush) GraphicsFlush();
  Sprite_TextureResidency(*s, flush);
  Result_Real(r, 0);
}
KV_BUILTIN(F_prefetch) { Residency(result, args, "sprite_prefetch", false); }
KV_BUILTIN(F_flush) { Residency(result, args, "sprite_flush", true); }
KV_BUILTIN(F_prefetch_multi) { Result_Real(result, Sprite_TextureResidencyMulti("sprite_prefetch_multi", &args[0], false)); }
KV_BUILTIN(F_flush_multi) { Result_Real(result, Sprite_TextureResidencyMulti("sprite_flush_multi", &args[0], true)); }

// --- playback speed -----------------------------------------------------------
// Speed in frames per second (type 0) or per game frame (type 1).
void SpeedQuery(RValue& r, RValue* a, bool type) {
  const CSprite* s = S(a);
  if (s == nullptr) {
    DebugConsole().Output("Sprite id %d not found\n", ArgToInt32(a, 0));
    Result_Real(r, -1);
    return;
  }
  Result_Real(r, type ? static_cast<double>(s->playbackSpeedType) : static_cast<double>(s->playbackSpeed));
}
KV_BUILTIN(F_get_speed) { SpeedQuery(result, args, false); }
KV_BUILTIN(F_get_speed_type) { SpeedQuery(result, args, true); }
KV_BUILTIN(F_set_speed) {
  CSprite* s = S(args);
  if (s == nullptr) {
    DebugConsole().Output("Sprite id %d not found\n", ArgToInt32(args, 0));
    return;
  }
  s->playbackSpeed = static_cast<float>(ArgToReal(args, 1));
  s->playbackSpeedType = static_cast<uint32_t>(ArgToInt32(args, 2));
}

}  // namespace

void InitSpriteFunctions(bool currentForms, bool speedFunctions) {
  // Both header forms register the same names in the same places where
  // they share them, so ids agree up to the first difference.
  static const BuiltinRow kQueries[] = {
      {"sprite_exists", F_exists, 1, 1},
      {"sprite_get_name", F_get_name, 1, 1},
      {"sprite_name", F_get_name, 1, 1},
      {"sprite_get_number", F_get_number, 1, 1},
      {"sprite_get_width", F_get_width, 1, 1},
      {"sprite_get_height", F_get_height, 1, 1},
      {"sprite_get_transparent", F_get_transparent, 1, 1},
      {"sprite_get_smooth", F_get_smooth, 1, 1},
      {"sprite_get_preload", F_get_preload, 1, 1},
      {"sprite_get_precise", F_get_precise, 1, 1},
      {"sprite_get_xoffset", F_get_xoffset, 1, 1},
      {"sprite_get_yoffset", F_get_yoffset, 1, 1},
      {"sprite_get_bbox_mode", F_get_bbox_mode, 1, 1},
      {"sprite_get_bbox_left", F_get_bbox_left, 1, 1},
      {"sprite_get_bbox_right", F_get_bbox_right, 1, 1},
      {"sprite_get_bbox_top", F_get_bbox_top, 1, 1},
      {"sprite_get_bbox_bottom", F_get_bbox_bottom, 1, 1},
      {"sprite_get_tpe", F_get_tpe, 2, 1},
      {"sprite_set_cache_size", F_cache_size, 2, 1},
      {"sprite_set_cache_size_ext", F_cache_size, 3, 1},
      {"sprite_set_offset", F_set_offset, 3, 1},
      {"sprite_set_bbox_mode", F_set_bbox_mode, 2, 1},
      {"sprite_set_bbox", F_set_bbox, 5, 1},
      {"sprite_set_precise", F_set_precise, 2, 1},
      {"sprite_collision_mask", F_collision_mask, 9, 1},
  };
  // GEN8: the current argument forms, with sprite_add_sprite,
  // sprite_replace_sprite and sprite_save_strip.
  static const BuiltinRow kCurrentForms[] = {
      {"sprite_add", F_add, 6, 1},
      {"sprite_replace", F_replace, 7, 1},
      {"sprite_create_from_screen", F_create_from_screen, 8, 1},
      {"sprite_create_from_surface", F_create_from_surface, 9, 1},
      {"sprite_add_from_screen", F_add_from_screen, 7, 1},
      {"sprite_add_from_surface", F_add_from_surface, 8, 1},
      {"sprite_add_sprite", F_unsupported, 1, 1},
      {"sprite_replace_sprite", F_unsupported, 2, 1},
  };
  // GEN7 and GENL: the earlier argument forms.
  static const BuiltinRow kEarlierForms[] = {
      {"sprite_add", F_add_earlier, 8, 1},
      {"sprite_replace", F_replace_earlier, 9, 1},
      {"sprite_create_from_screen", F_create_from_screen_earlier, 10, 1},
      {"sprite_create_from_surface", F_create_from_surface_earlier, 11, 1},
      {"sprite_add_from_screen", F_add_from_screen_earlier, 5, 1},
      {"sprite_add_from_surface", F_add_from_surface_earlier, 6, 1},
  };
  static const BuiltinRow kEditing[] = {
      {"sprite_delete", F_delete, 1, 1},
      {"sprite_duplicate", F_duplicate, 1, 1},
      {"sprite_assign", F_assign, 2, 1},
      {"sprite_merge", F_merge, 2, 1},
      {"sprite_set_alpha_from_sprite", F_set_alpha_from_sprite, 2, 1},
      {"sprite_save", F_save, 3, 1},
  };
  static const BuiltinRow kSaveStrip[] = {
      {"sprite_save_strip", F_save_strip, 2, 1},
  };
  static const BuiltinRow kResidency[] = {
      {"sprite_prefetch", F_prefetch, 1, 1},
      {"sprite_flush", F_flush, 1, 1},
      {"sprite_prefetch_multi", F_prefetch_multi, 1, 1},
      {"sprite_flush_multi", F_flush_multi, 1, 1},
  };
  static const BuiltinRow kAlphaForms[] = {
      {"sprite_add_alpha", F_add_alpha, 6, 1},
      {"sprite_replace_alpha", F_replace_alpha, 7, 1},
  };
  // Archives of major version 2 or more.
  static const BuiltinRow kSpeed[] = {
      {"sprite_get_speed", F_get_speed, 1, 1},
      {"sprite_get_speed_type", F_get_speed_type, 1, 1},
      {"sprite_set_speed", F_set_speed, 3, 1},
  };
  RegisterBuiltinRows(kQueries);
  RegisterBuiltinRows(currentForms ? std::span<const BuiltinRow>(kCurrentForms) : std::span<const BuiltinRow>(kEarlierForms));
  RegisterBuiltinRows(kEditing);
  if (currentForms) RegisterBuiltinRows(kSaveStrip);
  RegisterBuiltinRows(kResidency);
  if (!currentForms) RegisterBuiltinRows(kAlphaForms);
  if (speedFunctions) RegisterBuiltinRows(kSpeed);
  RegisterSpriteTextureFunctions();
}

}  // namespace kv
