// Tiles of tile sets: where a tile set's tiles lie on its texture, one
// tile drawn with its mirror, flip and rotate bits (draw_tile), and a
// whole tile map drawn cell by cell over the draw rectangle, its quads
// written straight into the vertex batch. Tiles are drawn at the current
// vertex depth, white and opaque. Main thread only.
#pragma once
#include <cstdint>

#include "engine/graphics/gr_view_area.h"

namespace kv {

class CBackground;
struct DeviceTexture;
struct RoomLayer;
struct TilemapElement;

// A background with a tile set (tile size at least 1 x 1, at least one
// animation frame); null otherwise.
CBackground* TileSet_Get(int index);
// The tile drawn for a tile index at an animation frame: the tile set's
// animation table entry (0: nothing is drawn; also outside the table).
uint32_t TileSet_FrameTile(const CBackground& tileSet, uint32_t index, uint32_t frame);

// Where the tiles lie on the texture, when the tile set's image can be
// addressed directly (its own texture, or a page entry that is not
// trimmed); false otherwise (tiles then go through the background part
// draw).
struct TileSetDrawInfo {
  DeviceTexture* texture = nullptr;
  float u0 = 0, v0 = 0;          // left and top of tile 0
  float uStep = 0, vStep = 0;    // from one column (row) to the next
  float uSize = 0, vSize = 0;    // the size of one tile
};
bool TileSet_GetDrawInfo(const CBackground& tileSet, TileSetDrawInfo* info);

// The texture corners of a tile (top-left, top-right, bottom-left,
// bottom-right) after its mirror, flip and rotate bits.
struct TileCorners {
  float u[4], v[4];
};
TileCorners Tile_TextureCorners(float left, float top, float right, float bottom, uint32_t cell);

// One tile of a tile set: the value's tile index (0 draws nothing) at
// `frame` modulo the frame count, at (x, y) with vertex depth `depth`.
void TileSet_DrawTile(int tileSet, uint32_t value, int32_t frame, float x, float y, float depth);
// The cells of a map that meet the draw rectangle, the map's top-left at
// (x, y); each cell masked with the map's mask and the global mask.
void Layer_DrawTilemap(const GR_Rect& drawRect, const TilemapElement& map, float x, float y);

}  // namespace kv
