// Sprite records: masks, bounding radius and skeleton text scrambling.
#include "engine/resources/sprite_record.h"

#include <cmath>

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
  boundingRadius = static_cast<int>(best);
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
