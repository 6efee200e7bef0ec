// Sprite records: masks, bounding radius and skeleton text scrambling.
#include "engine/resources/sprite_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

void CSprite::Reset() {
  const int keepIndex = index;
  const char* keepName = registryName;
  *this = CSprite();
  index = keepIndex;
  registryName = keepName;
}

void CSprite::CopyFrom(const CSprite& source) {
  const int keepIndex = index;
  const char* keepName = registryName;
  *this = source;
  index = keepIndex;
  registryName = keepName;
  if (!ownMasks.empty()) masks = ownMasks.data();
  if (source.own != nullptr) {
    // Bitmap form: the copy makes its own textures, entries and masks.
    own.reset();
    frames.clear();
    byteMasks.clear();
    masksReady = false;
    if (!frameBitmaps.empty()) {
      CreateFrameTextures();
      InitTexturePageEntries();
      CreatePreciseMasks();
    }
  }
}

bool CSprite::MaskPixel(int m, int x, int y) const {
  if (masks == nullptr || m < 0 || static_cast<uint32_t>(m) >= maskCount || x < 0 || y < 0 ||
      static_cast<uint32_t>(x) >= width || static_cast<uint32_t>(y) >= height) {
    return false;
  }
  const uint8_t* row = masks + MaskBytes() * static_cast<size_t>(m) + MaskRowBytes() * static_cast<size_t>(y);
  return (row[x >> 3] & (0x80 >> (x & 7))) != 0;
}

void CSprite::ComputeBoundingRadius() {
  const float left = static_cast<float>(xOrigin);
  const float right = static_cast<float>(width) - static_cast<float>(xOrigin);
  const float top = static_cast<float>(yOrigin);
  const float bottom = static_cast<float>(height) - static_cast<float>(yOrigin);
  float best = 0;
  for (float dx : {left, right}) {
    for (float dy : {top, bottom}) {
      const float d = std::ceil(std::sqrt(dx * dx + dy * dy));
      if (d > best) best = d;
    }
  }
  // An origin far outside the image (any 32-bit value may come from an
  // archive) gives a radius beyond the int range: it is held at the largest.
  constexpr float kLargest = 2147483648.0f;  // 2^31, the first float past INT_MAX
  boundingRadius = best < kLargest ? static_cast<int>(best) : std::numeric_limits<int>::max();
}

int CSprite::FrameIndex(int subimage) const {
  if (frameCount <= 0) return -1;
  int f = subimage % frameCount;
  if (f < 0) f += frameCount;
  return f;
}

void CSprite::UnpackMasks() {
  if (masksReady || maskCount == 0 || masks == nullptr) return;
  separateMasks = (static_cast<int64_t>(maskCount) == frameCount);
  const size_t w = width, h = height, rowBytes = MaskRowBytes();
  byteMasks.assign(maskCount, std::vector<uint8_t>(w * h));
  const uint8_t* src = masks;
  for (auto& mask : byteMasks) {
    for (size_t y = 0; y < h; ++y, src += rowBytes) {
      for (size_t x = 0; x < w; ++x) mask[y * w + x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
    }
  }
  masksReady = true;
}

void CSprite::FreeMasks() {
  if (!masksReady) return;
  byteMasks.clear();
  masksReady = false;
}

const uint8_t* CSprite::ByteMask(int subimage) const {
  if (!masksReady || byteMasks.empty()) return nullptr;
  const int n = static_cast<int>(byteMasks.size());
  int m = subimage % n;
  if (m < 0) m += n;
  return byteMasks[m].data();
}

void CSprite::ComputeBoundingBox() {
  ComputeBoundingRadius();
  if (bboxMode == 2) return;
  if (bboxMode == 1) {
    bboxLeft = 0, bboxTop = 0, bboxRight = static_cast<int32_t>(width) - 1, bboxBottom = static_cast<int32_t>(height) - 1;
    return;
  }
  if (spriteType != kSpriteBitmap || frameBitmaps.empty()) return;
  int l = static_cast<int>(width) - 1, t = static_cast<int>(height) - 1, r = 0, b = 0;
  for (const CBitmap32& bmp : frameBitmaps) {
    if (!bmp.IsValid()) continue;
    bool any = false;
    int bl = bmp.GetWidth(), bt = bmp.GetHeight(), br = -1, bb = -1;
    for (int y = 0; y < bmp.GetHeight(); ++y) {
      for (int x = 0; x < bmp.GetWidth(); ++x) {
        if ((bmp.Pixel(x, y) >> 24) == 0) continue;
        any = true;
        bl = std::min(bl, x), bt = std::min(bt, y), br = std::max(br, x), bb = std::max(bb, y);
      }
    }
    if (!any) continue;
    l = std::min(l, bl), t = std::min(t, bt), r = std::max(r, br), b = std::max(b, bb);
  }
  bboxLeft = l, bboxTop = t, bboxRight = r, bboxBottom = b;
}

void CSprite::CreatePreciseMasks() {
  FreeMasks();
  if (!precise || !transparent || frameCount <= 0 || spriteType != kSpriteBitmap || frameBitmaps.empty()) return;
  const size_t w = width, h = height;
  byteMasks.assign(static_cast<size_t>(frameCount), std::vector<uint8_t>(w * h));
  for (size_t f = 0; f < byteMasks.size() && f < frameBitmaps.size(); ++f) {
    const CBitmap32& bmp = frameBitmaps[f];
    if (!bmp.IsValid()) continue;
    for (size_t y = 0; y < h && y < static_cast<size_t>(bmp.GetHeight()); ++y) {
      for (size_t x = 0; x < w && x < static_cast<size_t>(bmp.GetWidth()); ++x) {
        byteMasks[f][y * w + x] = (bmp.Pixel(static_cast<int>(x), static_cast<int>(y)) >> 24) != 0 ? 1 : 0;
      }
    }
  }
  separateMasks = true;
  masksReady = true;
}

void Skeleton_Descramble(uint8_t* bytes, size_t length, uint8_t seed) {
  uint8_t key = seed;
  for (size_t i = 0; i < length; ++i) {
    bytes[i] = static_cast<uint8_t>(bytes[i] - key);
    key = static_cast<uint8_t>(key * (key + 1));
  }
}

void Skeleton_Scramble(uint8_t* bytes, size_t length, uint8_t seed) {
  uint8_t key = seed;
  for (size_t i = 0; i < length; ++i) {
    bytes[i] = static_cast<uint8_t>(bytes[i] + key);
    key = static_cast<uint8_t>(key * (key + 1));
  }
}

}  // namespace kv
