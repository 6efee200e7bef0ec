#include "engine/world/layers/tilemap_cells.h"

#include <algorithm>
#include <cmath>

namespace kv {

void TilemapElement_Resize(TilemapElement* map, int32_t width, int32_t height) {
  if (map == nullptr || (width == map->width && height == map->height)) return;
  width = std::max(width, 1);
  height = std::max(height, 1);
  std::vector<uint32_t> cells(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
  if (map->HasCells()) {
    const int32_t rows = std::min(height, map->height), columns = std::min(width, map->width);
    for (int32_t y = 0; y < rows; ++y) {
      const uint32_t* from = map->cells.data() + static_cast<size_t>(y) * static_cast<size_t>(map->width);
      std::copy(from, from + columns, cells.data() + static_cast<size_t>(y) * static_cast<size_t>(width));
    }
  }
  map->cells = std::move(cells);
  map->width = width;
  map->height = height;
}

bool Tilemap_CellAtPixel(const TilemapElement& map, const RoomLayer& layer, int32_t tileWidth, int32_t tileHeight,
                         double x, double y, int32_t* column, int32_t* row) {
  const float originX = map.x + layer.x, originY = map.y + layer.y;
  const float px = static_cast<float>(x) - originX, py = static_cast<float>(y) - originY;
  if (px < 0 || py < 0) return false;
  if (px >= static_cast<float>(tileWidth) * static_cast<float>(map.width)) return false;
  if (py >= static_cast<float>(tileHeight) * static_cast<float>(map.height)) return false;
  const float rw = 1.0f / static_cast<float>(tileWidth), rh = 1.0f / static_cast<float>(tileHeight);
  *column = static_cast<int32_t>(std::floor(px * rw));
  *row = static_cast<int32_t>(std::floor(py * rh));
  return true;
}

uint32_t* Tilemap_ClampedCell(TilemapElement& map, int32_t column, int32_t row) {
  if (!map.HasCells() || map.width < 1 || map.height < 1) return nullptr;
  column = std::clamp(column, 0, map.width - 1);
  row = std::clamp(row, 0, map.height - 1);
  return &map.cells[static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(map.width)];
}

}  // namespace kv
