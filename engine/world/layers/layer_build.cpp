#include "engine/world/layers/layer_build.h"

#include <algorithm>

#include "engine/world/instance.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

// 0xAARRGGBB to the game's order 0x00BBGGRR.
uint32_t ArgbToGame(uint32_t c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }
float AlphaOf(uint32_t c) { return static_cast<float>(c >> 24) / 255.0f; }

void BuildBackground(CRoom* room, RoomLayer* layer, const RoomLayerRecord& r) {
  BackgroundElement* e = LayerPool_TakeBackground();
  LayerBackground& b = e->data;
  const LayerBackgroundRecord& s = r.background;
  b.visible = s.visible;
  b.foreground = s.foreground;
  b.sprite = s.sprite;
  b.htiled = s.htiled;
  b.vtiled = s.vtiled;
  b.stretch = s.stretch;
  b.xscale = b.yscale = 1;
  b.blend = ArgbToGame(s.colour);
  b.alpha = AlphaOf(s.colour);
  b.imageIndex = s.imageIndex;
  b.imageSpeed = s.imageSpeed;
  b.speedType = s.speedType;
  e->name = layer->name;
  Layer_AddElement(room, layer, e, false);
}

void BuildAssets(CRoom* room, RoomLayer* layer, const RoomLayerRecord& r) {
  for (const LayerTileRecord& t : r.tiles) {
    TileElement* e = LayerPool_TakeTile();
    e->visible = true;
    e->angle = 0;
    e->x = static_cast<float>(t.x);
    e->y = static_cast<float>(t.y);
    e->sprite = t.sprite;
    e->sourceLeft = t.sourceLeft;
    e->sourceTop = t.sourceTop;
    e->width = t.width;
    e->height = t.height;
    e->xscale = t.xscale;
    e->yscale = t.yscale;
    e->blend = t.colour & 0xFFFFFFu;
    e->alpha = AlphaOf(t.colour);
    Layer_AddElement(room, layer, e, false);
  }
  for (const LayerSpriteRecord& s : r.sprites) {
    SpriteElement* e = LayerPool_TakeSprite();
    e->name = s.name;
    e->sprite = s.sprite;
    e->x = static_cast<float>(s.x);
    e->y = static_cast<float>(s.y);
    e->xscale = s.xscale;
    e->yscale = s.yscale;
    e->blend = s.colour & 0xFFFFFFu;
    e->alpha = AlphaOf(s.colour);
    e->imageSpeed = s.imageSpeed;
    e->speedType = s.speedType;
    e->imageIndex = s.imageIndex;
    e->angle = s.angle;
    e->id = Layer_TakeElementId();
    Layer_LinkElement(room, layer, e, false);
  }
}

void BuildTilemap(CRoom* room, RoomLayer* layer, const RoomLayerRecord& r) {
  TilemapElement* e = LayerPool_TakeTilemap();
  e->tileSet = r.tileSet;
  e->width = static_cast<int32_t>(r.width);
  e->height = static_cast<int32_t>(r.height);
  e->cells = r.cells;
  e->name = layer->name;
  Layer_AddElement(room, layer, e, false);
}

}  // namespace

void Room_BuildLayersFromArchive(CRoom* room, const std::vector<RoomLayerRecord>& records) {
  if (room == nullptr) return;
  LayerGlobals& g = Layer_Globals();
  for (const RoomLayerRecord& r : records) {
    RoomLayer* layer = LayerPool_TakeLayer();
    layer->named = r.named;
    layer->name = r.name;
    layer->id = r.id;
    layer->depth = r.depth;
    layer->x = r.x;
    layer->y = r.y;
    layer->hspeed = r.hspeed;
    layer->vspeed = r.vspeed;
    layer->visible = r.visible;
    switch (r.kind) {
      case RoomLayerRecord::kBackground:
        BuildBackground(room, layer, r);
        break;
      case RoomLayerRecord::kInstances:
        for (int32_t id : r.instanceIds) {
          InstanceElement* e = LayerPool_TakeInstance();
          e->instanceId = id;
          e->id = Layer_TakeElementId();
          Layer_LinkElement(room, layer, e, false);
        }
        break;
      case RoomLayerRecord::kAssets:
        BuildAssets(room, layer, r);
        break;
      case RoomLayerRecord::kTilemap:
        BuildTilemap(room, layer, r);
        break;
      default:
        break;
    }
    Room_InsertLayer(room, layer);
    g.maxArchiveLayerId = std::max(g.maxArchiveLayerId, layer->id);
  }
}

void Room_CopyLayers(CRoom* live, const CRoom* stored) {
  if (live == nullptr || stored == nullptr || live == stored) return;
  Room_FreeLayers(live);
  RoomLayerList& to = live->layers;
  for (const RoomLayer* s = stored->layers.first; s != nullptr; s = s->next) {
    RoomLayer* layer = LayerPool_TakeLayer();
    layer->id = s->id;
    layer->depth = s->depth;
    layer->x = s->x;
    layer->y = s->y;
    layer->hspeed = s->hspeed;
    layer->vspeed = s->vspeed;
    layer->visible = s->visible;
    layer->beginScript = s->beginScript;
    layer->endScript = s->endScript;
    layer->shader = s->shader;
    layer->named = s->named;
    layer->name = s->name;
    if (layer->beginScript != -1 || layer->endScript != -1) Layer_EnsureScriptInstance();
    for (const LayerElement* e = s->first; e != nullptr; e = e->next) {
      LayerElement* copy = LayerPool_TakeCopy(e);
      if (copy == nullptr) continue;
      copy->id = e->id;
      copy->name = e->name;
      Layer_LinkElement(live, layer, copy, false);
    }
    layer->prev = to.last;
    if (to.last != nullptr) to.last->next = layer;
    else to.first = layer;
    to.last = layer;
    ++to.count;
    to.byId.Insert(layer->id, layer);
  }
}

void Room_StartLayers(CRoom* room) {
  if (!World_Modes().layerEra || room == nullptr) return;
  // Binding may take an instance's earlier element out (back to its pool,
  // where its id is -1), so the elements are listed first.
  std::vector<LayerElement*> elements;
  for (RoomLayer* layer = room->layers.first; layer != nullptr; layer = layer->next) {
    for (LayerElement* e = layer->first; e != nullptr; e = e->next) elements.push_back(e);
  }
  for (LayerElement* e : elements) {
    if (e->id != -1 && e->layer != nullptr) LayerElement_InitRuntime(room, e->layer, e);
  }
  for (InstanceList* list : {&room->lists.active, &room->lists.deactivated}) {
    for (CInstance* i = list->head; i != nullptr; i = i->next_in_room) Layer_AttachInstance(room, i);
  }
  for (RoomLayer* layer = room->layers.first; layer != nullptr; layer = layer->next) Layer_SortDeactivatedToBack(layer);
}

void Room_ResetLayerRuntime(CRoom* room) {
  if (room != nullptr) {
    for (RoomLayer* layer = room->layers.first; layer != nullptr; layer = layer->next) {
      for (LayerElement* e = layer->first; e != nullptr; e = e->next) LayerElement_ResetRuntime(e);
    }
  }
  Layer_DeleteScriptInstance();
}

}  // namespace kv
