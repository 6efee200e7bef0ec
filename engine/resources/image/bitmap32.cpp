#include "engine/resources/image/bitmap32.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kv {
namespace {

constexpr uint32_t kAlpha = 0xFF000000u;
uint32_t AlphaOf(uint32_t p) { return p >> 24; }

// Script colour 0xBBGGRR as an opaque pixel word.
uint32_t ScriptToPixel(uint32_t c) { return kAlpha | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

}  // namespace

CBitmap32::CBitmap32(const uint32_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return;
  valid_ = true;
  width_ = width;
  height_ = height;
  pixels_.assign(pixels, pixels + static_cast<size_t>(width) * height);
}

CBitmap32::CBitmap32(const CBitmap32& source, int x, int y, int width, int height) {
  if (!source.valid_ || x < 0 || y < 0 || width <= 0 || height <= 0) return;
  if (static_cast<int64_t>(source.width_) < static_cast<int64_t>(x) + width ||
      static_cast<int64_t>(source.height_) < static_cast<int64_t>(y) + height)
    return;
  valid_ = true;
  width_ = width;
  height_ = height;
  pixels_.resize(static_cast<size_t>(width) * height);
  for (int row = 0; row < height; ++row)
    std::memcpy(&pixels_[static_cast<size_t>(row) * width], &source.pixels_[static_cast<size_t>(y + row) * source.width_ + x],
                static_cast<size_t>(width) * 4);
}

CBitmap32::CBitmap32(int width, int height, uint32_t colour) {
  valid_ = true;
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  pixels_.assign(static_cast<size_t>(width_) * height_, ScriptToPixel(colour));
}

CBitmap32 CBitmap32::FromRows(IBitmap* bitmap, bool keepAlpha) {
  CBitmap32 out;
  if (!bitmap) return out;
  const int format = bitmap->GetFormat();
  if (format != 7 && (keepAlpha || format != 6)) return out;
  const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
  if (w <= 0 || h <= 0) return out;
  out.valid_ = true;
  out.width_ = w;
  out.height_ = h;
  out.pixels_.resize(static_cast<size_t>(w) * h);
  const int bytes = format == 6 ? 3 : 4;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = nullptr;
    bitmap->Lock(y, &row, nullptr);
    if (!row) continue;
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = row + static_cast<size_t>(x) * bytes;
      const uint32_t alpha = keepAlpha ? static_cast<uint32_t>(p[3]) << 24 : kAlpha;
      out.pixels_[static_cast<size_t>(y) * w + x] = alpha | p[0] | (p[1] << 8) | (p[2] << 16);
    }
  }
  bitmap->Unlock(nullptr);
  return out;
}

void CBitmap32::Finish(bool removeBackground, bool smooth) {
  if (!removeBackground) return;
  RemoveBackground();
  if (smooth) SmoothEdges();
}

CBitmap32 CBitmap32::FromBitmapOpaque(IBitmap* bitmap, bool removeBackground, bool smooth) {
  CBitmap32 out = FromRows(bitmap, false);
  out.Finish(removeBackground, smooth);
  return out;
}

CBitmap32 CBitmap32::FromBitmapKeepAlpha(IBitmap* bitmap, bool removeBackground, bool smooth) {
  CBitmap32 out = FromRows(bitmap, true);
  out.Finish(removeBackground, smooth);
  return out;
}

CBitmap32 CBitmap32::FromBitmapAny(IBitmap* bitmap, bool removeBackground, bool smooth) {
  // Formats other than 6 and 7 have no conversion: the result is invalid.
  return FromBitmapOpaque(bitmap, removeBackground, smooth);
}

CBitmap32 CBitmap32::FromBitmap(IBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha) {
  return keepAlpha ? FromBitmapKeepAlpha(bitmap, removeBackground, smooth)
                   : FromBitmapAny(bitmap, removeBackground, smooth);
}

void CBitmap32::RemoveBackground() {
  if (!valid_ || pixels_.empty()) return;
  const uint32_t key = Pixel(0, height_ - 1) & 0xFFFFFF;
  for (uint32_t& p : pixels_)
    if ((p & 0xFFFFFF) == key) p &= 0xFFFFFF;
  ExtendEdgeColours();
}

void CBitmap32::ExtendEdgeColours() {
  if (!valid_) return;
  const int w = width_, h = height_;
  // Pixels coloured here keep alpha 0, so they never serve as a source.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t& p = pixels_[static_cast<size_t>(y) * w + x];
      if (AlphaOf(p) != 0) continue;
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || nx[k] >= w || ny[k] < 0 || ny[k] >= h) continue;
        const uint32_t n = Pixel(nx[k], ny[k]);
        if (AlphaOf(n) == 0) continue;
        p = n & 0xFFFFFF;
        break;
      }
    }
}

void CBitmap32::SmoothEdges() {
  if (!valid_) return;
  const int w = width_, h = height_;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (AlphaOf(Pixel(x, y)) != 0) continue;
      for (int yy = std::max(0, y - 1); yy <= std::min(h - 1, y + 1); ++yy)
        for (int xx = std::max(0, x - 1); xx <= std::min(w - 1, x + 1); ++xx) {
          uint32_t& n = pixels_[static_cast<size_t>(yy) * w + xx];
          if (AlphaOf(n) >= 32) n -= 32u << 24;
        }
    }
}

void CBitmap32::AlphaFromBitmap(const CBitmap32* other) {
  if (!valid_ || !other || !other->valid_) return;
  const int w = std::min(width_, other->width_), h = std::min(height_, other->height_);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t o = other->Pixel(x, y);
      const uint32_t grey = (((o >> 16) & 255) + ((o >> 8) & 255) + (o & 255)) / 3;
      uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
      p = (p & 0xFFFFFF) | (std::min(AlphaOf(p), grey) << 24);
    }
}

void CBitmap32::Resize(int width, int height) {
  if (!valid_ || (width == width_ && height == height_)) return;
  width = std::max(0, width);
  height = std::max(0, height);
  std::vector<uint32_t> out(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int64_t sx = static_cast<int64_t>(width_) * x / width, sy = static_cast<int64_t>(height_) * y / height;
      if (sx < width_ && sy < height_) out[static_cast<size_t>(y) * width + x] = Pixel(static_cast<int>(sx), static_cast<int>(sy));
    }
  pixels_ = std::move(out);
  width_ = width;
  height_ = height;
}

CBitmap32::Rect CBitmap32::GetOpaqueBounds() const {
  Rect r;
  if (!valid_ || pixels_.empty()) return r;
  r = {width_ - 1, height_ - 1, 0, 0};
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      if (AlphaOf(Pixel(x, y)) == 0) continue;
      r.left = std::min(r.left, x);
      r.top = std::min(r.top, y);
      r.right = std::max(r.right, x);
      r.bottom = std::max(r.bottom, y);
    }
  return r;
}

std::unique_ptr<TBitmap> CBitmap32::CreateTBitmap() const {
  if (!valid_) return nullptr;
  auto bitmap = TBitmap_New();
  bitmap->SetFormat(7);
  bitmap->SetWidth(width_);
  bitmap->SetHeight(height_);
  uint8_t* data = bitmap->Lock(0, nullptr, nullptr);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const uint32_t p = pixels_[i];
    data[i * 4 + 0] = static_cast<uint8_t>(p >> 16);
    data[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
    data[i * 4 + 2] = static_cast<uint8_t>(p);
    data[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
  }
  bitmap->Unlock(data);
  return bitmap;
}

}  // namespace kv
