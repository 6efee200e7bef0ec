// The sprite element built-ins: one routine per field.
#include "engine/core/args.h"
#include "engine/resources/layers/layer_builtin_routines.h"
#include "engine/resources/layers/layer_builtin_support.h"
#include "engine/world/layers/layer_pools.h"

namespace kv {

using namespace layer_builtins;

namespace {

constexpr int kSprite = kLayerElementSprite;

template <class Store>
void Set(RValue& result, int argc, RValue* args, const char* name, Store store) {
  SetField<SpriteElement>(result, argc, args, name, kSprite, store);
}

template <class Read>
void Get(RValue& result, int argc, RValue* args, const char* name, double fallback, Read read) {
  GetField<SpriteElement>(result, argc, args, name, kSprite, fallback,
                          [&](const SpriteElement& e) { return static_cast<double>(read(e)); });
}

}  // namespace

KV_BUILTIN(F_layer_sprite_get_id) {
  Result_Real(result, -1);
  if (CountIs("layer_sprite_get_id", argc, 2)) Result_Real(result, IdByName(args, 1, kSprite));
}

KV_BUILTIN(F_layer_sprite_exists) {
  Result_Real(result, 0);
  if (CountIs("layer_sprite_exists", argc, 2)) Result_Real(result, ExistsOnLayer(args, kSprite));
}

KV_BUILTIN(F_layer_sprite_create) {
  Result_Real(result, -1);
  if (!CountIs("layer_sprite_create", argc, 4)) return;
  SpriteElement* e = LayerPool_TakeSprite();
  e->x = ArgToFloat(args, 1);
  e->y = ArgToFloat(args, 2);
  e->sprite = ArgToInt32(args, 3);
  Result_Real(result, AddToLayerArg(args, e, "layer_sprite_create() - could not find specified layer in current room\n"));
}

KV_BUILTIN(F_layer_sprite_destroy) {
  Result_Real(result, -1);
  if (CountIs("layer_sprite_destroy", argc, 1)) DestroyElement(args);
}

KV_BUILTIN(F_layer_sprite_change) {
  Set(result, argc, args, "layer_sprite_change", [](SpriteElement& e, RValue* a) { e.sprite = ArgToInt32(a, 1); });
}
KV_BUILTIN(F_layer_sprite_index) {
  Set(result, argc, args, "layer_sprite_index", [](SpriteElement& e, RValue* a) { e.imageIndex = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_sprite_speed) {
  Set(result, argc, args, "layer_sprite_speed", [](SpriteElement& e, RValue* a) { e.imageSpeed = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_sprite_xscale) {
  Set(result, argc, args, "layer_sprite_xscale", [](SpriteElement& e, RValue* a) { e.xscale = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_sprite_yscale) {
  Set(result, argc, args, "layer_sprite_yscale", [](SpriteElement& e, RValue* a) { e.yscale = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_sprite_angle) {
  Set(result, argc, args, "layer_sprite_angle", [](SpriteElement& e, RValue* a) { e.angle = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_sprite_blend) {
  Set(result, argc, args, "layer_sprite_blend",
      [](SpriteElement& e, RValue* a) { e.blend = static_cast<uint32_t>(ArgToInt32(a, 1)); });
}
KV_BUILTIN(F_layer_sprite_alpha) {
  Set(result, argc, args, "layer_sprite_alpha", [](SpriteElement& e, RValue* a) { e.alpha = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_sprite_x) {
  Set(result, argc, args, "layer_sprite_x", [](SpriteElement& e, RValue* a) { e.x = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_sprite_y) {
  Set(result, argc, args, "layer_sprite_y", [](SpriteElement& e, RValue* a) { e.y = ArgToFloat(a, 1); });
}

KV_BUILTIN(F_layer_sprite_get_sprite) {
  Get(result, argc, args, "layer_sprite_get_sprite", -1, [](const SpriteElement& e) { return e.sprite; });
}
KV_BUILTIN(F_layer_sprite_get_index) {
  Get(result, argc, args, "layer_sprite_get_index", -1, [](const SpriteElement& e) { return e.imageIndex; });
}
KV_BUILTIN(F_layer_sprite_get_speed) {
  Get(result, argc, args, "layer_sprite_get_speed", 0, [](const SpriteElement& e) { return e.imageSpeed; });
}
KV_BUILTIN(F_layer_sprite_get_xscale) {
  Get(result, argc, args, "layer_sprite_get_xscale", 1, [](const SpriteElement& e) { return e.xscale; });
}
KV_BUILTIN(F_layer_sprite_get_yscale) {
  Get(result, argc, args, "layer_sprite_get_yscale", 1, [](const SpriteElement& e) { return e.yscale; });
}
KV_BUILTIN(F_layer_sprite_get_angle) {
  Get(result, argc, args, "layer_sprite_get_angle", 0, [](const SpriteElement& e) { return e.angle; });
}
KV_BUILTIN(F_layer_sprite_get_blend) {
  Get(result, argc, args, "layer_sprite_get_blend", 0, [](const SpriteElement& e) { return e.blend; });
}
KV_BUILTIN(F_layer_sprite_get_alpha) {
  Get(result, argc, args, "layer_sprite_get_alpha", 0, [](const SpriteElement& e) { return e.alpha; });
}
KV_BUILTIN(F_layer_sprite_get_x) {
  Get(result, argc, args, "layer_sprite_get_x", 0, [](const SpriteElement& e) { return e.x; });
}
KV_BUILTIN(F_layer_sprite_get_y) {
  Get(result, argc, args, "layer_sprite_get_y", 0, [](const SpriteElement& e) { return e.y; });
}

}  // namespace kv
