#include "engine/world/layers/layer_save.h"

#include <cstdint>
#include <vector>

#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/room_record.h"
#include "engine/world/room_save_stream.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

constexpr int64_t kBackgroundBytes = 13 * 4;
constexpr int64_t kTilemapBytes = 8 * 4;  // six values, an empty name and the mask at the least
constexpr int64_t kSpriteBytes = 10 * 4;
constexpr int64_t kTileBytes = 13 * 4;

template <class T, class Fn>
void ForKind(const RoomLayer* layer, int32_t kind, Fn fn) {
  for (const LayerElement* e = layer->first; e != nullptr; e = e->next) {
    if (e->kind == kind) fn(*static_cast<const T*>(e));
  }
}

int32_t CountKind(const RoomLayer* layer, int32_t kind) {
  int32_t n = 0;
  for (const LayerElement* e = layer->first; e != nullptr; e = e->next) n += e->kind == kind ? 1 : 0;
  return n;
}

void WriteLayer(SaveWriter& w, const RoomLayer* l) {
  w.Int(l->id);
  w.String(l->named ? l->name.c_str() : "");
  w.Int(l->depth);
  w.Float(l->x);
  w.Float(l->y);
  w.Float(l->hspeed);
  w.Float(l->vspeed);
  w.Bool(l->visible);
  w.Bool(l->dynamic);
  w.Int(l->beginScript);
  w.Int(l->endScript);
  w.Int(l->shader);
  w.Int(CountKind(l, kLayerElementBackground));
  ForKind<BackgroundElement>(l, kLayerElementBackground, [&](const BackgroundElement& e) {
    const LayerBackground& b = e.data;
    w.Bool(b.visible);
    w.Bool(b.foreground);
    w.Int(b.sprite);
    w.Bool(b.htiled);
    w.Bool(b.vtiled);
    w.Float(b.xscale);
    w.Float(b.yscale);
    w.Bool(b.stretch);
    w.Int(static_cast<int32_t>(b.blend));
    w.Float(b.alpha);
    w.Float(b.imageIndex);
    w.Float(b.imageSpeed);
    w.Int(b.speedType);
  });
  w.Int(CountKind(l, kLayerElementTilemap));
  ForKind<TilemapElement>(l, kLayerElementTilemap, [&](const TilemapElement& e) {
    w.Int(e.tileSet);
    w.String(e.name.c_str());
    w.Float(e.x);
    w.Float(e.y);
    // A map without cells is saved as 0 x 0.
    w.Int(e.HasCells() ? e.width : 0);
    w.Int(e.HasCells() ? e.height : 0);
    w.Float(e.frame);
    for (uint32_t c : e.cells) w.Unsigned(c);
    w.Unsigned(e.mask);
  });
  w.Int(CountKind(l, kLayerElementSprite));
  ForKind<SpriteElement>(l, kLayerElementSprite, [&](const SpriteElement& e) {
    w.Int(e.sprite);
    w.Float(e.imageSpeed);
    w.Int(e.speedType);
    w.Float(e.xscale);
    w.Float(e.yscale);
    w.Float(e.angle);
    w.Unsigned(e.blend);
    w.Float(e.alpha);
    w.Float(e.x);
    w.Float(e.y);
  });
  w.Int(CountKind(l, kLayerElementTile));
  ForKind<TileElement>(l, kLayerElementTile, [&](const TileElement& e) {
    w.Bool(e.visible);
    w.Int(e.sprite);
    w.Float(e.x);
    w.Float(e.y);
    w.Int(e.width);
    w.Int(e.height);
    w.Float(e.xscale);
    w.Float(e.yscale);
    w.Float(e.angle);
    w.Unsigned(e.blend);
    w.Float(e.alpha);
    w.Int(e.sourceLeft);
    w.Int(e.sourceTop);
  });
}

void ReadBackgroundValues(SaveReader& r, LayerBackground& b) {
  b.visible = r.Bool();
  b.foreground = r.Bool();
  b.sprite = r.Int();
  b.htiled = r.Bool();
  b.vtiled = r.Bool();
  b.xscale = r.Float();
  b.yscale = r.Float();
  b.stretch = r.Bool();
  b.blend = static_cast<uint32_t>(r.Int());
  b.alpha = r.Float();
  b.imageIndex = r.Float();
  b.imageSpeed = r.Float();
  b.speedType = r.Int();
}

// Links a read element at the front of the layer with a new id and
// prepares it for the current room; a null room drops it.
void Adopt(CRoom* room, RoomLayer* layer, LayerElement* e) {
  if (room == nullptr) {
    LayerPool_Give(e);
    return;
  }
  e->id = Layer_TakeElementId();
  Layer_LinkElement(room, layer, e, false);
  if (room == World_CurrentRoom()) LayerElement_InitRuntime(room, layer, e);
}

