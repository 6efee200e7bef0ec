// Tile-map cells: resizing a map, and which cell lies under a room pixel.
// A cell is a 32-bit TileData value: the tile index in bits 0-18 (0 is an
// empty cell), mirror bit 28, flip bit 29, rotate bit 30; the other bits
// are kept as they are. Main thread only.
#pragma once
#include <cstdint>

#include "engine/world/layers/layer_types.h"

namespace kv {

// New size (each below 1 becomes 1; nothing when both are unchanged): a
// zeroed grid keeping the cells of the old one that still fit.
void TilemapElement_Resize(TilemapElement* map, int32_t width, int32_t height);

// The cell under room pixel (x, y) of a map on `layer` whose tiles are
// tileWidth x tileHeight: false when the pixel is outside the map;
// otherwise the unclamped column and row (floor of the offset times the
// single-precision reciprocal of the tile size).
bool Tilemap_CellAtPixel(const TilemapElement& map, const RoomLayer& layer, int32_t tileWidth, int32_t tileHeight,
                         double x, double y, int32_t* column, int32_t* row);
// The cell a pixel reads or writes: the column and row clamped into the map.
uint32_t* Tilemap_ClampedCell(TilemapElement& map, int32_t column, int32_t row);

}  // namespace kv
