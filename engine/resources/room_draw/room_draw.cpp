#include "engine/resources/room_draw/room_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/d3d_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/surface.h"
#include "engine/resources/background_record.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/layers/layer_draw.h"
#include "engine/resources/particles/particle_draw.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/resources/room_draw/room_draw_merge.h"
#include "engine/resources/skeleton/skeleton_sprite.h"
#include "engine/resources/sprite_registry.h"
#include "engine/resources/sprites/sprite_draw.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/instance.h"
#include "engine/world/instance_list.h"
#include "engine/world/object_events.h"
#include "engine/world/room_record.h"
#include "engine/world/room_tiles.h"
#include "engine/world/room_views.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

constexpr int kDrawEventKind = 8;

RoomDrawHooks& Hooks() {
  static RoomDrawHooks hooks;
  return hooks;
}

int WindowWidth() { return GR_State().backBufferWidth; }
int WindowHeight() { return GR_State().backBufferHeight; }

bool AppSurfaceEnabled() { return Hooks().appSurfaceEnabled == nullptr || Hooks().appSurfaceEnabled(); }
uint32_t WindowColour() { return Hooks().windowColour != nullptr ? Hooks().windowColour() : 0; }

// A script colour 0xBBGGRR as the clear colour 0xAABBGGRR, opaque.
uint32_t ScriptColourToClear(uint32_t colour) { return 0xFF000000u | (colour & 0xFFFFFFu); }

void ClearWindow() { GR_D3D_Clear(ScriptColourToClear(WindowColour()), 1.0f, 0, 1); }

void SetViewAreaAndDrawRect(float x, float y, float w, float h, float angle) {
  GR_SetViewArea(x, y, w, h, angle);
  RoomDraw_State().drawRect = GR_ViewArea().viewRect;
}

// A plain 2D area: through the default camera in the layer era.
void SetPlainViewAreaAndDrawRect(float x, float y, float w, float h, float angle) {
  Camera_SetPlainViewArea(x, y, w, h, angle);
  RoomDraw_State().drawRect = GR_ViewArea().viewRect;
}

// Layer era: the view's camera becomes the active camera, runs its begin
// script and is applied; a view without a camera sets its area directly.
void ApplyViewCamera(const RoomView& view) {
  CCameraManager& cameras = Camera_Manager();
  const int id = view.camera;
  CCamera* camera = cameras.SetActive(id);
  // The begin script may destroy the camera: it is looked up again.
  if (camera != nullptr && camera->RunBeginScript()) camera = cameras.Find(id);
  else camera = nullptr;
  if (camera != nullptr) {
    camera->Apply();
  } else {
    GR_SetViewArea(view.viewX, view.viewY, view.viewWidth, view.viewHeight, view.angle);
  }
  RoomDraw_State().drawRect = GR_ViewArea().viewRect;
}

void EndViewCamera() {
  CCameraManager& cameras = Camera_Manager();
  if (CCamera* active = cameras.GetActiveCamera()) active->RunEndScript();
  cameras.SetActive(-1);
}

struct ProfileScope {
  explicit ProfileScope(const char* name) {
    if (Hooks().profilerBegin != nullptr) Hooks().profilerBegin(name);
  }
  ~ProfileScope() {
    if (Hooks().profilerEnd != nullptr) Hooks().profilerEnd();
  }
};

// The pre-draw pass, clearing the window before the first handler when
// asked; whether that clear happened.
bool PreDrawPass(CRoom* room, const GR_Rect& rect, bool clearFirst) {
  RoomDraw_State().drawRect = rect;
  GR_InvalidateCullRect();
  bool cleared = false;
  if (!room->layers.Empty()) {
    // Every visible layer, without the one-handler shortcut.
    auto clear = [](void* done) {
      ClearWindow();
      *static_cast<bool*>(done) = true;
    };
    Room_LayerEventPass(room, kDrawPre, false, clearFirst ? +clear : nullptr, &cleared);
    return cleared;
  }
  for (CInstance* i = room->lists.active.tail; i != nullptr;) {
    CInstance* prev = i->prev_in_room;
    if (RoomDraw_InstanceDrawn(i) && Object_HasEvent(i->object, kDrawEventKind, kDrawPre)) {
      if (clearFirst && !cleared) {
        ClearWindow();
        cleared = true;
      }
      PerformEvent(i, i, i->object_index, kDrawEventKind, kDrawPre);
    }
    i = prev;
  }
  return cleared;
}

