#include "engine/resources/room_draw/draw_image_builtins.h"

#include <cmath>
#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/d3d_state.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/surface.h"
#include "engine/resources/background_record.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/skeleton/skeleton_sprite.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/sprites/sprite_draw.h"
#include "engine/world/instance.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

constexpr const char* kNoSprite = "Trying to draw non-existing sprite.";
constexpr const char* kNoBackground = "Trying to draw non-existing background.";
constexpr const char* kNoSurface = "Trying to use non-existing surface.";
constexpr float kPi = 3.1415927f;

float Alpha() { return Draw_GetAlpha(); }
float Rad(float degrees) { return degrees * kPi / 180.0f; }

void RoomArea(float* w, float* h) {
  const CRoom* room = World_CurrentRoom();
  *w = room != nullptr ? static_cast<float>(room->width) : 0;
  *h = room != nullptr ? static_cast<float>(room->height) : 0;
}

// Sprite and subimage of a sprite-family built-in; null (reported) for an
// unknown sprite. A negative subimage is the instance's floored frame.
CSprite* SpriteArgs(CInstance* self, RValue* a, int* subimage) {
  CSprite* s = Sprite_Get(ArgToInt32(a, 0));
  *subimage = ArgToInt32(a, 1);
  if (*subimage < 0 && self != nullptr) *subimage = static_cast<int>(std::floor(self->image_index));
  if (s == nullptr) GR_ShowError(kNoSprite);
  return s;
}

bool Refused(const CSprite* s, const char* name) {
  if (s->spriteType == kSpriteVector) {
    GR_ShowError(std::string(name) + ": not supported for vector sprites");
    return true;
  }
  if (s->spriteType == kSpriteSkeleton) {
    GR_ShowError(std::string(name) + ": not supported for skeleton based sprites");
    return true;
  }
  return false;
}

#define SPRITE_ARGS()                        \
  int sub = 0;                               \
  CSprite* s = SpriteArgs(self, args, &sub); \
  if (s == nullptr) return

KV_BUILTIN(F_draw_sprite) {
  SPRITE_ARGS();
  SpriteDrawSimple(s, sub, ArgRealToFloat(args, 2), ArgRealToFloat(args, 3));
}
KV_BUILTIN(F_draw_sprite_ext) {
  SPRITE_ARGS();
  SpriteDraw(s, sub, ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgToColour(args, 7), ArgRealToFloat(args, 8));
}
KV_BUILTIN(F_draw_sprite_stretched) {
  SPRITE_ARGS();
  Sprite_DrawStretched(s, sub, ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), 0xFFFFFF, Alpha());
}
KV_BUILTIN(F_draw_sprite_stretched_ext) {
  SPRITE_ARGS();
  Sprite_DrawStretched(s, sub, ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgToColour(args, 6), ArgRealToFloat(args, 7));
}
KV_BUILTIN(F_draw_sprite_part) {
  SPRITE_ARGS();
  if (Refused(s, "draw_sprite_part")) return;
  Sprite_DrawPart(s, sub, ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7), 1, 1, 0xFFFFFF, Alpha());
}
KV_BUILTIN(F_draw_sprite_part_ext) {
  SPRITE_ARGS();
  if (Refused(s, "draw_sprite_part_ext")) return;
  Sprite_DrawPart(s, sub, ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7), ArgRealToFloat(args, 8), ArgRealToFloat(args, 9), ArgToColour(args, 10),
                  ArgRealToFloat(args, 11));
}
KV_BUILTIN(F_draw_sprite_general) {
  SPRITE_ARGS();
  if (Refused(s, "draw_sprite_general")) return;
  Sprite_DrawGeneral(s, sub, ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7), ArgRealToFloat(args, 8), ArgRealToFloat(args, 9), ArgRealToFloat(args, 10),
                     ArgToColour(args, 11), ArgToColour(args, 12), ArgToColour(args, 13), ArgToColour(args, 14), ArgRealToFloat(args, 15));
}
KV_BUILTIN(F_draw_sprite_tiled) {
  SPRITE_ARGS();
  float w = 0, h = 0;
  RoomArea(&w, &h);
  Sprite_DrawTiled(s, sub, ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), 1, 1, true, true, 0, 0, w, h, 0xFFFFFF, Alpha());
}
KV_BUILTIN(F_draw_sprite_tiled_ext) {
  SPRITE_ARGS();
  float w = 0, h = 0;
  RoomArea(&w, &h);
  Sprite_DrawTiled(s, sub, ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), true, true, 0, 0, w, h, ArgToColour(args, 6), ArgRealToFloat(args, 7));
}
KV_BUILTIN(F_draw_sprite_pos) {
  CSprite* s = Sprite_Get(ArgToInt32(args, 0));
  if (s == nullptr) {
    GR_ShowError(kNoSprite);
    return;
  }
  if (Refused(s, "draw_sprite_pos")) return;
  const float xs[4] = {ArgRealToFloat(args, 2), ArgRealToFloat(args, 4), ArgRealToFloat(args, 6), ArgRealToFloat(args, 8)};
  const float ys[4] = {ArgRealToFloat(args, 3), ArgRealToFloat(args, 5), ArgRealToFloat(args, 7), ArgRealToFloat(args, 9)};
  Sprite_DrawPos(s, ArgToInt32(args, 1), xs, ys, 0xFFFFFF, ArgRealToFloat(args, 10));
}
KV_BUILTIN(F_draw_self) {
  if (self != nullptr) Draw_Self(self);
}

