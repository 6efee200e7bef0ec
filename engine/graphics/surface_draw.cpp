// Drawing a surface (drawing its texture) and reading its pixels.
#include <algorithm>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_internal.h"

namespace kv {
namespace {

// The texture index of a surface that can be drawn, or -1.
int Drawable(int32_t id) {
  SurfaceRecord* r = Surface_Get(id);
  return r && r->textureIndex >= 0 ? r->textureIndex : -1;
}

}  // namespace

std::vector<uint32_t> Surface_ReadPixels(int32_t id, int x, int y, int w, int h) {
  if (!GR_Device() || w <= 0 || h <= 0) return {};
  GraphicsFlush();
  DeviceTexture* t = Surface_DeviceTexture(id);
  SurfaceRecord* r = Surface_Get(id);
  if (!t || !r) return {};
  const int tw = t->width, th = t->height;
  if (x >= 0 && y >= 0 && static_cast<int64_t>(x) + w <= tw && static_cast<int64_t>(y) + h <= th)
    return GR_GetTexturePixels(t, x, y, w, h);
  GR_Log("Trying to grab data from outside surface bounds: x = %d, y = %d, w = %d, h = %d\n", x, y, w, h);
  std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0);
  const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + w, tw);
  const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + h, th);
  if (right <= left || bottom <= top) return out;
  const int vw = static_cast<int>(right - left), vh = static_cast<int>(bottom - top);
  const std::vector<uint32_t> part = GR_GetTexturePixels(t, static_cast<int>(left), static_cast<int>(top), vw, vh);
  if (part.size() != static_cast<size_t>(vw) * vh) return out;
  for (int row = 0; row < vh; ++row)
    std::copy_n(part.begin() + static_cast<ptrdiff_t>(row) * vw, vw,
                out.begin() + (top - y + row) * static_cast<int64_t>(w) + (left - x));
  return out;
}

void Surface_Draw(int32_t id, float x, float y) {
  const int t = Drawable(id);
  if (t >= 0) GR_Texture_DrawSimple(t, x, y);
}

void Surface_DrawExt(int32_t id, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                     float alpha) {
  const int t = Drawable(id);
  if (t >= 0) GR_Texture_Draw(t, 0, 0, x, y, xScale, yScale, angle * kDegreesToRadians, colour, alpha);
}

void Surface_DrawStretched(int32_t id, float x, float y, float width, float height, uint32_t colour, float alpha) {
  const int t = Drawable(id);
  SurfaceRecord* r = Surface_Get(id);
  if (t < 0 || !(width > 0) || !(height > 0) || r->width <= 0 || r->height <= 0) return;
  GR_Texture_Draw(t, 0, 0, x, y, width / static_cast<float>(r->width), height / static_cast<float>(r->height), 0,
                  colour, alpha);
}

bool Surface_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                      float yScale, uint32_t colour, float alpha) {
  if (!Surface_Exists(id)) {
    GR_ShowError("Trying to use non-existing surface.");
    return false;
  }
  const int t = Drawable(id);
  if (t >= 0) GR_Texture_DrawPart(t, left, top, width, height, x, y, xScale, yScale, 0, colour, alpha);
  return true;
}

void Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                         float alpha) {
  const int t = Drawable(id);
  if (t >= 0)
    GR_Texture_DrawGeneral(t, left, top, width, height, x, y, xScale, yScale, angle * kDegreesToRadians, c1, c2, c3,
                           c4, alpha);
}

void Surface_DrawTiled(int32_t id, float x, float y, float xScale, float yScale, bool horizontal, bool vertical,
                       float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                       float alpha) {
  const int t = Drawable(id);
  if (t >= 0)
    GR_Texture_DrawTiled(t, 0, 0, x, y, xScale, yScale, horizontal, vertical, areaLeft, areaTop, areaWidth,
                         areaHeight, colour, alpha);
}

}  // namespace kv