void AppSurfaceUpkeep(RoomDrawState& st) {
  AppSurfaceState& app = Surface_AppSurface();
  if (AppSurfaceEnabled()) {
    if (!st.appSurfaceWasInUse || st.appSurfaceDefaultWidth <= 0) {
      if (st.appSurfaceDefaultWidth <= 0) {
        st.appSurfaceDefaultWidth = WindowWidth();
        st.appSurfaceDefaultHeight = WindowHeight();
      }
      app.width = st.appSurfaceDefaultWidth;
      app.height = st.appSurfaceDefaultHeight;
    }
    if (!Surface_Exists(app.id)) {
      app.drawing = true;
      app.id = Surface_Create(app.width, app.height, -1);
      app.drawing = false;
    }
    if (app.pendingResize) {
      app.pendingResize = false;
      if (Surface_Resize(app.id, app.pendingWidth, app.pendingHeight)) {
        app.width = app.pendingWidth;
        app.height = app.pendingHeight;
        st.appSurfaceDefaultWidth = app.width;
        st.appSurfaceDefaultHeight = app.height;
      }
    }
  } else {
    app.width = WindowWidth();
    app.height = WindowHeight();
    if (app.id != kNoApplicationSurface && Surface_Exists(app.id)) Surface_Free(app.id, true);
    app.id = kNoApplicationSurface;
  }
}

void DrawBackgroundSlots(CRoom* room, const GR_Rect& r, bool foreground) {
  for (const RoomBackground& b : room->backgrounds) {
    if (!b.visible || b.foreground != foreground) continue;
    CBackground* bg = Background_Get(b.index);
    if (bg == nullptr || bg->page == nullptr) continue;
    GR_Texture_DrawEntryTiled(bg->page, 0, 0, b.x, b.y, b.xscale, b.yscale, b.tileHorizontal, b.tileVertical,
                              static_cast<float>(r.left), static_cast<float>(r.top),
                              static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top), b.blend,
                              b.alpha);
  }
}

// The merge's drawing through the back end.
void SinkSetDepth(void*, float z) { GR_3D_SetDepth(z); }
void SinkInstance(void*, CInstance* i) { RoomDraw_DrawInstance(i); }
void SinkTile(void*, const RoomTile& t) { RoomDraw_DrawTile(t, RoomDraw_State().drawRect); }
void SinkParticles(void*, float depth) { ParticleSystem_DrawAtDepth(depth); }
float SinkMaxParticles(void*) { return ParticleSystem_MaxDepth(); }
float SinkNextParticles(void*, float d) { return ParticleSystem_NextDepthBelow(d); }

void DrawGuiDefault(GR_Rect* rect) {
  const int w = WindowWidth(), h = WindowHeight();
  GR_D3D_SetViewport(0, 0, w, h);
  GR_SetViewArea(0, 0, static_cast<float>(w), static_cast<float>(h), 0);
  *rect = GR_Rect{0, 0, w, h};
}

void DrawCursor() {
  const int sprite = Hooks().cursorSprite != nullptr ? Hooks().cursorSprite() : -1;
  CSprite* s = Sprite_Get(sprite);
  if (s == nullptr) return;
  int mx = 0, my = 0;
  if (Hooks().mouseWindowPosition != nullptr) Hooks().mouseWindowPosition(&mx, &my);
  const int64_t frame = Hooks().frameCounter != nullptr ? Hooks().frameCounter() : 0;
  const float w = static_cast<float>(WindowWidth()), h = static_cast<float>(WindowHeight());
  GR_SetViewArea(0, 0, w, h, 0);
  const bool culling = RenderStates().GetRenderState(kRS_CullMode) != 1;
  GR_SetCulling(false);
  SpriteDraw(s, static_cast<int>(frame % 0x7FFFFFFF), static_cast<float>(mx), static_cast<float>(my), 1, 1, 0,
             0xFFFFFF, 1);
  GR_SetCulling(culling);
}

}  // namespace

void RoomDraw_SetHooks(const RoomDrawHooks& hooks) { Hooks() = hooks; }
RoomDrawHooks& RoomDraw_Hooks() { return Hooks(); }

RoomDrawState& RoomDraw_State() {
  static RoomDrawState state;
  return state;
}
void RoomDraw_Reset() { RoomDraw_State() = RoomDrawState{}; }

