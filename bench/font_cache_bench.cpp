// A 200-character line drawn each frame from a font file (DejaVu Sans 16)
// into a 1280 x 720 target: with every glyph already in the glyph cache,
// and with a cache too small for the line (glyphs rendered and uploaded
// again every frame). Each frame ends with a one-pixel read.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_transform.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/fonts/font_file.h"
#include "engine/resources/fonts/text_draw.h"
#include "engine/resources/fonts/text_layout.h"

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kWidth = 1280, kHeight = 720;

int64_t g_frame = 0;

void DrawLineEachFrame(benchmark::State& state, int first, int last) {
  using namespace kv;
  if (!std::filesystem::exists(kDejaVu)) {
    state.SkipWithError("no DejaVu Sans");
    return;
  }
  if (!GR_D3D_Init(nullptr, kWidth, kHeight, 0) || !GR_Device()) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  Font_SetFrameCounter([] { return g_frame; });
  const int f = Font_Add();
  Font_MakeFromFile(*Font_Get(f), kDejaVu, 16, false, false, first, last, true, 1024);
  GR_Text_SetFont(f);
  std::string line;
  for (int i = 0; i < 200; ++i) line += static_cast<char>(33 + i % 94);
  DeviceTexture* target = GR_Texture_GetDeviceTexture(GR_Texture_CreateRenderTarget(kWidth, kHeight, true, false, 0));
  Matrix44 ortho;
  const float m[16] = {2.0f / kWidth, 0, 0, 0, 0, -2.0f / kHeight, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
  std::memcpy(ortho.m, m, sizeof m);
  for (auto _ : state) {
    ++g_frame;
    Start_Frame();
    GR_D3D_PushTargets();
    GR_D3D_SetRenderTarget(0, target);
    GR_D3D_SetTransform(1, ortho);
    GR_D3D_Clear(0xFF000000, 1.0f, 0, 1);
    GR_Text_Draw(0, 100, line, -1, kWidth);
    std::vector<uint32_t> one = GR_GetTexturePixels(target, 0, 0, 1, 1);
    benchmark::DoNotOptimize(one.data());
    GR_D3D_PopTargets();
    End_Frame(false);
  }
  state.counters["slots"] = Font_Get(f)->file->cache.SlotCount();
  GR_Text_ResetState();
  Text_ClearLayoutCache();
  Font_FreeAll();
  Font_SetFrameCounter(nullptr);
  GR_Texture_FreeAll();
  GR_D3D_FreeAllTextures();
  GR_D3D_Shutdown();
}

void BM_FontLineCached(benchmark::State& state) { DrawLineEachFrame(state, 32, 127); }
void BM_FontLineSmallCache(benchmark::State& state) { DrawLineEachFrame(state, 33, 40); }

}  // namespace

BENCHMARK(BM_FontLineCached)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_FontLineSmallCache)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
