#include "engine/resources/layers/tileset_draw.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/d3d_state.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/background_registry.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_types.h"

namespace kv {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Writes one tile's two triangles (top-left, top-right, bottom-left;
// bottom-left, top-right, bottom-right).
void PutTile(TexturedVertex* v, float x, float y, float w, float h, float z, const TileCorners& t) {
  const float xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
  static const int kOrder[6] = {0, 1, 2, 2, 1, 3};
  for (int i = 0; i < 6; ++i) {
    const int k = kOrder[i];
    v[i] = TexturedVertex{xs[k], ys[k], z, kWhite, t.u[k], t.v[k]};
  }
}

TileCorners CornersOf(const TileSetDrawInfo& info, const CBackground& ts, uint32_t tile, uint32_t cell) {
  const uint32_t column = tile % ts.columns, row = tile / ts.columns;
  const float left = info.u0 + static_cast<float>(column) * info.uStep;
  const float top = info.v0 + static_cast<float>(row) * info.vStep;
  return Tile_TextureCorners(left, top, left + info.uSize, top + info.vSize, cell);
}

// The part of the tile set's image holding a tile, drawn through the page
// entry (trimmed entries).
void DrawTilePart(const CBackground& ts, uint32_t tile, float x, float y) {
  const uint32_t columns = std::max<uint32_t>(ts.columns, 1);
  const float left = static_cast<float>((tile % columns) * (ts.tileWidth + 2 * ts.borderX) + ts.borderX);
  const float top = static_cast<float>((tile / columns) * (ts.tileHeight + 2 * ts.borderY) + ts.borderY);
  GR_Texture_DrawEntryPart(ts.page, left, top, static_cast<float>(ts.tileWidth), static_cast<float>(ts.tileHeight), x,
                           y, 1, 1, 0, 0xFFFFFF, 1);
}

}  // namespace

CBackground* TileSet_Get(int index) {
  CBackground* b = Background_Get(index);
  if (b == nullptr || !b->hasTileSet || b->tileWidth == 0 || b->tileHeight == 0 || b->framesPerTile == 0) return nullptr;
  return b;
}

uint32_t TileSet_FrameTile(const CBackground& ts, uint32_t index, uint32_t frame) {
  const uint64_t at = static_cast<uint64_t>(index) * ts.framesPerTile + frame;
  if (ts.frameTable == nullptr || at >= static_cast<uint64_t>(ts.tileCount) * ts.framesPerTile) return 0;
  uint32_t tile;
  std::memcpy(&tile, ts.frameTable + at, sizeof tile);  // the table lies unaligned in the archive
  return tile;
}

bool TileSet_GetDrawInfo(const CBackground& ts, TileSetDrawInfo* info) {
  const TexturePageEntry* e = ts.page;
  if (e == nullptr || ts.columns == 0) return false;
  if (e->targetX != 0 || e->targetY != 0 || e->targetWidth != e->boundingWidth ||
      e->targetHeight != e->boundingHeight) {
    return false;
  }
  const TextureSlot* slot = GR_Texture_GetSlot(e->page);
  if (slot == nullptr || slot->texture == nullptr) return false;
  info->texture = slot->texture;
  info->u0 = static_cast<float>(e->sourceX + ts.borderX) * slot->invWidth;
  info->v0 = static_cast<float>(e->sourceY + ts.borderY) * slot->invHeight;
  info->uStep = static_cast<float>(ts.tileWidth + 2 * ts.borderX) * slot->invWidth;
  info->vStep = static_cast<float>(ts.tileHeight + 2 * ts.borderY) * slot->invHeight;
  info->uSize = static_cast<float>(ts.tileWidth) * slot->invWidth;
  info->vSize = static_cast<float>(ts.tileHeight) * slot->invHeight;
  return true;
}

TileCorners Tile_TextureCorners(float left, float top, float right, float bottom, uint32_t cell) {
  constexpr int kTL = 0, kTR = 1, kBL = 2, kBR = 3;
  TileCorners c{{left, right, left, right}, {top, top, bottom, bottom}};
  if ((cell & kTileMirror) != 0) {
    std::swap(c.u[kTL], c.u[kTR]);
    std::swap(c.u[kBL], c.u[kBR]);
  }
  if ((cell & kTileFlip) != 0) {
    std::swap(c.v[kTL], c.v[kBL]);
    std::swap(c.v[kTR], c.v[kBR]);
  }
  if ((cell & kTileRotate) != 0) {
    // Each corner takes the coordinates of the one before it clockwise:
    // top-left <- bottom-left, top-right <- top-left, bottom-right <-
    // top-right, bottom-left <- bottom-right.
    const TileCorners old = c;
    c.u[kTL] = old.u[kBL], c.v[kTL] = old.v[kBL];
    c.u[kTR] = old.u[kTL], c.v[kTR] = old.v[kTL];
    c.u[kBR] = old.u[kTR], c.v[kBR] = old.v[kTR];
    c.u[kBL] = old.u[kBR], c.v[kBL] = old.v[kBR];
  }
  return c;
}

