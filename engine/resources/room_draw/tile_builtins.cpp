#include "engine/core/real_array.h"
#include "engine/resources/room_draw/tile_builtins.h"

#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/value.h"
#include "engine/graphics/gr_services.h"
#include "engine/resources/background_registry.h"
#include "engine/world/room_record.h"
#include "engine/world/room_tiles.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {


RoomTileArray* Tiles() {
  CRoom* room = World_CurrentRoom();
  return room != nullptr ? &room->liveTiles : nullptr;
}

// The tile of the first argument's id; reported when absent.
RoomTile* TileArg(RValue* a) {
  RoomTileArray* tiles = Tiles();
  RoomTile* t = tiles != nullptr ? tiles->At(tiles->FindTileIndex(ArgToInt32(a, 0))) : nullptr;
  if (t == nullptr) GR_ShowError("Tile does not exist.");
  return t;
}

#define TILE_GETTER(name, expr)                                                    \
  KV_BUILTIN(name) {                                                               \
    Result_Real(result, 0);                                                          \
    if (RoomTile* t = TileArg(args)) Result_Real(result, static_cast<double>(expr)); \
  }
TILE_GETTER(F_tile_get_x, t->x)
TILE_GETTER(F_tile_get_y, t->y)
TILE_GETTER(F_tile_get_left, t->left)
TILE_GETTER(F_tile_get_top, t->top)
TILE_GETTER(F_tile_get_width, t->width)
TILE_GETTER(F_tile_get_height, t->height)
TILE_GETTER(F_tile_get_depth, t->depth)
TILE_GETTER(F_tile_get_visible, t->visible ? 1 : 0)
TILE_GETTER(F_tile_get_xscale, t->xscale)
TILE_GETTER(F_tile_get_yscale, t->yscale)
TILE_GETTER(F_tile_get_blend, t->blend)
TILE_GETTER(F_tile_get_alpha, t->alpha)
TILE_GETTER(F_tile_get_background, t->background)

KV_BUILTIN(F_tile_set_position) {
  if (RoomTile* t = TileArg(args)) t->x = ArgRealToFloat(args, 1), t->y = ArgRealToFloat(args, 2);
}
KV_BUILTIN(F_tile_set_visible) {
  if (RoomTile* t = TileArg(args)) t->visible = ArgToBool(args, 1);
}
KV_BUILTIN(F_tile_set_background) {
  if (RoomTile* t = TileArg(args)) t->background = ArgToInt32(args, 1);
}
KV_BUILTIN(F_tile_set_region) {
  if (RoomTile* t = TileArg(args)) t->left = ArgToInt32(args, 1), t->top = ArgToInt32(args, 2), t->width = ArgToInt32(args, 3), t->height = ArgToInt32(args, 4);
}
KV_BUILTIN(F_tile_set_depth) {
  if (RoomTile* t = TileArg(args)) t->depth = ArgRealToFloat(args, 1);
}
KV_BUILTIN(F_tile_set_scale) {
  if (RoomTile* t = TileArg(args)) t->xscale = ArgRealToFloat(args, 1), t->yscale = ArgRealToFloat(args, 2);
}
KV_BUILTIN(F_tile_set_blend) {
  if (RoomTile* t = TileArg(args)) t->blend = static_cast<uint32_t>(ArgToInt32(args, 1));
}
KV_BUILTIN(F_tile_set_alpha) {
  if (RoomTile* t = TileArg(args)) t->alpha = ArgRealToFloat(args, 1);
}
KV_BUILTIN(F_tile_add) {
  Result_Real(result, -1);
  if (!Background_Exists(ArgToInt32(args, 0))) {
    GR_ShowError("Background does not exist.");
    return;
  }
  RoomTileArray* tiles = Tiles();
  if (tiles == nullptr) return;
  RoomTile t;
  t.background = ArgToInt32(args, 0);
  t.left = ArgToInt32(args, 1), t.top = ArgToInt32(args, 2), t.width = ArgToInt32(args, 3), t.height = ArgToInt32(args, 4);
  t.x = ArgRealToFloat(args, 5), t.y = ArgRealToFloat(args, 6), t.depth = ArgRealToFloat(args, 7);
  const int index = tiles->AppendTile(t);
  Result_Real(result, tiles->At(index)->id);
}
KV_BUILTIN(F_tile_exists) {
  RoomTileArray* tiles = Tiles();
  Result_Bool(result, tiles != nullptr && tiles->FindTileIndex(ArgToInt32(args, 0)) >= 0);
}
KV_BUILTIN(F_tile_delete) {
  if (TileArg(args) != nullptr) Tiles()->DeleteTileAt(Tiles()->FindTileIndex(ArgToInt32(args, 0)));
}
KV_BUILTIN(F_tile_get_count) {
  RoomTileArray* tiles = Tiles();
  Result_Real(result, tiles != nullptr ? tiles->Count() : 0);
}
KV_BUILTIN(F_tile_get_id) {
  RoomTileArray* tiles = Tiles();
  const RoomTile* t = tiles != nullptr ? tiles->At(ArgToInt32(args, 0)) : nullptr;
  Result_Real(result, t != nullptr ? t->id : -1);
}
KV_BUILTIN(F_tile_get_ids) {
  RoomTileArray* tiles = Tiles();
  if (tiles == nullptr || tiles->Count() == 0) return;
  if (argc != 0) {
    GR_ShowError("Incorrect argument count");
    return;
  }
  std::vector<double> ids;
  for (int i = 0; i < tiles->Count(); ++i) ids.push_back(tiles->At(i)->id);
  Array_MakeFromReals(result, ids.data(), static_cast<int>(ids.size()));
}
KV_BUILTIN(F_tile_get_ids_at_depth) {
  RoomTileArray* tiles = Tiles();
  if (tiles == nullptr || tiles->Count() == 0) return;
  const float depth = ArgRealToFloat(args, 0);
  std::vector<double> ids;
  for (int i = 0; i < tiles->Count(); ++i)
    if (tiles->At(i)->depth == depth) ids.push_back(tiles->At(i)->id);
  if (ids.empty()) ids.push_back(0);
  Array_MakeFromReals(result, ids.data(), static_cast<int>(ids.size()));
}
KV_BUILTIN(F_tile_layer_hide) {
  if (RoomTileArray* t = Tiles()) t->HideTileLayer(ArgRealToFloat(args, 0));
}
KV_BUILTIN(F_tile_layer_show) {
  if (RoomTileArray* t = Tiles()) t->ShowTileLayer(ArgRealToFloat(args, 0));
}
KV_BUILTIN(F_tile_layer_delete) {
  if (RoomTileArray* t = Tiles()) t->DeleteTileLayer(ArgRealToFloat(args, 0));
}
KV_BUILTIN(F_tile_layer_shift) {
  if (RoomTileArray* t = Tiles()) t->ShiftTileLayer(ArgRealToFloat(args, 0), ArgRealToFloat(args, 1), ArgRealToFloat(args, 2));
}
KV_BUILTIN(F_tile_layer_find) {
  RoomTileArray* tiles = Tiles();
  const int index = tiles != nullptr ? tiles->FindTileAt(ArgRealToFloat(args, 0), ArgRealToFloat(args, 1), ArgRealToFloat(args, 2)) : -1;
  Result_Real(result, index >= 0 ? tiles->At(index)->id : -1);
}
KV_BUILTIN(F_tile_layer_delete_at) {
  if (RoomTileArray* t = Tiles()) t->DeleteTileLayerAt(ArgRealToFloat(args, 0), ArgRealToFloat(args, 1), ArgRealToFloat(args, 2));
}
KV_BUILTIN(F_tile_layer_depth) {
  if (RoomTileArray* t = Tiles()) t->SetTileLayerDepth(ArgRealToFloat(args, 0), ArgRealToFloat(args, 1));
}

}  // namespace

