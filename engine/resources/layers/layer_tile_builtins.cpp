// The tile element built-ins (one routine per field) and the instance held
// by an instance element.
#include "engine/core/args.h"
#include "engine/graphics/matrix_array.h"
#include "engine/resources/layers/layer_builtin_routines.h"
#include "engine/resources/layers/layer_builtin_support.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/layers/room_layers.h"

namespace kv {

using namespace layer_builtins;

namespace {

constexpr int kTile = kLayerElementTile;
constexpr double kNoone = -4;

// The field routines' count texts put the name between double quotes.
template <class Store>
void Set(RValue& result, int argc, RValue* args, const char* quotedName, Store store) {
  SetField<TileElement>(result, argc, args, quotedName, kTile, store);
}

template <class Read>
void Get(RValue& result, int argc, RValue* args, const char* quotedName, double fallback, Read read) {
  GetField<TileElement>(result, argc, args, quotedName, kTile, fallback,
                        [&](const TileElement& e) { return static_cast<double>(read(e)); });
}

}  // namespace

KV_BUILTIN(F_layer_tile_exists) {
  Result_Real(result, 0);
  if (argc == 1) {
    Result_Real(result, ElementArg(args, 0) != nullptr ? 1 : 0);
  } else if (argc == 2) {
    Result_Real(result, ExistsOnLayer(args, kTile));
  } else {
    Error("layer_tile_exists() - takes one or two parameters");
  }
}

KV_BUILTIN(F_layer_tile_create) {
  Result_Real(result, -1);
  if (!CountIs("layer_tile_create", argc, 8)) return;
  TileElement* e = LayerPool_TakeTile();
  e->visible = true;
  e->x = ArgToFloat(args, 1);
  e->y = ArgToFloat(args, 2);
  e->sprite = ArgToInt32(args, 3);
  e->sourceLeft = ArgToInt32(args, 4);
  e->sourceTop = ArgToInt32(args, 5);
  e->width = ArgToInt32(args, 6);
  e->height = ArgToInt32(args, 7);
  Result_Real(result, AddToLayerArg(args, e, "layer_tile_create() - could not find specified layer in current room\n"));
}

KV_BUILTIN(F_layer_tile_destroy) {
  Result_Real(result, -1);
  if (CountIs("layer_tile_destroy", argc, 1)) DestroyElement(args);
}

KV_BUILTIN(F_layer_tile_change) {
  Set(result, argc, args, "\"layer_tile_change\"", [](TileElement& e, RValue* a) { e.sprite = ArgToInt32(a, 1); });
}
KV_BUILTIN(F_layer_tile_xscale) {
  Set(result, argc, args, "\"layer_tile_xscale\"", [](TileElement& e, RValue* a) { e.xscale = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_tile_yscale) {
  Set(result, argc, args, "\"layer_tile_yscale\"", [](TileElement& e, RValue* a) { e.yscale = ArgToFloat(a, 1); });
}
// Tiles keep red in bits 16-23: the game's colour is turned round.
KV_BUILTIN(F_layer_tile_blend) {
  Set(result, argc, args, "\"layer_tile_blend\"",
      [](TileElement& e, RValue* a) { e.blend = SwapRedBlue(static_cast<uint32_t>(ArgToInt64(a, 1))); });
}
KV_BUILTIN(F_layer_tile_alpha) {
  Set(result, argc, args, "\"layer_tile_alpha\"", [](TileElement& e, RValue* a) { e.alpha = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_tile_x) {
  Set(result, argc, args, "\"layer_tile_x\"", [](TileElement& e, RValue* a) { e.x = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_tile_y) {
  Set(result, argc, args, "\"layer_tile_y\"", [](TileElement& e, RValue* a) { e.y = ArgToFloat(a, 1); });
}

KV_BUILTIN(F_layer_tile_region) {
  Result_Real(result, -1);
  if (!CountIs("layer_tile_region", argc, 5)) return;
  if (TileElement* e = KindArg<TileElement>(args, 0, kTile)) {
    e->sourceLeft = ArgToInt32(args, 1);
    e->sourceTop = ArgToInt32(args, 2);
    e->width = ArgToInt32(args, 3);
    e->height = ArgToInt32(args, 4);
  }
}

KV_BUILTIN(F_layer_tile_visible) {
  Set(result, argc, args, "\"layer_tile_visible\"", [](TileElement& e, RValue* a) { e.visible = ArgToReal(a, 1) != 0; });
}

KV_BUILTIN(F_layer_tile_get_sprite) {
  Get(result, argc, args, "\"layer_tile_get_sprite\"", -1, [](const TileElement& e) { return e.sprite; });
}
KV_BUILTIN(F_layer_tile_get_xscale) {
  Get(result, argc, args, "\"layer_tile_get_xscale\"", 1, [](const TileElement& e) { return e.xscale; });
}
KV_BUILTIN(F_layer_tile_get_yscale) {
  Get(result, argc, args, "\"layer_tile_get_yscale\"", 1, [](const TileElement& e) { return e.yscale; });
}
KV_BUILTIN(F_layer_tile_get_blend) {
  Get(result, argc, args, "\"layer_tile_get_blend\"", 0, [](const TileElement& e) { return SwapRedBlue(e.blend); });
}
KV_BUILTIN(F_layer_tile_get_alpha) {
  Get(result, argc, args, "\"layer_tile_get_alpha\"", 0, [](const TileElement& e) { return e.alpha; });
}
KV_BUILTIN(F_layer_tile_get_x) {
  Get(result, argc, args, "\"layer_tile_get_x\"", 0, [](const TileElement& e) { return e.x; });
}
KV_BUILTIN(F_layer_tile_get_y) {
  Get(result, argc, args, "\"layer_tile_get_y\"", 0, [](const TileElement& e) { return e.y; });
}

KV_BUILTIN(F_layer_tile_get_region) {
  Result_Real(result, -1);
  if (!CountIs("layer_tile_get_region", argc, 1)) return;
  if (const TileElement* e = KindArg<TileElement>(args, 0, kTile)) {
    const double region[4] = {static_cast<double>(e->sourceLeft), static_cast<double>(e->sourceTop),
                              static_cast<double>(e->width), static_cast<double>(e->height)};
    Array_MakeFromReals(result, region, 4);
  }
}

KV_BUILTIN(F_layer_tile_get_visible) {
  Get(result, argc, args, "\"layer_tile_get_visible\"", 0, [](const TileElement& e) { return e.visible ? 1 : 0; });
}

KV_BUILTIN(F_layer_instance_get_instance) {
  Result_Real(result, -1);
  if (!CountIs("layer_instance_get_instance", argc, 1)) return;
  Result_Real(result, kNoone);
  if (const auto* e = KindArg<InstanceElement>(args, 0, kLayerElementInstance)) Result_Real(result, e->instanceId);
}

}  // namespace kv
