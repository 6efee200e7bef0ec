// Room layers per frame at 1k, 10k and 50k elements: the layer step
// (scrolling and animating sprite elements), instances moved between
// layers by depth writes, and drawing on headless OpenGL (sprite
// elements over ten layers; one tile map whose cells all show). The drawn
// frames end with a one-pixel read so the GPU work is inside the time.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/resources/background_record.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/layers/layer_draw.h"
#include "engine/resources/layers/layer_step.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace {

using namespace kv;

constexpr int kWidth = 1280, kHeight = 720, kLayers = 10;

uint32_t Next(uint32_t& s) { return s = s * 1664525u + 1013904223u; }

// n sprite elements over ten layers (a tenth each, made layer by layer),
// at random places on the screen.
void FillSprites(CRoom& room, int n) {
  uint32_t seed = 11;
  std::vector<RoomLayer*> layers;
  for (int l = 0; l < kLayers; ++l) layers.push_back(Room_CreateLayer(&room, l * 10, nullptr));
  for (int i = 0; i < n; ++i) {
    RoomLayer* layer = layers[static_cast<size_t>(i * kLayers / n)];
    SpriteElement* e = LayerPool_TakeSprite();
    e->sprite = 0;
    e->imageSpeed = 0.25f;
    e->speedType = 1;
    e->x = static_cast<float>(Next(seed) % kWidth);
    e->y = static_cast<float>(Next(seed) % kHeight);
    Layer_AddElement(&room, layer, e, true);
  }
}

struct Registries {
  Registries() {
    Sprite_ResetSlots(1);
    CSprite* s = Sprite_SetSlot(0, "spr_bench");
    s->frameCount = 4;
    s->width = s->height = 16;
    s->boundingRadius = 12;
    Background_ResetSlots(1);
    CBackground* ts = Background_SetSlot(0, "ts_bench");
    ts->hasTileSet = true;
    ts->tileWidth = ts->tileHeight = 4;
    ts->columns = 4;
    ts->tileCount = 4;
    ts->framesPerTile = 1;
    ts->frameDuration = 100000;
    ts->frameTable = frames;
  }
  ~Registries() {
    Sprite_FreeAll();
    Background_FreeAll();
  }
  const uint32_t frames[4] = {0, 1, 2, 3};
};

void BM_LayerStep(benchmark::State& state) {
  World_Modes().layerEra = true;
  Layer_ResetGlobals();
  Registries registries;
  {
    CRoom room;
    FillSprites(room, static_cast<int>(state.range(0)));
    for (auto _ : state) Room_UpdateLayers(&room);
    state.SetItemsProcessed(state.iterations() * state.range(0));
  }
  World_Modes() = WorldModes{};
}
BENCHMARK(BM_LayerStep)->Arg(1000)->Arg(10000)->Arg(50000);

// Every instance moved once a frame to the dynamic layer of a new depth
// (100 depths in turn): the layer half of a depth write (the active list's
// re-sort by depth is the active lists' own cost).
void BM_LayerDepthMoves(benchmark::State& state) {
  World_Modes().layerEra = true;
  Layer_ResetGlobals();
  World_ResetInstances();
  {
    CRoom room;
    World_SetRoomLists(&room.lists);
    World_CurrentRoom() = &room;
    const int n = static_cast<int>(state.range(0));
    std::vector<CInstance*> instances;
    for (int i = 0; i < n; ++i) {
      CInstance* inst = Instance_Create(0, 0, -1);
      inst->depth = static_cast<float>(i % 100);
      Layer_AttachInstance(&room, inst);
      instances.push_back(inst);
    }
    int frame = 0;
    for (auto _ : state) {
      ++frame;
      for (size_t i = 0; i < instances.size(); ++i) {
        instances[i]->depth = static_cast<float>((static_cast<int>(i) + frame) % 100);
        Layer_UpdateInstanceDepth(&room, instances[i]);
      }
    }
    state.SetItemsProcessed(state.iterations() * n);
    World_CurrentRoom() = nullptr;
    World_ResetInstances();
    World_SetRoomLists(nullptr);
    Room_FreeLayers(&room);
  }
  World_Modes() = WorldModes{};
}
BENCHMARK(BM_LayerDepthMoves)->Arg(1000)->Arg(10000)->Arg(50000);

// Drawing: the device, a 64 x 64 texture for the sprite and the tile set.
struct Device {
  Device() {
    ok = GR_D3D_Init(nullptr, kWidth, kHeight, 0) && GR_Device() != nullptr;
    if (!ok) return;
    std::vector<uint32_t> texels(64 * 64, 0xFF808080u);
    for (size_t i = 0; i < texels.size(); i += 3) texels[i] = 0xFF20A040u;
    texture = GR_Texture_Create(64, 64, texels.data(), texels.size() * 4);
    entry.sourceWidth = entry.sourceHeight = entry.targetWidth = entry.targetHeight = 16;
    entry.boundingWidth = entry.boundingHeight = 16;
    entry.page = static_cast<int16_t>(texture);
    sheet = entry;
    sheet.sourceWidth = sheet.targetWidth = sheet.boundingWidth = 16;
    sheet.sourceHeight = sheet.targetHeight = sheet.boundingHeight = 4;
    Sprite_Get(0)->frames.push_back(&entry);
    Background_Get(0)->page = &sheet;
    GR_SetViewArea(0, 0, kWidth, kHeight, 0);
  }
  ~Device() {
    if (!ok) return;
    GR_Texture_ClearTable();
    GR_D3D_FreeAllTextures();
    GR_D3D_Shutdown();
  }
  // One frame of the room's layers.
  void Frame(CRoom& room) const {
    Start_Frame();
    Room_DrawLayers(&room, GR_Rect{0, 0, kWidth, kHeight});
    GraphicsFlush();
    int w = 1, h = 1;
    benchmark::DoNotOptimize(GR_D3D_GrabScreenRect(1, 1, 0, 0, &w, &h));
    End_Frame(false);
  }
  bool ok = false;
  int texture = -1;
  TexturePageEntry entry, sheet;
};

void BM_LayerDrawSprites(benchmark::State& state) {
  World_Modes().layerEra = true;
  Layer_ResetGlobals();
  Registries registries;
  {
    Device device;
    if (!device.ok) {
      state.SkipWithError("no OpenGL device");
      return;
    }
    CRoom room;
    FillSprites(room, static_cast<int>(state.range(0)));
    for (auto _ : state) device.Frame(room);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Room_FreeLayers(&room);
  }
  World_Modes() = WorldModes{};
}
BENCHMARK(BM_LayerDrawSprites)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_LayerDrawTilemap(benchmark::State& state) {
  World_Modes().layerEra = true;
  Layer_ResetGlobals();
  Registries registries;
  {
    Device device;
    if (!device.ok) {
      state.SkipWithError("no OpenGL device");
      return;
    }
    CRoom room;
    TilemapElement* map = LayerPool_TakeTilemap();
    map->tileSet = 0;
    map->width = kWidth / 4;
    map->height = static_cast<int32_t>(state.range(0)) / map->width;
    map->cells.resize(static_cast<size_t>(map->width) * static_cast<size_t>(map->height));
    uint32_t seed = 5;
    for (uint32_t& c : map->cells) c = (1 + Next(seed) % 3) | ((Next(seed) & 7) << 28);
    Layer_AddElement(&room, Room_CreateLayer(&room, 0, "map"), map, true);
    for (auto _ : state) device.Frame(room);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(map->cells.size()));
    Room_FreeLayers(&room);
  }
  World_Modes() = WorldModes{};
}
BENCHMARK(BM_LayerDrawTilemap)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
