// The runner's font hook-up: text drawing times itself as a "Text" bar of
// the debug overlay, and glyph caches stamp with the loop's frame counter.
#include "engine/runner/startup/font_wiring.h"

#include "engine/graphics/draw_state.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/fonts/font_file.h"
#include "engine/resources/fonts/text_draw.h"
#include "engine/resources/fonts/text_layout.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/startup_services.h"
#include "tests/engine/runner/overlay/overlay_fixture.h"

namespace kv::test {
namespace {

class FontWiring : public OverlayTest {};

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

namespace kv::test {
namespace {

int& EndedRooms() {
  static int count = 0;
  return count;
}

TEST_F(FontWiring, EndingAllRoomsResetsTheTextState) {
  const LoopServices savedLoop = Loop_Services();
  const StartupServices savedStartup = Startup_Services();
  Loop_Services().endAllRooms = [] { ++EndedRooms(); };
  Startup_Services().endAllRooms = [] { ++EndedRooms(); };
  Runner_InstallFonts();
  Runner_InstallFonts();  // installing twice wraps once
  const int font = Font_Add();
  for (void (*end)() : {Loop_Services().endAllRooms, Startup_Services().endAllRooms}) {
    ASSERT_NE(end, nullptr);
    GR_Text_SetFont(font);
    GR_Text_SetHAlign(1);
    GR_Text_SetVAlign(2);
    Draw_SetColour(0x3366CC);
    Draw_SetAlpha(0.5f);
    EndedRooms() = 0;
    end();
    EXPECT_EQ(EndedRooms(), 1);  // the rooms still end, once
    EXPECT_EQ(GR_Text_GetFont(), -1);
    EXPECT_EQ(GR_Text_GetHAlign(), 0);
    EXPECT_EQ(GR_Text_GetVAlign(), 0);
    EXPECT_EQ(Draw_GetColour(), 0xFF000000u);  // opaque black
    EXPECT_EQ(Draw_GetAlpha(), 1.0f);
  }
  Loop_Services() = savedLoop;
  Startup_Services() = savedStartup;
}

}  // namespace
}  // namespace kv::test
