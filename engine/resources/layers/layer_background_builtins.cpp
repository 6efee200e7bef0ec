// The background element built-ins: one routine per field.
#include "engine/core/args.h"
#include "engine/resources/layers/layer_builtin_routines.h"
#include "engine/resources/layers/layer_builtin_support.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/layers/room_layers.h"

namespace kv {

using namespace layer_builtins;

namespace {

constexpr int kBackground = kLayerElementBackground;

template <class Store>
void Set(RValue& result, int argc, RValue* args, const char* name, Store store) {
  SetField<BackgroundElement>(result, argc, args, name, kBackground,
                              [&](BackgroundElement& e, RValue* a) { store(e.data, a); });
}

template <class Read>
void Get(RValue& result, int argc, RValue* args, const char* name, double fallback, Read read) {
  GetField<BackgroundElement>(result, argc, args, name, kBackground, fallback,
                              [&](const BackgroundElement& e) { return static_cast<double>(read(e.data)); });
}

}  // namespace

KV_BUILTIN(F_layer_background_get_id) {
  Result_Real(result, -1);
  if (!CountIs("layer_background_get_id", argc, 1)) return;
  // The element named like the layer itself.
  RoomLayer* layer = LayerArg(args, 0);
  if (layer == nullptr || !layer->named) return;
  const LayerElement* e = Layer_FindElementByName(layer, layer->name.c_str());
  if (e != nullptr && e->kind == kBackground) Result_Real(result, e->id);
}

KV_BUILTIN(F_layer_background_exists) {
  Result_Real(result, 0);
  if (CountIs("layer_background_exists", argc, 2)) Result_Real(result, ExistsOnLayer(args, kBackground));
}

KV_BUILTIN(F_layer_background_create) {
  Result_Real(result, -1);
  if (!CountIs("layer_background_create", argc, 2)) return;
  BackgroundElement* e = LayerPool_TakeBackground();
  e->data.sprite = ArgToInt32(args, 1);
  Result_Real(result, AddToLayerArg(args, e, "layer_background_create() - could not find specified layer in current room"));
}

KV_BUILTIN(F_layer_background_destroy) {
  Result_Real(result, -1);
  if (CountIs("layer_background_destroy", argc, 1)) DestroyElement(args);
}

KV_BUILTIN(F_layer_background_visible) {
  Set(result, argc, args, "layer_background_visible", [](LayerBackground& b, RValue* a) { b.visible = ArgToBool(a, 1); });
}
KV_BUILTIN(F_layer_background_htiled) {
  Set(result, argc, args, "layer_background_htiled", [](LayerBackground& b, RValue* a) { b.htiled = ArgToBool(a, 1); });
}
KV_BUILTIN(F_layer_background_vtiled) {
  Set(result, argc, args, "layer_background_vtiled", [](LayerBackground& b, RValue* a) { b.vtiled = ArgToBool(a, 1); });
}
KV_BUILTIN(F_layer_background_xscale) {
  Set(result, argc, args, "layer_background_xscale", [](LayerBackground& b, RValue* a) { b.xscale = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_background_yscale) {
  Set(result, argc, args, "layer_background_yscale", [](LayerBackground& b, RValue* a) { b.yscale = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_background_stretch) {
  Set(result, argc, args, "layer_background_stretch", [](LayerBackground& b, RValue* a) { b.stretch = ArgToBool(a, 1); });
}
KV_BUILTIN(F_layer_background_blend) {
  Set(result, argc, args, "layer_background_blend",
      [](LayerBackground& b, RValue* a) { b.blend = static_cast<uint32_t>(ArgToInt32(a, 1)); });
}
KV_BUILTIN(F_layer_background_alpha) {
  Set(result, argc, args, "layer_background_alpha", [](LayerBackground& b, RValue* a) { b.alpha = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_background_index) {
  Set(result, argc, args, "layer_background_index",
      [](LayerBackground& b, RValue* a) { b.imageIndex = ArgToFloat(a, 1); });
}
KV_BUILTIN(F_layer_background_speed) {
  Set(result, argc, args, "layer_background_speed",
      [](LayerBackground& b, RValue* a) { b.imageSpeed = ArgToFloat(a, 1); });
}
// Registered under layer_background_sprite and layer_background_change.
KV_BUILTIN(F_layer_background_sprite) {
  Set(result, argc, args, "layer_background_sprite", [](LayerBackground& b, RValue* a) { b.sprite = ArgToInt32(a, 1); });
}

KV_BUILTIN(F_layer_background_get_visible) {
  Get(result, argc, args, "layer_background_get_visible", 1, [](const LayerBackground& b) { return b.visible ? 1 : 0; });
}
KV_BUILTIN(F_layer_background_get_sprite) {
  Get(result, argc, args, "layer_background_get_sprite", -1, [](const LayerBackground& b) { return b.sprite; });
}
KV_BUILTIN(F_layer_background_get_htiled) {
  Get(result, argc, args, "layer_background_get_htiled", 0, [](const LayerBackground& b) { return b.htiled ? 1 : 0; });
}
KV_BUILTIN(F_layer_background_get_vtiled) {
  Get(result, argc, args, "layer_background_get_vtiled", 0, [](const LayerBackground& b) { return b.vtiled ? 1 : 0; });
}
KV_BUILTIN(F_layer_background_get_xscale) {
  Get(result, argc, args, "layer_background_get_xscale", 1, [](const LayerBackground& b) { return b.xscale; });
}
KV_BUILTIN(F_layer_background_get_yscale) {
  Get(result, argc, args, "layer_background_get_yscale", 1, [](const LayerBackground& b) { return b.yscale; });
}
KV_BUILTIN(F_layer_background_get_stretch) {
  Get(result, argc, args, "layer_background_get_stretch", 0, [](const LayerBackground& b) { return b.stretch ? 1 : 0; });
}
KV_BUILTIN(F_layer_background_get_blend) {
  Get(result, argc, args, "layer_background_get_blend", 0,
      [](const LayerBackground& b) { return static_cast<int32_t>(b.blend); });
}
KV_BUILTIN(F_layer_background_get_alpha) {
  Get(result, argc, args, "layer_background_get_alpha", 0, [](const LayerBackground& b) { return b.alpha; });
}
KV_BUILTIN(F_layer_background_get_index) {
  Get(result, argc, args, "layer_background_get_index", -1, [](const LayerBackground& b) { return b.imageIndex; });
}
KV_BUILTIN(F_layer_background_get_speed) {
  Get(result, argc, args, "layer_background_get_speed", 0, [](const LayerBackground& b) { return b.imageSpeed; });
}

}  // namespace kv
