#include "engine/graphics/gr_quad.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_quad_internal.h"

namespace kv {

using quad::Colours;
using quad::Corners;
using quad::PageSlot;
using quad::Slot;

void GR_Texture_EmitQuad(DeviceTexture* texture, const QuadCorner c[4], float left, float top, float right,
                         float bottom, const uint32_t colours[4]) {
  auto* v = static_cast<TexturedVertex*>(GR_AllocQuads(texture, 24, 1));
  const float z = Draw_GetVertexDepth();
  const float us[4] = {left, right, right, left}, vs[4] = {top, top, bottom, bottom};
  for (int k = 0; k < 4; ++k) v[k] = TexturedVertex{c[k].x, c[k].y, z, colours[k], us[k], vs[k]};
}

bool GR_Texture_DrawSimple(int texture, float x, float y) {
  const TextureSlot* s = Slot(texture);
  if (!s) return false;
  const QuadCorner c[4] = {{x, y}, {x + s->width, y}, {x + s->width, y + s->height}, {x, y + s->height}};
  uint32_t colours[4];
  Colours(0x00FFFFFFu | (static_cast<uint32_t>(Draw().alpha) << 24), true, colours);
  GR_Texture_EmitQuad(s->texture, c, 0, 0, s->width * s->invWidth, s->height * s->invHeight, colours);
  return true;
}

bool GR_Texture_DrawEntrySimple(TexturePageEntry* e, float x, float y) {
  const TextureSlot* s = PageSlot(e);
  if (!s) return false;
  quad::FixTargetSize(e);
  const float l = x + e->targetX, t = y + e->targetY, r = l + e->targetWidth, b = t + e->targetHeight;
  const QuadCorner c[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
  uint32_t colours[4];
  Colours(0x00FFFFFFu | (static_cast<uint32_t>(Draw().alpha) << 24), true, colours);
  GR_Texture_EmitQuad(s->texture, c, e->sourceX * s->invWidth, e->sourceY * s->invHeight,
                      (e->sourceX + e->sourceWidth) * s->invWidth, (e->sourceY + e->sourceHeight) * s->invHeight,
                      colours);
  return true;
}

bool GR_Texture_DrawEntryQuad(TexturePageEntry* e, const QuadCorner corners[4], uint32_t colour, float alpha) {
  const TextureSlot* s = PageSlot(e);
  if (!s) return false;
  uint32_t colours[4];
  Colours(ColourAlphaToARGB(colour, alpha), true, colours);
  GR_Texture_EmitQuad(s->texture, corners, e->sourceX * s->invWidth, e->sourceY * s->invHeight,
                      (e->sourceX + e->sourceWidth) * s->invWidth, (e->sourceY + e->sourceHeight) * s->invHeight,
                      colours);
  return true;
}

bool GR_Texture_Draw(int texture, float xo, float yo, float x, float y, float xs, float ys, float angle,
                     uint32_t colour, float alpha) {
  const TextureSlot* s = Slot(texture);
  if (!s) return false;
  // A slot without a size draws as an 8 x 8 image.
  const bool empty = s->width == 0 || s->height == 0;
  const float w = empty ? 8.0f : s->width, h = empty ? 8.0f : s->height;
  const float iw = empty ? 0.125f : s->invWidth, ih = empty ? 0.125f : s->invHeight;
  const float left = -xo * xs, top = -yo * ys;
  QuadCorner c[4];
  Corners(x, y, left, top, left + w * xs, top + h * ys, angle, 0.001f, c);
  uint32_t colours[4];
  Colours(ColourAlphaToARGB(colour, alpha), false, colours);
  GR_Texture_EmitQuad(s->texture, c, 0, 0, w * iw, h * ih, colours);
  return true;
}

bool GR_Texture_DrawEntry(TexturePageEntry* e, float xo, float yo, float x, float y, float xs, float ys,
                          float angle, uint32_t colour, float alpha) {
  const TextureSlot* s = PageSlot(e);
  if (!s) return false;
  quad::FixTargetSize(e);
  const float left = (e->targetX - xo) * xs, top = (e->targetY - yo) * ys;
  QuadCorner c[4];
  Corners(x, y, left, top, left + e->targetWidth * xs, top + e->targetHeight * ys, angle, 0.001f, c);
  uint32_t colours[4];
  Colours(ColourAlphaToARGB(colour, alpha), true, colours);
  GR_Texture_EmitQuad(s->texture, c, e->sourceX * s->invWidth, e->sourceY * s->invHeight,
                      (e->sourceX + e->sourceWidth) * s->invWidth, (e->sourceY + e->sourceHeight) * s->invHeight,
                      colours);
  return true;
}

namespace {

// A part of a texture (pixel rectangle) as a rotated quad from the pivot.
void Part(const TextureSlot* s, float left, float top, float width, float height, float x, float y, float xs,
          float ys, float angle, float threshold, const uint32_t colours[4]) {
  QuadCorner c[4];
  Corners(x, y, 0, 0, width * xs, height * ys, angle, threshold, c);
  GR_Texture_EmitQuad(s->texture, c, left * s->invWidth, top * s->invHeight, (left + width) * s->invWidth,
                      (top + height) * s->invHeight, colours);
}

// Clips a part given in whole-image coordinates to the entry's cropped
// content; false when nothing is left. On success left/top become the
// rectangle on the page and the pivot moves by the skipped border.
bool ClipPart(const TexturePageEntry* e, float* left, float* top, float* width, float* height, float* x, float* y,
              float xs, float ys, float angle) {
  float xOffset, yOffset;
  if (e->targetX > *left) {
    const float skip = e->targetX - *left;
    xOffset = 0;
    *width -= skip;
    *x += static_cast<int>(skip * std::cos(angle) * xs);
    *y -= static_cast<int>(skip * std::sin(angle) * ys);
  } else {
    xOffset = *left - e->targetX;
  }
  if (e->targetY > *top) {
    const float skip = e->targetY - *top;
    yOffset = 0;
    *height -= skip;
    *x += static_cast<int>(skip * std::sin(angle) * xs);
    *y += static_cast<int>(skip * std::cos(angle) * ys);
  } else {
    yOffset = *top - e->targetY;
  }
  *width = std::min(*width, e->targetWidth - xOffset);
  *height = std::min(*height, e->targetHeight - yOffset);
  if (!(*width > 0) || !(*height > 0)) return false;
  *left = e->sourceX + xOffset;
  *top = e->sourceY + yOffset;
  return true;
}

}  // namespace

bool GR_Texture_DrawPart(int texture, float left, float top, float width, float height, float x, float y, float xs,
                         float ys, float angle, uint32_t colour, float alpha) {
  const TextureSlot* s = Slot(texture);
  if (!s) return false;
  uint32_t colours[4];
  Colours(ColourAlphaToARGB(colour, alpha), false, colours);
  Part(s, left, top, width, height, x, y, xs, ys, angle, 0.001f, colours);
  return true;
}

bool GR_Texture_DrawEntryPart(TexturePageEntry* e, float left, float top, float width, float height, float x,
                              float y, float xs, float ys, float angle, uint32_t colour, float alpha) {
  const TextureSlot* s = PageSlot(e);
  if (!s) return false;
  if (!ClipPart(e, &left, &top, &width, &height, &x, &y, xs, ys, angle)) return true;
  uint32_t colours[4];
  Colours(ColourAlphaToARGB(colour, alpha), true, colours);
  Part(s, left, top, width, height, x, y, xs, ys, angle, 0.001f, colours);
  return true;
}

namespace {
void FourColours(uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha, bool cornerIds, uint32_t out[4]) {
  const uint32_t a = Colour_ToByte(alpha);
  const uint32_t in[4] = {c1, c2, c3, c4};
  uint32_t ids[4];
  Colours(0, cornerIds, ids);
  for (int i = 0; i < 4; ++i) {
    out[i] = Colour_ToARGB(in[i], a);
    if (cornerIds && Draw().cornerIds) out[i] = (out[i] & ~0x00010001u) | ids[i];
  }
}
}  // namespace

bool GR_Texture_DrawGeneral(int texture, float left, float top, float width, float height, float x, float y,
                            float xs, float ys, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                            float alpha) {
  const TextureSlot* s = Slot(texture);
  if (!s) return false;
  uint32_t colours[4];
  FourColours(c1, c2, c3, c4, alpha, false, colours);
  Part(s, left, top, width, height, x, y, xs, ys, angle, 0.0001f, colours);
  return true;
}

bool GR_Texture_DrawEntryGeneral(TexturePageEntry* e, float left, float top, float width, float height, float x,
                                 float y, float xs, float ys, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                                 uint32_t c4, float alpha) {
  const TextureSlot* s = PageSlot(e);
  if (!s) return false;
  if (!ClipPart(e, &left, &top, &width, &height, &x, &y, xs, ys, angle)) return true;
  uint32_t colours[4];
  FourColours(c1, c2, c3, c4, alpha, true, colours);
  Part(s, left, top, width, height, x, y, xs, ys, angle, 0.0001f, colours);
  return true;
}

}  // namespace kv
