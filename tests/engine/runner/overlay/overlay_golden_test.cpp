// The overlay drawn by headless OpenGL into the back buffer: timing bars,
// quarter-frame lines and the frame-rate text, read back, written as PNG and
// compared per pixel with a tolerance of 2.
#include <string>
#include <vector>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "tests/engine/runner/overlay/overlay_fixture.h"

namespace kv::test {
namespace {

constexpr int kWidth = 240, kHeight = 64;

class OverlayGoldenTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    GraphicsServices s;
    s.exitProcess = +[](int) {};
    SetGraphicsServices(s);
    if (!GR_D3D_Init(nullptr, kWidth, kHeight, 0)) GTEST_SKIP() << "no OpenGL device";
  }

  static void ExpectPixel(const std::vector<uint32_t>& px, int x, int y, uint32_t want) {
    const uint32_t got = px[static_cast<size_t>(y) * kWidth + x];
    for (int s = 0; s < 32; s += 8) {
      EXPECT_NEAR(static_cast<int>((got >> s) & 255), static_cast<int>((want >> s) & 255), 2)
          << "pixel (" << x << ", " << y << ") = " << std::hex << got << " want " << want;
    }
  }
};

TEST_F(OverlayGoldenTest, BarsLinesAndFrameRateText) {
  DebugOverlay_Flags() = kOverlayBars;
  Start_Frame();
  GR_D3D_Clear(0xFF000000u, 1.0f, 0, 7);
  // 277.78 microseconds are one pixel of the 240-pixel window.
  DebugOverlay_BeginFrame();
  FakeNow() += 2778;
  DebugOverlay_BeginTiming(kBarUpdate, "Update");  // x 10 .. 30
  FakeNow() += 5556;
  DebugOverlay_EndTiming();
  DebugOverlay_BeginTiming(kBarDraw, "Draw");  // x 30 .. 50
  FakeNow() += 5556;
  DebugOverlay_EndTiming();
  FakeNow() += 2777;  // Total: x 0 .. 60, one sixtieth of a second
  DebugOverlay_EndFrame();
  GraphicsFlush();
  int w = kWidth, h = kHeight;
  const std::vector<uint32_t> px = GR_D3D_GrabScreenRect(kWidth, kHeight, 0, 0, &w, &h);
  End_Frame(false);
  ASSERT_EQ(px.size(), static_cast<size_t>(kWidth) * kHeight);
  EXPECT_TRUE(GR_WritePngFile("overlay_bars.png", px.data(), kWidth, kHeight, 1));

  const uint32_t darkRed = 0xFF800000u, red = 0xFFFF0000u, yellow = 0xFFFFFF00u, black = 0xFF000000u;
  struct Probe {
    int x, y;
    uint32_t want;
  } probes[] = {
      {3, 17, darkRed}, {8, 18, darkRed}, {12, 17, red},   {28, 19, red}, {32, 17, yellow}, {48, 16, yellow},
      {55, 17, darkRed}, {58, 19, darkRed}, {64, 17, black}, {100, 17, black}, {200, 17, black},
      {30, 22, black},  {30, 30, black},   {150, 40, black},
  };
  for (const Probe& p : probes) ExpectPixel(px, p.x, p.y, p.want);

  // The quarter-frame line at x 120 crosses the background between y 8 and 20.
  auto whiteAt = [&px](int x, int y) { return (px[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF) > 0xF0F0F0; };
  EXPECT_TRUE(whiteAt(119, 15) || whiteAt(120, 15) || whiteAt(121, 15));
  EXPECT_FALSE(whiteAt(120, 30));

  // The frame-rate line "59fps\t\t(..)(..)": the rate from x 0, the
  // counters from x 64 (the second tab stays on the multiple of 64). Rows
  // above the quarter-frame lines (which start at y 8).
  int rateWhite = 0, gapWhite = 0, countersWhite = 0, beyondWhite = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 60; ++x) rateWhite += whiteAt(x, y);
    for (int x = 61; x < 64; ++x) gapWhite += whiteAt(x, y);
    for (int x = 64; x < 136; ++x) countersWhite += whiteAt(x, y);
    for (int x = 160; x < kWidth; ++x) beyondWhite += whiteAt(x, y);
  }
  EXPECT_GT(rateWhite, 20);
  EXPECT_EQ(gapWhite, 0);
  EXPECT_GT(countersWhite, 20);
  EXPECT_EQ(beyondWhite, 0);
  EXPECT_EQ(FpsStats_Get().lastFrameRate, 59);  // 16,667 microseconds
}

TEST_F(OverlayGoldenTest, PanelDarkensTheTopOfTheWindowAndShowsItsSwitches) {
  DebugOverlay_Flags() = kOverlayPanel | kOverlaySwitches;
  Start_Frame();
  GR_D3D_Clear(0xFFFFFFFFu, 1.0f, 0, 7);
  DebugOverlay_BeginFrame();
  FakeNow() += 16667;
  DebugOverlay_EndFrame();
  GraphicsFlush();
  int w = kWidth, h = kHeight;
  const std::vector<uint32_t> px = GR_D3D_GrabScreenRect(kWidth, kHeight, 0, 0, &w, &h);
  End_Frame(false);
  ASSERT_EQ(px.size(), static_cast<size_t>(kWidth) * kHeight);
  EXPECT_TRUE(GR_WritePngFile("overlay_panel.png", px.data(), kWidth, kHeight, 1));
  // Black at alpha 0xC0 over white leaves a quarter of the white.
  const uint32_t got = px[static_cast<size_t>(30) * kWidth + 200];
  for (int s = 0; s < 24; s += 8) EXPECT_NEAR(static_cast<int>((got >> s) & 255), 0x3F, 2) << std::hex << got;
  // "FPS : OFF" at (10, 10): white glyph pixels over the dark panel.
  int white = 0;
  for (int y = 10; y < 23; ++y)
    for (int x = 10; x < 118; ++x) white += (px[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF) > 0xF0F0F0;
  EXPECT_GT(white, 40);
}

TEST_F(OverlayGoldenTest, NothingIsDrawnWithTheBarsSwitchedOff) {
  Start_Frame();
  GR_D3D_Clear(0xFF000000u, 1.0f, 0, 7);
  DebugOverlay_BeginFrame();
  FakeNow() += 16667;
  DebugOverlay_EndFrame();
  GraphicsFlush();
  int w = kWidth, h = kHeight;
  const std::vector<uint32_t> px = GR_D3D_GrabScreenRect(kWidth, kHeight, 0, 0, &w, &h);
  End_Frame(false);
  ASSERT_EQ(px.size(), static_cast<size_t>(kWidth) * kHeight);
  for (uint32_t p : px) ASSERT_EQ(p & 0xFFFFFF, 0u);
}

}  // namespace
}  // namespace kv::test
