// CBackground: a background resource from the archive: flags, its image's
// texture-page entry and size, and in the layer era its tile-set block
// (the frame table stays in the archive).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/resources/image/bitmap32.h"

namespace kv {

struct TexturePageEntry;

class CBackground {
 public:
  // Copies flags and size; a run-time background's copy gets its own
  // bitmap, texture and entry, an archive one shares the archive entry.
  void CopyFrom(const CBackground& source);
  // Run-time image (engine/resources/background_image.cpp).
  void Clear();
  // A filled image of the script colour (0xBBGGRR) at alpha 255; the
  // bitmap is at least 1 x 1 while width and height keep the arguments.
  void CreateColour(int width, int height, uint32_t colour, bool preload);
  void CreateGradient(int width, int height, uint32_t colour1, uint32_t colour2, int kind, bool preload);
  void CreateFromBitmap(const CBitmap32& bitmap, bool transparent, bool smooth, bool preload, bool keepAlpha);
  // False when the data does not decode (the message goes to the console).
  bool LoadFromData(const char* fileName, const void* data, size_t size, bool transparent, bool smooth, bool preload,
                    bool keepAlpha);
  // False (with "Both bitmaps need to be duplicated first") without bitmaps.
  bool AlphaFromBackground(const CBackground& other);
  // The entry's page-entry handle, else the own texture, else -1.
  int64_t GetTextureId() const;
  void DrawExt(float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha) const;
  void DrawStretched(float x, float y, float w, float h, uint32_t colour, float alpha) const;
  int GetWidth() const { return width; }
  int GetHeight() const { return height; }

  bool transparent = false, smooth = false, preload = false;
  TexturePageEntry* page = nullptr;
  int width = 0, height = 0;  // the page entry's bounding size

  // Tile set (layer era, when the u32 at +20 is 2 or more).
  bool hasTileSet = false;
  uint32_t tileSetVersion = 0;
  uint32_t tileWidth = 0, tileHeight = 0;
  uint32_t borderX = 0, borderY = 0;
  uint32_t columns = 0, framesPerTile = 0, tileCount = 0;
  uint64_t frameDuration = 0;         // microseconds
  const uint32_t* frameTable = nullptr;  // tileCount x framesPerTile entries, in the archive

  CBitmap32 bitmap;                    // run-time backgrounds only
  std::shared_ptr<struct BackgroundOwnImage> own;  // own texture and entry
};

}  // namespace kv
