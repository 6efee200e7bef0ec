// CSprite: a sprite resource as the archive gives it: size, bounding box,
// flags, origin, frames (texture-page entries) and 1-bit collision masks.
// Masks, vector shape data and the skeleton's texture image stay in the
// archive (pointers); the archive outlives the sprite. Skeleton texts are
// copied (descrambled).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/image/bitmap32.h"

namespace kv {

struct TexturePageEntry;
class CSkeletonSprite;
struct VectorSpriteData;

// The textures and page entries a sprite in bitmap form made for its
// frames; freed (and the entries' handles forgotten) with the last owner.
struct SpriteOwnFrames {
  std::vector<int> textures;  // -1 = none
  std::vector<std::unique_ptr<TexturePageEntry>> entries;
  SpriteOwnFrames();
  ~SpriteOwnFrames();
  SpriteOwnFrames(const SpriteOwnFrames&) = delete;
  SpriteOwnFrames& operator=(const SpriteOwnFrames&) = delete;
};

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
  // A script's mask (kind 0 precise over `tolerance`, 1 rectangle, 2
  // ellipse, 3 diamond) with the box by `mode` (0 from the pixels, also
  // trimming own entries; 1 full; 2 the clamped rectangle). Sprites that
  // draw from archive entries keep their archive masks.
  void CreateCollisionMask(bool separate, int mode, int left, int top, int right, int bottom, int kind,
                           int32_t tolerance);
  bool HasFrameBitmaps() const { return !frameBitmaps.empty(); }
  // True when the frames are page entries the sprite does not own (archive).
  bool DrawsFromArchive() const { return own == nullptr && !frames.empty(); }

  // Bitmap form (engine/resources/sprites/sprite_frames.cpp).
  void FreeFrameTextures();
  void CreateFrameTextures();
  void InitTexturePageEntries();
  // Textures, entries, box and masks after the frame bitmaps changed.
  void RebuildFromBitmaps();
  // Cuts a strip of `frameCount` frames (below 1: 1) from 0xAARRGGBB
  // pixels; keep alpha takes them as they are, otherwise alpha is forced
  // opaque and the background removed / edges smoothed as asked.
  void LoadStrip(const CBitmap32& image, bool transparent, bool smooth, int frameCount, bool keepAlpha);
  void LoadFromPixels(const uint32_t* pixels, int width, int height, int frameCount, bool precise, bool transparent,
                      bool smooth, int xOrigin, int yOrigin, bool keepAlpha);
  // Reads, by its first bytes, a JPEG, GIF or PNG image; false when it does not decode.
  bool LoadFromData(const void* data, size_t size, int frameCount, bool precise, bool transparent, bool smooth,
                    int xOrigin, int yOrigin, bool keepAlpha);
  void CreateFromBitmap(const CBitmap32& bitmap, bool precise, bool transparent, bool smooth, bool preload,
                        int xOrigin, int yOrigin, bool keepAlpha);
  void AddFrameFromBitmap(const CBitmap32& bitmap, bool transparent, bool smooth, bool keepAlpha);
  // Errors go through ShowError; false when nothing changed.
  bool Merge(const CSprite& source);
  bool SetAlphaFromSprite(const CSprite& source);
  // Reads every archive frame back from its texture page into frame
  // bitmaps (at the page's scale); false when a frame cannot be read.
  // ConvertToBitmapForm then drops the archive entries for own ones that
  // draw at the original size.
  bool ExtractBitmaps();
  bool ConvertToBitmapForm();
  // A copy of a frame bitmap (no wrapping), or an invalid bitmap.
  CBitmap32 GetFrameBitmap(int subimage) const;
  // The part of a frame (no wrapping: all zero outside 0..frames - 1) that
  // holds its image: a vector frame's bounds (truncated); with page entries
  // the target rectangle (right and bottom one past, source size); else the
  // frame bitmap's opaque pixels (inclusive).
  CBitmap32::Rect GetFrameBounds(int subimage) const;
  // The frame's texture reference as a script value: a page-entry handle
  // when it draws from entries, else its own texture index; -1 for none.
  int64_t GetTextureId(int subimage) const;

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
  float playbackSpeed = 30.0f;        // layer era: read from the typed form; 30 frames a second otherwise
  uint32_t playbackSpeedType = 0;
  std::vector<TexturePageEntry*> frames;
  uint32_t maskCount = 0;
  const uint8_t* masks = nullptr;     // maskCount masks of MaskBytes() each
  int boundingRadius = 0;

  // Vector sprites: the version, and the shape data up to the end of the chunk.
  uint32_t vectorVersion = 0;
  const uint8_t* vectorData = nullptr;
  size_t vectorDataSize = 0;

  // The shape data read from vectorData (or a vector file); shared by copies.
  std::shared_ptr<VectorSpriteData> vector;

  // Skeleton sprites: the loaded skeleton (made from the texts below on
  // first use, or from a skeleton file), shared by copies.
  std::shared_ptr<CSkeletonSprite> skeleton;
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
  std::shared_ptr<SpriteOwnFrames> own;  // textures and entries it made
};

// The fixed key seed of the skeleton text scrambling, shared with the
// archive writer: each byte was raised by a running key that starts at the
// seed and after each byte becomes key * (key + 1) mod 256.
constexpr uint8_t kSkeletonTextSeed = 0x5A;
// Subtracts the key stream from the bytes.
void Skeleton_Descramble(uint8_t* bytes, size_t length, uint8_t seed = kSkeletonTextSeed);
void Skeleton_Scramble(uint8_t* bytes, size_t length, uint8_t seed = kSkeletonTextSeed);

}  // namespace kv
