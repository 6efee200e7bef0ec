// One full frame of a room without layers: 2,000 sprite instances and
// 5,000 tiles at 50 depths, one view over a 1280 x 720 application surface,
// on headless OpenGL. The frame ends with a one-pixel read so the GPU work
// is inside the time.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/surface.h"
#include "engine/resources/background_record.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/instance.h"
#include "engine/world/room_record.h"
#include "engine/world/room_tiles.h"
#include "engine/world/world_state.h"

namespace {

using namespace kv;

constexpr int kWidth = 1280, kHeight = 720, kInstances = 2000, kTiles = 5000;

uint32_t Next(uint32_t& s) { return s = s * 1664525u + 1013904223u; }

void BM_RoomDrawFrame(benchmark::State& state) {
  if (!GR_D3D_Init(nullptr, kWidth, kHeight, 0) || !GR_Device()) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  // A 32 x 32 sprite and a 256 x 256 tile sheet.
  std::vector<uint32_t> texels(256 * 256, 0xFF808080u);
  for (size_t i = 0; i < texels.size(); i += 3) texels[i] = 0xFF20A040u;
  const int texture = GR_Texture_Create(256, 256, texels.data(), texels.size() * 4);
  TexturePageEntry spriteEntry;
  spriteEntry.sourceWidth = spriteEntry.sourceHeight = spriteEntry.targetWidth = spriteEntry.targetHeight = 32;
  spriteEntry.boundingWidth = spriteEntry.boundingHeight = 32;
  spriteEntry.page = static_cast<int16_t>(texture);
  Sprite_ResetSlots(1);
  CSprite* sprite = Sprite_SetSlot(0, "spr_bench");
  sprite->frames.push_back(&spriteEntry);
  sprite->frameCount = 1;
  TexturePageEntry sheetEntry = spriteEntry;
  sheetEntry.sourceWidth = sheetEntry.sourceHeight = sheetEntry.targetWidth = sheetEntry.targetHeight = 256;
  sheetEntry.boundingWidth = sheetEntry.boundingHeight = 256;
  Background_ResetSlots(1);
  CBackground* sheet = Background_SetSlot(0, "bg_bench");
  sheet->page = &sheetEntry;
  sheet->width = sheet->height = 256;

  auto* room = new CRoom;
  room->width = 4000;
  room->height = 4000;
  room->viewsEnabled = true;
  room->views[0].enabled = true;
  room->views[0].viewWidth = kWidth;
  room->views[0].viewHeight = kHeight;
  room->views[0].portWidth = kWidth;
  room->views[0].portHeight = kHeight;
  World_CurrentRoom() = room;
  uint32_t seed = 7;
  std::vector<RoomTile> tiles(kTiles);
  for (int i = 0; i < kTiles; ++i) {
    RoomTile& t = tiles[static_cast<size_t>(i)];
    t.background = 0;
    t.width = t.height = 32;
    t.left = static_cast<int>(Next(seed) % 7) * 32;
    t.x = static_cast<float>(Next(seed) % kWidth);
    t.y = static_cast<float>(Next(seed) % kHeight);
    t.depth = static_cast<float>(Next(seed) % 50) * 10;
    t.id = 10000000 + i;
  }
  room->liveTiles.Assign(std::move(tiles));
  std::vector<CInstance*> instances;
  for (int i = 0; i < kInstances; ++i) {
    auto* in = new CInstance(static_cast<float>(Next(seed) % kWidth), static_cast<float>(Next(seed) % kHeight),
                             100000 + i, -1, false);
    in->visible = true;
    in->sprite_index = 0;
    in->depth = static_cast<float>(Next(seed) % 500);
    room->lists.active.InsertByDepth(in);
    instances.push_back(in);
  }
  for (auto _ : state) {
    Start_Frame();
    DrawRoom();
    benchmark::DoNotOptimize(Screen_GetPixel(0, 0));
    End_Frame(false);
  }
  state.SetItemsProcessed(state.iterations() * (kInstances + kTiles));
  room->lists.active.UnlinkAll();
  for (CInstance* in : instances) delete in;
  World_CurrentRoom() = nullptr;
  delete room;
  sheet->page = nullptr;
  Background_FreeAll();
  Sprite_FreeAll();
  Surface_FreeAll();
  Surface_AppSurface() = AppSurfaceState{};
  GR_D3D_Shutdown();
}
BENCHMARK(BM_RoomDrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace
