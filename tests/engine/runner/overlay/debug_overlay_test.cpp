// Frame statistics, timing bars, the hidden tap sequences and the text
// engine's measures (without a device: vertices go to scratch memory).
#include "engine/runner/overlay/debug_draw.h"
#include "tests/engine/runner/overlay/overlay_fixture.h"

namespace kv::test {
namespace {

using DebugOverlayTest = OverlayTest;

TEST_F(DebugOverlayTest, TheFirstHundredAndOneFramesDoNotCount) {
  for (int i = 0; i < 101; ++i) Frame(8333);
  EXPECT_EQ(FpsStats_Get().lastFrameRate, 120);
  EXPECT_EQ(FpsStats_ReportText(),
            std::string(63, '-') + "\nminFPS, maxFPS, avgFPS\n30, 30, 30\n" + std::string(63, '-') + "\n");

  Frame(8333);  // the 102nd: 120 frames per second
  EXPECT_EQ(FpsStats_Get().minimum, 120);
  EXPECT_EQ(FpsStats_Get().maximum, 120);
  EXPECT_EQ(FpsStats_Get().mean, 75);
  Frame(16667);  // 59
  EXPECT_EQ(FpsStats_Get().minimum, 59);
  EXPECT_EQ(FpsStats_Get().maximum, 120);
  EXPECT_EQ(FpsStats_Get().mean, 67);
  EXPECT_NE(FpsStats_ReportText().find("\n59, 120, 67\n"), std::string::npos);
  EXPECT_FLOAT_EQ(FpsStats_Get().realFrameRate, 1000000.0f / 16667.0f);

  Frame(0);  // no measurable time: a defined rate, not a division by zero
  EXPECT_EQ(FpsStats_Get().lastFrameRate, 1000000);
}

TEST_F(DebugOverlayTest, BarsNestAndCloseInnermostFirst) {
  DebugOverlay_BeginFrame();
  FakeNow() += 10;
  DebugOverlay_BeginTiming(kBarUpdate, "Update");
  FakeNow() += 10;
  DebugOverlay_BeginTiming(kBarDraw, "Draw");
  FakeNow() += 10;
  DebugOverlay_EndTiming();
  FakeNow() += 10;
  DebugOverlay_EndTiming();
  FakeNow() += 10;
  ASSERT_EQ(DebugOverlay_BarCount(), 3);
  EXPECT_STREQ(DebugOverlay_Bar(0).label, "Total");
  EXPECT_EQ(DebugOverlay_Bar(1).end - DebugOverlay_Bar(1).start, 30);
  EXPECT_EQ(DebugOverlay_Bar(2).end - DebugOverlay_Bar(2).start, 10);
  DebugOverlay_EndFrame();
  EXPECT_EQ(DebugOverlay_Bar(0).end - DebugOverlay_Bar(0).start, 50) << "the frame's end closes Total";
  EXPECT_FALSE(DebugOverlay_FrameBegun());

  // A bar opened outside a frame begins one; an end with nothing open does
  // nothing.
  DebugOverlay_BeginTiming(kBarScroll, "Scroll");
  EXPECT_TRUE(DebugOverlay_FrameBegun());
  EXPECT_EQ(DebugOverlay_BarCount(), 2);
  DebugOverlay_EndTiming();
  DebugOverlay_EndTiming();
  DebugOverlay_EndTiming();
  DebugOverlay_EndFrame();
}

TEST_F(DebugOverlayTest, AtMostTenTwentyFourBarsAFrame) {
  DebugOverlay_BeginFrame();
  for (int i = 0; i < 1100; ++i) DebugOverlay_BeginTiming(kBarText, "Text");
  EXPECT_EQ(DebugOverlay_BarCount(), kMaxTimingBars);
  const int64_t opened = DebugOverlay_Bar(kMaxTimingBars - 1).end;
  FakeNow() += 5;
  // The ends of the bars that found the table full close nothing...
  // (the frame's own "Total" bar holds one of the places)
  for (int i = 0; i < 1100 - (kMaxTimingBars - 1); ++i) DebugOverlay_EndTiming();
  EXPECT_EQ(DebugOverlay_Bar(kMaxTimingBars - 1).end, opened);
  // ...and the next end closes the innermost recorded bar, not an outer one.
  DebugOverlay_EndTiming();
  EXPECT_EQ(DebugOverlay_Bar(kMaxTimingBars - 1).end, FakeNow());
  EXPECT_EQ(DebugOverlay_Bar(kMaxTimingBars - 2).end, opened);
  DebugOverlay_EndFrame();
}

// --- the hidden panel ---------------------------------------------------------------

class TapTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    GR_State().backBufferWidth = GR_State().clientWidth = 100;
    GR_State().backBufferHeight = GR_State().clientHeight = 100;
  }
  // A left press at a window position, handled as the frame's end does.
  static void Press(int x, int y) {
    IO_OnMouseMove(x, y);
    IO_OnMouseDown(1, x, y);
    IO_OnMouseUp(1, x, y);
    IO_StartStep();
    DebugOverlay_HandleInput();
  }
  static void PressCell(uint32_t entry) {
    Press(static_cast<int>(entry & 0xFF) * 10 + 5, static_cast<int>((entry >> 8) & 0xFF) * 10 + 5);
  }
  static void Sequence(const uint32_t* entries, int count) {
    for (int i = 0; i < count; ++i) PressCell(entries[i]);
  }
};