void InitTileFunctions() {
  static const BuiltinRow kTileBuiltins[] = {
      {"tile_get_x", F_tile_get_x, 1, 1}, {"tile_get_y", F_tile_get_y, 1, 1},
      {"tile_get_left", F_tile_get_left, 1, 1}, {"tile_get_top", F_tile_get_top, 1, 1},
      {"tile_get_width", F_tile_get_width, 1, 1}, {"tile_get_height", F_tile_get_height, 1, 1},
      {"tile_get_depth", F_tile_get_depth, 1, 1}, {"tile_get_visible", F_tile_get_visible, 1, 1},
      {"tile_get_xscale", F_tile_get_xscale, 1, 1}, {"tile_get_yscale", F_tile_get_yscale, 1, 1},
      {"tile_get_blend", F_tile_get_blend, 1, 1}, {"tile_get_alpha", F_tile_get_alpha, 1, 1},
      {"tile_get_background", F_tile_get_background, 1, 1}, {"tile_set_position", F_tile_set_position, 3, 1},
      {"tile_set_visible", F_tile_set_visible, 2, 1}, {"tile_set_background", F_tile_set_background, 2, 1},
      {"tile_set_region", F_tile_set_region, 5, 1}, {"tile_set_depth", F_tile_set_depth, 2, 1},
      {"tile_set_scale", F_tile_set_scale, 3, 1}, {"tile_set_blend", F_tile_set_blend, 2, 1},
      {"tile_set_alpha", F_tile_set_alpha, 2, 1}, {"tile_add", F_tile_add, 8, 1},
      {"tile_exists", F_tile_exists, 1, 1}, {"tile_delete", F_tile_delete, 1, 1},
      {"tile_get_count", F_tile_get_count, 0, 1}, {"tile_get_id", F_tile_get_id, 1, 1},
      {"tile_get_ids", F_tile_get_ids, 0, 1}, {"tile_get_ids_at_depth", F_tile_get_ids_at_depth, 1, 1},
      {"tile_layer_hide", F_tile_layer_hide, 1, 1}, {"tile_layer_show", F_tile_layer_show, 1, 1},
      {"tile_layer_delete", F_tile_layer_delete, 1, 1}, {"tile_layer_shift", F_tile_layer_shift, 3, 1},
      {"tile_layer_find", F_tile_layer_find, 3, 1}, {"tile_layer_delete_at", F_tile_layer_delete_at, 3, 1},
      {"tile_layer_depth", F_tile_layer_depth, 2, 1},
  };
  RegisterBuiltinRows(kTileBuiltins);
}

}  // namespace kv
