// The glyph cache of a font-file font: one texture cut into fixed-size
// slots; a glyph is rendered with FreeType into a slot when first drawn.
// When every slot is taken, the slot filled longest ago is reused (its
// glyph becomes uncached again). Lookups stamp a slot with the frame
// number; reusing a slot stamped this frame flushes the vertex batch first,
// so quads already batched still sample the old glyph.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/resources/font_record.h"

struct FT_FaceRec_;

namespace kv {

struct DeviceTexture;

struct GlyphCacheSlot {
  int next = -1, previous = -1;  // slot list, most recently filled first
  int glyph = -1;                // index of the glyph record it holds, -1 none
  int x = 0, y = 0;              // top-left pixel in the texture
  int64_t stamp = -1;            // frame number of its last use
};

// FreeType 26.6 to whole pixels, rounding up.
constexpr int FixedToPixels(long v) { return static_cast<int>((v + 63) >> 6); }

// The cache texture's side: `start`, halved while it would hold more than
// four times the wanted number of cells.
int GlyphCache_TextureSide(int start, int cellWidth, int cellHeight, int slotsWanted);
// Slots that fit a texture with 2-pixel gaps, at most `slotsWanted`, at least 1.
int GlyphCache_SlotCount(int textureWidth, int textureHeight, int slotWidth, int slotHeight, int slotsWanted);

class GlyphCache {
 public:
  // Sizes the slots from the face, makes the cache texture (white, alpha 0)
  // and lays the slots out. The first slot, or -1 when the texture could not
  // be made (the cache then renders nothing).
  int Init(int textureWidth, int textureHeight, int unused, FT_FaceRec_* face, int slotsWanted);
  // Puts glyph record `glyph` (FreeType glyph index `ftIndex`) into the slot
  // filled longest ago; the glyph it held is uncached. The slot, or -1.
  int RenderGlyph(std::vector<FontGlyph>& glyphs, int glyph, uint32_t ftIndex, int64_t frame, bool smooth);
  // Frees every slot; no texture afterwards.
  void Clear();
  // The texture went away (freed before the device): nothing is rendered.
  void ForgetTexture();

  int Texture() const { return texture_; }
  int SlotCount() const { return slotCount_; }
  int SlotWidth() const { return slotWidth_; }
  int SlotHeight() const { return slotHeight_; }
  int Head() const { return head_; }
  int Tail() const { return tail_; }
  GlyphCacheSlot* Slot(int slot);

 private:
  void ClearRect(int x, int y, int w, int h);
  void CopyBitmap(const GlyphCacheSlot& slot);

  int head_ = -1, tail_ = -1;
  DeviceTexture* record_ = nullptr;
  int texture_ = -1;
  int slotCount_ = 0;
  FT_FaceRec_* face_ = nullptr;
  int slotWidth_ = 0, slotHeight_ = 0;
  int textureWidth_ = 0, textureHeight_ = 0;
  int gapX_ = 2, gapY_ = 2;
  std::vector<GlyphCacheSlot> slots_;
};

}  // namespace kv
