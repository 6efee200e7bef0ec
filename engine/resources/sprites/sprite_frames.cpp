// Sprites in bitmap form: frame bitmaps, own textures and page entries,
// strips, frames from bitmaps, merging and alpha from another sprite.
#include <algorithm>
#include <cstring>

#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/image/bitmap_texture.h"
#include "engine/resources/image/image_decoders.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/vector/vector_data.h"

namespace kv {
namespace {

// A frame bitmap from source pixels by the keep-alpha rule.
CBitmap32 Convert(const CBitmap32& source, bool transparent, bool smooth, bool keepAlpha) {
  CBitmap32 out = source;
  if (!out.IsValid()) return out;
  if (!keepAlpha) {
    uint32_t* p = out.Pixels();
    for (int i = 0, n = out.GetWidth() * out.GetHeight(); i < n; ++i) p[i] |= 0xFF000000u;
  }
  if (transparent) {
    out.RemoveBackground();
    if (smooth) out.SmoothEdges();
  }
  return out;
}

}  // namespace

SpriteOwnFrames::SpriteOwnFrames() = default;

SpriteOwnFrames::~SpriteOwnFrames() {
  for (int t : textures) {
    if (t >= 0) GR_Texture_Free(t);
  }
  for (auto& e : entries) GR_PageEntry_Forget(e.get());
}

void CSprite::FreeFrameTextures() {
  if (own == nullptr) return;
  for (int& t : own->textures) {
    if (t >= 0) GR_Texture_Free(t);
    t = -1;
  }
}

void CSprite::CreateFrameTextures() {
  FreeFrameTextures();
  if (DrawsFromArchive()) return;
  if (own == nullptr) own = std::make_shared<SpriteOwnFrames>();
  own->textures.assign(frameBitmaps.size(), -1);
  for (size_t i = 0; i < frameBitmaps.size(); ++i) {
    const int t = GR_Texture_CreateFromBitmap(&frameBitmaps[i]);
    own->textures[i] = t;
    if (t >= 0 && preload) GR_Texture_Preload(t);
  }
}

void CSprite::InitTexturePageEntries() {
  if (own == nullptr) return;  // archive entries, or nothing made yet
  for (auto& e : own->entries) GR_PageEntry_Forget(e.get());
  own->entries.clear();
  frames.clear();
  for (size_t i = 0; i < frameBitmaps.size(); ++i) {
    auto e = std::make_unique<TexturePageEntry>();
    const auto w = static_cast<uint16_t>(frameBitmaps[i].GetWidth());
    const auto h = static_cast<uint16_t>(frameBitmaps[i].GetHeight());
    e->sourceWidth = e->targetWidth = e->boundingWidth = w;
    e->sourceHeight = e->targetHeight = e->boundingHeight = h;
    e->page = static_cast<int16_t>(i < own->textures.size() ? own->textures[i] : -1);
    frames.push_back(e.get());
    own->entries.push_back(std::move(e));
  }
}

void CSprite::RebuildFromBitmaps() {
  frameCount = static_cast<int32_t>(frameBitmaps.size());
  if (DrawsFromArchive()) frames.clear();  // edited frames never draw from the archive
  CreateFrameTextures();
  InitTexturePageEntries();
  ComputeBoundingBox();
  CreatePreciseMasks();
}

void CSprite::LoadStrip(const CBitmap32& image, bool transparent_, bool smooth_, int count, bool keepAlpha) {
  Reset();
  transparent = transparent_;
  smooth = smooth_;
  precise = true;
  preload = true;
  if (!image.IsValid()) {
    DebugConsole().Output("CSprite::LoadStrip :: Unable to load sprite data\n");
    return;
  }
  if (count < 1) count = 1;
  const int fw = image.GetWidth() / count, fh = image.GetHeight();
  if (fw < 1) return;
  const CBitmap32 whole = keepAlpha ? image : Convert(image, transparent, smooth, false);
  width = static_cast<uint32_t>(fw);
  height = static_cast<uint32_t>(fh);
  for (int i = 0; i < count; ++i) frameBitmaps.emplace_back(whole, i * fw, 0, fw, fh);
  frameCount = count;
}

void CSprite::LoadFromPixels(const uint32_t* pixels, int w, int h, int count, bool precise_, bool transparent_,
                             bool smooth_, int xo, int yo, bool keepAlpha) {
  const CBitmap32 image = pixels != nullptr && w > 0 && h > 0 ? CBitmap32(pixels, w, h) : CBitmap32();
  LoadStrip(image, transparent_, smooth_, count, keepAlpha);
  xOrigin = xo;
  yOrigin = yo;
  precise = precise_;
  bboxMode = 0;
  preload = true;
  RebuildFromBitmaps();
}

bool CSprite::LoadFromData(const void* data, size_t size, int count, bool precise_, bool transparent_, bool smooth_,
                           int xo, int yo, bool keepAlpha) {
  DecodedImage image;
  if (data == nullptr || !Image_DecodeFile(data, size, false, &image) || image.pixels.empty()) return false;
  LoadFromPixels(image.pixels.data(), image.width, image.height, count, precise_, transparent_, smooth_, xo, yo,
                 keepAlpha);
  return true;
}

void CSprite::CreateFromBitmap(const CBitmap32& bitmap, bool precise_, bool transparent_, bool smooth_, bool preload_,
                               int xo, int yo, bool keepAlpha) {
  Reset();
  if (!bitmap.IsValid()) return;
  width = static_cast<uint32_t>(bitmap.GetWidth());
  height = static_cast<uint32_t>(bitmap.GetHeight());
  transparent = transparent_;
  smooth = smooth_;
  preload = preload_;
  precise = precise_;
  xOrigin = xo;
  yOrigin = yo;
  bboxMode = 0;
  frameBitmaps.push_back(Convert(bitmap, transparent, smooth, keepAlpha));
  RebuildFromBitmaps();
}

void CSprite::AddFrameFromBitmap(const CBitmap32& bitmap, bool transparent_, bool smooth_, bool keepAlpha) {
  if (!bitmap.IsValid()) return;
  if (frameCount <= 0) {
    width = static_cast<uint32_t>(bitmap.GetWidth());
    height = static_cast<uint32_t>(bitmap.GetHeight());
    frames.clear();
  }
  CBitmap32 frame = Convert(bitmap, transparent_, smooth_, keepAlpha);
  frame.Resize(static_cast<int>(width), static_cast<int>(height));
  frameBitmaps.push_back(std::move(frame));
  RebuildFromBitmaps();
}

bool CSprite::Merge(const CSprite& source) {
  if (frameBitmaps.empty()) {
    ShowError("sprite_merge() requires the destination sprite to have been duplicated", false);
    return false;
  }
  if (source.frameBitmaps.empty()) {
    ShowError("sprite_merge() requires the source sprite to have been duplicated", false);
    return false;
  }
  if (frameCount <= 0) width = source.width, height = source.height;
  std::vector<CBitmap32> added = source.frameBitmaps;  // the source may be this sprite
  for (CBitmap32& b : added) {
    b.Resize(static_cast<int>(width), static_cast<int>(height));
    frameBitmaps.push_back(std::move(b));
  }
  RebuildFromBitmaps();
  return true;
}

bool CSprite::SetAlphaFromSprite(const CSprite& source) {
  if (source.frameCount <= 0) return false;
  if (frameBitmaps.empty()) {
    ShowError("sprite_set_alpha_from_sprite() requires the destination sprite to have been duplicated", false);
    return false;
  }
  if (source.frameBitmaps.empty()) {
    ShowError("sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated", false);
    return false;
  }
  const std::vector<CBitmap32> from = source.frameBitmaps;
  for (size_t i = 0; i < frameBitmaps.size(); ++i) frameBitmaps[i].AlphaFromBitmap(&from[i % from.size()]);
  CreateFrameTextures();
  InitTexturePageEntries();
  return true;
}

bool CSprite::ExtractBitmaps() {
  if (spriteType != kSpriteBitmap) return false;
  for (TexturePageEntry* e : frames) {
    if (e == nullptr || e->sourceWidth == 0 || e->sourceHeight == 0) return false;
    DeviceTexture* t = GR_Texture_GetDeviceTexture(e->page);
    if (t == nullptr) return false;
    const std::vector<uint32_t> px = GR_GetTexturePixels(t, e->sourceX, e->sourceY, e->sourceWidth, e->sourceHeight);
    if (px.size() != static_cast<size_t>(e->sourceWidth) * e->sourceHeight) return false;
    const int scale = std::max(1, e->targetWidth / e->sourceWidth);
    const int bw = std::max(1, e->boundingWidth / scale), bh = std::max(1, e->boundingHeight / scale);
    std::vector<uint32_t> cell(static_cast<size_t>(bw) * bh, 0);
    const int ox = e->targetX / scale, oy = e->targetY / scale;
    for (int y = 0; y < e->sourceHeight && oy + y < bh; ++y)
      for (int x = 0; x < e->sourceWidth && ox + x < bw; ++x)
        cell[static_cast<size_t>(oy + y) * bw + ox + x] = px[static_cast<size_t>(y) * e->sourceWidth + x];
    frameBitmaps.emplace_back(cell.data(), bw, bh);
  }
  return true;
}

bool CSprite::ConvertToBitmapForm() {
  if (!DrawsFromArchive() || !frameBitmaps.empty()) return false;
  const std::vector<TexturePageEntry*> shared = frames;
  if (!ExtractBitmaps() || frameBitmaps.size() != shared.size()) {
    frameBitmaps.clear();
    return false;
  }
  std::vector<int> scales;
  for (const TexturePageEntry* e : shared) scales.push_back(std::max(1, e->targetWidth / e->sourceWidth));
  frames.clear();
  CreateFrameTextures();
  InitTexturePageEntries();
  for (size_t i = 0; i < frames.size() && i < scales.size(); ++i) {
    TexturePageEntry& e = *frames[i];
    e.targetWidth = static_cast<uint16_t>(e.targetWidth * scales[i]);
    e.targetHeight = static_cast<uint16_t>(e.targetHeight * scales[i]);
    e.boundingWidth = static_cast<uint16_t>(e.boundingWidth * scales[i]);
    e.boundingHeight = static_cast<uint16_t>(e.boundingHeight * scales[i]);
  }
  return true;
}

CBitmap32::Rect CSprite::GetFrameBounds(int subimage) const {
  CBitmap32::Rect r;
  if (subimage < 0 || subimage >= frameCount) return r;
  const size_t i = static_cast<size_t>(subimage);
  if (spriteType == kSpriteVector) {
    if (vector == nullptr || i >= vector->timeline.frames.size()) return r;
    const VectorFrame& f = vector->timeline.frames[i];
    return {static_cast<int>(f.left), static_cast<int>(f.top), static_cast<int>(f.right), static_cast<int>(f.bottom)};
  }
  if (!frames.empty()) {
    if (i >= frames.size() || frames[i] == nullptr) return r;
    const TexturePageEntry& e = *frames[i];
    return {e.targetX, e.targetY, e.targetX + e.sourceWidth, e.targetY + e.sourceHeight};
  }
  return GetFrameBitmap(subimage).GetOpaqueBounds();
}

CBitmap32 CSprite::GetFrameBitmap(int subimage) const {
  if (spriteType != kSpriteBitmap || subimage < 0 || static_cast<size_t>(subimage) >= frameBitmaps.size() ||
      subimage >= frameCount) {
    return CBitmap32();
  }
  return frameBitmaps[static_cast<size_t>(subimage)];
}

int64_t CSprite::GetTextureId(int subimage) const {
  const int f = FrameIndex(subimage);
  if (spriteType == kSpriteVector || f < 0) return -1;
  if (static_cast<size_t>(f) < frames.size() && frames[static_cast<size_t>(f)] != nullptr) {
    return GR_PageEntry_Handle(frames[static_cast<size_t>(f)]);
  }
  if (own != nullptr && static_cast<size_t>(f) < own->textures.size()) return own->textures[static_cast<size_t>(f)];
  return -1;
}

}  // namespace kv
