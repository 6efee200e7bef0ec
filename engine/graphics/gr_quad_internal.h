// Helpers shared by the textured-quad files.
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_texture_table.h"

namespace kv::quad {

// The slot of a texture index with a device texture, or null.
inline const TextureSlot* Slot(int texture) {
  const TextureSlot* s = GR_Texture_GetSlot(texture);
  return s && s->texture ? s : nullptr;
}
inline const TextureSlot* PageSlot(const TexturePageEntry* e) { return e ? Slot(e->page) : nullptr; }

// A rectangle (left, top) .. (right, bottom) relative to the pivot (x, y),
// rotated by `angle` unless its magnitude is below `threshold`.
inline void Corners(float x, float y, float left, float top, float right, float bottom, float angle, float threshold,
                    QuadCorner out[4]) {
  const float px[4] = {left, right, right, left}, py[4] = {top, top, bottom, bottom};
  if (std::fabs(angle) < threshold) {
    for (int i = 0; i < 4; ++i) out[i] = {x + px[i], y + py[i]};
    return;
  }
  const float c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < 4; ++i) out[i] = {x + c * px[i] + s * py[i], y - s * px[i] + c * py[i]};
}

// The same colour at four corners, with corner ids when asked and on.
inline void Colours(uint32_t argb, bool cornerIds, uint32_t out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = argb;
  if (!cornerIds || !Draw().cornerIds) return;
  static const uint32_t kIds[4] = {0x00000000u, 0x00000001u, 0x00010000u, 0x00010001u};
  for (int i = 0; i < 4; ++i) out[i] = (out[i] & ~0x00010001u) | kIds[i];
}

// Target width or height 0 is drawn (and kept) as 1.
inline void FixTargetSize(TexturePageEntry* e) {
  if (e->targetWidth == 0) e->targetWidth = 1;
  if (e->targetHeight == 0) e->targetHeight = 1;
}

}  // namespace kv::quad
