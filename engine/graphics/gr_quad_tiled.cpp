// Tiled textures and tiled page entries.
#include <algorithm>
#include <cmath>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_quad_internal.h"
#include "engine/graphics/gr_view_area.h"

namespace kv {
namespace {

// Starts of the tiles along one axis: tiled, from the last start at or left
// of the area's start, every `step` while they begin before its end;
// otherwise the one start `position`.
template <typename F>
void TileStarts(float position, int step, bool tiled, float areaStart, float areaLength, F each) {
  const int64_t origin = static_cast<int64_t>(std::nearbyint(position));
  if (!tiled) {
    each(static_cast<float>(origin));
    return;
  }
  int64_t start = origin % step;
  if (start > 0) start -= step;
  const int64_t first = static_cast<int64_t>(std::floor(areaStart));
  if (start + step < first) start += (first - start - 1) / step * step;  // skip whole tiles before the area
  while (start + step < areaStart) start += step;
  for (int64_t p = start; p < areaStart + areaLength; p += step) each(static_cast<float>(p));
}

}  // namespace

bool GR_Texture_DrawTiled(int texture, float xo, float yo, float x, float y, float xs, float ys, bool horizontal,
                          bool vertical, float areaLeft, float areaTop, float areaWidth, float areaHeight,
                          uint32_t colour, float alpha) {
  const TextureSlot* s = quad::Slot(texture);
  if (!s) return false;
  const float limits[6] = {x, y, areaLeft, areaTop, areaWidth, areaHeight};
  for (float f : limits)
    if (!(std::fabs(f) < 1e12f)) return true;  // nothing sensible to tile
  const int a = static_cast<int>(s->width * xs), b = static_cast<int>(s->height * ys);
  if (a <= 0 || b <= 0) return true;
  const float alphaByte = std::nearbyint(std::clamp(alpha * 255.0f, 0.0f, 255.0f));
  const uint32_t argb = Colour_ToARGB(colour, static_cast<uint32_t>(alphaByte));
  const float offX = -xo * xs, offY = -yo * ys;
  const float u = s->width * s->invWidth, v = s->height * s->invHeight;
  // Tiles over a huge area with a tiny tile would never end: bounded.
  if (horizontal && areaWidth / a > kMaxTilesPerDraw) return false;
  if (vertical && areaHeight / b > kMaxTilesPerDraw) return false;
  TileStarts(y, b, vertical, areaTop, areaHeight, [&](float row) {
    TileStarts(x, a, horizontal, areaLeft, areaWidth, [&](float column) {
      const float l = column + offX, t = row + offY, r = l + a, bt = t + b;
      auto* fan = static_cast<TexturedVertex*>(GR_AllocVerts(kPrimTriangleFan, s->texture, 24, 4));
      const float z = Draw_GetVertexDepth();
      fan[0] = {l, t, z, argb, 0, 0};
      fan[1] = {r, t, z, argb, u, 0};
      fan[2] = {r, bt, z, argb, u, v};
      fan[3] = {l, bt, z, argb, 0, v};
    });
  });
  return true;
}

bool GR_Texture_DrawEntryTiled(TexturePageEntry* e, float xo, float yo, float x, float y, float xs, float ys,
                               bool horizontal, bool vertical, float, float, float, float, uint32_t colour,
                               float alpha) {
  if (xs < 0.0001f || ys < 0.0001f) return false;
  const TextureSlot* s = quad::PageSlot(e);
  if (!s) return false;
  if ((GR_State().layerEra && GR_ActiveCameraIsNot2D()) || (!horizontal && !vertical))
    return GR_Texture_DrawEntry(e, xo, yo, x, y, xs, ys, 0.0f, colour, alpha);
  quad::FixTargetSize(e);
  const GR_Rect& view = GR_ViewArea().viewRect;
  const float stepW = e->boundingWidth * xs, stepH = e->boundingHeight * ys;
  if (!(stepW > 0) || !(stepH > 0)) return false;
  int64_t columns = 1, rows = 1;
  if (horizontal) {
    const float left = static_cast<float>(view.left);
    x = left + std::fmod(x - left, stepW) - stepW;
    columns = static_cast<int64_t>(((view.right - view.left) + stepW - 1) / stepW + 2);
  }
  if (vertical) {
    const float top = static_cast<float>(view.top);
    y = top + std::fmod(y - top, stepH) - stepH;
    rows = static_cast<int64_t>(((view.bottom - view.top) + stepH - 1) / stepH + 2);
  }
  if (columns <= 0 || rows <= 0) return true;
  if (columns * rows > kMaxTilesPerDraw) return false;

  uint32_t colours[4];
  quad::Colours(ColourAlphaToARGB(colour, alpha), true, colours);
  const float u0 = e->sourceX * s->invWidth, v0 = e->sourceY * s->invHeight;
  const float u1 = (e->sourceX + e->sourceWidth) * s->invWidth, v1 = (e->sourceY + e->sourceHeight) * s->invHeight;
  const float w = e->targetWidth * xs, h = e->targetHeight * ys;
  const float z = Draw_GetVertexDepth();

  int64_t remaining = columns * rows * 6;
  TexturedVertex* block = nullptr;
  int64_t room = 0;
  float top = y + e->targetY * ys;
  for (int64_t r = 0; r < rows; ++r, top += stepH) {
    float left = x + e->targetX * xs;
    for (int64_t c = 0; c < columns; ++c, left += stepW) {
      if (room == 0) {
        int64_t n = std::min<int64_t>(remaining, GR_MaxBatchVertices());
        if (n > 6) n -= n % 6;
        block = static_cast<TexturedVertex*>(GR_AllocVerts(kPrimTriangleList, s->texture, 24, static_cast<int>(n)));
        room = n;
        remaining -= n;
      }
      const float l = left, t = top, rr = left + w, b = top + h;
      block[0] = {l, t, z, colours[0], u0, v0};
      block[1] = {rr, t, z, colours[1], u1, v0};
      block[2] = {rr, b, z, colours[2], u1, v1};
      block[3] = {rr, b, z, colours[2], u1, v1};
      block[4] = {l, b, z, colours[3], u0, v1};
      block[5] = {l, t, z, colours[0], u0, v0};
      block += 6;
      room -= 6;
    }
  }
  return true;
}

}  // namespace kv
