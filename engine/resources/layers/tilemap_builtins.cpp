// The tile-map built-ins: creating and destroying maps, their cells by cell
// or by room pixel, geometry, masks and animation frame, and drawing a map
// or a single tile.
#include <cmath>
#include <string>

#include "engine/core/args.h"
#include "engine/graphics/d3d_state.h"
#include "engine/graphics/draw_state.h"
#include "engine/resources/background_record.h"
#include "engine/resources/layers/layer_builtin_routines.h"
#include "engine/resources/layers/layer_builtin_support.h"
#include "engine/resources/layers/tileset_draw.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/world/instance.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/layers/tilemap_cells.h"

namespace kv {

using namespace layer_builtins;

namespace {

constexpr int kTilemap = kLayerElementTilemap;

std::string Text(const char* name, const char* what) { return std::string(name) + what; }

// The tile map of id args[0]; its layer to `layer`.
TilemapElement* Map(RValue* args, RoomLayer** layer = nullptr) {
  RoomLayer* l = nullptr;
  LayerElement* e = ElementArg(args, 0, &l);
  if (e == nullptr || e->kind != kTilemap) return nullptr;
  if (layer != nullptr) *layer = l;
  return static_cast<TilemapElement*>(e);
}

// The tile index a value is checked with before it is stored.
uint32_t CheckedIndex(const TilemapElement& map, uint32_t value) {
  return value & map.mask & Layer_Globals().tilemapGlobalMask & kTileIndexMask;
}

// A map whose layer and tile set exist, for the pixel routines; null after
// the texts (`missing` on the console, corrupted and no tile set as errors).
TilemapElement* PixelMap(RValue* args, const char* name, RoomLayer** layer, const CBackground** tileSet) {
  TilemapElement* map = Map(args, layer);
  if (map == nullptr || *layer == nullptr) {
    Say(Text(name, "() - couldn't find specified tilemap\n"));
    return nullptr;
  }
  if (!map->HasCells()) {
    Error(Text(name, "() - tilemap element corrupted"));
    return nullptr;
  }
  *tileSet = TileSet_Get(map->tileSet);
  if (*tileSet == nullptr) {
    Error(Text(name, "() - could not find tileset for this map"));
    return nullptr;
  }
  return map;
}

// The cell column and row under pixel (args[1], args[2]) (false outside).
bool CellAt(const TilemapElement& map, const RoomLayer& layer, const CBackground& ts, RValue* args, int xArg,
            int32_t* column, int32_t* row) {
  return Tilemap_CellAtPixel(map, layer, static_cast<int32_t>(ts.tileWidth), static_cast<int32_t>(ts.tileHeight),
                             ArgToReal(args, xArg), ArgToReal(args, xArg + 1), column, row);
}

template <class Store>
void SetMapField(RValue& result, int argc, RValue* args, const char* name, Store store) {
  Result_Real(result, -1);
  if (!CountIs(name, argc, 2)) return;
  if (TilemapElement* map = Map(args)) store(*map, args);
}

template <class Read>
void GetMapField(RValue& result, int argc, RValue* args, const char* name, Read read) {
  Result_Real(result, -1);
  if (!CountIs(name, argc, 1)) return;
  if (TilemapElement* map = Map(args)) Result_Real(result, static_cast<double>(read(*map)));
}

void CellOfPixel(RValue& result, int argc, RValue* args, const char* name, bool column) {
  Result_Real(result, -1);
  if (!CountIs(name, argc, 3)) return;
  RoomLayer* layer = nullptr;
  const CBackground* ts = nullptr;
  TilemapElement* map = PixelMap(args, name, &layer, &ts);
  int32_t x = 0, y = 0;
  if (map != nullptr && CellAt(*map, *layer, *ts, args, 1, &x, &y)) Result_Real(result, column ? x : y);
}

// The vertex depth of the calling instance for a draw.
struct DrawDepth {
  explicit DrawDepth(const CInstance* self) : saved(Draw_GetVertexDepth()) {
    GR_3D_SetDepth(self != nullptr ? self->depth : 0);
  }
  ~DrawDepth() { GR_3D_SetDepth(saved); }
  float saved;
};

}  // namespace

KV_BUILTIN(F_layer_tilemap_get_id) {
  Result_Real(result, -1);
  if (!CountIs("layer_tilemap_get_id", argc, 1)) return;
  RoomLayer* layer = LayerArg(args, 0);
  if (layer == nullptr) {
    Say("layer_tilemap_get_id() - specified tilemap not found\n");
    return;
  }
  if (!layer->named) return;
  const LayerElement* e = Layer_FindElementByName(layer, layer->name.c_str());
  if (e != nullptr && e->kind == kTilemap) Result_Real(result, e->id);
}

KV_BUILTIN(F_layer_tilemap_exists) {
  Result_Real(result, 0);
  if (!CountIs("layer_tilemap_exists", argc, 2)) return;
  if (LayerArg(args, 0) == nullptr) {
    Say("layer_tilemap_exists() - specified tilemap not found\n");
    return;
  }
  Result_Real(result, ExistsOnLayer(args, kTilemap));
}

KV_BUILTIN(F_layer_tilemap_create) {
  Result_Real(result, -1);
  if (!CountIs("layer_tilemap_create", argc, 6)) return;
  TilemapElement* map = LayerPool_TakeTilemap();
  map->x = ArgToFloat(args, 1);
  map->y = ArgToFloat(args, 2);
  map->tileSet = ArgToInt32(args, 3);
  map->width = ArgToInt32(args, 4);
  map->height = ArgToInt32(args, 5);
  // A grid of 0 cells (or a negative size) gets no cells at all.
  const int64_t cells = static_cast<int64_t>(map->width) * map->height;
  if (map->width > 0 && map->height > 0) map->cells.assign(static_cast<size_t>(cells), 0u);
  Result_Real(result, AddToLayerArg(args, map, "layer_tilemap_create() - could not find specified layer in current room\n"));
}

KV_BUILTIN(F_layer_tilemap_destroy) {
  Result_Real(result, -1);
  if (CountIs("layer_tilemap_destroy", argc, 1)) DestroyElement(args);
}

KV_BUILTIN(F_tilemap_tileset) {
  SetMapField(result, argc, args, "tilemap_tileset", [](TilemapElement& m, RValue* a) { m.tileSet = ArgToInt32(a, 1); });
}
KV_BUILTIN(F_tilemap_x) {
  SetMapField(result, argc, args, "tilemap_x", [](TilemapElement& m, RValue* a) { m.x = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_tilemap_y) {
  SetMapField(result, argc, args, "tilemap_y", [](TilemapElement& m, RValue* a) { m.y = ArgToFloat(a, 1); });
}

KV_BUILTIN(F_tilemap_set) {
  Result_Bool(result, false);
  if (argc != 4) {
    Error("tilemap_set() - wrong number of arguments\n");
    return;
  }
  TilemapElement* map = Map(args);
  if (map == nullptr) {
    Say("tilemap_set() - couldn't find specified tilemap\n");
    return;
  }
  if (!map->HasCells()) {
    Say("tilemap_set() - tilemap is 0 by 0, not setting anything\n");
    return;
  }
  const auto value = static_cast<uint32_t>(ArgToInt32(args, 1));
  const int32_t x = ArgToInt32(args, 2), y = ArgToInt32(args, 3);
  if (x < 0 || y < 0 || x >= map->width || y >= map->height) return;
  const CBackground* ts = TileSet_Get(map->tileSet);
  if (ts != nullptr && CheckedIndex(*map, value) >= ts->tileCount) {
    Say("tilemap_set() - tile index outside tile set size\n");
    return;
  }
  map->cells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(map->width)] = value;
  Result_Bool(result, true);
}

KV_BUILTIN(F_tilemap_set_at_pixel) {
  Result_Bool(result, false);
  if (!CountIs("tilemap_set_at_pixel", argc, 4)) return;
  RoomLayer* layer = nullptr;
  TilemapElement* map = Map(args, &layer);
  if (map == nullptr || layer == nullptr) {
    Say("tilemap_set_at_pixel() - couldn't find specified tilemap\n");
    return;
  }
  if (!map->HasCells()) {
    Error("tilemap_set_at_pixel() - tilemap element corrupted\n");
    return;
  }
  const CBackground* ts = TileSet_Get(map->tileSet);
  if (ts == nullptr) {
    Error("tilemap_set_at_pixel() - could not find tileset for this map\n");
    return;
  }
  const auto value = static_cast<uint32_t>(ArgToInt32(args, 1));
  int32_t x = 0, y = 0;
  if (!CellAt(*map, *layer, *ts, args, 2, &x, &y)) return;
  if (CheckedIndex(*map, value) >= ts->tileCount) {
    Say("tilemap_set_at_pixel() - tile index outside tile set count\n");
    return;
  }
  *Tilemap_ClampedCell(*map, x, y) = value;
  Result_Bool(result, true);
}

KV_BUILTIN(F_tilemap_get_tileset) {
  GetMapField(result, argc, args, "tilemap_get_tileset", [](const TilemapElement& m) { return m.tileSet; });
}

KV_BUILTIN(F_tilemap_get_tile_width) {
  Result_Real(result, -1);
  if (!CountIs("tilemap_get_tile_width", argc, 1)) return;
  const TilemapElement* map = Map(args);
  if (map == nullptr) return;
  if (const CBackground* ts = TileSet_Get(map->tileSet)) {
    Result_Real(result, ts->tileWidth);
  } else {
    Error("tilemap_get_tile_width() - could not find tileset for this map");
  }
}

KV_BUILTIN(F_tilemap_get_tile_height) {
  Result_Real(result, -1);
  if (!CountIs("tilemap_get_tile_height", argc, 1)) return;
  const TilemapElement* map = Map(args);
  if (map == nullptr) return;
  if (const CBackground* ts = TileSet_Get(map->tileSet)) {
    Result_Real(result, ts->tileHeight);
  } else {
    Error("tilemap_get_tile_height() - could not find tileset for this map");
  }
}

KV_BUILTIN(F_tilemap_get_width) {
  GetMapField(result, argc, args, "tilemap_get_width", [](const TilemapElement& m) { return m.width; });
}
KV_BUILTIN(F_tilemap_get_height) {
  GetMapField(result, argc, args, "tilemap_get_height", [](const TilemapElement& m) { return m.height; });
}
KV_BUILTIN(F_tilemap_set_width) {
  SetMapField(result, argc, args, "tilemap_set_width",
              [](TilemapElement& m, RValue* a) { TilemapElement_Resize(&m, ArgToInt32(a, 1), m.height); });
}
KV_BUILTIN(F_tilemap_set_height) {
  SetMapField(result, argc, args, "tilemap_set_height",
              [](TilemapElement& m, RValue* a) { TilemapElement_Resize(&m, m.width, ArgToInt32(a, 1)); });
}
KV_BUILTIN(F_tilemap_get_x) {
  GetMapField(result, argc, args, "tilemap_get_x", [](const TilemapElement& m) { return m.x; });
}
KV_BUILTIN(F_tilemap_get_y) {
  GetMapField(result, argc, args, "tilemap_get_y", [](const TilemapElement& m) { return m.y; });
}

KV_BUILTIN(F_tilemap_get) {
  Result_Real(result, -1);
  if (!CountIs("tilemap_get", argc, 3)) return;
  const TilemapElement* map = Map(args);
  if (map == nullptr) {
    Say("tilemap_get() - couldn't find specified tilemap\n");
    return;
  }
  if (!map->HasCells()) {
    Error("tilemap_get() - tilemap element corrupted");
    return;
  }
  const int32_t x = ArgToInt32(args, 1), y = ArgToInt32(args, 2);
  if (x < 0 || y < 0 || x >= map->width || y >= map->height) return;
  Result_Real(result, map->cells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(map->width)]);
}

KV_BUILTIN(F_tilemap_get_at_pixel) {
  Result_Real(result, -1);
  if (!CountIs("tilemap_get_at_pixel", argc, 3)) return;
  RoomLayer* layer = nullptr;
  const CBackground* ts = nullptr;
  TilemapElement* map = PixelMap(args, "tilemap_get_at_pixel", &layer, &ts);
  int32_t x = 0, y = 0;
  if (map != nullptr && CellAt(*map, *layer, *ts, args, 1, &x, &y)) Result_Real(result, *Tilemap_ClampedCell(*map, x, y));
}

KV_BUILTIN(F_tilemap_get_cell_x_at_pixel) {
  CellOfPixel(result, argc, args, "tilemap_get_cell_x_at_pixel", true);
}
KV_BUILTIN(F_tilemap_get_cell_y_at_pixel) {
  CellOfPixel(result, argc, args, "tilemap_get_cell_y_at_pixel", false);
}

KV_BUILTIN(F_tilemap_clear) {
  Result_Real(result, -1);
  if (!CountIs("tilemap_clear", argc, 2)) return;
  RoomLayer* layer = nullptr;
  TilemapElement* map = Map(args, &layer);
  if (map == nullptr || layer == nullptr) return;
  if (!map->HasCells()) {
    Error("tilemap_clear() - tilemap element corrupted");
    return;
  }
  const auto value = static_cast<uint32_t>(ArgToInt32(args, 1));
  for (uint32_t& c : map->cells) c = value;
}

KV_BUILTIN(F_draw_tilemap) {
  Result_Real(result, -1);
  if (!CountIs("draw_tilemap", argc, 3)) return;
  const TilemapElement* map = Map(args);
  if (map == nullptr) {
    Say("draw_tilemap() - couldn't find specified tilemap\n");
    return;
  }
  if (!map->HasCells()) {
    Error("draw_tilemap() - tilemap element corrupted");
    return;
  }
  const DrawDepth depth(self);
  Layer_DrawTilemap(RoomDraw_State().drawRect, *map, ArgToFloat(args, 1), ArgToFloat(args, 2));
}

KV_BUILTIN(F_draw_tile) {
  Result_Real(result, -1);
  if (!CountIs("draw_tile", argc, 5)) return;
  const int32_t tileSet = ArgToInt32(args, 0);
  const CBackground* ts = TileSet_Get(tileSet);
  if (ts == nullptr) {
    Say("draw_tile() - couldn't find specified tilemap\n");
    return;
  }
  const auto value = static_cast<uint32_t>(ArgToInt32(args, 1));
  if ((value & kTileIndexMask) >= ts->tileCount) {
    Say("draw_tile() - tile index outside tile set count\n");
    return;
  }
  TileSet_DrawTile(tileSet, value, ArgToInt32(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4),
                   self != nullptr ? self->depth : 0);
}

KV_BUILTIN(F_tilemap_set_global_mask) {
  Result_Real(result, -1);
  if (CountIs("tilemap_set_global_mask", argc, 1)) Layer_Globals().tilemapGlobalMask = ArgToUInt32(args, 0);
}

KV_BUILTIN(F_tilemap_get_global_mask) { Result_Real(result, Layer_Globals().tilemapGlobalMask); }

KV_BUILTIN(F_tilemap_set_mask) {
  Result_Real(result, -1);
  if (!CountIs("tilemap_set_mask", argc, 2)) return;
  TilemapElement* map = Map(args);
  if (map == nullptr) {
    Say("tilemap_set_mask() - couldn't find specified tilemap\n");
    return;
  }
  map->mask = ArgToUInt32(args, 1);
}

KV_BUILTIN(F_tilemap_get_mask) {
  GetMapField(result, argc, args, "tilemap_get_mask", [](const TilemapElement& m) { return m.mask; });
}

KV_BUILTIN(F_tilemap_get_frame) {
  Result_Real(result, -1);
  if (!CountIs("tilemap_get_frame", argc, 1)) return;
  const TilemapElement* map = Map(args);
  if (map == nullptr) {
    Say("tilemap_get_frame() - couldn't find specified tilemap\n");
    return;
  }
  Result_Real(result, map->frame);
}

}  // namespace kv
