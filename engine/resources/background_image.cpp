// Backgrounds with an image of their own: colour fills, gradients, decoded
// files and bitmaps, each with its own texture and a page entry over it.
#include <cstring>

#include "engine/core/console.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/background_record.h"
#include "engine/resources/image/bitmap_texture.h"
#include "engine/resources/image/image_decoders.h"

namespace kv {

struct BackgroundOwnImage {
  int texture = -1;
  TexturePageEntry entry;
  BackgroundOwnImage() = default;
  BackgroundOwnImage(const BackgroundOwnImage&) = delete;
  BackgroundOwnImage& operator=(const BackgroundOwnImage&) = delete;
  ~BackgroundOwnImage() {
    GR_PageEntry_Forget(&entry);
    if (texture >= 0) GR_Texture_Free(texture);
  }
};

namespace {

constexpr double kPiF = 3.1415927410125732;

// Own texture and entry from the bitmap.
void MakeOwnImage(CBackground* b) {
  b->own = std::make_shared<BackgroundOwnImage>();
  b->own->texture = GR_Texture_CreateFromBitmap(&b->bitmap);
  if (b->own->texture >= 0 && b->preload) GR_Texture_Preload(b->own->texture);
  TexturePageEntry& e = b->own->entry;
  const auto w = static_cast<uint16_t>(b->bitmap.GetWidth()), h = static_cast<uint16_t>(b->bitmap.GetHeight());
  e.sourceWidth = e.targetWidth = e.boundingWidth = w;
  e.sourceHeight = e.targetHeight = e.boundingHeight = h;
  e.page = static_cast<int16_t>(b->own->texture);
  b->page = &e;
}

}  // namespace

void CBackground::Clear() {
  bitmap = CBitmap32();
  own.reset();
  page = nullptr;
  width = height = 0;
  transparent = smooth = preload = false;
}

void CBackground::CopyFrom(const CBackground& source) {
  *this = source;
  if (source.own != nullptr) {
    own.reset();
    page = nullptr;
    if (bitmap.IsValid()) MakeOwnImage(this);
  }
}

void CBackground::CreateColour(int w, int h, uint32_t colour, bool preload_) {
  Clear();
  width = w;
  height = h;
  preload = preload_;
  bitmap = CBitmap32(w, h, colour);
  MakeOwnImage(this);
}

void CBackground::CreateGradient(int w, int h, uint32_t colour1, uint32_t colour2, int kind, bool preload_) {
  Clear();
  width = w;
  height = h;
  preload = preload_;
  bitmap = CBitmap32::Gradient(w, h, colour1, colour2, kind);
  MakeOwnImage(this);
}

void CBackground::CreateFromBitmap(const CBitmap32& source, bool transparent_, bool smooth_, bool preload_,
                                   bool keepAlpha) {
  Clear();
  transparent = transparent_;
  smooth = smooth_;
  preload = preload_;
  if (!source.IsValid()) return;
  width = source.GetWidth();
  height = source.GetHeight();
  bitmap = source;
  if (!keepAlpha) {
    uint32_t* p = bitmap.Pixels();
    for (int i = 0; i < width * height; ++i) p[i] |= 0xFF000000u;
  }
  if (transparent) {
    bitmap.RemoveBackground();
    if (smooth) bitmap.SmoothEdges();
  }
  MakeOwnImage(this);
}

bool CBackground::LoadFromData(const char* fileName, const void* data, size_t size, bool transparent_, bool smooth_,
                               bool preload_, bool keepAlpha) {
  DecodedImage image;
  if (data == nullptr || !Image_DecodeFile(data, size, false, &image) || image.pixels.empty()) {
    Clear();
    DebugConsole().Output("Failed to decode background data in %s\n", fileName ? fileName : "");
    return false;
  }
  CreateFromBitmap(CBitmap32(image.pixels.data(), image.width, image.height), transparent_, smooth_, preload_,
                   keepAlpha);
  return true;
}

bool CBackground::AlphaFromBackground(const CBackground& other) {
  if (!bitmap.IsValid() || !other.bitmap.IsValid()) {
    DebugConsole().Output("Both bitmaps need to be duplicated first\n");
    return false;
  }
  const CBitmap32 from = other.bitmap;
  bitmap.AlphaFromBitmap(&from);
  MakeOwnImage(this);
  return true;
}

int64_t CBackground::GetTextureId() const {
  if (page != nullptr) return GR_PageEntry_Handle(page);
  return own != nullptr ? own->texture : -1;
}

void CBackground::DrawExt(float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                          float alpha) const {
  if (page == nullptr) return;
  GR_Texture_DrawEntry(page, 0, 0, x, y, xscale, yscale, static_cast<float>(angle * kPiF / 180.0), colour, alpha);
}

void CBackground::DrawStretched(float x, float y, float w, float h, uint32_t colour, float alpha) const {
  if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return;
  DrawExt(x, y, w / static_cast<float>(width), h / static_cast<float>(height), 0, colour, alpha);
}

}  // namespace kv
