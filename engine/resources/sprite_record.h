// CSprite: a sprite resource as the archive gives it: size, bounding box,
// flags, origin, frames (texture-page entries) and 1-bit collision masks.
// Masks, vector shape data and the skeleton's texture image stay in the
// archive (pointers); the archive outlives the sprite. Skeleton texts are
// copied (descrambled).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/image/bitmap32.h"

namespace kv {

struct TexturePageEntry;

enum SpriteType : int { kSpriteBitmap = 0, kSpriteVector = 1, kSpriteSkeleton = 2 };

class CSprite {
 public:
  void Reset();
  void CopyFrom(const CSprite& source);

  // Bytes of one mask row: ceil(width / 8).
  size_t MaskRowBytes() const { return (static_cast<size_t>(width) + 7) / 8; }
  size_t MaskBytes() const { return MaskRowBytes() * height; }
  // The mask bit of pixel (x, y) of mask m (pixel 0 of a row is bit 7 of
  // its first byte); false outside the mask or without masks.
  bool MaskPixel(int m, int x, int y) const;
  // Greatest ceil(distance) from the origin to a corner, in single precision.
  void ComputeBoundingRadius();

  // The frame of a subimage: modulo the frame count, negatives wrapped;
  // -1 without frames.
  int FrameIndex(int subimage) const;
  // Byte masks (1 = solid, width x height bytes each). UnpackMasks turns the
  // archive's packed masks into byte masks once; FreeMasks drops them.
  void UnpackMasks();
  void FreeMasks();
  // The byte mask a subimage reads (modulo the mask count); null without masks.
  const uint8_t* ByteMask(int subimage) const;
  // Bitmap form: box by the bounding-box mode, and masks from frame alpha.
  void ComputeBoundingBox();
  void CreatePreciseMasks();
  bool HasFrameBitmaps() const { return !frameBitmaps.empty(); }

  int index = -1;                     // its own number in the registry
  const char* registryName = nullptr; // the registry's copy of its name
  uint32_t width = 0, height = 0;
  int32_t bboxLeft = 0, bboxRight = 0, bboxBottom = 0, bboxTop = 0;
  bool transparent = false, smooth = false, preload = false;
  uint32_t bboxMode = 0;
  bool precise = false;               // collision kind 1
  int32_t xOrigin = 0, yOrigin = 0;
  int spriteType = kSpriteBitmap;
  int32_t frameCount = 0;             // the largest int for a skeleton
  float playbackSpeed = 0;            // layer era, extended form
  uint32_t playbackSpeedType = 0;
  std::vector<TexturePageEntry*> frames;
  uint32_t maskCount = 0;
  const uint8_t* masks = nullptr;     // maskCount masks of MaskBytes() each
  int boundingRadius = 0;

  // Vector sprites: the version, and the shape data up to the end of the chunk.
  uint32_t vectorVersion = 0;
  const uint8_t* vectorData = nullptr;
  size_t vectorDataSize = 0;

  // Skeleton sprites.
  std::string skeletonDescription;
  std::string skeletonAtlas;
  const uint8_t* skeletonImage = nullptr;
  uint32_t skeletonImageSize = 0;
  uint32_t skeletonTextureWidth = 0, skeletonTextureHeight = 0;

  std::vector<uint8_t> ownMasks;      // masks of a sprite made at run time

  // Unpacked byte masks.
  bool masksReady = false;
  bool separateMasks = true;
  std::vector<std::vector<uint8_t>> byteMasks;

  // Bitmap form (made or edited at run time): one bitmap per frame, one
  // own texture per frame and page entries the sprite owns.
  std::vector<CBitmap32> frameBitmaps;
  std::vector<int> ownTextures;
  std::vector<TexturePageEntry*> ownEntries;  // freed by the sprite's owner
};

// The fixed key seed of the skeleton text scrambling, shared with the
// archive writer: each byte was raised by a running key that starts at the
// seed and after each byte becomes key * (key + 1) mod 256.
constexpr uint8_t kSkeletonTextSeed = 0x5A;
// Subtracts the key stream from the bytes.
void Skeleton_Descramble(uint8_t* bytes, size_t length, uint8_t seed = kSkeletonTextSeed);
void Skeleton_Scramble(uint8_t* bytes, size_t length, uint8_t seed = kSkeletonTextSeed);

}  // namespace kv
