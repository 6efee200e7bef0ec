// Glyph cache slots, rendering and upload.
#include "engine/resources/fonts/glyph_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"

namespace kv {

int GlyphCache_TextureSide(int start, int cellWidth, int cellHeight, int slotsWanted) {
  const int64_t cell = std::max<int64_t>(1, static_cast<int64_t>(cellWidth) * cellHeight);
  const int64_t limit = 4 * static_cast<int64_t>(slotsWanted);
  int64_t side = start;
  while (side > 0 && side * side / cell > limit) side /= 2;
  return static_cast<int>(side);
}

int GlyphCache_SlotCount(int textureWidth, int textureHeight, int slotWidth, int slotHeight, int slotsWanted) {
  const int64_t rows = (textureHeight - 4) / std::max(1, slotHeight + 2);
  const int64_t columns = (textureWidth - 4) / std::max(1, slotWidth + 2);
  int64_t count = rows > 0 && columns > 0 ? rows * columns : 0;
  count = std::min<int64_t>(count, slotsWanted);
  return static_cast<int>(std::max<int64_t>(count, 1));
}

int GlyphCache::Init(int textureWidth, int textureHeight, int, FT_FaceRec_* face, int slotsWanted) {
  Clear();
  face_ = face;
  gapX_ = gapY_ = 2;
  slotWidth_ = std::max(0, FixedToPixels(face->size->metrics.max_advance));
  slotHeight_ = std::max(0, FixedToPixels(face->size->metrics.height));
  textureWidth_ = textureWidth;
  textureHeight_ = textureHeight;
  slotCount_ = GlyphCache_SlotCount(textureWidth, textureHeight, slotWidth_, slotHeight_, slotsWanted);

  record_ = textureWidth > 0 && textureHeight > 0 ? GR_D3D_CreateTextureEmpty(textureWidth, textureHeight, 0, 0, 6)
                                                  : nullptr;
  if (record_ == nullptr || record_->pixels == nullptr) {
    if (record_ != nullptr) GR_D3D_FreeTexture(record_);
    record_ = nullptr;
    slotCount_ = 0;
    return -1;
  }
  texture_ = GR_Texture_Register(record_, record_->width, record_->height);
  ClearRect(0, 0, record_->width, record_->height);
  GR_D3D_UpdateTextureRect(record_, 0, 0, record_->width, record_->height);

  slots_.assign(static_cast<size_t>(slotCount_), GlyphCacheSlot{});
  int x = gapX_, y = gapY_;
  for (int i = 0; i < slotCount_; ++i) {
    GlyphCacheSlot& s = slots_[static_cast<size_t>(i)];
    s.x = x;
    s.y = y;
    s.previous = i - 1;
    s.next = i + 1 < slotCount_ ? i + 1 : -1;
    x += slotWidth_ + gapX_;
    if (x > textureWidth_ - slotWidth_) {
      x = gapX_;
      y += slotHeight_ + gapY_;
    }
  }
  head_ = 0;
  tail_ = slotCount_ - 1;
  return head_;
}

GlyphCacheSlot* GlyphCache::Slot(int slot) {
  return slot >= 0 && slot < static_cast<int>(slots_.size()) ? &slots_[static_cast<size_t>(slot)] : nullptr;
}

void GlyphCache::Clear() {
  slots_.clear();
  head_ = tail_ = -1;
  record_ = nullptr;
  texture_ = -1;
  slotCount_ = 0;
}

void GlyphCache::ForgetTexture() {
  record_ = nullptr;
  texture_ = -1;
}

void GlyphCache::ClearRect(int x, int y, int w, int h) {
  const int bpp = DeviceTexture::BytesPerPixel(record_);
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(x + w, record_->width), y1 = std::min(y + h, record_->height);
  if (x1 <= x0 || y1 <= y0) return;
  const size_t stride = static_cast<size_t>(record_->width) * bpp;
  for (int row = y0; row < y1; ++row) {
    uint8_t* p = record_->pixels + row * stride + static_cast<size_t>(x0) * bpp;
    for (int col = x0; col < x1; ++col, p += bpp) {
      if (bpp == 4) {
        p[0] = p[1] = p[2] = 255;
        p[3] = 0;
      } else {
        std::memset(p, 0, static_cast<size_t>(bpp));
      }
    }
  }
}

// The rendered bitmap of the face's glyph slot into a cache slot, clipped
// to the slot and to the texture.
void GlyphCache::CopyBitmap(const GlyphCacheSlot& slot) {
  const FT_GlyphSlot g = face_->glyph;
  const FT_Bitmap& bm = g->bitmap;
  const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
  if ((!mono && bm.pixel_mode != FT_PIXEL_MODE_GRAY) || bm.buffer == nullptr) return;
  if (DeviceTexture::BytesPerPixel(record_) != 4) return;
  const int top = slot.y + std::max(0, FixedToPixels(face_->size->metrics.ascender - g->metrics.horiBearingY));
  const int bottom = std::min(slot.y + slotHeight_, record_->height);
  const int right = std::min(slot.x + slotWidth_, record_->width);
  const int rows = static_cast<int>(bm.rows), width = static_cast<int>(bm.width);
  const int pitch = std::abs(bm.pitch);
  const size_t stride = static_cast<size_t>(record_->width) * 4;
  for (int r = 0; r < rows && top + r < bottom; ++r) {
    if (top + r < 0) continue;
    const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(bm.pitch >= 0 ? r : rows - 1 - r) * pitch;
    uint8_t* dst = record_->pixels + static_cast<size_t>(top + r) * stride;
    for (int c = 0; c < width && slot.x + c < right; ++c) {
      const uint8_t a = mono ? (((src[c >> 3] >> (7 - (c & 7))) & 1) ? 255 : 0) : src[c];
      uint8_t* p = dst + static_cast<size_t>(slot.x + c) * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = a;
    }
  }
}

int GlyphCache::RenderGlyph(std::vector<FontGlyph>& glyphs, int glyph, uint32_t ftIndex, int64_t frame,
                            bool smooth) {
  if (record_ == nullptr || tail_ < 0 || glyph < 0 || glyph >= static_cast<int>(glyphs.size())) return -1;
  const int index = tail_;
  GlyphCacheSlot& s = slots_[static_cast<size_t>(index)];
  if (index != head_) {
    tail_ = s.previous;
    slots_[static_cast<size_t>(tail_)].next = -1;
    s.previous = -1;
    s.next = head_;
    slots_[static_cast<size_t>(head_)].previous = index;
    head_ = index;
  }
  if (s.glyph >= 0) {
    if (s.stamp == frame) GraphicsFlush();  // this frame's quads may still sample the old glyph
    if (s.glyph < static_cast<int>(glyphs.size())) {
      glyphs[static_cast<size_t>(s.glyph)].x = -1;
      glyphs[static_cast<size_t>(s.glyph)].y = -1;
    }
  }
  s.glyph = glyph;
  glyphs[static_cast<size_t>(glyph)].x = static_cast<int16_t>(s.x);
  glyphs[static_cast<size_t>(glyph)].y = static_cast<int16_t>(s.y);
  ClearRect(s.x, s.y, slotWidth_, slotHeight_);
  if (FT_Load_Glyph(face_, ftIndex, FT_LOAD_DEFAULT) == 0 &&
      FT_Render_Glyph(face_->glyph, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0) {
    CopyBitmap(s);
  }
  GR_D3D_UpdateTextureRect(record_, s.x, s.y, slotWidth_, slotHeight_);
  return index;
}

}  // namespace kv