bool ReadTilemap(SaveReader& r, CRoom* room, RoomLayer* layer) {
  TilemapElement* e = LayerPool_TakeTilemap();
  e->tileSet = r.Int();
  e->name = r.String();
  e->x = r.Float();
  e->y = r.Float();
  e->width = r.Int();
  e->height = r.Int();
  e->frame = r.Float();
  const int64_t cells = static_cast<int64_t>(e->width) * e->height;
  if (!r.ok() || e->width < 0 || e->height < 0 || cells * 4 > r.buffer()->BytesLeft()) {
    LayerPool_Give(e);
    r.Fail();
    return false;
  }
  e->cells.resize(static_cast<size_t>(cells));
  for (uint32_t& c : e->cells) c = r.Unsigned();
  e->mask = r.Unsigned();
  if (!r.ok()) {
    LayerPool_Give(e);
    return false;
  }
  Adopt(room, layer, e);
  return true;
}

}  // namespace

void Room_WriteLayers(CRoom* room, IBuffer* buffer) {
  if (buffer == nullptr) return;
  SaveWriter w(buffer);
  if (room == nullptr) {
    w.Int(0);
    return;
  }
  w.Int(room->layers.count);
  for (const RoomLayer* l = room->layers.first; l != nullptr; l = l->next) WriteLayer(w, l);
}

bool LayerBackground_Read(LayerBackground* background, IBuffer* buffer) {
  if (background == nullptr || buffer == nullptr) return false;
  SaveReader r(buffer);
  ReadBackgroundValues(r, *background);
  return r.ok();
}

bool Room_ReadLayer(CRoom* room, IBuffer* buffer) {
  if (buffer == nullptr) return false;
  SaveReader r(buffer);
  RoomLayer header;
  header.id = r.Int();
  header.name = r.String();
  header.named = !header.name.empty();
  header.depth = r.Int();
  header.x = r.Float();
  header.y = r.Float();
  header.hspeed = r.Float();
  header.vspeed = r.Float();
  header.visible = r.Bool();
  header.dynamic = r.Bool();
  header.beginScript = r.Int();
  header.endScript = r.Int();
  header.shader = r.Int();
  if (!r.ok() || (room != nullptr && Room_GetLayer(room, header.id) != nullptr)) return false;
  // The layer joins the room at once, so that what is read before a failure
  // goes with the room.
  RoomLayer* layer = nullptr;
  if (room != nullptr) {
    layer = LayerPool_TakeLayer();
    *layer = header;
    if (layer->beginScript != -1 || layer->endScript != -1) Layer_EnsureScriptInstance();
    Room_InsertLayer(room, layer);
  }

  const int32_t backgrounds = r.Count(kBackgroundBytes);
  for (int32_t i = 0; i < backgrounds && r.ok(); ++i) {
    BackgroundElement* e = LayerPool_TakeBackground();
    ReadBackgroundValues(r, e->data);
    if (!r.ok()) {
      LayerPool_Give(e);
      break;
    }
    Adopt(room, layer, e);
  }
  const int32_t tilemaps = r.Count(kTilemapBytes);
  for (int32_t i = 0; i < tilemaps && r.ok(); ++i) ReadTilemap(r, room, layer);
  const int32_t sprites = r.Count(kSpriteBytes);
  for (int32_t i = 0; i < sprites && r.ok(); ++i) {
    SpriteElement* e = LayerPool_TakeSprite();
    e->sprite = r.Int();
    e->imageSpeed = r.Float();
    e->speedType = r.Int();
    e->xscale = r.Float();
    e->yscale = r.Float();
    e->angle = r.Float();
    e->blend = static_cast<uint32_t>(r.Int());
    e->alpha = r.Float();
    e->x = r.Float();
    e->y = r.Float();
    if (!r.ok()) {
      LayerPool_Give(e);
      break;
    }
    Adopt(room, layer, e);
  }
  const int32_t tiles = r.Count(kTileBytes);
  for (int32_t i = 0; i < tiles && r.ok(); ++i) {
    TileElement* e = LayerPool_TakeTile();
    e->visible = r.Bool();
    e->sprite = r.Int();
    e->x = r.Float();
    e->y = r.Float();
    e->width = r.Int();
    e->height = r.Int();
    e->xscale = r.Float();
    e->yscale = r.Float();
    e->angle = r.Float();
    e->blend = r.Unsigned();
    e->alpha = r.Float();
    e->sourceLeft = r.Int();
    e->sourceTop = r.Int();
    if (!r.ok()) {
      LayerPool_Give(e);
      break;
    }
    if (room == nullptr) {
      LayerPool_Give(e);
      continue;
    }
    e->id = Layer_TakeElementId();
    Layer_LinkElement(room, layer, e, false);
  }
  return r.ok();
}

}  // namespace kv