int RoomDraw_DefaultSubimage(float imageIndex) { return static_cast<int>(std::trunc(imageIndex)); }

void RoomDraw_DrawInstance(CInstance* i) {
  RoomDrawState& st = RoomDraw_State();
  CInstance* saved = st.drawingInstance;
  st.drawingInstance = i;
  if (i->object != nullptr && Object_HasEvent(i->object, kDrawEventKind, kDrawNormal)) {
    PerformEvent(i, i, i->object_index, kDrawEventKind, kDrawNormal);
  } else if (CSprite* s = Sprite_Get(i->sprite_index)) {
    // The default draw poses the instance's own skeleton.
    SkeletonContextInstance() = i;
    if (i->image_xscale == 1 && i->image_yscale == 1 && i->image_angle == 0 && i->image_blend == 0xFFFFFF &&
        i->image_alpha == 1) {
      SpriteDrawSimple(s, static_cast<int>(std::floor(i->image_index)), i->x, i->y);
    } else {
      const uint32_t b = i->image_blend;
      const uint32_t colour = ((b & 0xFF) << 16) | (b & 0xFF00) | ((b >> 16) & 0xFF);
      SpriteDraw(s, RoomDraw_DefaultSubimage(i->image_index), i->x, i->y, i->image_xscale, i->image_yscale,
                 i->image_angle, colour, i->image_alpha);
    }
    SkeletonContextInstance() = nullptr;
  }
  st.drawingInstance = saved;
}

bool RoomDraw_TileVisible(const RoomTile& t, const GR_Rect& r) {
  const float x1 = t.x + static_cast<float>(t.width) * t.xscale;
  const float y1 = t.y + static_cast<float>(t.height) * t.yscale;
  const float left = std::min(t.x, x1), right = std::max(t.x, x1);
  const float top = std::min(t.y, y1), bottom = std::max(t.y, y1);
  return static_cast<float>(r.right) >= left && static_cast<float>(r.bottom) >= top &&
         right >= static_cast<float>(r.left) && bottom >= static_cast<float>(r.top);
}

void RoomDraw_DrawTile(const RoomTile& t, const GR_Rect& r) {
  CBackground* bg = Background_Get(t.background);
  if (bg == nullptr || bg->page == nullptr || !RoomDraw_TileVisible(t, r)) return;
  GR_Texture_DrawEntryPart(bg->page, static_cast<float>(t.left), static_cast<float>(t.top),
                           static_cast<float>(t.width), static_cast<float>(t.height), t.x, t.y, t.xscale, t.yscale, 0,
                           t.blend, t.alpha);
}

void Room_DrawEventPass(CRoom* room, const GR_Rect& rect, int subtype) {
  RoomDraw_State().drawRect = rect;
  GR_InvalidateCullRect();
  if (room == nullptr) return;
  if (!room->layers.Empty()) return Room_LayerEventPass(room, subtype, true, nullptr, nullptr);
  for (CInstance* i = room->lists.active.tail; i != nullptr;) {
    CInstance* prev = i->prev_in_room;
    if (RoomDraw_InstanceDrawn(i) && Object_HasEvent(i->object, kDrawEventKind, subtype))
      PerformEvent(i, i, i->object_index, kDrawEventKind, subtype);
    i = prev;
  }
}

void RoomDraw_UpdateViews(CRoom* room) {
  RoomDrawState& st = RoomDraw_State();
  if (room == nullptr || !room->viewsEnabled) return RoomDraw_RecordViewMappings(room);
  Room_UpdateViews(room);
  RoomDraw_RecordViewMappings(room);
  const AppSurfaceState& app = Surface_AppSurface();
  st.portScale = RoomDraw_PortScale(*room, app.width, app.height);
}

