// The runner's font hook-up: text drawing times itself as a "Text" bar of
// the debug overlay, and glyph caches stamp with the loop's frame counter.
#include "engine/runner/startup/font_wiring.h"

#include "engine/resources/font_registry.h"
#include "engine/resources/fonts/font_file.h"
#include "engine/resources/fonts/text_draw.h"
#include "engine/resources/fonts/text_layout.h"
#include "engine/runner/loop/main_loop.h"
#include "tests/engine/runner/overlay/overlay_fixture.h"

namespace kv::test {
namespace {

class FontWiring : public OverlayTest {
 protected:
  void TearDown() override {
    GR_Text_SetTimingHooks(TextTimingHooks{});
    Font_SetFrameCounter(nullptr);
    Font_SetFileReader(nullptr);
    GR_Text_Shutdown();
    Text_ClearLayoutCache();
    Font_FreeAll();
    Loop().frameCount = 0;
    OverlayTest::TearDown();
  }
};

TEST_F(FontWiring, TextDrawIsTimedAndCachesUseTheFrameCounter) {
  Runner_InstallFonts();
  DebugOverlay_BeginFrame();
  DebugOverlay_BeginTiming(kBarDraw, "Draw");
  const int before = DebugOverlay_BarCount();
  FakeNow() += 5;
  GR_Text_Draw(0, 0, "Hello", -1, -1);
  ASSERT_EQ(DebugOverlay_BarCount(), before + 1);
  const TimingBar& text = DebugOverlay_Bar(before);
  EXPECT_STREQ(text.label, "Text");
  EXPECT_EQ(text.colour, kBarText);
  const int64_t drawn = FakeNow();
  FakeNow() += 7;
  DebugOverlay_EndTiming();  // closes "Draw": the text bar was closed already
  EXPECT_EQ(text.end, drawn);
  EXPECT_EQ(DebugOverlay_Bar(before - 1).end, drawn + 7);
  GR_Text_DrawColour(0, 0, "Hello", -1, -1, 0, 0, 0, 0, 1);
  EXPECT_EQ(DebugOverlay_BarCount(), before + 1);

  Loop().frameCount = 41;
  EXPECT_EQ(Font_FrameNumber(), 41);
}

}  // namespace
}  // namespace kv::test
