// CBitmap32: a plain 32-bit image (0xAARRGGBB words, top row first) with the
// operations image-based resources need: colour-key transparency, edge
// smoothing, alpha from another image, resizing, cropping, gradients,
// filled images, the bounds of the opaque pixels and conversion back to a
// TBitmap for saving. An invalid bitmap (unusable source) holds nothing and
// ignores every operation.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/resources/image/bitmap.h"

namespace kv {

// Gradient kinds (the background built-ins' names).
enum : int {
  kGradientHorizontal = 0,
  kGradientVertical = 1,
  kGradientRectangle = 2,
  kGradientEllipse = 3,
  kGradientDoubleHorizontal = 4,
  kGradientDoubleVertical = 5,
};

class CBitmap32 {
 public:
  struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  CBitmap32() = default;  // invalid
  CBitmap32(const CBitmap32& other) = default;
  CBitmap32& operator=(const CBitmap32& other) = default;
  virtual ~CBitmap32() = default;

  // Pixels as given (width x height words).
  CBitmap32(const uint32_t* pixels, int width, int height);
  // A rectangle of `source`; invalid unless it lies wholly inside.
  CBitmap32(const CBitmap32& source, int x, int y, int width, int height);
  // Every pixel the script colour (0xBBGGRR) at alpha 255; sizes below 1
  // become 1.
  CBitmap32(int width, int height, uint32_t colour);

  // From a TBitmap of format 6 or 7, alpha forced to 255.
  static CBitmap32 FromBitmapOpaque(IBitmap* bitmap, bool removeBackground, bool smooth);
  // From a format-7 TBitmap, alpha kept.
  static CBitmap32 FromBitmapKeepAlpha(IBitmap* bitmap, bool removeBackground, bool smooth);
  // As FromBitmapOpaque (other formats give an invalid bitmap).
  static CBitmap32 FromBitmapAny(IBitmap* bitmap, bool removeBackground, bool smooth);
  static CBitmap32 FromBitmap(IBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha);
  // A gradient between two script colours (kinds above; others are black).
  static CBitmap32 Gradient(int width, int height, uint32_t colour1, uint32_t colour2, int kind);

  void Assign(const CBitmap32& other) { *this = other; }
  // The bottom-left pixel's colour becomes transparent everywhere, then
  // ExtendEdgeColours.
  void RemoveBackground();
  // Transparent pixels take the colour of their first opaque neighbour
  // (left, right, above, below), keeping alpha 0.
  void ExtendEdgeColours();
  // Each transparent pixel takes 32 of alpha from every neighbour (3 x 3)
  // with at least 32.
  void SmoothEdges();
  // Alpha becomes min(alpha, (r + g + b) / 3 of the other's pixel).
  void AlphaFromBitmap(const CBitmap32* other);
  // Nearest-pixel resize.
  void Resize(int width, int height);
  // The inclusive bounds of the pixels with alpha above 0; {w-1, h-1, 0, 0}
  // when there are none; all zero for an invalid or empty bitmap.
  Rect GetOpaqueBounds() const;
  // A format-7 TBitmap with bytes red, green, blue, alpha (what the PNG
  // writer takes); null when invalid.
  std::unique_ptr<TBitmap> CreateTBitmap() const;

  bool IsValid() const { return valid_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int ByteCount() const { return width_ * height_ * 4; }
  const uint32_t* GetPixelData() const { return pixels_.data(); }
  uint32_t* Pixels() { return pixels_.data(); }
  uint32_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

 private:
  static CBitmap32 FromRows(IBitmap* bitmap, bool keepAlpha);
  void Finish(bool removeBackground, bool smooth);

  bool valid_ = false;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace kv
