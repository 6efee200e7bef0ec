// Taking apart and building TileData values (no room involved).
#include <cstdint>

#include "engine/core/args.h"
#include "engine/resources/layers/layer_builtin_routines.h"
#include "engine/resources/layers/layer_builtin_support.h"

namespace kv {

using namespace layer_builtins;

namespace {

// The data argument and the result as the int32 they are.
bool Data(RValue& result, int argc, RValue* args, const char* name, int count, uint32_t* data) {
  Result_Real(result, -1);
  if (!CountIs(name, argc, count)) return false;
  *data = static_cast<uint32_t>(ArgToInt32(args, 0));
  return true;
}
void Put(RValue& result, uint32_t data) { Result_Real(result, static_cast<int32_t>(data)); }

void SetBit(RValue& result, int argc, RValue* args, const char* name, uint32_t bit) {
  uint32_t data = 0;
  if (!Data(result, argc, args, name, 2, &data)) return;
  Put(result, ArgToBool(args, 1) ? data | bit : data & ~bit);
}

void GetBit(RValue& result, int argc, RValue* args, const char* name, uint32_t bit) {
  uint32_t data = 0;
  if (Data(result, argc, args, name, 1, &data)) Result_Real(result, (data & bit) != 0 ? 1 : 0);
}

}  // namespace

KV_BUILTIN(F_tile_set_empty) {
  uint32_t data = 0;
  if (Data(result, argc, args, "tile_set_empty", 1, &data)) Put(result, data & ~kTileIndexMask);
}

KV_BUILTIN(F_tile_set_index) {
  uint32_t data = 0;
  if (!Data(result, argc, args, "tile_set_index", 2, &data)) return;
  // The new index is ORed in as it is, bits above the index included.
  Put(result, (data & ~kTileIndexMask) | static_cast<uint32_t>(ArgToInt32(args, 1)));
}

KV_BUILTIN(F_tile_set_flip) { SetBit(result, argc, args, "tile_set_flip", kTileFlip); }
KV_BUILTIN(F_tile_set_mirror) { SetBit(result, argc, args, "tile_set_mirror", kTileMirror); }
KV_BUILTIN(F_tile_set_rotate) { SetBit(result, argc, args, "tile_set_rotate", kTileRotate); }

// The getters' count texts name them tilemap_tile_get_*.
KV_BUILTIN(F_tile_get_empty) {
  uint32_t data = 0;
  if (Data(result, argc, args, "tilemap_tile_get_empty", 1, &data)) Result_Real(result, (data & kTileIndexMask) == 0);
}
KV_BUILTIN(F_tile_get_index) {
  uint32_t data = 0;
  if (Data(result, argc, args, "tilemap_tile_get_index", 1, &data)) Result_Real(result, data & kTileIndexMask);
}
KV_BUILTIN(F_tile_get_flip) { GetBit(result, argc, args, "tilemap_tile_get_flip", kTileFlip); }
KV_BUILTIN(F_tile_get_mirror) { GetBit(result, argc, args, "tilemap_tile_get_mirror", kTileMirror); }
KV_BUILTIN(F_tile_get_rotate) { GetBit(result, argc, args, "tilemap_tile_get_rotate", kTileRotate); }

}  // namespace kv