void DrawTheRoom(CRoom* room, const GR_Rect& rect) {
  ProfileScope profile("DrawTheRoom");
  RoomDrawState& st = RoomDraw_State();
  st.drawRect = rect;
  GR_InvalidateCullRect();
  // Depth and stencil are cleared when the depth mode is on and always in
  // the layer era; the room's colour clears the target too when asked.
  uint32_t flags = 0;
  if (GR_3D_GetMode() || World_Modes().layerEra) flags |= 2 | 4;
  uint32_t colour = 0;
  if (room->drawColour) {
    flags |= 1;
    colour = ScriptColourToClear(room->colour);
  }
  if (flags != 0) GR_D3D_Clear(colour, 1.0f, 0, flags | 2 | 4);

  Room_DrawEventPass(room, rect, kDrawBegin);
  if (!room->layers.Empty() && Hooks().drawLayers != nullptr) {
    Hooks().drawLayers(room, rect);
  } else {
    GR_3D_SetDepth(12000);
    DrawBackgroundSlots(room, rect, false);
    RoomDrawSink sink;
    sink.setDepth = SinkSetDepth;
    sink.drawInstance = SinkInstance;
    sink.drawTile = SinkTile;
    sink.drawParticles = SinkParticles;
    sink.maxParticleDepth = SinkMaxParticles;
    sink.nextParticleDepth = SinkNextParticles;
    Room_DrawByDepth(room->lists.active, &room->liveTiles, sink);
    GraphicsFlush();
    GR_3D_SetDepth(-12000);
    DrawBackgroundSlots(room, rect, true);
    GR_3D_SetDepth(-13000);
  }
  Room_DrawEventPass(room, rect, kDrawEnd);
}

void AppSurface_Present(int32_t surface, int x, int y, int width, int height, bool keepAspect, bool setStates) {
  GraphicsFlush();
  if (Surface_GetTexture(surface) < 0) return;
  float dw = static_cast<float>(width), dh = static_cast<float>(height), ox = 0, oy = 0;
  const float sw = static_cast<float>(Surface_GetWidth(surface)), sh = static_cast<float>(Surface_GetHeight(surface));
  if (keepAspect && sw > 0 && sh > 0) {
    const float a = sw / sh;
    const float fitted = static_cast<float>(width) / a;
    if (static_cast<float>(height) > fitted) {
      dh = fitted;
      oy = (static_cast<float>(height) - fitted) / 2;
    } else if (static_cast<float>(height) < fitted) {
      dw = static_cast<float>(height) * a;
      ox = (static_cast<float>(width) - dw) / 2;
    }
  }
  if (setStates) RenderStates().PushState();
  if (setStates) {
    for (int id : {8, 1, 21, 13, 12, 5, 25}) RenderStates().SetRenderState(id, 0);
  }
  Surface_DrawStretched(surface, static_cast<float>(x) + ox, static_cast<float>(y) + oy, dw, dh, 0xFFFFFF, 1);
  GraphicsFlush();
  if (setStates) {
    if (Hooks().appSurfaceArea != nullptr)
      Hooks().appSurfaceArea(static_cast<int>(ox), 0, static_cast<int>(ox + dw), WindowHeight());
    RenderStates().PopState();
  }
}