void TileSet_DrawTile(int tileSet, uint32_t value, int32_t frame, float x, float y, float depth) {
  CBackground* ts = TileSet_Get(tileSet);
  if (ts == nullptr) return;
  const uint32_t index = value & kTileIndexMask;
  if (index == 0) return;
  const auto frames = static_cast<int32_t>(ts->framesPerTile);
  const int32_t f = ((frame % frames) + frames) % frames;
  const uint32_t tile = TileSet_FrameTile(*ts, index, static_cast<uint32_t>(f));
  if (tile == 0) return;
  const float saved = Draw_GetVertexDepth();
  GR_3D_SetDepth(depth);
  TileSetDrawInfo info;
  if (TileSet_GetDrawInfo(*ts, &info)) {
    auto* v = static_cast<TexturedVertex*>(GR_AllocVerts(kPrimTriangleList, info.texture, 24, 6));
    PutTile(v, x, y, static_cast<float>(ts->tileWidth), static_cast<float>(ts->tileHeight), Draw_GetVertexDepth(),
            CornersOf(info, *ts, tile, value));
  } else {
    DrawTilePart(*ts, tile, x, y);
  }
  GR_3D_SetDepth(saved);
}

void Layer_DrawTilemap(const GR_Rect& r, const TilemapElement& map, float x, float y) {
  CBackground* ts = TileSet_Get(map.tileSet);
  if (ts == nullptr || !map.HasCells()) return;
  const auto tw = static_cast<int32_t>(ts->tileWidth), th = static_cast<int32_t>(ts->tileHeight);
  const auto mapX = static_cast<int32_t>(x), mapY = static_cast<int32_t>(y);
  const int32_t c0 = std::max(0, (r.left - mapX) / tw), c1 = std::min(map.width, (r.right - mapX + tw) / tw);
  const int32_t r0 = std::max(0, (r.top - mapY) / th), r1 = std::min(map.height, (r.bottom - mapY + th) / th);
  if (c0 >= c1 || r0 >= r1) return;
  const uint32_t mask = map.mask & Layer_Globals().tilemapGlobalMask;
  const auto frames = static_cast<int64_t>(ts->framesPerTile);
  const auto frame = static_cast<uint32_t>(((static_cast<int64_t>(map.frame) % frames) + frames) % frames);
  const float w = static_cast<float>(tw), h = static_cast<float>(th), z = Draw_GetVertexDepth();
  TileSetDrawInfo info;
  const bool direct = TileSet_GetDrawInfo(*ts, &info);

  const int kBatchQuads = GR_MaxBatchVertices() / 6;
  TexturedVertex* v = nullptr;
  int reserved = 0, used = 0;
  int64_t left = static_cast<int64_t>(c1 - c0) * (r1 - r0);  // cells still to visit
  for (int32_t row = r0; row < r1; ++row) {
    const uint32_t* cells = map.cells.data() + static_cast<size_t>(row) * static_cast<size_t>(map.width);
    for (int32_t col = c0; col < c1; ++col, --left) {
      const uint32_t cell = cells[col] & mask;
      const uint32_t index = cell & kTileIndexMask;
      if (index == 0) continue;
      const uint32_t tile = TileSet_FrameTile(*ts, index, frame);
      if (tile == 0) continue;
      const float px = x + static_cast<float>(col) * w, py = y + static_cast<float>(row) * h;
      if (!direct) {
        DrawTilePart(*ts, tile, px, py);
        continue;
      }
      if (used == reserved) {
        reserved = static_cast<int>(std::min<int64_t>(left, kBatchQuads));
        used = 0;
        v = static_cast<TexturedVertex*>(GR_AllocVerts(kPrimTriangleList, info.texture, 24, reserved * 6));
      }
      PutTile(v + static_cast<ptrdiff_t>(used) * 6, px, py, w, h, z, CornersOf(info, *ts, tile, cell));
      ++used;
    }
  }
  if (reserved > used) GR_UnallocVerts((reserved - used) * 6);
}

}  // namespace kv
