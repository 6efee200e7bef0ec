#include "engine/resources/layers/layer_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/globals.h"
#include "engine/core/value.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/d3d_state.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_transform.h"
#include "engine/graphics/shader.h"
#include "engine/resources/layers/tileset_draw.h"
#include "engine/resources/particles/particle_draw.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/resources/room_draw/room_draw_merge.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/sprites/sprite_draw.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/instance.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_types.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/object_events.h"
#include "engine/world/object_lists.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"
#include "engine/world/room_record.h"
#include "engine/world/script_registry.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

constexpr int kDrawEvent = 8;

// 0x00RRGGBB (tile elements) to the game's 0xBBGGRR.
uint32_t SwapRedBlue(uint32_t c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }

// The whole target filled with a colour: a quad over clip space at z 1,
// with identity matrices and culling off.
void FillTarget(uint32_t colour, float alpha) {
  GraphicsFlush();
  Matrix44 saved[3];
  for (int k = 0; k < 3; ++k) saved[k] = GR_D3D_GetTransform(k);
  float dx = 0, dy = 0;
  GR_D3D_GetProjectionShift(&dx, &dy);
  RenderStates().PushState();
  GR_SetCulling(false);
  for (int k = 0; k < 3; ++k) GR_D3D_SetTransform(k, Matrix44{});
  GR_D3D_SetProjectionShift(0, 0);
  const auto a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
  const uint32_t argb = (a << 24) | SwapRedBlue(colour & 0xFFFFFFu);
  auto* v = static_cast<TexturedVertex*>(GR_AllocVerts(kPrimTriangleList, GR_State().whiteTexture, 24, 6));
  const float xs[6] = {-1, 1, -1, -1, 1, 1}, ys[6] = {1, 1, -1, -1, 1, -1};
  for (int i = 0; i < 6; ++i) v[i] = TexturedVertex{xs[i], ys[i], 1.0f, argb, 0, 0};
  GraphicsFlush();
  RenderStates().PopState();
  for (int k = 0; k < 3; ++k) GR_D3D_SetTransform(k, saved[k]);
  GR_D3D_SetProjectionShift(dx, dy);
}

bool RectMeets(float x, float y, float w, float h, const GR_Rect& r) {
  const float x1 = x + w, y1 = y + h;
  const float left = std::min(x, x1), right = std::max(x, x1), top = std::min(y, y1), bottom = std::max(y, y1);
  return static_cast<float>(r.right) >= left && static_cast<float>(r.bottom) >= top &&
         right >= static_cast<float>(r.left) && bottom >= static_cast<float>(r.top);
}

bool HasDrawEvent(const CInstance* i, int subtype) {
  return i->object != nullptr && Object_HasEvent(i->object, kDrawEvent, subtype);
}

// The instances of one layer get the event (a deactivated one ends it).
struct PassState {
  int subtype;
  void (*beforeFirst)(void*);
  void* context;
  bool ran = false;
};

void LayerEvents(RoomLayer* layer, PassState& p) {
  Layer_SetShader(layer->shader);
  Layer_RunScript(layer->id, layer->beginScript, kDrawEvent, p.subtype);
  for (LayerElement* e = layer->first; e != nullptr;) {
    LayerElement* next = e->next;
    if (e->kind == kLayerElementInstance) {
      CInstance* i = static_cast<InstanceElement*>(e)->instance;
      if (i != nullptr) {
        if (i->deactivated) break;
        if (!i->marked && i->visible && HasDrawEvent(i, p.subtype)) {
          if (!p.ran && p.beforeFirst != nullptr) p.beforeFirst(p.context);
          p.ran = true;
          PerformEvent(i, i, i->object_index, kDrawEvent, p.subtype);
        }
      }
    }
    e = next;
  }
  Layer_RunScript(layer->id, layer->endScript, kDrawEvent, p.subtype);
  Layer_ResetShader(layer->shader);
}

// The one instance that has the event when exactly one object has it and
// that object has exactly one instance; *none when no listed object has
// an instance.
CInstance* OnlyHandler(int subtype, bool* none) {
  const std::vector<int32_t>& objects = ObjectLists_Get(kDrawEvent, subtype);
  *none = true;
  for (int32_t index : objects) {
    const CObject* o = Object_Get(index);
    if (o != nullptr && o->instances.count > 0) *none = false;
  }
  if (objects.size() != 1) return nullptr;
  const CObject* o = Object_Get(objects[0]);
  if (o == nullptr || o->instances.count != 1) return nullptr;
  return o->instances.head->instance;
}

}  // namespace

void Layer_RunScript(int layerId, int script, int eventType, int subtype) {
  if (script == -1) return;
  CInstance* self = nullptr;
  if (World_Modes().scriptObjects) self = dynamic_cast<CInstance*>(Variable_GlobalObject());
  if (self == nullptr) self = Layer_ScriptInstance();
  if (self == nullptr) return;
  int& object = Event_CurrentObject();
  int& kind = Event_CurrentKind();
  int& sub = Event_CurrentSub();
  const int savedObject = object, savedKind = kind, savedSub = sub;
  object = layerId;
  kind = eventType;
  sub = subtype;
  RValue result{};
  MakeUndefined(&result);
  Script_Execute(script, self, self, 0, &result, nullptr);
  FreeValue(&result);
  object = savedObject;
  kind = savedKind;
  sub = savedSub;
}

void Layer_SetShader(int shader) {
  if (shader != -1) Shader_Set(shader);
}