// Background family: the layer-era runtime draws the sprite of that index.
bool LayerEra() { return GR_3D().majorVersion2; }

CBackground* BackgroundArg(RValue* a) {
  CBackground* b = Background_Get(ArgToInt32(a, 0));
  if (b == nullptr || b->page == nullptr) {
    GR_ShowError(kNoBackground);
    return nullptr;
  }
  return b;
}
CSprite* LayerSpriteArg(RValue* a) {
  CSprite* s = Sprite_Get(ArgToInt32(a, 0));
  if (s == nullptr) GR_ShowError(kNoBackground);
  return s;
}

KV_BUILTIN(F_draw_background) {
  if (LayerEra()) {
    if (CSprite* s = LayerSpriteArg(args)) SpriteDrawSimple(s, 0, ArgRealToFloat(args, 1), ArgRealToFloat(args, 2));
  } else if (CBackground* b = BackgroundArg(args)) {
    b->DrawExt(ArgRealToFloat(args, 1), ArgRealToFloat(args, 2), 1, 1, 0, 0xFFFFFF, Alpha());
  }
}
KV_BUILTIN(F_draw_background_ext) {
  if (LayerEra()) {
    if (CSprite* s = LayerSpriteArg(args)) SpriteDraw(s, 0, ArgRealToFloat(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgToColour(args, 6), ArgRealToFloat(args, 7));
  } else if (CBackground* b = BackgroundArg(args)) {
    b->DrawExt(ArgRealToFloat(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgToColour(args, 6), ArgRealToFloat(args, 7));
  }
}
void BackgroundStretched(RValue* a, uint32_t colour, float alpha) {
  if (LayerEra()) {
    if (CSprite* s = LayerSpriteArg(a)) Sprite_DrawStretched(s, 0, ArgRealToFloat(a, 1), ArgRealToFloat(a, 2), ArgRealToFloat(a, 3), ArgRealToFloat(a, 4), colour, alpha);
  } else if (CBackground* b = BackgroundArg(a)) {
    b->DrawStretched(ArgRealToFloat(a, 1), ArgRealToFloat(a, 2), ArgRealToFloat(a, 3), ArgRealToFloat(a, 4), colour, alpha);
  }
}
KV_BUILTIN(F_draw_background_stretched) { BackgroundStretched(args, 0xFFFFFF, Alpha()); }
KV_BUILTIN(F_draw_background_stretched_ext) { BackgroundStretched(args, ArgToColour(args, 5), ArgRealToFloat(args, 6)); }
void BackgroundPart(RValue* a, float xs, float ys, uint32_t colour, float alpha) {
  if (LayerEra()) {
    if (CSprite* s = LayerSpriteArg(a))
      Sprite_DrawPart(s, 0, ArgRealToFloat(a, 1), ArgRealToFloat(a, 2), ArgRealToFloat(a, 3), ArgRealToFloat(a, 4), ArgRealToFloat(a, 5), ArgRealToFloat(a, 6), xs, ys, colour, alpha);
  } else if (CBackground* b = BackgroundArg(a)) {
    GR_Texture_DrawEntryPart(b->page, ArgRealToFloat(a, 1), ArgRealToFloat(a, 2), ArgRealToFloat(a, 3), ArgRealToFloat(a, 4), ArgRealToFloat(a, 5), ArgRealToFloat(a, 6), xs, ys, 0, colour, alpha);
  }
}
KV_BUILTIN(F_draw_background_part) { BackgroundPart(args, 1, 1, 0xFFFFFF, Alpha()); }
KV_BUILTIN(F_draw_background_part_ext) { BackgroundPart(args, ArgRealToFloat(args, 7), ArgRealToFloat(args, 8), ArgToColour(args, 9), ArgRealToFloat(args, 10)); }
KV_BUILTIN(F_draw_background_general) {
  if (LayerEra()) {
    if (CSprite* s = LayerSpriteArg(args))
      Sprite_DrawGeneral(s, 0, ArgRealToFloat(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7), ArgRealToFloat(args, 8), ArgRealToFloat(args, 9),
                         ArgToColour(args, 10), ArgToColour(args, 11), ArgToColour(args, 12), ArgToColour(args, 13), ArgRealToFloat(args, 14));
  } else if (CBackground* b = BackgroundArg(args)) {
    GR_Texture_DrawEntryGeneral(b->page, ArgRealToFloat(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7), ArgRealToFloat(args, 8),
                                Rad(ArgRealToFloat(args, 9)), ArgToColour(args, 10), ArgToColour(args, 11), ArgToColour(args, 12), ArgToColour(args, 13), ArgRealToFloat(args, 14));
  }
}
void BackgroundTiled(RValue* a, float xs, float ys, uint32_t colour, float alpha) {
  float w = 0, h = 0;
  RoomArea(&w, &h);
  if (LayerEra()) {
    if (CSprite* s = LayerSpriteArg(a)) Sprite_DrawTiled(s, 0, ArgRealToFloat(a, 1), ArgRealToFloat(a, 2), xs, ys, true, true, 0, 0, w, h, colour, alpha);
  } else if (CBackground* b = BackgroundArg(a)) {
    GR_Texture_DrawEntryTiled(b->page, 0, 0, ArgRealToFloat(a, 1), ArgRealToFloat(a, 2), xs, ys, true, true, 0, 0, w, h, colour, alpha);
  }
}
KV_BUILTIN(F_draw_background_tiled) { BackgroundTiled(args, 1, 1, 0xFFFFFF, Alpha()); }
KV_BUILTIN(F_draw_background_tiled_ext) { BackgroundTiled(args, ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgToColour(args, 5), ArgRealToFloat(args, 6)); }

// Surface family.
bool SurfaceKnown(int32_t id) {
  if (Surface_Exists(id)) return true;
  GR_ShowError(kNoSurface);
  return false;
}
KV_BUILTIN(F_draw_surface) {
  if (SurfaceKnown(ArgToInt32(args, 0))) Surface_Draw(ArgToInt32(args, 0), ArgRealToFloat(args, 1), ArgRealToFloat(args, 2));
}
KV_BUILTIN(F_draw_surface_ext) {
  if (SurfaceKnown(ArgToInt32(args, 0))) Surface_DrawExt(ArgToInt32(args, 0), ArgRealToFloat(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgToColour(args, 6), ArgRealToFloat(args, 7));
}
KV_BUILTIN(F_draw_surface_stretched) {
  if (SurfaceKnown(ArgToInt32(args, 0))) Surface_DrawStretched(ArgToInt32(args, 0), ArgRealToFloat(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), 0xFFFFFF, Alpha());
}
KV_BUILTIN(F_draw_surface_stretched_ext) {
  if (SurfaceKnown(ArgToInt32(args, 0))) Surface_DrawStretched(ArgToInt32(args, 0), ArgRealToFloat(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgToColour(args, 5), ArgRealToFloat(args, 6));
}
KV_BUILTIN(F_draw_surface_part) {
  Surface_DrawPart(ArgToInt32(args, 0), ArgRealToFloat(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), 1, 1, 0xFFFFFF, Alpha());
}
KV_BUILTIN(F_draw_surface_part_ext) {
  Surface_DrawPart(ArgToInt32(args, 0), ArgRealToFloat(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7), ArgRealToFloat(args, 8), ArgToColour(args, 9),
                   ArgRealToFloat(args, 10));
}
KV_BUILTIN(F_draw_surface_general) {
  if (SurfaceKnown(ArgToInt32(args, 0)))
    Surface_DrawGeneral(ArgToInt32(args, 0), ArgRealToFloat(args, 1), ArgRealToFloat(args, 2), ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgRealToFloat(args, 5), ArgRealToFloat(args, 6), ArgRealToFloat(args, 7), ArgRealToFloat(args, 8), ArgRealToFloat(args, 9),
                        ArgToColour(args, 10), ArgToColour(args, 11), ArgToColour(args, 12), ArgToColour(args, 13), ArgRealToFloat(args, 14));
}
void SurfaceTiled(RValue* a, float xs, float ys, uint32_t colour, float alpha) {
  if (!SurfaceKnown(ArgToInt32(a, 0))) return;
  float w = 0, h = 0;
  RoomArea(&w, &h);
  Surface_DrawTiled(ArgToInt32(a, 0), ArgRealToFloat(a, 1), ArgRealToFloat(a, 2), xs, ys, true, true, 0, 0, w, h, colour, alpha);
}
KV_BUILTIN(F_draw_surface_tiled) { SurfaceTiled(args, 1, 1, 0xFFFFFF, Alpha()); }
KV_BUILTIN(F_draw_surface_tiled_ext) { SurfaceTiled(args, ArgRealToFloat(args, 3), ArgRealToFloat(args, 4), ArgToColour(args, 5), ArgRealToFloat(args, 6)); }

int DirectSubimage(CInstance* self, int subimage) {
  if (subimage >= 0 || self == nullptr) return subimage;
  return static_cast<int>(std::trunc(self->image_index));
}

}  // namespace

void Draw_Sprite(CInstance* self, int sprite, int subimage, float x, float y) {
  if (CSprite* s = Sprite_Get(sprite)) SpriteDrawSimple(s, DirectSubimage(self, subimage), x, y);
}
void Draw_SpriteExt(CInstance* self, int sprite, int subimage, float x, float y, float xscale, float yscale,
                    float angle, unsigned colour, float alpha) {
  if (CSprite* s = Sprite_Get(sprite))
    SpriteDraw(s, DirectSubimage(self, subimage), x, y, xscale, yscale, angle, colour, alpha);
}
void Draw_SpritePart(CInstance* self, int sprite, int subimage, float left, float top, float width, float height,
                     float x, float y) {
  if (CSprite* s = Sprite_Get(sprite))
    Sprite_DrawPart(s, DirectSubimage(self, subimage), left, top, width, height, x, y, 1, 1, 0xFFFFFF, Alpha());
}
void Draw_Self(CInstance* self) {
  CSprite* s = Sprite_Get(self->sprite_index);
  if (s == nullptr) {
    GR_ShowError(kNoSprite);
    return;
  }
  const uint32_t b = self->image_blend;
  const uint32_t colour = ((b & 0xFF) << 16) | (b & 0xFF00) | ((b >> 16) & 0xFF);
  SkeletonContextInstance() = self;
  SpriteDraw(s, static_cast<int>(std::floor(self->image_index)), self->x, self->y, self->image_xscale,
             self->image_yscale, self->image_angle, colour, self->image_alpha);
  SkeletonContextInstance() = nullptr;
}

void InitDrawImageFunctions() {
  static const BuiltinRow kDrawImageBuiltins[] = {
      {"draw_sprite", F_draw_sprite, 4, 1},
      {"draw_sprite_ext", F_draw_sprite_ext, 9, 1},
      {"draw_sprite_stretched", F_draw_sprite_stretched, 6, 1},
      {"draw_sprite_stretched_ext", F_draw_sprite_stretched_ext, 8, 1},
      {"draw_sprite_part", F_draw_sprite_part, 8, 1},
      {"draw_sprite_part_ext", F_draw_sprite_part_ext, 12, 1},
      {"draw_sprite_general", F_draw_sprite_general, 16, 1},
      {"draw_sprite_tiled", F_draw_sprite_tiled, 4, 1},
      {"draw_sprite_tiled_ext", F_draw_sprite_tiled_ext, 8, 1},
      {"draw_sprite_pos", F_draw_sprite_pos, 11, 1},
      {"draw_self", F_draw_self, 0, 1},
      {"draw_background", F_draw_background, 3, 1},
      {"draw_background_ext", F_draw_background_ext, 8, 1},
      {"draw_background_stretched", F_draw_background_stretched, 5, 1},
      {"draw_background_stretched_ext", F_draw_background_stretched_ext, 7, 1},
      {"draw_background_part", F_draw_background_part, 7, 1},
      {"draw_background_part_ext", F_draw_background_part_ext, 11, 1},
      {"draw_background_general", F_draw_background_general, 15, 1},
      {"draw_background_tiled", F_draw_background_tiled, 3, 1},
      {"draw_background_tiled_ext", F_draw_background_tiled_ext, 7, 1},
      {"draw_surface", F_draw_surface, 3, 1},
      {"draw_surface_ext", F_draw_surface_ext, 8, 1},
      {"draw_surface_stretched", F_draw_surface_stretched, 5, 1},
      {"draw_surface_stretched_ext", F_draw_surface_stretched_ext, 7, 1},
      {"draw_surface_part", F_draw_surface_part, 7, 1},
      {"draw_surface_part_ext", F_draw_surface_part_ext, 11, 1},
      {"draw_surface_general", F_draw_surface_general, 15, 1},
      {"draw_surface_tiled", F_draw_surface_tiled, 3, 1},
      {"draw_surface_tiled_ext", F_draw_surface_tiled_ext, 7, 1},
  };
  RegisterBuiltinRows(kDrawImageBuiltins);
}

}  // namespace kv