TEST_F(TapTest, SequencesOpenThePanelAndItsSwitchesAndCloseHidesBoth) {
  const uint32_t* panel = DebugOverlay_PanelSequence();
  Sequence(panel, kPanelSequenceLength - 1);
  EXPECT_EQ(DebugOverlay_Flags(), 0u);
  PressCell(panel[kPanelSequenceLength - 1]);
  EXPECT_EQ(DebugOverlay_Flags(), kOverlayPanel);

  Sequence(DebugOverlay_SwitchSequence(), kSwitchSequenceLength);
  EXPECT_EQ(DebugOverlay_Flags(), static_cast<uint32_t>(kOverlayPanel | kOverlaySwitches));
  Press(40, 20);  // "FPS"
  EXPECT_EQ(DebugOverlay_Flags() & kOverlayBars, kOverlayBars);
  Press(40, 40);  // "AUDIO"
  EXPECT_EQ(DebugOverlay_Flags() & kOverlayAudio, kOverlayAudio);
  Press(40, 20);
  EXPECT_EQ(DebugOverlay_Flags() & kOverlayBars, 0u);

  Press(50, 90);  // "CLOSE"
  EXPECT_EQ(DebugOverlay_Flags() & (kOverlayPanel | kOverlaySwitches), 0u);
}

TEST_F(TapTest, PressesOffTheGridKeepTheStateAndWrongCellsResetIt) {
  const uint32_t* panel = DebugOverlay_PanelSequence();
  int state = 0;
  EXPECT_FALSE(TapSequence_Press(panel, kPanelSequenceLength, &state, 5, 5, 100, 100));
  EXPECT_EQ(state, 1);
  EXPECT_FALSE(TapSequence_Press(panel, kPanelSequenceLength, &state, -5, 50, 100, 100));
  EXPECT_FALSE(TapSequence_Press(panel, kPanelSequenceLength, &state, 50, 150, 100, 100));
  EXPECT_EQ(state, 1) << "outside the window";
  EXPECT_FALSE(TapSequence_Press(panel, kPanelSequenceLength, &state, 50, 50, 100, 100));
  EXPECT_EQ(state, 0) << "a wrong cell";

  // Through the handler: the interrupted sequence does not open the panel.
  Sequence(panel, 3);
  Press(50, 50);
  Sequence(panel + 3, kPanelSequenceLength - 3);
  EXPECT_EQ(DebugOverlay_Flags(), 0u);
}

// --- text measures ----------------------------------------------------------------

TEST_F(DebugOverlayTest, TextMeasures) {
  EXPECT_EQ(DebugDraw_Text(0, 0, 0xFF000000u, 0xFFFFFFFFu, "%s", ""), 2);
  EXPECT_EQ(DebugDraw_TextRun(70, 0, 1, 1, 0xFFFFFFFFu, "\t", 1), 58.0f) << "to 128";
  EXPECT_EQ(DebugDraw_TextRun(64, 0, 1, 1, 0xFFFFFFFFu, "\t", 1), 0.0f) << "already on a multiple";
  const int glyph = DebugDraw_TextWidth("A", 1);
  EXPECT_GT(glyph, 0);
  const int space = DebugDraw_TextWidth(" ", 1);
  EXPECT_EQ(space, 7);
  EXPECT_EQ(DebugDraw_TextWidth("AB C", 4), 3 * glyph + space) << "the space has its glyph width";
  EXPECT_EQ(DebugDraw_TextWidth("AB C", 2), 2 * glyph);
  EXPECT_LT(DebugDraw_TextWidth("!", 1), glyph) << "proportional";
  EXPECT_FLOAT_EQ(DebugDraw_TextRun(3.7f, 0, 1, 1, 0xFFFFFFFFu, "AB", 2), 2.0f * glyph - 0.7f) << "the pen starts at (int)x";
  EXPECT_EQ(DebugDraw_TextRun(0, 0, 1, 1, 0xFFFFFFFFu, "\x80\x01", 2), 0.0f) << "no glyph, no advance";
  EXPECT_EQ(DebugDraw_Text(0, 0, 0, 0, "%d", 42), 2 * glyph + 2);
}

}  // namespace
}  // namespace kv::test
