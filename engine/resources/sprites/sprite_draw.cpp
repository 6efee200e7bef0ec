// Sprite drawing through the texture draw family.
#include "engine/resources/sprites/sprite_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/console.h"
#include "engine/graphics/d3d_state.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/resources/skeleton/skeleton_services.h"
#include "engine/resources/skeleton/skeleton_sprite.h"
#include "engine/resources/vector/vector_sprite.h"

namespace kv {
namespace {

constexpr double kPiF = 3.1415927410125732;

float Radians(float degrees) { return static_cast<float>(degrees * kPiF / 180.0); }

bool Perspective() { return GR_3D_GetMode() && GR_RenderGlobalState().perspectiveRequest; }

// The frame's entry, or null (with no frames, or a bitmap-less frame).
TexturePageEntry* Entry(const CSprite* s, int subimage, int* frame) {
  *frame = s->FrameIndex(subimage);
  if (*frame < 0 || static_cast<size_t>(*frame) >= s->frames.size()) return nullptr;
  return s->frames[static_cast<size_t>(*frame)];
}

void Report(const CSprite* s) {
  DebugConsole().Output("Error attempting to draw sprite %s\n", s->registryName ? s->registryName : "");
}

bool Visible(float r, float x, float y) {
  GR_UpdateCullRect();
  return Sprite_CullVisible(r, x, y, GR_ViewArea().cullRect);
}

bool Drawable(const CSprite* s) { return s != nullptr && s->frameCount > 0 && s->spriteType == kSpriteBitmap; }

// The frame of a skeletal sprite (its frame count is the largest int).
int SkeletonFrame(const CSprite* s, int subimage) { return s->FrameIndex(subimage); }

}  // namespace

bool Sprite_CullVisible(float r, float x, float y, const GR_Rect& rect) {
  return rect.top - y <= r && y - rect.bottom <= r && rect.left - x <= r && x - rect.right <= r;
}

void SpriteDraw(CSprite* s, int subimage, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                float alpha) {
  if (s == nullptr || s->frameCount <= 0) return;
  if (s->spriteType == kSpriteSkeleton) {  // never culled
    if (CSkeletonSprite* sk = Sprite_GetSkeleton(s))
      sk->DrawForSprite(SkeletonFrame(s, subimage), x, y, xscale, yscale, angle, colour, alpha);
    return;
  }
  if (s->spriteType != kSpriteVector && !Drawable(s)) return;
  if (!GR_3D_GetMode() && !Perspective()) {
    const float r = std::max(std::fabs(s->boundingRadius * xscale), std::fabs(s->boundingRadius * yscale));
    if (!Visible(r, x, y)) return;
  }
  if (s->spriteType == kSpriteVector) {
    Sprite_DrawVector(s, subimage, static_cast<float>(s->xOrigin), static_cast<float>(s->yOrigin), x, y, xscale,
                      yscale, angle, colour, alpha);
    return;
  }
  int frame;
  TexturePageEntry* e = Entry(s, subimage, &frame);
  if (e == nullptr || !GR_Texture_DrawEntry(e, static_cast<float>(s->xOrigin), static_cast<float>(s->yOrigin), x, y,
                                            xscale, yscale, Radians(angle), colour, alpha)) {
    Report(s);
  }
}

void SpriteDrawSimple(CSprite* s, int subimage, float x, float y) {
  if (s == nullptr || s->frameCount <= 0) return;
  if (s->spriteType == kSpriteSkeleton) {
    if (CSkeletonSprite* sk = Sprite_GetSkeleton(s))
      sk->DrawForSprite(SkeletonFrame(s, subimage), x, y, 1, 1, 0, 0xFFFFFFFFu, 1);
    return;
  }
  if (s->spriteType != kSpriteVector && !Drawable(s)) return;
  if (!Perspective() && !Visible(static_cast<float>(s->boundingRadius), x, y)) return;
  if (s->spriteType == kSpriteVector) {
    Sprite_DrawVector(s, subimage, static_cast<float>(s->xOrigin), static_cast<float>(s->yOrigin), x, y, 1, 1, 0,
                      0xFFFFFFFFu, 1);
    return;
  }
  int frame;
  TexturePageEntry* e = Entry(s, subimage, &frame);
  if (e == nullptr || !GR_Texture_DrawEntrySimple(e, x - s->xOrigin, y - s->yOrigin)) Report(s);
}

void Sprite_DrawStretched(CSprite* s, int subimage, float x, float y, float width, float height, uint32_t colour,
                          float alpha) {
  if (s == nullptr || s->frameCount <= 0 || width <= 0 || height <= 0 || s->width == 0 || s->height == 0) return;
  const float xs = width / static_cast<float>(s->width), ys = height / static_cast<float>(s->height);
  if (s->spriteType == kSpriteVector) {
    Sprite_DrawVector(s, subimage, 0, 0, x, y, xs, ys, 0, colour, alpha);
    return;
  }
  if (!Drawable(s)) return;  // skeletal sprites do not stretch
  int frame;
  TexturePageEntry* e = Entry(s, subimage, &frame);
  if (e == nullptr || !GR_Texture_DrawEntry(e, 0, 0, x, y, xs, ys, 0, colour, alpha)) Report(s);
}

void Sprite_DrawPart(CSprite* s, int subimage, float left, float top, float width, float height, float x, float y,
                     float xscale, float yscale, uint32_t colour, float alpha) {
  if (!Drawable(s)) return;
  int frame;
  TexturePageEntry* e = Entry(s, subimage, &frame);
  if (e == nullptr ||
      !GR_Texture_DrawEntryPart(e, left, top, width, height, x, y, xscale, yscale, 0, colour, alpha)) {
    Report(s);
  }
}

void Sprite_DrawGeneral(CSprite* s, int subimage, float left, float top, float width, float height, float x, float y,
                        float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                        float alpha) {
  if (!Drawable(s)) return;
  if (!Perspective()) {
    const double a = angle * M_PI / 180.0;
    const double c = std::cos(a), sn = std::sin(a);
    const float m = std::max(xscale, yscale);
    const float cx = static_cast<float>((c * width * 0.5 + sn * height * 0.5) * m + x);
    const float cy = static_cast<float>(y - (sn * width * 0.5 - c * height * 0.5) * m);
    const float r = std::sqrt(width * width + height * height) * m * 0.5f;
    if (!Visible(r, cx, cy)) return;
  }
  int frame;
  TexturePageEntry* e = Entry(s, subimage, &frame);
  if (e == nullptr || !GR_Texture_DrawEntryGeneral(e, left, top, width, height, x, y, xscale, yscale, Radians(angle),
                                                   c1, c2, c3, c4, alpha)) {
    Report(s);
  }
}

void Sprite_DrawTiled(CSprite* s, int subimage, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                      float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour, float alpha) {
  if (s != nullptr && s->frameCount > 0 && s->spriteType == kSpriteVector) {
    Sprite_DrawVectorTiled(s, subimage, x, y, xscale, yscale, htiled, vtiled, areaLeft, areaTop, areaWidth, areaHeight,
                           colour, alpha);
    return;
  }
  if (!Drawable(s)) return;
  int frame;
  TexturePageEntry* e = Entry(s, subimage, &frame);
  if (e == nullptr ||
      !GR_Texture_DrawEntryTiled(e, static_cast<float>(s->xOrigin), static_cast<float>(s->yOrigin), x, y, xscale,
                                 yscale, htiled, vtiled, areaLeft, areaTop, areaWidth, areaHeight, colour, alpha)) {
    Report(s);
  }
}

void Sprite_DrawPos(CSprite* s, int subimage, const float xs[4], const float ys[4], uint32_t colour, float alpha) {
  if (!Drawable(s)) return;
  int frame;
  TexturePageEntry* e = Entry(s, subimage, &frame);
  if (e == nullptr) return;
  QuadCorner corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = {xs[i], ys[i]};
  if (!GR_Texture_DrawEntryQuad(e, corners, colour, alpha)) Report(s);
}

}  // namespace kv
