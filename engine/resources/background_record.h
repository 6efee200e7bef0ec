// CBackground: a background resource from the archive: flags, its image's
// texture-page entry and size, and in the layer era its tile-set block
// (the frame table stays in the archive).
#pragma once
#include <cstdint>

namespace kv {

struct TexturePageEntry;

class CBackground {
 public:
  void CopyFrom(const CBackground& source) { *this = source; }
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
};

}  // namespace kv