void DrawRoom() {
  ProfileScope profile("DrawRoom");
  RoomDrawState& st = RoomDraw_State();
  CRoom* room = World_CurrentRoom();
  AppSurfaceState& app = Surface_AppSurface();
  const int ww = WindowWidth(), wh = WindowHeight();
  const float fw = static_cast<float>(ww), fh = static_cast<float>(wh);
  const bool layerEra = World_Modes().layerEra;

  // 1-3: application surface, full-window view, port scale 1.
  AppSurfaceUpkeep(st);
  st.appSurfaceInUse = AppSurfaceEnabled() && Surface_Exists(app.id);
  st.appSurfaceWasInUse = AppSurfaceEnabled();
  GR_D3D_SetViewport(0, 0, ww, wh);
  SetPlainViewAreaAndDrawRect(0, 0, fw, fh, 0);
  st.portScale = PortScale{};
  const GR_Rect windowRect{0, 0, ww, wh};

  // 2, 4, 5: pre-draw (layer era: with the depth mode off).
  const bool preDrawDepthMode = GR_3D_GetMode();
  if (layerEra) GR_3D_SetMode(false);
  bool clearLater = false;
  if (room != nullptr) {
    const bool clearFirst = room->clearDisplayBuffer && st.appSurfaceInUse;
    const bool cleared = PreDrawPass(room, windowRect, clearFirst);
    clearLater = clearFirst && !cleared;
  }
  if (layerEra) GR_3D_SetMode(preDrawDepthMode);

  // 6-10: the room into the application surface.
  if (st.appSurfaceInUse) Surface_SetTarget(app.id);
  const int targetWidth = st.appSurfaceInUse ? app.width : ww;
  const int targetHeight = st.appSurfaceInUse ? app.height : wh;
  if (room != nullptr) {
    RoomDraw_UpdateViews(room);
    if (room->layers.Empty()) room->liveTiles.SortTilesByDepth();
    if (room->viewsEnabled) {
      if (room->clearWithWindowColour) ClearWindow();
      if (!st.appSurfaceInUse) st.portScale = RoomDraw_PortScale(*room, targetWidth, targetHeight);
      for (int v = 0; v < kViewCount; ++v) {
        const RoomView& view = room->views[static_cast<size_t>(v)];
        if (!view.enabled) continue;
        st.currentView = v;
        const PortScale saved = st.portScale;
        const bool ownSurface = view.surface != -1 && Surface_Exists(view.surface);
        if (ownSurface) {
          GraphicsFlush();
          Surface_SetTarget(view.surface);
          st.currentViewSurface = view.surface;
          GR_D3D_SetViewport(0, 0, Surface_GetWidth(view.surface), Surface_GetHeight(view.surface));
        } else {
          Viewport vp;
          RoomDraw_PortViewport(*room, v, st.portScale, &vp);
          GR_D3D_SetViewport(vp.x, vp.y, vp.width, vp.height);
        }
        if (layerEra) {
          ApplyViewCamera(view);
        } else {
          SetViewAreaAndDrawRect(view.viewX, view.viewY, view.viewWidth, view.viewHeight, view.angle);
        }
        DrawTheRoom(room, st.drawRect);
        if (ownSurface) {
          Surface_ResetTarget();
          st.currentViewSurface = -1;
        }
        st.portScale = saved;
        if (layerEra) EndViewCamera();
      }
      GraphicsFlush();
    } else {
      st.currentView = 0;
      GraphicsFlush();
      GR_D3D_SetViewport(0, 0, targetWidth, targetHeight);
      SetPlainViewAreaAndDrawRect(0, 0, static_cast<float>(room->width), static_cast<float>(room->height), 0);
      DrawTheRoom(room, st.drawRect);
    }
  }
  if (st.appSurfaceInUse) Surface_ResetTarget();

  // 11-13: post-draw over the whole window.
  const bool depthMode = GR_3D_GetMode();
  GR_3D_SetMode(false);
  GR_D3D_SetViewport(0, 0, ww, wh);
  SetViewAreaAndDrawRect(0, 0, fw, fh, 0);
  const PortScale savedScale = st.portScale;
  st.portScale = PortScale{};
  if (clearLater) ClearWindow();
  if (room != nullptr) Room_DrawEventPass(room, windowRect, kDrawPost);

  // 14: a script left a target set: no presentation, GUI or cursor.
  if (Surface_StackDepth() != 0) {
    ++st.errorsShown;
    if (Hooks().showError != nullptr) {
      Hooks().showError(kUnbalancedSurfaceStack);
    } else {
      GR_ShowError(kUnbalancedSurfaceStack);
    }
    st.portScale = savedScale;
    GR_3D_SetMode(depthMode);
    st.currentView = 0;
    return;
  }

  // 15: present the application surface (layer era: at vertex depth 0).
  st.portScale = savedScale;
  if (layerEra) GR_3D_SetDepth(0);
  const bool drawAuto =
      Hooks().drawAppSurfaceAutomatically == nullptr || Hooks().drawAppSurfaceAutomatically();
  // Always with the presentation states (blending and the rest off): the
  // surface is copied into the window as it is, so what was drawn
  // translucently into it does not blend a second time with the window.
  if (drawAuto && st.appSurfaceInUse) {
    const bool keepAspect = Hooks().keepAspect != nullptr && Hooks().keepAspect();
    AppSurface_Present(app.id, 0, 0, ww, wh, keepAspect, true);
  }

  // 16-17: GUI (outside the layer era the vertex depth goes to 0 here).
  if (!layerEra) GR_3D_SetDepth(0);
  st.guiDrawing = true;
  GR_Rect guiRect;
  if (Hooks().applyGuiView != nullptr) {
    Hooks().applyGuiView(&guiRect);
  } else {
    DrawGuiDefault(&guiRect);
  }
  if (room != nullptr) {
    Room_DrawEventPass(room, guiRect, kDrawGuiBegin);
    Room_DrawEventPass(room, guiRect, kDrawGui);
    Room_DrawEventPass(room, guiRect, kDrawGuiEnd);
  }
  st.guiDrawing = false;

  // 18-19: cursor, depth mode back.
  DrawCursor();
  GraphicsFlush();
  GR_3D_SetMode(depthMode);
  st.currentView = 0;
}

}  // namespace kv