void Layer_ResetShader(int shader) {
  if (shader != -1) Shader_Reset();
}

void Layer_DrawBackgroundElement(CRoom* room, const GR_Rect& r, const RoomLayer& layer, const BackgroundElement& e) {
  const LayerBackground& b = e.data;
  if (!b.visible) return;
  CSprite* s = Sprite_Get(b.sprite);
  if (s == nullptr) {
    FillTarget(b.blend, b.alpha);
    return;
  }
  const int frame = s->FrameIndex(static_cast<int>(std::trunc(b.imageIndex)));
  if (frame < 0 || static_cast<size_t>(frame) >= s->frames.size() || s->frames[static_cast<size_t>(frame)] == nullptr) {
    return;
  }
  float xs = b.xscale, ys = b.yscale;
  if (b.stretch && s->width > 0 && s->height > 0) {
    xs = static_cast<float>(room->width) / static_cast<float>(s->width);
    ys = static_cast<float>(room->height) / static_cast<float>(s->height);
  }
  GR_Texture_DrawEntryTiled(s->frames[static_cast<size_t>(frame)], 0, 0, layer.x, layer.y, xs, ys, b.htiled, b.vtiled,
                            static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                            static_cast<float>(r.bottom - r.top), b.blend & 0xFFFFFFu, b.alpha);
}

bool Layer_DrawInstanceElement(const InstanceElement& e) {
  CInstance* i = e.instance;
  if (i == nullptr) return true;
  if (i->deactivated) return false;
  if (RoomDraw_InstanceDrawn(i)) RoomDraw_DrawInstance(i);
  return true;
}

void Layer_DrawSpriteElement(const RoomLayer& layer, const SpriteElement& e) {
  CSprite* s = Sprite_Get(e.sprite);
  if (s == nullptr) return;
  SpriteDraw(s, RoomDraw_DefaultSubimage(e.imageIndex), e.x + layer.x, e.y + layer.y, e.xscale, e.yscale, e.angle,
             e.blend & 0xFFFFFFu, e.alpha);
}

void Layer_DrawTileElement(const GR_Rect& r, const RoomLayer& layer, const TileElement& e) {
  if (!e.visible) return;
  CSprite* s = Sprite_Get(e.sprite);
  if (s == nullptr) return;
  const float x = e.x + layer.x, y = e.y + layer.y;
  if (!RectMeets(x, y, static_cast<float>(e.width) * e.xscale, static_cast<float>(e.height) * e.yscale, r)) return;
  Sprite_DrawPart(s, 0, static_cast<float>(e.sourceLeft), static_cast<float>(e.sourceTop), static_cast<float>(e.width),
                  static_cast<float>(e.height), x, y, e.xscale, e.yscale, SwapRedBlue(e.blend & 0xFFFFFFu), e.alpha);
}

void Room_DrawLayers(CRoom* room, const GR_Rect& r) {
  if (room == nullptr) return;
  const LayerGlobals& g = Layer_Globals();
  for (RoomLayer* layer = room->layers.last; layer != nullptr;) {
    RoomLayer* nearer = layer->prev;
    if (!layer->visible) {
      layer = nearer;
      continue;
    }
    GR_3D_SetDepth(static_cast<float>(g.forcedDepthOn ? g.forcedDepth : layer->depth));
    Layer_SetShader(layer->shader);
    Layer_RunScript(layer->id, layer->beginScript, kDrawEvent, 0);
    for (LayerElement* e = layer->first; e != nullptr;) {
      LayerElement* next = e->next;
      switch (e->kind) {
        case kLayerElementBackground:
          Layer_DrawBackgroundElement(room, r, *layer, *static_cast<BackgroundElement*>(e));
          break;
        case kLayerElementInstance:
          if (!Layer_DrawInstanceElement(*static_cast<InstanceElement*>(e))) next = nullptr;
          break;
        case kLayerElementSprite:
          Layer_DrawSpriteElement(*layer, *static_cast<SpriteElement*>(e));
          break;
        case kLayerElementTilemap: {
          const auto& map = *static_cast<TilemapElement*>(e);
          Layer_DrawTilemap(r, map, map.x + layer->x, map.y + layer->y);
          break;
        }
        case kLayerElementParticleSystem:
          ParticleSystem_DrawIfAuto(static_cast<ParticleSystemElement*>(e)->system);
          break;
        case kLayerElementTile:
          Layer_DrawTileElement(r, *layer, *static_cast<TileElement*>(e));
          break;
        default:
          break;
      }
      e = next;
    }
    Layer_RunScript(layer->id, layer->endScript, kDrawEvent, 0);
    Layer_ResetShader(layer->shader);
    layer = nearer;
  }
  GraphicsFlush();
}

void Room_LayerEventPass(CRoom* room, int subtype, bool shortcut, void (*beforeFirst)(void*), void* context) {
  if (room == nullptr) return;
  PassState p{subtype, beforeFirst, context};
  if (shortcut && Layer_ScriptInstance() == nullptr) {
    bool none = false;
    CInstance* only = OnlyHandler(subtype, &none);
    if (none) return;
    if (only != nullptr) {
      RoomLayer* layer = only->on_layer ? Room_GetLayer(room, only->layer) : nullptr;
      if (layer != nullptr && layer->visible) LayerEvents(layer, p);
      return;
    }
  }
  for (RoomLayer* layer = room->layers.last; layer != nullptr;) {
    RoomLayer* nearer = layer->prev;
    if (layer->visible) LayerEvents(layer, p);
    layer = nearer;
  }
}

}  // namespace kv
